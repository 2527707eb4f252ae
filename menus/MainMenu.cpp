/*
 * Shows the main menu, with eyes that follow the finger, and leads to the level map or the store
 * page. init() builds the layout and overlays, onEnter() adds music and the sound button, and the
 * end of the entry transition starts three independent action sequences: the intro, the character
 * cycle and the expression sounds. Touches are converted to the layer's space once and then drive
 * both the eyes and the button tests. Leaving goes through a short sequence on the play button,
 * which settles the ad state before the Road takes over.
 */
#include "menus/MainMenu.h"

#include <string>

#include "action/Actions.h"
#include "base/Random.h"
#include "base/System.h"
#include "framework/Road.h"
#include "framework/SceneFactory.h"
#include "framework/SceneParts.h"
#include "framework/SceneTouches.h"
#include "framework/StoredSettings.h"
#include "input/EventListener.h"
#include "particle/ParticleSystem.h"
#include "promo/NDKHelper.h"
#include "promo/mainAd.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace {
constexpr int kMenuRootZ = 0;
constexpr int kFingerTrailZ = 6;
constexpr int kMoreAppsZ = 30;
constexpr float kEyeReach = 3.0f;
constexpr int kExpressionCount = 6;
constexpr const char* kSelectionSound = "sounds/selection.mp3";
constexpr const char* kStoreSearchUrl = "market://search?q=pub:veltrix+Studio";
}  // namespace

bw::Scene* MainMenu::createScene() { return createSceneWith<MainMenu>(true); }

MainMenu* MainMenu::create() { return createScreen<MainMenu>(); }

MainMenu::MainMenu() = default;

MainMenu::~MainMenu() = default;

bool MainMenu::init() {
  if (!bw::Layer::init()) return false;
  // This has to come before buildLayout(), which loads this screen's images.
  bw::TextureCache::instance().removeAllTextures();
  StoredSettings::bannerAllowed.set(true);

  // The fourth handler, which gets a point instead of a touch, ends the touch with null arguments,
  // so onTouchEnded() must never read its touch.
  touchListener_ =
      SceneTouches::listen(this, {
                                     [this](bw::Touch* t) { return onTouchBegan(t, nullptr); },
                                     [this](bw::Touch* t) { onTouchMoved(t, nullptr); },
                                     [this](bw::Touch* t) { onTouchEnded(t, nullptr); },
                                     [this](bw::Vec2) { onTouchEnded(nullptr, nullptr); },
                                 });

  buildLayout();

  fingerTrail_ = bw::ParticleSystem::create("particles/tinyExp.plist");
  if (fingerTrail_) {
    fingerTrail_->setPosition(480, 320);
    addChild(fingerTrail_, kFingerTrailZ);
    fingerTrail_->stopSystem();
  }

  addBannerCover();
  addMoreAppsOverlay();
  return true;
}

void MainMenu::buildLayout() {
  menuRoot_ = bw::SceneFile::createNode("MainMenu.csb");
  // With an empty root the lookups below still have a parent, and the null checks on buttons, eyes
  // and timelines let the menu run without them.
  if (!menuRoot_) menuRoot_ = bw::Node::create();
  menuRoot_->setPosition(480, 320);
  menuRoot_->setAnchorPoint({0.5f, 0.5f});
  addChild(menuRoot_, kMenuRootZ);
  menuTimeline_ = SceneParts::runPausedTimeline(menuRoot_, "MainMenu.csb");

  moreFunButton_ = SceneParts::findPath(menuRoot_, {"moreFun"});
  moreFunTimeline_ = SceneParts::runPausedTimeline(moreFunButton_, "MoreFun.csb");
  title_ = SceneParts::findPath(menuRoot_, {"Title"});
  titleTimeline_ = SceneParts::runPausedTimeline(title_, "MainTitle.csb");
  playButton_ = SceneParts::findPath(menuRoot_, {"Play"});
  playTimeline_ = SceneParts::runPausedTimeline(playButton_, "MainPlay.csb");
  characters_ = SceneParts::findPath(menuRoot_, {"Character"});
  charactersTimeline_ = SceneParts::runPausedTimeline(characters_, "MainMenuCharacter.csb");

  // The two paths differ only in the third name, GirlMain against Main; renaming a joint in the
  // layout breaks the lookup of that eye.
  firstEye_ = SceneParts::findPath(menuRoot_, {"Character", "JointMain", "GirlMain", "BodyCenter",
                                               "FaceBone", "lenBone", "len"});
  secondEye_ = SceneParts::findPath(
      menuRoot_, {"Character", "JointMain", "Main", "BodyCenter", "FaceBone", "lenBone", "len"});
  // The rest positions are read once, before any touch can shift an eye. followWithEyes() measures
  // from them and onTouchEnded() returns to them, so reading them later could store a displaced
  // eye.
  if (firstEye_) firstEyeRest_ = firstEye_->getPosition();
  if (secondEye_) secondEyeRest_ = secondEye_->getPosition();
}

void MainMenu::addMoreAppsOverlay() {
  StoredSettings::bannerAllowed.set(true);
  mainAd* overlay = mainAd::createmainAd(nullptr, this);
  StoredSettings::isAdShowing.set(false);
  // leaveForLevelMap() undoes this pair on the way out: it clears isOnMain and sends "showAd"
  // against the "hideAd" below.
  StoredSettings::isOnMain.set(true);
  SendMessageWithParams("hideAd", nullptr);
  setScaleY(1.0f);
  if (overlay) {
    overlay->setName("mainAd");
    addChild(overlay, kMoreAppsZ);
  }
}

void MainMenu::onEnter() {
  loadAd::onEnter();
  playbackGroundMusic("sounds/bg.mp3");
  addSoundButton(230, 60, this);
}

void MainMenu::onEnterTransitionDidFinish() {
  loadAd::onEnterTransitionDidFinish();
  playEffect("sounds/welcome.mp3");
  startIntro();
  startCharacterCycle();
  startExpressionSounds();
}

void MainMenu::startIntro() {
  // The title's entrance starts at 1 s and its idle loop replaces it on the same timeline at 2 s,
  // which leaves the entrance one second to play.
  runAction(bw::Sequence::create({
      bw::DelayTime::create(1.0f),
      bw::CallFunc::create([this] {
        if (playTimeline_) playTimeline_->play("playAni", true);
        if (moreFunTimeline_) moreFunTimeline_->play("moreAni", true);
        if (titleTimeline_) titleTimeline_->play("TitleCome", false);
      }),
      bw::DelayTime::create(1.0f),
      bw::CallFunc::create([this] {
        if (titleTimeline_) titleTimeline_->play("TitleAni", true);
      }),
  }));
}

void MainMenu::startCharacterCycle() {
  // One round lasts 0.5 + 2.0 + 2.5 = 5 s: the breath starts at 0.5 s, the common animation at 2.5
  // s and the next breath at 5.5 s. Without the closing wait, the next breath would interrupt the
  // common animation after half a second.
  auto* cycle = bw::Sequence::create({
      bw::DelayTime::create(0.5f),
      bw::CallFunc::create([this] {
        if (charactersTimeline_) charactersTimeline_->play("BreathAni", false);
      }),
      bw::DelayTime::create(2.0f),
      bw::CallFunc::create([this] {
        if (charactersTimeline_) charactersTimeline_->play("CommonAni", false);
      }),
      bw::DelayTime::create(2.5f),
  });
  runAction(bw::RepeatForever::create(cycle));
}

void MainMenu::startExpressionSounds() {
  // The wait comes first, so the first sound is heard 6 s after the transition and does not fall
  // on the welcome.
  auto* cycle = bw::Sequence::create({
      bw::DelayTime::create(6.0f),
      bw::CallFunc::create([this] {
        // The remainder picks one of the files 0 to 5; a random 17, for example, gives 5.mp3.
        const int n = bw::randomInt() % kExpressionCount;
        playEffect("sounds/expressions/" + std::to_string(n) + ".mp3");
      }),
  });
  runAction(bw::RepeatForever::create(cycle));
}

bw::Vec2 MainMenu::touchPoint(bw::Touch* touch) const {
  return convertToNodeSpace(touch->getLocation());
}

void MainMenu::followWithEyes(bw::Vec2 point) {
  // Both eyes get the same finger point and reach, but each its own rest position, so they turn
  // independently.
  iMover(kEyeReach, firstEye_, firstEyeRest_, point);
  iMover(kEyeReach, secondEye_, secondEyeRest_, point);
}

bool MainMenu::onTouchBegan(bw::Touch* touch, bw::Event*) {
  if (!isSceneTouchEnable()) return false;
  const bw::Vec2 point = touchPoint(touch);
  followWithEyes(point);

  // Not exclusive: a touch on both buttons opens the store page and then leaves for the map.
  if (moreFunButton_ && moreFunButton_->getBoundingBox().containsPoint(point)) {
    stopAllEffect();
    playEffect(kSelectionSound);
    bw::System::instance().openURL(kStoreSearchUrl);
  }
  if (playButton_ && playButton_->getBoundingBox().containsPoint(point)) {
    // Held until the road takes over (on the next step); the road plays the click.
    leavingHold_ = TouchOwner::hold("play");
    leaveForLevelMap();
    return false;
  }
  return true;
}

void MainMenu::leaveForLevelMap() {
  // The sequence runs on the play button, which the caller has already found to be non-null. Its
  // steps keep their order: load the banner, leave the main state, show the ad, then go.
  playButton_->runAction(bw::Sequence::create({
      bw::CallFunc::create([this] {
        loadBannerAd(this);
        StoredSettings::isOnMain.set(false);
      }),
      bw::CallFunc::create([] { SendMessageWithParams("showAd", nullptr); }),
      bw::CallFunc::create([this] {
        // Release and departure share one call, so no frame passes between them in which another
        // touch could slip in.
        leavingHold_.release();  // the road holds the screen from here on
        Road::go(this, Road::Destination::LevelMap, kSelectionSound);
      }),
  }));
}

void MainMenu::onTouchMoved(bw::Touch* touch, bw::Event*) {
  const bw::Vec2 point = touchPoint(touch);
  if (fingerTrail_) fingerTrail_->setPosition(point);
  followWithEyes(point);
}

// Serves both a normal lift and a touch that was taken away, which is why it puts things back
// without asking where the finger was.
void MainMenu::onTouchEnded(bw::Touch*, bw::Event*) {
  if (fingerTrail_) fingerTrail_->stopSystem();
  if (firstEye_) firstEye_->setPosition(firstEyeRest_);
  if (secondEye_) secondEye_->setPosition(secondEyeRest_);
}
