/*
 * Implements the ownership of a selector entry's target: each entry with a target holds one
 * reference to it. Copies take a reference of their own, while moves hand over the existing one.
 */
#include "promo/NDKCallbackNode.h"

#include "scene/Node.h"

NDKCallbackNode::NDKCallbackNode(const std::string& group, const std::string& name,
                                 SEL_CallFuncND selector, bw::Node* target)
    : group_(group), name_(name), selector_(selector), target_(target) {
  hold();
}

NDKCallbackNode::~NDKCallbackNode() { letGo(); }

NDKCallbackNode::NDKCallbackNode(const NDKCallbackNode& other)
    : group_(other.group_), name_(other.name_), selector_(other.selector_), target_(other.target_) {
  hold();
}

NDKCallbackNode& NDKCallbackNode::operator=(const NDKCallbackNode& other) {
  if (this != &other) {
    // The copy retains the new target before the old one is let go. Moving from it empties it, so
    // its destructor gives nothing back.
    NDKCallbackNode copy(other);
    *this = std::move(copy);
  }
  return *this;
}

NDKCallbackNode::NDKCallbackNode(NDKCallbackNode&& other) noexcept
    : group_(std::move(other.group_)),
      name_(std::move(other.name_)),
      selector_(other.selector_),
      target_(other.target_) {
  // Without this, the moved-from entry's destructor would give back the reference that now belongs
  // here.
  other.target_ = nullptr;
}

NDKCallbackNode& NDKCallbackNode::operator=(NDKCallbackNode&& other) noexcept {
  // On self-assignment letGo() would clear target_ before it is read.
  if (this != &other) {
    letGo();
    group_ = std::move(other.group_);
    name_ = std::move(other.name_);
    selector_ = other.selector_;
    target_ = other.target_;
    other.target_ = nullptr;
  }
  return *this;
}

void NDKCallbackNode::hold() {
  if (target_) target_->retain();
}

void NDKCallbackNode::letGo() {
  // Handed to the autorelease pool rather than released here: an entry may be removed from
  // inside its own target's callback, and the target must outlive that call.
  if (target_) target_->autorelease();
  target_ = nullptr;
}
