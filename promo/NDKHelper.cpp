/*
 * Carries JSON messages between the Java side and the game. Incoming texts wait in a mutex-guarded
 * inbox until a task on the main thread swaps them out, parses each one and looks for the first
 * selector entry with the message's name; the callback then runs as an action on that entry's
 * target. Outgoing messages go the other way, from value objects to JSON text to BridgeTransport.
 * The selector list has no lock, so it must be touched on the main thread only.
 */
#include "promo/NDKHelper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <locale>
#include <mutex>
#include <sstream>

#include "action/Actions.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/ValueObjects.h"
#include "framework/AdRequests.h"
#include "framework/StoredSettings.h"
#include "promo/BridgeTransport.h"
#include "promo/DecimalText.h"
#include "scene/Node.h"

namespace {

// Texts from the Java side waiting for the game's thread. One drain task at a time sits in the
// main thread's queue, however many texts wait.
struct NativeInbox {
  std::mutex mutex;
  std::deque<std::string> texts;
  // True from the moment a drain is posted until it empties the inbox; whoever turns it true must
  // post the drain.
  bool drainPosted = false;
  size_t dropped = 0;  // since the last drain
  // Kept between drains: a later text queued without a function still gets the last one given.
  void (*prepare)() = nullptr;
};

NativeInbox& nativeInbox() {
  static auto* inbox = new NativeInbox();  // used by Java threads up to the very end
  return *inbox;
}

void drainNativeInbox() {
  NativeInbox& inbox = nativeInbox();
  std::deque<std::string> texts;
  size_t dropped = 0;
  void (*prepare)() = nullptr;
  {
    // The texts are taken in one swap and handled after the lock is released, so Java threads are
    // not held up by callbacks. Clearing drainPosted under the same lock means a text queued a
    // moment later posts a new drain instead of being left waiting.
    std::lock_guard<std::mutex> lock(inbox.mutex);
    texts.swap(inbox.texts);
    dropped = inbox.dropped;
    inbox.dropped = 0;
    inbox.drainPosted = false;
    prepare = inbox.prepare;
  }
  if (dropped > 0) {
    bw::log(
        "bridge: %zu texts from the Java side dropped (more than %zu waiting, or over %zu "
        "bytes)",
        dropped, NDKHelper::kMaxWaitingTexts, NDKHelper::kMaxTextBytes);
  }
  // Runs before the first text is dispatched, and not at all when the drain was posted only to
  // report drops.
  if (prepare && !texts.empty()) prepare();
  for (const std::string& text : texts) NDKHelper::HandleNativeText(text);
}

std::vector<NDKCallbackNode>& selectorList() {
  // Lives for the process; never destroyed, so no target is released during static destruction.
  static auto* list = new std::vector<NDKCallbackNode>();
  return *list;
}

// Counts the references the list itself holds on a target, one per entry, for comparison with its
// reference count in HandleMessage().
size_t entriesHolding(const bw::Node* target) {
  const auto& list = selectorList();
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [target](const auto& entry) {
    return entry.getTarget() == target;
  }));
}

std::string realAsText(double value) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a point whatever the global locale is. The stream's
  // default of six significant digits applies: 0.5 gives "0.5" and 1234567.0 gives "1.23457e+06".
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

// The banner height arrives as a decimal text of pixels. A number is taken as its decimal text;
// any other value has no digits.
int bannerHeightFrom(json_t* value) {
  if (json_is_string(value)) {
    return readLeadingInteger(std::string(json_string_value(value), json_string_length(value)));
  }
  if (json_is_integer(value)) {
    // The detour through text lets readLeadingInteger() clamp a 64-bit value to the range of int,
    // where a cast could change it to an unrelated number.
    return readLeadingInteger(std::to_string(json_integer_value(value)));
  }
  return 0;
}

void storeBannerHeight(json_t* bundleId) {
  const int adData = bannerHeightFrom(bundleId);
  StoredSettings::adData.set(adData);
  StoredSettings::scaleY.set(true);
  const int deviceHeight = AdRequests::deviceSceneHeight();
  // The share of the height left beside the banner: 100 of 1000 gives 0.9. It goes to the log
  // only; what is stored is the height and the scaleY flag. A height of zero or less gives 1.0 and
  // avoids the division.
  const double scale = deviceHeight > 0
                           ? 1.0 - static_cast<double>(adData) / static_cast<double>(deviceHeight)
                           : 1.0;
  bw::log("ad size form java %f", static_cast<double>(adData));
  bw::log("device scene height %d", deviceHeight);
  bw::log("scale of scene %f", scale);
  SendMessageWithParams("hideAd", nullptr);
  bw::log("breaked here");
}

}  // namespace

void SendMessageWithParams(const std::string& name, bw::Ref* params) {
  if (name.empty()) return;
  // Null for a name that is not valid UTF-8, which is why it is made before the message object:
  // the early return then has nothing to free.
  json_t* nameValue = json_stringn(name.data(), name.size());
  if (!nameValue) {
    bw::log("bridge: message name is not UTF-8 text; nothing sent");
    return;
  }
  json_t* message = json_object();
  json_object_set_new(message, "calling_method_name", nameValue);
  if (params) {
    // Parameters that cannot be converted are left out, and the message still goes with its name
    // alone.
    if (json_t* converted = NDKHelper::GetJsonFromObject(params)) {
      json_object_set_new(message, "calling_method_params", converted);
    }
  }
  if (char* text = json_dumps(message, JSON_COMPACT | JSON_ENSURE_ASCII)) {
    BridgeTransport::deliver(text);
    // json_dumps() allocates the text with malloc, so it is freed here, after deliver() has
    // returned.
    std::free(text);
  }
  json_decref(message);
}

void NDKHelper::AddSelector(const std::string& group, const std::string& name,
                            SEL_CallFuncND selector, bw::Node* target) {
  // Goes to the end of the list, so an older entry with the same name keeps answering first.
  // Building the entry retains the target.
  selectorList().emplace_back(group, name, selector, target);
}

// The remaining entries keep their relative order, so the one that answers a shared name first
// stays first.
void NDKHelper::RemoveSelectorsInGroup(const std::string& group) {
  auto& list = selectorList();
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [&group](const NDKCallbackNode& entry) { return entry.getGroup() == group; }),
      list.end());
}

void NDKHelper::RemoveAtIndex(size_t index) {
  auto& list = selectorList();
  if (index >= list.size()) return;
  // Removing index 1 from A, B, C, D leaves A, D, C. The move gives up B's target and empties the
  // last slot, so pop_back() releases no reference twice.
  if (index + 1 != list.size()) list[index] = std::move(list.back());
  list.pop_back();
}

// This is the live list, not a copy: adding or removing entries can invalidate references and
// iterators into it.
const std::vector<NDKCallbackNode>& NDKHelper::selectors() { return selectorList(); }

void NDKHelper::HandleMessage(json_t* methodName, json_t* methodParams) {
  if (!methodName || !json_is_string(methodName)) return;
  const std::string name(json_string_value(methodName), json_string_length(methodName));
  for (const NDKCallbackNode& entry : selectorList()) {
    if (entry.getName() != name) continue;
    // Only reached once an entry with the name is found, so a banner height under an unregistered
    // name is ignored. The entry's own callback is not called for it.
    if (json_t* bundleId = json_object_get(methodParams, "bundleid")) {
      storeBannerHeight(bundleId);
      return;
    }
    bw::Node* target = entry.getTarget();
    const SEL_CallFuncND selector = entry.getSelector();
    // Entries hold their targets; a target nothing else holds has been let go of by the game and
    // gets no call.
    if (!target || !selector || target->getReferenceCount() <= entriesHolding(target)) return;
    // The parameters stay alive until the deferred call has run.
    bw::RefPtr<bw::Ref> params(GetObjectFromJson(methodParams));
    target->runAction(bw::Sequence::create({bw::CallFunc::create([target, selector, params] {
      (target->*selector)(target, static_cast<void*>(params.get()));
    })}));
    return;
  }
}

// Callable from any thread; only the push and the flags are done under the lock.
void NDKHelper::QueueNativeText(std::string jsonText, void (*prepare)()) {
  NativeInbox& inbox = nativeInbox();
  bool postDrain = false;
  {
    std::lock_guard<std::mutex> lock(inbox.mutex);
    if (prepare) inbox.prepare = prepare;
    // Both limits are checked before storing: with 1024 texts waiting the next is dropped, while a
    // text of exactly 65536 bytes still fits. A dropped text also gets a drain posted, since that
    // is what writes the log line.
    if (inbox.texts.size() >= kMaxWaitingTexts || jsonText.size() > kMaxTextBytes) {
      ++inbox.dropped;
    } else {
      inbox.texts.push_back(std::move(jsonText));
    }
    postDrain = !inbox.drainPosted;
    inbox.drainPosted = true;
  }
  // Posted after the lock is released, so the inbox mutex is never held while the main thread's
  // queue is being used.
  if (postDrain) bw::MainThreadQueue::instance().post(drainNativeInbox);
}

void NDKHelper::DropNativeText() {
  NativeInbox& inbox = nativeInbox();
  bool postDrain = false;
  {
    std::lock_guard<std::mutex> lock(inbox.mutex);
    ++inbox.dropped;
    postDrain = !inbox.drainPosted;
    inbox.drainPosted = true;
  }
  if (postDrain) bw::MainThreadQueue::instance().post(drainNativeInbox);
}

// A snapshot: other threads may add texts as soon as the lock is gone.
size_t NDKHelper::WaitingNativeTexts() {
  std::lock_guard<std::mutex> lock(nativeInbox().mutex);
  return nativeInbox().texts.size();
}

void NDKHelper::HandleNativeText(const std::string& jsonText) {
  json_error_t error;
  json_t* root = json_loadb(jsonText.data(), jsonText.size(), 0, &error);
  if (!root) {
    std::fprintf(stderr, "error: on line %d: %s\n", error.line, error.text);
    return;
  }
  // Both values are borrowed from root, so root is released only after the dispatch. The deferred
  // callback does not need it, because HandleMessage() converts the parameters to value objects
  // first.
  HandleMessage(json_object_get(root, "calling_method_name"),
                json_object_get(root, "calling_method_params"));
  json_decref(root);
}

// Scalars all become text, so a round trip does not keep types: true comes back as the string "1"
// and 7 as "7".
bw::Ref* NDKHelper::GetObjectFromJson(json_t* json) {
  if (!json) return nullptr;
  switch (json_typeof(json)) {
    case JSON_OBJECT: {
      auto* dictionary = bw::DictionaryObject::create();
      const char* key = nullptr;
      json_t* value = nullptr;
      json_object_foreach(json, key, value) {
        if (bw::Ref* converted = GetObjectFromJson(value)) dictionary->set(key, converted);
      }
      return dictionary;
    }
    case JSON_ARRAY: {
      auto* array = bw::ArrayObject::create(json_array_size(json));
      size_t index = 0;
      json_t* value = nullptr;
      json_array_foreach(json, index, value) {
        // Nulls are skipped, which shifts what follows: [1, null, 2] becomes an array of two, "1"
        // and "2". In objects a null member's key disappears.
        if (bw::Ref* converted = GetObjectFromJson(value)) array->add(converted);
      }
      return array;
    }
    case JSON_STRING:
      return bw::StringObject::create(
          std::string(json_string_value(json), json_string_length(json)));
    case JSON_INTEGER:
      return bw::StringObject::create(std::to_string(json_integer_value(json)));
    case JSON_REAL:
      return bw::StringObject::create(realAsText(json_real_value(json)));
    case JSON_TRUE:
      return bw::StringObject::create("1");
    case JSON_FALSE:
      return bw::StringObject::create("0");
    case JSON_NULL:
      return nullptr;
  }
  return nullptr;
}

// Recurses through containers and leaves out members that give null, such as text that is not
// valid UTF-8. The containers take over each child's reference, so the caller releases only the
// outermost value.
json_t* NDKHelper::GetJsonFromObject(bw::Ref* object) {
  if (!object) return nullptr;
  if (auto* dictionary = dynamic_cast<bw::DictionaryObject*>(object)) {
    json_t* result = json_object();
    for (const auto& [key, value] : dictionary->items()) {
      if (json_t* converted = GetJsonFromObject(value)) {
        json_object_setn_new(result, key.data(), key.size(), converted);
      }
    }
    return result;
  }
  if (auto* array = dynamic_cast<bw::ArrayObject*>(object)) {
    json_t* result = json_array();
    for (size_t i = 0; i < array->count(); ++i) {
      if (json_t* converted = GetJsonFromObject(array->at(i)))
        json_array_append_new(result, converted);
    }
    return result;
  }
  if (auto* text = dynamic_cast<bw::StringObject*>(object)) {
    return json_stringn(text->text().data(), text->text().size());
  }
  return nullptr;
}
