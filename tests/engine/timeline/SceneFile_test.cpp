/*
 * Builds node trees and timelines from scene files, then checks the result and the reasons logged
 * for bad input. Some tests load named fixtures through the search path that SetUp registers. The
 * others pass JSON through document, which adds the header, and sceneWith, which writes it to disk
 * and returns the path for SceneFile. Where messages matter, a CapturedLog is created before the
 * call it observes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "base/Files.h"
#include "particle/ParticleSystem.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"
#include "ui/Label.h"
#include "ui/TouchWidget.h"

namespace bw {
namespace {

class SceneFileTest : public testing::Test {
 protected:
  void SetUp() override { test::useSceneFixtures(); }

  // A scene file of the given text in a fresh folder, answered by full path.
  static std::string sceneWith(const std::string& name, const std::string& text) {
    // SceneFile keeps what it has parsed, so a reused path could answer with earlier content. The
    // loops below write the same file name for each case and rely on the folder being new each
    // time.
    const std::string path = test::makeTempSubdir("scene") + "/" + name;
    test::writeFile(path, text);
    return path;
  }

  // Both arguments are spliced in as raw JSON, so a test can pass a value of the wrong kind: a
  // timeline of "5" yields "timeline": 5. When the timeline text is empty the key is left out
  // altogether.
  static std::string document(const std::string& root, const std::string& timeline = "") {
    return R"({"format": "brindlewood-scene", "version": 1, "root": )" + root +
           (timeline.empty() ? "" : R"(, "timeline": )" + timeline) + "}";
  }

  // Names come in the order getChildren holds them, so comparing the whole vector checks presence,
  // count and order at once.
  static std::vector<std::string> childNames(const Node* node) {
    std::vector<std::string> names;
    for (const Node* child : node->getChildren()) names.push_back(child->getName());
    return names;
  }

  test::HeadlessDirector headless;
};

TEST_F(SceneFileTest, NestedInstanceBuildsTheWholeTree) {
  Node* root = SceneFile::createNode("fx_level.csb");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->getName(), "Root");
  EXPECT_EQ(root->getContentSize(), Size(960, 640));
  EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
  // Local z first, file order within equal z.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Cell", "btn1", "Other", "Panel", "Girl"}));

  auto* cell = dynamic_cast<Sprite*>(root->getChildByName("Cell"));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->getLocalZOrder(), -1);
  // The sprite shows a 16 x 16 part of its picture starting at x 16. Its content size follows that
  // part and stays unscaled, although the node is scaled by 2.
  EXPECT_EQ(cell->getTextureRect(), Rect(16, 0, 16, 16));
  EXPECT_EQ(cell->getContentSize(), Size(16, 16));
  EXPECT_EQ(cell->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(cell->getPosition(), Vec2(100, 100));
  EXPECT_FLOAT_EQ(cell->getScaleX(), 2);
  EXPECT_FLOAT_EQ(cell->getScaleY(), 2);
  EXPECT_FLOAT_EQ(cell->getRotation(), 30);

  Node* panel = root->getChildByName("Panel");
  ASSERT_NE(panel, nullptr);
  // The exact kind is compared because a dynamic_cast to Node would also accept a sprite or a
  // widget.
  EXPECT_STREQ(panel->kind(), "node");
  EXPECT_EQ(panel->getTag(), 7);
  EXPECT_EQ(panel->getLocalZOrder(), 1);
  Node* icon = panel->getChildByName("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->isVisible());
  EXPECT_EQ(icon->getOpacity(), 128);

  auto* button = dynamic_cast<TouchWidget*>(root->getChildByName("btn1"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isTouchEnabled());
  EXPECT_EQ(button->getContentSize(), Size(100, 50));
  EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));

  // The instance: the included file's tree under the instance's own name, place and z, with the
  // instance's own child after the included ones.
  Node* girl = root->getChildByName("Girl");
  ASSERT_NE(girl, nullptr);
  EXPECT_EQ(girl->getPosition(), Vec2(200, 300));
  EXPECT_EQ(girl->getLocalZOrder(), 2);
  EXPECT_EQ(girl->getContentSize(), Size(40, 60));
  EXPECT_EQ(childNames(girl), (std::vector<std::string>{"Main", "Badge"}));
  // Goes down one level per name. Once a name is missing, eye stays null for the remaining steps,
  // so the assertion below reports it instead of the loop crashing.
  Node* eye = girl;
  for (const char* name : {"Main", "BodyCenter", "FaceBone", "lenBone", "len"}) {
    eye = eye ? eye->getChildByName(name) : nullptr;
  }
  ASSERT_NE(eye, nullptr);
  EXPECT_STREQ(eye->kind(), "sprite");
  EXPECT_EQ(eye->getContentSize(), Size(8, 8));
  // Two parents up from "len" is "FaceBone", past "lenBone", so this checks a position set in the
  // middle of the included tree.
  EXPECT_EQ(eye->getParent()->getParent()->getPosition(), Vec2(20, 50));
}

TEST_F(SceneFileTest, LabelsParticlesAndWidgetsTakeTheirOwnKeys) {
  // The bundled font lives where the game's search paths find it.
  const auto& paths = Files::instance().searchPaths();
  // Files is shared between tests in the process, so the lookup keeps "misc" from being added
  // again.
  if (std::find(paths.begin(), paths.end(), "misc") == paths.end()) {
    Files::instance().addSearchPath("misc");
  }
  test::CapturedLog log;
  Node* root = SceneFile::createNode("fx_parts.csb");
  ASSERT_NE(root, nullptr);
  // The streamed message is evaluated only when the check fails, and then the log has at least one
  // line, so front() is never called on an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();

  auto* title = dynamic_cast<Label*>(root->getChildByName("Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getString(), "Good morning");
  EXPECT_EQ(title->getColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(title->getAnchorPoint(), Vec2(0.5f, 0.5f));
  // The exact width depends on the font, so the test asks only that the text was measured at all.
  EXPECT_GT(title->getContentSize().width, 0);

  auto* sparks = dynamic_cast<ParticleSystem*>(root->getChildByName("Sparks"));
  auto* burst = dynamic_cast<ParticleSystem*>(root->getChildByName("Burst"));
  ASSERT_NE(sparks, nullptr);
  ASSERT_NE(burst, nullptr);
  // One file yields one idle and one running system, so the starting state belongs to each
  // particle node and not to the file.
  EXPECT_FALSE(sparks->isActive());
  EXPECT_TRUE(burst->isActive());

  auto* button = dynamic_cast<TouchWidget*>(root->getChildByName("Button"));
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->getTexture(), nullptr);
  EXPECT_EQ(button->getContentSize(), Size(40, 60));
  // Unlike "btn1" in the level fixture, this widget has touch off, so being a TouchWidget doesn't
  // by itself mean that it takes touches.
  EXPECT_FALSE(button->isTouchEnabled());
}

TEST_F(SceneFileTest, EveryCallBuildsAFreshTreeFromOneReading) {
  const std::string path = sceneWith("once.csb", document(R"({"name": "First"})"));
  Node* first = SceneFile::createNode(path);
  // Changed on disk after the first reading: the parsed document is kept.
  test::writeFile(path, document(R"({"name": "Second"})"));
  Node* second = SceneFile::createNode(path);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Different pointers with the same old name: the parsed document is reused, but the root node is
  // not. A cache of nodes would fail here, and reading the file again would fail on the name.
  EXPECT_NE(first, second);
  EXPECT_EQ(second->getName(), "First");
}

TEST_F(SceneFileTest, UnusableFilesAnswerNullWithTheReason) {
  struct Case {
    const char* label;
    std::string text;
    const char* reason;
  };
  // The cases get further through the checks in turn: syntax, the kind of the top-level value,
  // then "format", "version" and "root". For example, "[1, 2]" parses but is not an object. A
  // missing "format" and a wrong one are both reported under that key.
  const std::vector<Case> cases = {
      {"bad JSON", R"({"format": "brindlewood-scene", "version": 1, "root": {)", "not valid JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"wrong format", R"({"format": "other", "version": 1, "root": {}})", "\"format\""},
      {"no format", R"({"version": 1, "root": {}})", "\"format\""},
      {"wrong version", R"({"format": "brindlewood-scene", "version": 2, "root": {}})",
       "\"version\""},
      {"root not an object", R"({"format": "brindlewood-scene", "version": 1, "root": []})",
       "\"root\""},
      {"empty file", "", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = sceneWith("bad.csb", c.text);
    // A new log for each case keeps the counts apart.
    test::CapturedLog log;
    EXPECT_EQ(SceneFile::createNode(path), nullptr);
    EXPECT_EQ(SceneFile::createTimeline(path), nullptr);
    // Each call says why, naming the file.
    EXPECT_EQ(log.count(c.reason), 2u);
    EXPECT_EQ(log.count(path), 2u);
  }
  test::CapturedLog log;
  EXPECT_EQ(SceneFile::createNode("fx_nowhere.csb"), nullptr);
  EXPECT_TRUE(log.has("\"fx_nowhere.csb\": not found"));
}

TEST_F(SceneFileTest, BadPartsAreSkippedWithALogLine) {
  struct Case {
    const char* label;
    std::string root;
    const char* logged;
    // What the tree looks like: the root's child names.
    std::vector<std::string> children;
  };
  // Damage stays as local as it can. A "children" value that isn't an array gives no children, and
  // an entry that isn't an object is dropped alone, so [5, {"name": "A"}] leaves just "A". An
  // entry with an unknown type, a bad key or a missing file still becomes a node, so {"name": 3}
  // gives a child with an empty name and its sibling "B" survives.
  const std::vector<Case> cases = {
      {"children not an array",
       R"({"name": "R", "children": {"name": "A"}})",
       "\"children\" is not an array",
       {}},
      {"child not an object",
       R"({"name": "R", "children": [5, {"name": "A"}]})",
       "child 0 is not an object",
       {"A"}},
      {"unknown type",
       R"({"name": "R", "children": [{"type": "blob", "name": "A"}]})",
       "unknown type",
       {"A"}},
      {"position of the wrong kind",
       R"({"name": "R", "children": [{"name": "A", "position": "left"}]})",
       "\"position\" is not [x, y]",
       {"A"}},
      {"scale of the wrong kind",
       R"({"name": "R", "children": [{"name": "A", "scale": [1]}]})",
       "\"scale\" is not",
       {"A"}},
      {"name of the wrong kind",
       R"({"name": "R", "children": [{"name": 3}, {"name": "B"}]})",
       "\"name\" is not a string",
       {"", "B"}},
      {"instance of a missing file",
       R"({"name": "R", "children": [{"type": "instance", "name": "A", "file": "fx_gone.csb"}]})",
       "instance of \"fx_gone.csb\", which is not found",
       {"A"}},
      {"instance without a file",
       R"({"name": "R", "children": [{"type": "instance", "name": "A"}]})",
       "no \"file\"",
       {"A"}},
      {"particle of a missing file",
       R"({"name": "R", "children": [{"type": "particle", "name": "A", "file": "fx_gone.plist"}]})",
       "particle file \"fx_gone.plist\" not found",
       {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string path = sceneWith("part.csb", document(c.root));
    test::CapturedLog log;
    Node* root = SceneFile::createNode(path);
    ASSERT_NE(root, nullptr);
    // Here the check can fail with nothing logged, so the message tests for an empty log before
    // taking its first line.
    EXPECT_TRUE(log.has(c.logged)) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_EQ(childNames(root), c.children);
    // No case holds a valid position, so each child must be at the default. For "position": "left"
    // this shows that the bad value was ignored and not half applied.
    for (const Node* child : root->getChildren()) EXPECT_EQ(child->getPosition(), Vec2(0, 0));
  }
}

TEST_F(SceneFileTest, MissingPictureLeavesAnEmptySpriteOfItsSize) {
  const std::string path = sceneWith(
      "ghost.csb", document(R"({"name": "R", "children": [{"type": "sprite", "name": "Ghost",
        "image": "fx_missing.png", "size": [30, 20], "position": [5, 6]}]})"));
  test::CapturedLog log;
  Node* root = SceneFile::createNode(path);
  ASSERT_NE(root, nullptr);
  auto* ghost = dynamic_cast<Sprite*>(root->getChildByName("Ghost"));
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->getTexture(), nullptr);
  // There is no texture to measure, so the size can come only from the "size" key. Layout that
  // depends on the sprite keeps working without its picture.
  EXPECT_EQ(ghost->getContentSize(), Size(30, 20));
  EXPECT_EQ(ghost->getPosition(), Vec2(5, 6));
  EXPECT_TRUE(log.has("picture \"fx_missing.png\" not found"));
}

TEST_F(SceneFileTest, FilesThatIncludeThemselvesStopWithALogLine) {
  // The first file names itself by full path, so the folder is spliced into its JSON. The other
  // two name each other without a folder, which makes the loop check work on names that first have
  // to be resolved.
  const std::string folder = test::makeTempSubdir("loop");
  // One file including itself, and two files including each other.
  test::writeFile(folder + "/self.csb",
                  document(R"({"name": "S", "children": [{"type": "instance", "name": "Again",
                    "file": ")" +
                           folder + R"(/self.csb"}]})"));
  test::writeFile(folder + "/ping.csb",
                  document(R"({"name": "Ping", "children": [{"type": "instance", "name": "P",
                    "file": "pong.csb"}]})"));
  test::writeFile(folder + "/pong.csb",
                  document(R"({"name": "Pong", "children": [{"type": "instance", "name": "Q",
                    "file": "ping.csb", "position": [3, 4]}]})"));
  {
    test::CapturedLog log;
    Node* self = SceneFile::createNode(folder + "/self.csb");
    ASSERT_NE(self, nullptr);
    ASSERT_EQ(childNames(self), (std::vector<std::string>{"Again"}));
    // The instance node itself is kept and only its contents are left out, so the tree ends one
    // level down.
    EXPECT_EQ(self->getChildByName("Again")->getChildrenCount(), 0u);
    EXPECT_TRUE(log.has("includes itself"));
  }
  {
    test::CapturedLog log;
    // Included files are also found next to the file that includes them.
    Node* ping = SceneFile::createNode(folder + "/ping.csb");
    ASSERT_NE(ping, nullptr);
    // "P" holds the tree of pong.csb under the instance's own name. Inside it, "Q" would include
    // ping.csb, which is still being built, so the loop is cut there: "Q" keeps its position (3,
    // 4), gets no children, and one line is logged.
    Node* pong = ping->getChildByName("P");
    ASSERT_NE(pong, nullptr);
    ASSERT_EQ(childNames(pong), (std::vector<std::string>{"Q"}));
    EXPECT_EQ(pong->getChildByName("Q")->getPosition(), Vec2(3, 4));
    EXPECT_EQ(pong->getChildByName("Q")->getChildrenCount(), 0u);
    EXPECT_EQ(log.count("includes itself"), 1u);
  }
}

TEST_F(SceneFileTest, MalformedTimelineAnswersNullButTheTreeStillBuilds) {
  // The number 5 is valid JSON, so the document as a whole is accepted and only the timeline is
  // refused. A node tree therefore doesn't depend on its file's timeline being usable.
  const std::string path = sceneWith("tl.csb", document(R"({"name": "R"})", "5"));
  test::CapturedLog log;
  EXPECT_NE(SceneFile::createNode(path), nullptr);
  EXPECT_EQ(SceneFile::createTimeline(path), nullptr);
  EXPECT_TRUE(log.has("\"timeline\" is not an object"));
}

TEST_F(SceneFileTest, BadTimelinePartsAreSkipped) {
  // Of the four animations only the first "Good" survives: "Back" ends before it starts, the third
  // has no name, and the last repeats a name already taken. Of the three tracks only the last can
  // be used, in spite of its unknown ease and its keys being out of order.
  const std::string path =
      sceneWith("parts.csb", document(R"({"name": "R", "children": [{"name": "A"}]})", R"({
        "animations": [{"name": "Good", "start": 0, "end": 10}, {"name": "Back", "start": 9,
                        "end": 3}, {"start": 1, "end": 2}, {"name": "Good", "start": 4, "end": 5}],
        "tracks": [
          {"node": "A", "property": "glow", "keys": [{"frame": 0, "value": 1}]},
          {"node": "A", "property": "position", "keys": [{"frame": 0, "value": "x"}]},
          {"node": "A", "property": "position", "keys": [{"frame": 10, "value": [10, 0]},
                                                         {"frame": 0, "value": [0, 0],
                                                          "ease": "wobble"}]}]})"));
  test::CapturedLog log;
  // The RefPtr holds a reference of its own, so the timeline stays valid through the checks made
  // before it is run on a node.
  RefPtr<Timeline> timeline(SceneFile::createTimeline(path));
  ASSERT_TRUE(timeline);
  EXPECT_EQ(timeline->animationNames(), (std::vector<std::string>{"Good"}));
  // "Good" ends at frame 10 and the last usable key is also at 10, so this check doesn't tell
  // which of them sets the duration.
  EXPECT_EQ(timeline->getDuration(), 10);
  EXPECT_TRUE(log.has("start <= end"));
  EXPECT_TRUE(log.has("given twice"));
  EXPECT_TRUE(log.has("unknown property"));
  EXPECT_TRUE(log.has("wrong kind"));
  EXPECT_TRUE(log.has("unknown ease"));

  // The usable track, its keys put in frame order, still drives the node.
  Node* root = SceneFile::createNode(path);
  ASSERT_NE(root, nullptr);
  // Tracks look for their nodes by name below the node the timeline runs on, so it has to run on
  // the root for "A" to be found.
  root->runAction(timeline.get());
  timeline->gotoFrameAndPause(5);
  // Frame 5 is halfway from (0, 0) at frame 0 to (10, 0) at frame 10, so x is 0 + 0.5 * 10 = 5.
  // The unknown ease therefore still lets the value move between the keys instead of holding the
  // first one. A symmetric curve would also give 5 here, so the midpoint alone doesn't prove that
  // the fallback is linear.
  EXPECT_EQ(root->getChildByName("A")->getPosition(), Vec2(5, 0));
}

}  // namespace
}  // namespace bw
