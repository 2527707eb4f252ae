#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace bw {

class Action;
class Node;

// Every running action, per target node. Actions of a paused target stand still.
//
// The manager holds a reference on each running action and on each target that has actions, so
// a call inside an action may stop any actions, remove its own node or run new actions: what is
// removed during update() is stopped at once and released after the frame's steps; what is added
// is first stepped in the next frame. Targets are stepped in the order they got their first
// action, so runs are the same every time.
class ActionManager {
 public:
  ~ActionManager();
  void addAction(Action* action, Node* target, bool paused);  // retains; starts it now
  void removeAllActionsFromTarget(Node* target);
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  // Every running action of every target.
  size_t getNumberOfRunningActions() const;
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  void removeAll();
  // One frame: steps every action that was running before this call.
  void update(float dt);
  // True while any action manager steps its actions (the scheduler holds back timers made then).
  static bool isStepping();

 private:
  struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions;  // null: removed during update, dropped after it
    size_t stepCount = 0;          // actions present when the update began
    bool paused = false;
  };
  void removeAt(Entry& entry, size_t index);
  void eraseEntry(std::map<const Node*, Entry>::iterator found);
  void compact();

  std::map<const Node*, Entry> targets_;
  std::vector<Entry*> order_;  // entries in the order their targets arrived
  std::vector<Action*> doomed_;
  std::vector<Action*> releasing_;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace bw
