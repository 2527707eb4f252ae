#pragma once

#include <functional>
#include <vector>

#include "action/Actions.h"
#include "base/AutoreleasePool.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace bw::test {

// A node that says when it is destroyed.
class TrackedNode : public Node {
 public:
  static TrackedNode* create(bool* destroyed) {
    auto* node = new TrackedNode();
    node->destroyed_ = destroyed;
    node->autorelease();
    return node;
  }
  ~TrackedNode() override {
    if (destroyed_) *destroyed_ = true;
  }

 private:
  bool* destroyed_ = nullptr;
};

// Drives the director's frames at 1/30 s on a running root node and counts them; frame 1 is the
// first frame after the test has set things up.
class FrameTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 30.0;

  void SetUp() override {
    Director::instance().reset();
    root_ = Node::create();
    root_->retain();
    root_->onEnter();
  }
  void TearDown() override {
    root_->onExit();
    root_->cleanup();
    root_->release();
    Director::instance().reset();
  }

  void runFrames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame_;
      Director::instance().mainLoop(kFrame);
    }
  }

  // A call that notes the frame it runs in.
  CallFunc* mark(std::vector<int>& hits) {
    return CallFunc::create([this, &hits] { hits.push_back(frame_); });
  }

  // A running child of the root.
  Node* addChild() {
    Node* child = Node::create();
    root_->addChild(child);
    return child;
  }

  Node* root_ = nullptr;
  int frame_ = 0;
};

}  // namespace bw::test
