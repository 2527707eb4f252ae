/*
 * Checks how a screen with the Music mixin obeys the stored sound and effect switches. Each test
 * stores the switches, builds a screen and then looks at the audio engine's state, its list of
 * requests or the sound button's picture. Settings and AudioEngine are shared instances, so the
 * fixture resets the engine before each test, and build writes both switches each time.
 */
#include <gtest/gtest.h>

#include "audio/AudioEngine.h"
#include "base/Settings.h"
#include "framework/Animations.h"
#include "framework/Music.h"
#include "framework/SceneFactory.h"
#include "framework/TouchOwner.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "support/HeadlessDirector.h"
#include "ui/MenuItemImage.h"

namespace {

class SoundScreen : public Animations, public Music {
 public:
  bool init() override { return bw::Layer::init(); }
};

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No sound device is needed: the tests read the engine's recorded requests and its state
    // instead.
    bw::AudioEngine::instance().useDevice(false);
    bw::AudioEngine::instance().stopBackgroundMusic();
    bw::AudioEngine::instance().clearRequests();
  }
  SoundScreen* build(bool music, bool effects) {
    // Both switches are stored before the screen is created, because the screen applies them while
    // it is being built: with music off, the volume is already 0 when build returns.
    bw::Settings::instance().setBool("soundState", music);
    bw::Settings::instance().setBool("effectState", effects);
    return createScreen<SoundScreen>();
  }
  bw::test::HeadlessDirector director_;
};

TEST_F(MusicTest, EffectsOffPlayNothingAndAnswerZero) {
  SoundScreen* screen = build(true, false);
  // Drops whatever building the screen may have requested, so an empty list below speaks for
  // playEffect alone.
  bw::AudioEngine::instance().clearRequests();
  EXPECT_EQ(screen->playEffect("sounds/selection.mp3"), 0u);
  EXPECT_TRUE(bw::AudioEngine::instance().requests().empty());
}

TEST_F(MusicTest, EffectsOnAnswerAnId) {
  SoundScreen* screen = build(true, true);
  EXPECT_NE(screen->playEffect("sounds/selection.mp3"), 0u);
  ASSERT_FALSE(bw::AudioEngine::instance().requests().empty());
  EXPECT_EQ(bw::AudioEngine::instance().requests().back().file, "sounds/selection.mp3");
}

TEST_F(MusicTest, MusicOffSetsVolumeZeroAndStartsNothing) {
  SoundScreen* screen = build(false, true);
  EXPECT_EQ(bw::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
  screen->playbackGroundMusic("sounds/bg.mp3");
  EXPECT_FALSE(bw::AudioEngine::instance().isBackgroundMusicPlaying());
}

TEST_F(MusicTest, ToggleMutesWithoutStoppingTheTrack) {
  SoundScreen* screen = build(true, true);
  screen->playbackGroundMusic("sounds/bg.mp3");
  ASSERT_TRUE(bw::AudioEngine::instance().isBackgroundMusicPlaying());
  screen->toggleSound();
  // The default is the opposite of the expected value, so a missing setting would fail the check
  // instead of passing it.
  EXPECT_FALSE(bw::Settings::instance().getBool("soundState", true));
  EXPECT_EQ(bw::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
  // Muting works through the volume and the track keeps running, so the second toggle has nothing
  // to restart.
  EXPECT_TRUE(bw::AudioEngine::instance().isBackgroundMusicPlaying());
  screen->toggleSound();
  EXPECT_TRUE(bw::Settings::instance().getBool("soundState", false));
  EXPECT_EQ(bw::AudioEngine::instance().getBackgroundMusicVolume(), 1.0f);
}

TEST_F(MusicTest, ToggleWhileTheGateIsClosedChangesNothing) {
  SoundScreen* screen = build(true, true);
  screen->addSoundButton(230, 60, screen);
  const std::string before = screen->getSoundItem()->getNormalImage()->getTexture()->getPath();
  // The hold lasts as long as this object, so it needs a name; an unnamed temporary would end at
  // once and open the gate before the toggle.
  const TouchOwner::Hold panel = TouchOwner::hold("a panel");
  screen->toggleSound();
  EXPECT_TRUE(bw::Settings::instance().getBool("soundState", false));
  EXPECT_EQ(screen->getSoundItem()->getNormalImage()->getTexture()->getPath(), before);
}

TEST_F(MusicTest, ButtonPictureFollowsTheSwitch) {
  SoundScreen* on = build(true, true);
  on->addSoundButton(230, 60, on);
  auto picture = [](SoundScreen* s) {
    return s->getSoundItem()->getNormalImage()->getTexture()->getPath();
  };
  const std::string onPicture = bw::TextureCache::findPicture("soundOn.png");
  const std::string offPicture = bw::TextureCache::findPicture("soundOff.png");
  EXPECT_EQ(picture(on), onPicture);
  on->toggleSound();
  EXPECT_EQ(picture(on), offPicture);

  // The second screen is built from the value the toggle stored, so its button must start with the
  // off picture.
  SoundScreen* later = build(bw::Settings::instance().getBool("soundState", true), true);
  later->addSoundButton(230, 60, later);
  EXPECT_EQ(picture(later), offPicture);
}

TEST_F(MusicTest, OnlyItsOwnItemToggles) {
  SoundScreen* screen = build(true, true);
  screen->addSoundButton(230, 60, screen);
  bw::Node* stranger = bw::Node::create();
  // The callback compares its sender with the screen's own sound item and ignores any other node.
  screen->menuSoundCallback(stranger);
  EXPECT_TRUE(bw::Settings::instance().getBool("soundState", false));
  screen->menuSoundCallback(screen->getSoundItem());
  EXPECT_FALSE(bw::Settings::instance().getBool("soundState", true));
}

}  // namespace
