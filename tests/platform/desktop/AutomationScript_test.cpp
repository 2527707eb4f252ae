#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessDirector.h"
#include "TestEnv.h"
#include "action/Actions.h"
#include "base/AutoreleasePool.h"
#include "platform/desktop/AutomationHost.h"
#include "platform/desktop/AutomationScript.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace bw {
namespace {

class HeadlessHost : public AutomationHost {
 public:
  explicit HeadlessHost(test::HeadlessDirector& headless) : headless_(headless) {}
  void advanceFrame() override { headless_.frames(1); }
  void touch(TouchPhase, int, Vec2) override {}
  void key(KeyCode) override {}

 private:
  test::HeadlessDirector& headless_;
};

class AutomationScriptTest : public testing::Test {
 protected:
  // Runs a script; answers its exit status and keeps what it printed.
  int run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    AutomationScript automation(in, out, err, host);
    return automation.run();
  }
  // The one "print stats" answer, as numbers by key.
  json_int_t stat(const char* key) {
    json_error_t error;
    json_t* root = json_loads(out.str().c_str(), 0, &error);
    EXPECT_TRUE(root) << out.str();
    json_t* value = json_object_get(json_object_get(root, "stats"), key);
    EXPECT_TRUE(json_is_integer(value)) << key << " in " << out.str();
    const json_int_t number = json_integer_value(value);
    json_decref(root);
    return number;
  }

  test::HeadlessDirector headless;
  HeadlessHost host{headless};
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(AutomationScriptTest, CountsLiveNodesTexturesActionsAndMemory) {
  Scene* scene = Scene::create();
  Director::instance().runWithScene(scene);
  TextureCache::instance().removeAllTextures();
  ASSERT_EQ(run("print stats\n"), 0);
  const json_int_t nodes = stat("nodes");
  const json_int_t textures = stat("textures");
  const json_int_t textureBytes = stat("textureBytes");
  const json_int_t actions = stat("actions");
  EXPECT_GT(stat("residentBytes"), 1 << 20);

  // Three nodes more, one of them a sprite with an 8x8 picture that nothing else holds, and an
  // action running on it.
  Sprite* sprite = Sprite::create(test::fixturesDir() + "/scenes/fx_red.png");
  ASSERT_TRUE(sprite);
  scene->addChild(sprite);
  scene->addChild(Node::create());
  scene->addChild(Node::create());
  sprite->runAction(DelayTime::create(10));
  ASSERT_EQ(run("wait 0.1\nprint stats\n"), 0);
  EXPECT_EQ(stat("nodes"), nodes + 3);
  EXPECT_EQ(stat("textures"), textures + 1);
  EXPECT_EQ(stat("textureBytes"), textureBytes + 8 * 8 * 4);
  EXPECT_EQ(stat("actions"), actions + 1);

  // Gone again once the scene lets them go.
  scene->removeAllChildren();
  TextureCache::instance().removeAllTextures();
  AutoreleasePool::instance().drain();
  ASSERT_EQ(run("print stats\n"), 0);
  EXPECT_EQ(stat("nodes"), nodes);
  EXPECT_EQ(stat("textures"), textures);
  EXPECT_EQ(stat("textureBytes"), textureBytes);
  EXPECT_EQ(stat("actions"), actions);
}

// Lines that cannot be run as written are refused with status 2, before anything happens.
TEST_F(AutomationScriptTest, RefusesLinesThatCannotBeRunAsWritten) {
  const std::string nul(1, '\0');
  const std::vector<std::string> lines = {
      "print stats now",
      "drag 1 2 3 4 1e300",  // more moves than a count holds
      "drag 1 2 3 4 0",      // no move at all
      "wait 1e300",          // more frames than a count holds
      "wait -1",
      "tap " + nul + "7 5",  // a word that is not all number
      "tap 480 320" + nul,
  };
  for (const std::string& line : lines) {
    EXPECT_EQ(run(line + "\nprint scene\n"), 2) << line;
    EXPECT_EQ(out.str(), "") << line;
  }
}

// A line that cannot be parsed is named on one error line with what its command looks like, and
// nothing after it runs.
TEST_F(AutomationScriptTest, SaysWhatALineThatCannotBeParsedShouldLookLike) {
  const std::string printUsage =
      "usage: print scene | print tree [P] | print settings | print sounds | print messages | "
      "print urls | print stats | print log";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jump 1 2", "no command \"jump\""},
      {"Wait 1", "no command \"Wait\""},
      {"wait", "usage: wait S"},
      {"wait soon", "usage: wait S"},
      {"wait 1 2", "usage: wait S"},
      {"down", "usage: down P"},
      {"move 1", "usage: move P"},
      {"up 1 2 3", "usage: up P"},
      {"tap x 2", "usage: tap P"},
      {"drag 1 2", "usage: drag P1 P2 [N]"},
      {"drag 1 2 3 4 many", "usage: drag P1 P2 [N]"},
      {"key home", "usage: key back | key backspace"},
      {"key", "usage: key back | key backspace"},
      {"java", "usage: java TEXT"},
      {"shot", "usage: shot FILE"},
      {"record a b", "usage: record FILE | record stop"},
      {"expect level MainMenu", "usage: expect scene NAME"},
      {"expect scene", "usage: expect scene NAME"},
      {"print", printUsage},
      {"print weather", printUsage},
      {"print scene now", "usage: print scene"},
      {"print tree 1", "usage: print tree [P]"},
      {"print tree @a b", "usage: print tree [P]"},
  };
  for (const auto& [line, reason] : cases) {
    EXPECT_EQ(run("# a comment, then an empty line\n\n" + line + "\nprint scene\n"), 2) << line;
    EXPECT_EQ(err.str(), "line 3: cannot parse: " + line + " (" + reason + ")\n") << line;
    EXPECT_EQ(out.str(), "") << line;
  }
}

// A line that parses but cannot be carried out fails the script with its reason.
TEST_F(AutomationScriptTest, NamesWhatALineThatParsesCouldNotDo) {
  Director::instance().runWithScene(Scene::create());
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap @nowhere", "no node nowhere"},
      {"drag 1 2 @nowhere", "no node nowhere"},
      {"print tree @nowhere", "no node at @nowhere"},
      {"expect scene MainMenu", "expected scene MainMenu, running none"},
  };
  for (const auto& [line, reason] : cases) {
    EXPECT_EQ(run("print scene\n" + line + "\nprint scene\n"), 1) << line;
    EXPECT_EQ(err.str(), "line 2: " + reason + "\n") << line;
    const std::string printed = out.str();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << line << ": " << printed;
  }
}

TEST_F(AutomationScriptTest, RunsDragsAndWaitsThatAreWrittenWell) {
  EXPECT_EQ(run("drag 1 2 3 4 3\nwait 0.5\nprint scene\n"), 0);
  EXPECT_NE(out.str().find("\"time\":0.6"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace bw
