// The per-frame cost of actions and timers: a busy level runs a few hundred looping actions and
// timers at once, and a frame has 33 ms for everything.
#include <benchmark/benchmark.h>

#include <vector>

#include "action/ActionManager.h"
#include "action/Actions.h"
#include "action/Ease.h"
#include "action/Scheduler.h"
#include "base/AutoreleasePool.h"
#include "scene/Director.h"
#include "scene/Node.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Nodes on a running root, released when the benchmark ends.
class Stage {
 public:
  explicit Stage(int nodes) {
    bw::Director::instance().reset();
    root_ = bw::Node::create();
    root_->retain();
    root_->onEnter();
    for (int i = 0; i < nodes; ++i) {
      bw::Node* node = bw::Node::create();
      root_->addChild(node);
      nodes_.push_back(node);
    }
    bw::AutoreleasePool::instance().drain();
  }
  ~Stage() {
    root_->onExit();
    root_->cleanup();
    root_->release();
    bw::Director::instance().reset();
  }
  const std::vector<bw::Node*>& nodes() const { return nodes_; }

 private:
  bw::Node* root_ = nullptr;
  std::vector<bw::Node*> nodes_;
};

// Long-running actions: each node loops an eased move and a fade, as idle animations do.
void BM_StepLoopingActions(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  for (bw::Node* node : stage.nodes()) {
    node->runAction(bw::RepeatForever::create(bw::Sequence::create(
        {bw::EaseCubicActionInOut::create(bw::MoveBy::create(1, bw::Vec2(10, 0))),
         bw::DelayTime::create(0.5f), bw::MoveBy::create(1, bw::Vec2(-10, 0))})));
    node->runAction(bw::RepeatForever::create(
        bw::Sequence::create({bw::FadeTo::create(0.7f, 100), bw::FadeTo::create(0.7f, 255)})));
  }
  bw::AutoreleasePool::instance().drain();
  bw::ActionManager& actions = bw::Director::instance().getActionManager();
  for (auto _ : state) actions.update(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_StepLoopingActions)->Arg(100)->Arg(1000);

// Short-lived actions: every frame each node gets a one-frame sequence that ends and is freed,
// as touch sparkles and button presses do.
void BM_RunAndFinishShortActions(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  bw::Director& director = bw::Director::instance();
  int calls = 0;
  for (auto _ : state) {
    for (bw::Node* node : stage.nodes()) {
      node->runAction(bw::Sequence::create({bw::CallFunc::create([&calls] { ++calls; })}));
    }
    director.mainLoop(kFrame);
  }
  benchmark::DoNotOptimize(calls);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunAndFinishShortActions)->Arg(100)->Arg(1000);

// Timers: every node has an every-frame update and a slower timer.
void BM_FireTimers(benchmark::State& state) {
  Stage stage(static_cast<int>(state.range(0)));
  int fired = 0;
  for (bw::Node* node : stage.nodes()) {
    node->schedule([&fired](float) { ++fired; }, 0, "update");
    node->schedule([&fired](float) { ++fired; }, 0.5f, "slow");
  }
  bw::Scheduler& scheduler = bw::Director::instance().getScheduler();
  for (auto _ : state) scheduler.update(kFrame);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_FireTimers)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
