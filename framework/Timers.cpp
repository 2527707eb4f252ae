#include "framework/Timers.h"

#include <memory>
#include <utility>

#include "action/Actions.h"
#include "scene/Node.h"

namespace Timers {

void after(bw::Node* owner, float seconds, std::function<void()> then) {
  owner->runAction(bw::Sequence::create({
      bw::DelayTime::create(seconds),
      bw::CallFunc::create(std::move(then)),
  }));
}

std::weak_ptr<TouchOwner::Hold> holdFor(bw::Node* owner, float seconds, TouchOwner::Hold hold) {
  // Shared, because the step is copied; the last copy to go lets the hold go.
  auto kept = std::make_shared<TouchOwner::Hold>(std::move(hold));
  after(owner, seconds, [kept] { kept->release(); });
  return kept;
}

bool stillHeld(const std::weak_ptr<TouchOwner::Hold>& hold) {
  const auto held = hold.lock();
  return held && held->isHeld();
}

}  // namespace Timers
