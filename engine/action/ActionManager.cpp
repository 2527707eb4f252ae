/*
 * Keeps the running actions of each node and steps them once per frame. addAction files an action
 * under its target and starts it; update steps what was there at its beginning and removes what is
 * done. While updating_ is set, removal only empties the slot and parks the action in doomed_;
 * compact then tidies the lists and lets go of the references. Outside an update, removal takes
 * effect at once. targets_ owns the entries and order_ points into it, so both must change
 * together.
 */
#include "action/ActionManager.h"

#include <algorithm>

#include "action/Action.h"
#include "base/Log.h"
#include "scene/Node.h"

namespace bw {

namespace {
// A count rather than a flag, so a manager updated inside another manager's step does not clear
// the state when it finishes first.
int steppingDepth = 0;  // main thread only
}  // namespace

bool ActionManager::isStepping() { return steppingDepth > 0; }

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    log("ActionManager::addAction: %s", action ? "no target" : "no action");
    return;
  }
  if (action->managed_) {
    log("ActionManager::addAction: the action is already running");
    return;
  }
  auto [found, inserted] = targets_.try_emplace(target);
  Entry& entry = found->second;
  // paused counts only when the entry is new; later actions follow the state it already has. The
  // entry's address may go into order_ because std::map does not move its elements.
  if (inserted) {
    entry.target = target;
    entry.paused = paused;
    target->retain();
    order_.push_back(&entry);
  }
  action->retain();
  action->managed_ = true;
  entry.actions.push_back(action);
  action->startWithTarget(target);
}

// The slot must hold an action. Outside an update the entry itself may be erased here, so callers
// must not touch it afterwards.
void ActionManager::removeAt(Entry& entry, size_t index) {
  Action* action = entry.actions[index];
  action->managed_ = false;
  if (updating_) {
    // The action (or one it runs) may be in the middle of its step: keep it alive till the end.
    entry.actions[index] = nullptr;
    dirty_ = true;
    action->stop();
    doomed_.push_back(action);
    return;
  }
  entry.actions.erase(entry.actions.begin() + static_cast<std::ptrdiff_t>(index));
  action->stop();
  Node* target = nullptr;
  if (entry.actions.empty()) {
    target = entry.target;
    eraseEntry(targets_.find(target));
  }
  // Releases last: a destructor may call back into the manager.
  action->release();
  if (target) target->release();
}

void ActionManager::eraseEntry(std::map<const Node*, Entry>::iterator found) {
  // order_ goes first: the search needs the entry's address, which is gone after the erase below.
  order_.erase(std::find(order_.begin(), order_.end(), &found->second));
  targets_.erase(found);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return;
  Entry& entry = found->second;
  if (updating_) {
    for (size_t i = 0; i < entry.actions.size(); ++i) {
      if (entry.actions[i]) removeAt(entry, i);
    }
    return;
  }
  // Taken out of the manager before any stop or release, so calls back from those find no
  // half-removed entry.
  std::vector<Action*> actions = std::move(entry.actions);
  Node* owner = entry.target;
  eraseEntry(found);
  for (Action* action : actions) {
    action->managed_ = false;
    action->stop();
  }
  for (Action* action : actions) action->release();
  owner->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action || !action->managed_) return;
  // Its target is known unless someone stopped it by hand; then look everywhere.
  const auto found = targets_.find(action->getTarget());
  if (found != targets_.end()) {
    Entry& entry = found->second;
    const auto at = std::find(entry.actions.begin(), entry.actions.end(), action);
    if (at != entry.actions.end()) {
      removeAt(entry, static_cast<size_t>(at - entry.actions.begin()));
      return;
    }
  }
  for (Entry* entry : order_) {
    const auto at = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (at != entry->actions.end()) {
      removeAt(*entry, static_cast<size_t>(at - entry->actions.begin()));
      return;
    }
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return;
  Entry& entry = found->second;
  // Only the first match in the order added goes; others with the same tag keep running.
  for (size_t i = 0; i < entry.actions.size(); ++i) {
    if (entry.actions[i] && entry.actions[i]->getTag() == tag) {
      removeAt(entry, i);
      return;
    }
  }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return nullptr;
  for (Action* action : found->second.actions) {
    if (action && action->getTag() == tag) return action;
  }
  return nullptr;
}

namespace {
size_t runningIn(const std::vector<Action*>& actions) {
  return static_cast<size_t>(
      std::count_if(actions.begin(), actions.end(), [](const Action* a) { return a != nullptr; }));
}
}  // namespace

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const auto found = targets_.find(target);
  return found == targets_.end() ? 0 : runningIn(found->second.actions);
}

size_t ActionManager::getNumberOfRunningActions() const {
  size_t count = 0;
  for (const auto& [target, entry] : targets_) count += runningIn(entry.actions);
  return count;
}

void ActionManager::pauseTarget(Node* target) {
  const auto found = targets_.find(target);
  if (found != targets_.end()) found->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  const auto found = targets_.find(target);
  if (found != targets_.end()) found->second.paused = false;
}

void ActionManager::removeAll() {
  if (updating_) {
    for (Entry* entry : order_) {
      for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i]) removeAt(*entry, i);
      }
    }
    return;
  }
  std::map<const Node*, Entry> taken;
  // Swapping maps leaves their elements in place, so the pointers in order still hold. Actions
  // added by a callback land in the emptied members, not in the lists being walked.
  taken.swap(targets_);
  std::vector<Entry*> order;
  order.swap(order_);
  for (Entry* entry : order) {
    for (Action* action : entry->actions) {
      action->managed_ = false;
      action->stop();
    }
  }
  for (Entry* entry : order) {
    for (Action* action : entry->actions) action->release();
  }
  for (Entry* entry : order) entry->target->release();
}

void ActionManager::update(float dt) {
  if (updating_) return;
  updating_ = true;
  ++steppingDepth;
  // Entries and actions that arrive during the steps lie beyond these counts: next frame.
  const size_t entryCount = order_.size();
  for (size_t i = 0; i < entryCount; ++i) order_[i]->stepCount = order_[i]->actions.size();
  for (size_t i = 0; i < entryCount; ++i) {
    Entry* entry = order_[i];
    // Access is by index because a step may add actions and make the vector grow. A pause set by
    // one action holds back the rest of this target in the same frame.
    for (size_t j = 0; j < entry->stepCount && !entry->paused; ++j) {
      Action* action = entry->actions[j];
      if (!action) continue;
      action->step(dt);
      // The slot is null if the step removed the action, even when it was added again, since that
      // takes a new slot. The action itself is still alive through doomed_.
      if (entry->actions[j] == action && action->isDone()) removeAt(*entry, j);
    }
  }
  --steppingDepth;
  updating_ = false;
  // updating_ is already false, so removals made by destructors inside compact take the direct
  // path.
  if (dirty_) compact();
}

void ActionManager::compact() {
  dirty_ = false;
  std::vector<Node*> emptied;
  for (Entry* entry : order_) {
    std::erase(entry->actions, nullptr);
    if (entry->actions.empty()) emptied.push_back(entry->target);
  }
  // Must run before the map erase, as the test reads the entries.
  std::erase_if(order_, [](const Entry* entry) { return entry->actions.empty(); });
  for (Node* target : emptied) targets_.erase(target);
  releasing_.swap(doomed_);  // both keep their capacity for the next frames
  for (Action* action : releasing_) action->release();
  releasing_.clear();
  for (Node* target : emptied) target->release();
}

}  // namespace bw
