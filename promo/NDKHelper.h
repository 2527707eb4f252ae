#pragma once

#include <jansson.h>

#include <string>
#include <vector>

#include "promo/NDKCallbackNode.h"

namespace bw {
class Ref;
}

// Sends one message to the app's Java side: {"calling_method_name": name} plus
// "calling_method_params" when parameters are given, as compact text with every non-ASCII
// character escaped. An empty name sends nothing.
void SendMessageWithParams(const std::string& name, bw::Ref* params);

// The library's end of the JSON message bridge: the list of callbacks that answer the Java side's
// messages, and the conversion between JSON and the engine's value objects. Main thread only.
class NDKHelper {
 public:
  // Appends an entry (no check for duplicates).
  static void AddSelector(const std::string& group, const std::string& name,
                          SEL_CallFuncND selector, bw::Node* target);
  static void RemoveSelectorsInGroup(const std::string& group);
  // Removes one entry by moving the last entry into its place, so the order changes.
  static void RemoveAtIndex(size_t index);
  static const std::vector<NDKCallbackNode>& selectors();

  // Dispatches one incoming message to the first entry answering its name. A "bundleid" parameter
  // is the banner height the Java side reports, handled here; other messages reach the entry's
  // callback through an action on its target, on the next frame.
  static void HandleMessage(json_t* methodName, json_t* methodParams);
  // The native entry's work: parses the Java side's text and dispatches it. Malformed text is
  // reported on standard error only.
  static void HandleNativeText(const std::string& jsonText);

  // The native entry's hand-over, from any thread: the text waits for the game's thread, which
  // runs `prepare` (when given) and dispatches every waiting text at the start of its next frame.
  // At most kMaxWaitingTexts texts of kMaxTextBytes each wait: a Java side sending faster than
  // the game takes them loses the texts past that, with one log line per burst.
  static void QueueNativeText(std::string jsonText, void (*prepare)() = nullptr);
  // Counts a text the native entry refused unread (too long) among the dropped ones.
  static void DropNativeText();
  static size_t WaitingNativeTexts();
  static constexpr size_t kMaxWaitingTexts = 1024;
  static constexpr size_t kMaxTextBytes = 64 * 1024;

  // JSON to value objects (autoreleased; null for JSON null) and back (a new reference; null for
  // values JSON cannot hold).
  static bw::Ref* GetObjectFromJson(json_t* json);
  static json_t* GetJsonFromObject(bw::Ref* object);
};
