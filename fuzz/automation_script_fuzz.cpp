// Automation scripts: every command line parsed and run against a headless director showing a
// real scene file, with a bounded number of frames an input. `shot` and `record` lines are left
// out: writing a picture or the frames where the script says is those commands' job, and a fuzzer
// must not write files at random paths. The run also takes place inside the fuzzer's own temporary folder.
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "platform/desktop/AutomationHost.h"
#include "platform/desktop/AutomationScript.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "timeline/SceneFile.h"

namespace {

constexpr int kFrameBudget = 60;

struct BudgetSpent {};

class FuzzHost : public AutomationHost {
 public:
  ~FuzzHost() override {
    if (touch_) touch_->release();
  }
  void advanceFrame() override {
    if (++frames_ > kFrameBudget) throw BudgetSpent{};
    fuzz::runFrames(1);
  }
  void touch(bw::TouchPhase phase, int id, bw::Vec2 designPoint) override {
    bw::Director& director = bw::Director::instance();
    const bw::Vec2 viewPoint = director.convertToUI(designPoint);
    if (!touch_) {
      touch_ = bw::Touch::create(id, viewPoint);
      touch_->retain();
    }
    touch_->moveTo(viewPoint);
    director.getEventDispatcher().dispatchTouch(phase, touch_);
  }
  void key(bw::KeyCode code) override {
    bw::EventDispatcher& dispatcher = bw::Director::instance().getEventDispatcher();
    dispatcher.dispatchKey(code, true);
    dispatcher.dispatchKey(code, false);
  }

 private:
  int frames_ = 0;
  bw::Touch* touch_ = nullptr;
};

// Drops every line whose first word (split as the script reader splits, on any white space) is
// "shot" or "record".
std::string withoutFileWriters(std::string_view text) {
  std::string kept;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && (first == "shot" || first == "record")) line.clear();
    kept += line;
    kept += '\n';
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpGame();
  fuzz::enterTempFolder();
  bw::Scene* scene = bw::Scene::create();
  if (bw::Node* tree = bw::SceneFile::createNode("BoardPopUp.csb")) scene->addChild(tree);
  bw::Director::instance().runWithScene(scene);
  {
    std::istringstream in(withoutFileWriters(fuzz::asText(data, size)));
    std::ostringstream out, err;
    FuzzHost host;
    AutomationScript script(in, out, err, host);
    try {
      script.run();
    } catch (const BudgetSpent&) {
    }
  }
  fuzz::tearDown();
  return 0;
}
