/*
 * Declares text, list and string-keyed values that share the Ref base, so lists and dictionaries
 * can hold one another. Reading hands out plain pointers without adding a reference.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace bw {

// Reference-counted value objects, the engine's form of loosely typed data (bridge parameters).
class StringObject : public Ref {
 public:
  static StringObject* create(const std::string& text);
  bool init(const std::string& text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class ArrayObject : public Ref {
 public:
  static ArrayObject* create(size_t capacity = 0);
  bool init(size_t capacity);
  ~ArrayObject() override;
  void add(Ref* item);  // retains
  size_t count() const { return items_.size(); }
  // The index is not checked and must be below count().
  Ref* at(size_t index) const { return items_[index]; }

 private:
  std::vector<Ref*> items_;
};

class DictionaryObject : public Ref {
 public:
  static DictionaryObject* create();
  bool init() { return true; }
  ~DictionaryObject() override;
  void set(const std::string& key, Ref* item);  // retains; replaces
  // The pointer is borrowed: retain it if it must outlive its entry.
  Ref* get(const std::string& key) const;       // null when missing
  const std::map<std::string, Ref*>& items() const { return items_; }

 private:
  std::map<std::string, Ref*> items_;
};

}  // namespace bw
