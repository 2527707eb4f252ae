/*
 * Puts the level-complete overlay over a bare level and checks its two uses: the star burst, which
 * leaves touches to the level, and the board, which keeps them and leads to another scene.
 * finish() builds level and overlay, and the test then starts ParticalPlay() or showLevel() and
 * steps the time by hand. Touches counted by the level, sounds, particles, the type of the next
 * layer and drawn pixels tell what the overlay did. The director and the random seed are shared by
 * the process, so tests that loop reset the director before each new build.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/Random.h"
#include "framework/SceneFactory.h"
#include "framework/TouchOwner.h"
#include "framework/loadAd.h"
#include "game/menus/MenusTestSupport.h"
#include "input/EventListener.h"
#include "levels/GamePlaySceneFaceSpa.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/GamePlaySceneMakeUp.h"
#include "menus/GamePlaySceneSelection.h"
#include "particle/ParticleSystem.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "services/LevelUp.h"
#include "support/HeadlessDirector.h"
#include "support/TestEnv.h"
#include "ui/Menu.h"

namespace {

using menus_test::effectCount;
using menus_test::goingTo;
using menus_test::worldCentre;

// A level at its end: a plain park with a touch listener of its own, counting what reaches it.
class FinishedLevel : public loadAd {
 public:
  bool init() override {
    if (!bw::Layer::init()) return false;
    if (bw::Sprite* park = bw::Sprite::create("Scenery/park.png")) {
      park->setPosition(480, 320);
      addChild(park);
    }
    listener_ = bw::EventListenerTouchOneByOne::create();
    // Takes each touch it gets. With scene graph priority the overlay, added above at z 20, is
    // asked first, so the count holds just what the overlay lets through.
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](bw::Touch*, bw::Event*) {
      ++touchesSeen;
      return true;
    };
    bw::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
    return true;
  }
  int touchesSeen = 0;

 private:
  // Holds a reference of the level's own, so the listener lives at least as long as the level.
  bw::RefPtr<bw::EventListenerTouchOneByOne> listener_;
};

class LevelUpTest : public ::testing::Test {
 protected:
  // The calling protocol of the levels: create, add at z 20, then start one of the two uses.
  LevelUp* finish(int levelNumber) {
    bw::Scene* scene = bw::Scene::create();
    level_ = createScreen<FinishedLevel>();
    scene->addChild(level_);
    bw::Director::instance().runWithScene(scene);
    director_.frames(1);
    overlay_ = LevelUp::createLevelUp(nullptr, level_, levelNumber);
    // A failed creation is handed back as null instead of being added; callers check for it with
    // ASSERT_NE.
    if (overlay_) level_->addChild(overlay_, 20);
    return overlay_;
  }
  // The board in and its buttons active.
  LevelUp* showBoard(int levelNumber) {
    if (!finish(levelNumber)) return nullptr;
    overlay_->showLevel();
    director_.seconds(1.5);
    return overlay_;
  }

  // Declared before director_, so it is constructed first and destroyed last, after the director
  // has gone.
  menus_test::MenusFixture fixture_;
  bw::test::HeadlessDirector director_;
  FinishedLevel* level_ = nullptr;
  LevelUp* overlay_ = nullptr;
};

TEST_F(LevelUpTest, BoardStartsOutOfViewWithTheLevelsNumber) {
  ASSERT_NE(finish(4), nullptr);
  ASSERT_NE(overlay_->getBoardBackground(), nullptr);
  ASSERT_NE(overlay_->getHomeButton(), nullptr);
  ASSERT_NE(overlay_->getRefreshButton(), nullptr);
  ASSERT_NE(overlay_->getNextButton(), nullptr);
  EXPECT_FLOAT_EQ(overlay_->getBoard()->getGlobalZOrder(), 10.0f);
  director_.frames(2);
  // Over 640 after taking off 320 puts the centre above y = 960, so a background up to 640 high
  // lies wholly above the screen.
  EXPECT_GT(worldCentre(overlay_->getBoardBackground()).y - 320, 640.0f);
  auto* number = dynamic_cast<bw::Sprite*>(overlay_->getLevelNumberPicture());
  ASSERT_NE(number, nullptr);
  ASSERT_NE(number->getTexture(), nullptr);
  EXPECT_EQ(number->getTexture()->getPath(), bw::TextureCache::findPicture("levelupNumebrs/4.png"));
}

TEST_F(LevelUpTest, StarBurstFiresFiveStarsAndLeavesTheBoardAway) {
  ASSERT_NE(finish(1), nullptr);
  for (int i = 1; i <= LevelUp::kStarCount; ++i) {
    ASSERT_NE(overlay_->getStar(i), nullptr) << i;
    EXPECT_FALSE(overlay_->getStar(i)->isActive()) << i;
  }
  overlay_->ParticalPlay();
  director_.frames(1);
  EXPECT_TRUE(overlay_->getStar(1)->isActive());
  EXPECT_FALSE(overlay_->getStar(2)->isActive());
  // Star i is restarted 0.7 s after star i - 1.
  for (int i = 2; i <= LevelUp::kStarCount; ++i) {
    // Each round spends 0.6 + 0.1 = 0.7 s and so stays in step with the stars: the fifth starts
    // after 4 * 0.7 = 2.8 s. The count is still 0 just before a star's turn.
    director_.seconds(0.6);
    EXPECT_EQ(overlay_->getStar(i)->getParticleCount(), 0) << i;
    director_.seconds(0.1);
    EXPECT_GT(overlay_->getStar(i)->getParticleCount(), 0) << i;
  }
  director_.seconds(1);
  EXPECT_FALSE(overlay_->isMenuActive());
  EXPECT_GT(worldCentre(overlay_->getBoardBackground()).y - 320, 640.0f);
  EXPECT_EQ(effectCount("congratulation.mp3"), 0u);
}

TEST_F(LevelUpTest, TouchesReachTheLevelUntilTheBoardComesInThenNoneDo) {
  ASSERT_NE(finish(3), nullptr);
  overlay_->ParticalPlay();
  director_.seconds(1);
  director_.tap({480, 320});
  EXPECT_EQ(level_->touchesSeen, 1);  // the star burst holds nothing
  overlay_->showLevel();
  director_.frames(1);
  // The board's first step has run (its sound), its buttons are not awake yet: the tap lands
  // between the two and reaches nobody.
  ASSERT_EQ(effectCount("congratulation.mp3"), 1u);
  ASSERT_FALSE(overlay_->isMenuActive());
  EXPECT_FALSE(TouchOwner::isFree());
  // Same point as the tap the level did count, so only showLevel() can have made the difference.
  // The silence below shows that the sleeping buttons do not treat it as a miss either.
  director_.tap({480, 320});
  EXPECT_EQ(level_->touchesSeen, 1);
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 0u);
  director_.frames(2);
  EXPECT_TRUE(overlay_->isMenuActive());
}

TEST_F(LevelUpTest, TheStarBurstLeavesAHoldOfAnotherInPlace) {
  ASSERT_NE(finish(3), nullptr);
  // Another owner takes the touches before the burst starts; a burst that released them on its own
  // account would turn both checks below.
  const TouchOwner::Hold panel = TouchOwner::hold(TouchOwner::kExitPanel);
  LevelUp* burst = LevelUp::createLevelUp(nullptr, level_, 1);
  ASSERT_NE(burst, nullptr);
  level_->addChild(burst, 20);
  burst->ParticalPlay();
  director_.frames(2);
  EXPECT_FALSE(TouchOwner::isFree());
  // The default is true, so a setting that was never written fails the check instead of passing
  // it.
  EXPECT_FALSE(bw::Settings::instance().getBool("touchState", true));
}

TEST_F(LevelUpTest, AMissPlaysTheSelectionSoundAndTheLevelSeesNothing) {
  ASSERT_NE(showBoard(3), nullptr);
  ASSERT_TRUE(overlay_->isMenuActive());
  // The number picture lies on the board but is no button, so the tap counts as a miss.
  director_.tap(worldCentre(overlay_->getLevelNumberPicture()));
  EXPECT_EQ(effectCount("sounds/selection.mp3"), 1u);
  EXPECT_EQ(level_->touchesSeen, 0);
  // A few frames leave room for a scene change that would start late.
  director_.frames(3);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
}

struct ButtonCase {
  int levelNumber;
  const char* button;
  const char* goesTo;
};

TEST_F(LevelUpTest, ButtonsLeadToTheMapTheSameLevelOrTheNext) {
  const ButtonCase cases[] = {
      {4, "refresh", typeid(GamePlaySceneFaceSpa).name()},
      {4, "next", typeid(GamePlaySceneMakeUp).name()},
      {9, "next", typeid(GamePlaySceneFirstDate).name()},
      {4, "home", typeid(GamePlaySceneSelection).name()},
  };
  for (const auto& c : cases) {
    // The round before ended in a transition, which must be gone before a new level can run.
    bw::Director::instance().reset();
    ASSERT_NE(showBoard(c.levelNumber), nullptr);
    bw::Node* target = overlay_->getBoardBackground()->getChildByName(c.button);
    ASSERT_NE(target, nullptr) << c.button;
    director_.tap(worldCentre(target));
    EXPECT_TRUE(bw::Director::instance().isInTransition()) << c.button;
    bw::Layer* next = menus_test::targetLayer();
    ASSERT_NE(next, nullptr);
    // typeid on the dereferenced pointer gives the layer's real type, so a class derived from the
    // expected one would not match.
    EXPECT_EQ(std::string(typeid(*next).name()), c.goesTo) << c.levelNumber << " " << c.button;
  }
}

TEST_F(LevelUpTest, NextOnTheLastLevelKeepsTheBoardWorking) {
  ASSERT_NE(showBoard(LevelUp::kLastLevelNumber), nullptr);
  director_.tap(worldCentre(overlay_->getNextButton()));
  director_.frames(2);
  EXPECT_FALSE(bw::Director::instance().isInTransition());
  // The dead end must not lock the board: after a Next that led nowhere, Home still has to work.
  director_.tap(worldCentre(overlay_->getHomeButton()));
  EXPECT_TRUE(goingTo<GamePlaySceneSelection>());
}

TEST_F(LevelUpTest, OneOrTwoStarsWithTheirGlitterAndNeverTheThirdGlitter) {
  int seen[3] = {0, 0, 0};
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    bw::Director::instance().reset();
    // Seeded after the reset and before the overlay is built, so each round's choice of stars
    // follows from its own seed.
    bw::seedRandom(seed);
    ASSERT_NE(finish(7), nullptr);
    for (int i = 1; i <= 3; ++i) ASSERT_NE(overlay_->getParticleStar(i), nullptr);
    overlay_->showLevel();
    bool played[3] = {false, false, false};
    // Looked at frame by frame and remembered, because a glitter that has burnt out by the end
    // would leave a count of 0.
    for (int f = 0; f < 90; ++f) {
      director_.frames(1);
      for (int i = 0; i < 3; ++i) {
        played[i] = played[i] || overlay_->getParticleStar(i + 1)->getParticleCount() > 0;
      }
    }
    bw::Node* second = overlay_->getBoardBackground()->getChildByName("Star2");
    ASSERT_NE(second, nullptr);
    // The second star's final scale tells whether it was awarded, and its glitter has to agree
    // with that.
    const bool twoStars = second->getScale() > 0.5f;
    EXPECT_TRUE(played[0]) << "seed " << seed;
    EXPECT_EQ(played[1], twoStars) << "seed " << seed;
    EXPECT_FALSE(played[2]) << "seed " << seed;
    // Indexed by the number of stars, so slot 0 stays unused.
    ++seen[twoStars ? 2 : 1];
  }
  // Both outcomes come up.
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

struct Pixel {
  int r, g, b;
};

// The last drawn frame's pixel under a design point.
Pixel pixelAt(bw::Vec2 at) {
  std::string rgba;
  int width = 0, height = 0;
  bw::Renderer* renderer = bw::Director::instance().getRenderer();
  // A negative colour cannot occur in a picture, so -1 marks that nothing could be read; the
  // caller tests for it before comparing.
  if (!renderer || !renderer->readPixels(rgba, width, height)) return {-1, -1, -1};
  const int x = static_cast<int>(at.x * width / 960);
  // Rows are counted from the top while design points count from the bottom, hence 640 - y. In a
  // 960 x 640 frame, (30, 600) becomes column 30, row 40, byte (40 * 960 + 30) * 4 = 153720. The
  // point needs x below 960 and y above 0 to stay inside the buffer.
  const int y = static_cast<int>((640 - at.y) * height / 640);
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  // Through unsigned char first, as a plain char may be signed and would turn values above 127
  // negative.
  auto byte = [&](size_t k) { return static_cast<int>(static_cast<unsigned char>(rgba[k])); };
  return {byte(i), byte(i + 1), byte(i + 2)};
}

// The board as a player sees it over a finished level: the level dimmed, the cream panel in the
// middle. The frame is also written as a picture for review (into BRINDLEWOOD_SHOTS when set).
TEST_F(LevelUpTest, BoardDimsTheLevelAndShowsItsPanel) {
  ASSERT_NE(finish(4), nullptr);
  const bw::Vec2 corner{30, 600};
  const bw::Vec2 panel{330, 300};  // inside the board, clear of the stars and the number
  // Drawn once without the board, so the later brightness is measured against the same corner of
  // the same level and not against a fixed colour.
  bw::Director::instance().drawScene();
  const Pixel before = pixelAt(corner);
  ASSERT_GE(before.r, 0) << "no pixels to read";
  overlay_->showLevel();
  director_.seconds(2);
  bw::Director::instance().drawScene();
  const Pixel dimmed = pixelAt(corner);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (before.r + before.g + before.b) * 3 / 4);
  const Pixel cream = pixelAt(panel);
  EXPECT_GT(cream.r, 235);
  EXPECT_GT(cream.g, 215);
  EXPECT_GT(cream.b, 170);

  const char* shots = std::getenv("BRINDLEWOOD_SHOTS");
  const std::string folder = shots ? shots : bw::test::makeTempSubdir("shots");
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/level-complete-board.png";
  // Stays false if the callback never comes. The callback writes to this local, so the frame below
  // has to deliver it before the test returns.
  bool written = false;
  bw::captureScreen(file, [&](bool ok, const std::string&) { written = ok; });
  director_.frames(1);
  EXPECT_TRUE(written);
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
