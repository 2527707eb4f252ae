#pragma once

#include <string>
#include <type_traits>

#include "base/Ref.h"

namespace bw {
class Node;
}

// A bridge callback: a member function of an engine object, called with (node, parameters). The
// parameters are a bw::Ref* (bw::StringObject, bw::ArrayObject or bw::DictionaryObject) or null.
using SEL_CallFuncND = void (bw::Ref::*)(bw::Node*, void*);

// Turns a game class's member function into a bridge callback.
template <typename T>
SEL_CallFuncND bridgeSelector(void (T::*method)(bw::Node*, void*)) {
  static_assert(std::is_base_of_v<bw::Ref, T>, "bridge callbacks belong to engine objects");
  return static_cast<SEL_CallFuncND>(method);
}

// One entry of the bridge's selector list: the message name it answers, the group it is removed
// with, and the callback with the node it runs on. The entry keeps its target alive, so a target
// that the game has let go of can be recognised (see NDKHelper::HandleMessage) instead of being
// reached through a dangling pointer.
class NDKCallbackNode {
 public:
  NDKCallbackNode(const std::string& group, const std::string& name, SEL_CallFuncND selector,
                  bw::Node* target);
  ~NDKCallbackNode();
  NDKCallbackNode(const NDKCallbackNode& other);
  NDKCallbackNode& operator=(const NDKCallbackNode& other);
  NDKCallbackNode(NDKCallbackNode&& other) noexcept;
  NDKCallbackNode& operator=(NDKCallbackNode&& other) noexcept;

  SEL_CallFuncND getSelector() const { return selector_; }
  const std::string& getName() const { return name_; }
  const std::string& getGroup() const { return group_; }
  bw::Node* getTarget() const { return target_; }

 private:
  void hold();
  void letGo();

  std::string group_;
  std::string name_;
  SEL_CallFuncND selector_ = nullptr;
  bw::Node* target_ = nullptr;
};
