/*
 * Implements the containers' ownership rule: each stored entry holds one reference, taken on
 * insertion and given back on replacement, removal or destruction.
 */
#include "base/ValueObjects.h"

#include "base/Log.h"

namespace bw {

StringObject* StringObject::create(const std::string& text) {
  return createAutoreleased<StringObject>(text);
}

bool StringObject::init(const std::string& text) {
  text_ = text;
  return true;
}

ArrayObject* ArrayObject::create(size_t capacity) {
  return createAutoreleased<ArrayObject>(capacity);
}

bool ArrayObject::init(size_t capacity) {
  // Reserves room only; count() stays 0 until add() is called.
  items_.reserve(capacity);
  return true;
}

ArrayObject::~ArrayObject() {
  for (Ref* item : items_) item->release();
}

void ArrayObject::add(Ref* item) {
  if (!item) {
    log("ArrayObject::add: no item given");
    return;
  }
  item->retain();
  // An item added twice is stored twice with two references, matching the destructor's one release
  // per entry.
  items_.push_back(item);
}

DictionaryObject* DictionaryObject::create() { return createAutoreleased<DictionaryObject>(); }

DictionaryObject::~DictionaryObject() {
  for (auto& [key, item] : items_) item->release();
}

void DictionaryObject::set(const std::string& key, Ref* item) {
  if (!item) {
    // Setting nothing removes the key.
    const auto found = items_.find(key);
    if (found == items_.end()) return;
    Ref* old = found->second;
    items_.erase(found);
    // Released after the erase, so code run by the item's destruction no longer finds the key.
    old->release();
    return;
  }
  item->retain();  // before releasing the old one: it may be the same object
  // A new key gets a null slot here, so there is no old item to release.
  Ref*& slot = items_[key];
  Ref* old = slot;
  slot = item;
  if (old) old->release();
}

Ref* DictionaryObject::get(const std::string& key) const {
  const auto found = items_.find(key);
  return found == items_.end() ? nullptr : found->second;
}

}  // namespace bw
