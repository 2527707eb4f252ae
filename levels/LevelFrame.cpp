/*
 * Builds what the levels have in common: walls, listeners, buttons, particle effects, touch
 * handling and the tools for a timed script. init registers the listeners, lets buildLevel add the
 * level's own nodes and then adds the buttons; startLevel follows only when the transition into
 * the scene has finished. A touch first serves the shared parts (eyes, buttons, sparkle) and then
 * goes to touchBegan, whose answer decides whether its moves and lift are passed on too. Script
 * steps are small actions, made by helpers such as wait, play and call, which runSteps strings
 * into a sequence.
 */
#include "levels/LevelFrame.h"

#include <vector>

#include "action/Actions.h"
#include "base/Log.h"
#include "base/Random.h"
#include "framework/NodeSpace.h"
#include "framework/Road.h"
#include "framework/SceneParts.h"
#include "framework/SceneTouches.h"
#include "framework/TouchOwner.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "particle/ParticleSystem.h"
#include "physics/EventListenerPhysicsContact.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "promo/exitMenu.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Sprite.h"
#include "services/LevelUp.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kButtonZ = 1;
constexpr int kExplosionZ = 5;
constexpr int kSparkleZ = 6;
constexpr int kDressBurstZ = 6;
constexpr int kPhotoFrameZ = 20;
constexpr int kLevelUpZ = 20;
constexpr int kExitOverlayZ = 100;
constexpr const char* kExitOverlayName = "exitMenu";
constexpr float kEdgeBorder = 3.0f;
constexpr float kEyeReach = 3.0f;
constexpr float kExpressionSeconds = 6.0f;
constexpr int kExpressionCount = 6;
// The star burst is the same overlay in every level; its number is never shown.
constexpr int kStarBurstNumber = 1;

const bw::Vec2 kCentre{480, 320};
const bw::Vec2 kDressBurstAt{510, 50};

bw::EventDispatcher& dispatcher() { return bw::Director::instance().getEventDispatcher(); }

// Falls back to a sprite without a picture, so LoadButton can name and place what it gets without
// a null check.
bw::Sprite* spriteOrEmpty(const char* picture) {
  if (bw::Sprite* sprite = bw::Sprite::create(picture)) return sprite;
  return bw::Sprite::create();
}

// The system waits stopped until resetSystem starts it. A file that fails to load gives null,
// which restartBurst, restartDressBurst and the touch handlers check for.
bw::ParticleSystem* stoppedParticles(const char* file, bw::Vec2 at, int z, bw::Node* level) {
  bw::ParticleSystem* particles = bw::ParticleSystem::create(file);
  if (!particles) return nullptr;
  particles->setPosition(at);
  particles->stopSystem();
  level->addChild(particles, z);
  return particles;
}

}  // namespace

LevelFrame::LevelFrame(Level level) : level_(level) {}

bool LevelFrame::init(bw::PhysicsWorld* world) {
  if (!bw::Layer::init()) return false;
  // The cache keeps what the screen before left in it, so the pictures every level shares (the
  // buttons, the effects, the panels) are not decoded again; what only the cache still holds
  // goes once the level is built.
  setPhyWorld(world);
  registerListeners();
  buildLevel();
  LoadButton();
  bw::TextureCache::instance().removeUnusedTextures();
  return true;
}

void LevelFrame::registerListeners() {
  auto* contact = bw::EventListenerPhysicsContact::create();
  contact->onContactBegin = [this](bw::PhysicsContact& c) { return onContactBegin(c); };
  contact->onContactPreSolve = [this](bw::PhysicsContact& c) { return onContactPreSolve(c); };
  contact->onContactPostSolve = [this](bw::PhysicsContact& c) { onContactPostSolve(c); };
  dispatcher().addEventListenerWithSceneGraphPriority(contact, this);

  dispatcher().setAccelerometerEnabled(true);
  auto* accelerometer = bw::EventListenerAcceleration::create(
      [this](bw::Acceleration* a, bw::Event* e) { onAcceleration(a, e); });
  dispatcher().addEventListenerWithSceneGraphPriority(accelerometer, this);

  // The handlers are given nullptr for the event, so their code must not use that argument.
  SceneTouches::listen(this, {
                                 [this](bw::Touch* t) { return onTouchBegan(t, nullptr); },
                                 [this](bw::Touch* t) { onTouchMoved(t, nullptr); },
                                 [this](bw::Touch* t) { onTouchEnded(t, nullptr); },
                                 [this](bw::Vec2 downPoint) { letGoOfTouch(downPoint); },
                             });
}

void LevelFrame::setPhyWorld(bw::PhysicsWorld* world) {
  physicsWorld_ = world;
  // The wall node sits in the middle of the visible area and its edge box has the size of that
  // area: 960 by 640 would put it at (480, 320), the point kCentre names.
  const bw::Size visible = bw::Director::instance().getVisibleSize();
  bw::Node* walls = bw::Node::create();
  walls->setPosition(visible.width / 2, visible.height / 2);
  walls->setPhysicsBody(
      bw::PhysicsBody::createEdgeBox(visible, bw::PhysicsMaterial{}, kEdgeBorder));
  addChild(walls);
}

void LevelFrame::LoadButton() {
  const LevelLayout& controls = layout();
  forwardButton_ = spriteOrEmpty(controls.forwardIsCamera ? "camera.png" : "next.png");
  // Named for QA scripts, which find what they touch by name.
  forwardButton_->setName(controls.forwardIsCamera ? "levelCamera" : "levelNext");
  forwardButton_->setPosition(controls.forward);
  addChild(forwardButton_, kButtonZ);

  homeButton_ = spriteOrEmpty("home.png");
  homeButton_->setName("levelHome");
  homeButton_->setPosition(controls.home);
  addChild(homeButton_, kButtonZ);

  addSoundButton(controls.sound.x, controls.sound.y, this);

  explosionBurst_ = stoppedParticles("particles/explosion.plist", kCentre, kExplosionZ, this);
  touchSparkle_ = stoppedParticles("particles/tinyExp.plist", kCentre, kSparkleZ, this);
  dressBurst_ = stoppedParticles("particles/dressExp.plist", kDressBurstAt, kDressBurstZ, this);

  photoFrame_ = spriteOrEmpty("frame.png");
  photoFrame_->setAnchorPoint({0, 0});
  photoFrame_->setPosition(0, 0);
  photoFrame_->setVisible(false);
  addChild(photoFrame_, kPhotoFrameZ);

  loadInterAd(this, nullptr);
}

// ---- stage ----

void LevelFrame::onEnter() {
  addExitOverlay();
  addCover();
  loadAd::onEnter();
}

void LevelFrame::addExitOverlay() {
  // Entering the stage again keeps the one overlay: two would bring in two panels.
  if (getChildByName(kExitOverlayName)) return;
  // Building it also keeps the gate closed for the level's first 3 s.
  if (exitMenu* overlay = exitMenu::createExitMenu(nullptr, this)) {
    // The check above looks for this name on the next entry; without it a second overlay would be
    // added. A failed creation leaves no named child, so the next entry tries again.
    overlay->setName(kExitOverlayName);
    addChild(overlay, kExitOverlayZ);
  }
}

void LevelFrame::addCover() {
  if (!cover_) cover_ = addBannerCover();  // entering the stage again keeps the one cover
}

void LevelFrame::onEnterTransitionDidFinish() {
  // The script starts here and not in onEnter, so none of its time passes while the transition is
  // still running.
  loadAd::onEnterTransitionDidFinish();
  startLevel();
  // The scene before is let go at the end of this frame: its pictures that this level does not
  // share leave the cache in the next.
  scheduleOnce([](float) { bw::TextureCache::instance().removeUnusedTextures(); }, 0,
               "dropPicturesOfTheSceneBefore");
}

// ---- touches ----

bool LevelFrame::onTouchBegan(bw::Touch* touch, bw::Event*) {
  // While scene touches are off the touch is refused before anything reacts to it. Past this line
  // the handler returns true, whatever the level's touchBegan says.
  if (!isSceneTouchEnable()) return false;
  const bw::Vec2 point = convertToNodeSpace(touch->getLocation());
  for (const Eye& eye : eyes_) iMover(kEyeReach, eye.node, eye.rest, point);

  // Neither button ends the handler: the sparkle and the level's own checks still run.
  if (hits(homeButton_, point)) goHome();
  if (hits(forwardButton_, point)) {
    if (layout().forwardIsCamera) {
      // Nothing under the finger answers while the photo is taken.
      const TouchOwner::Hold camera = TouchOwner::hold("camera");
      forwardButtonTapped();
    } else {
      goForward();
    }
  }
  if (touchSparkle_) {
    touchSparkle_->setPosition(point);
    touchSparkle_->resetSystem();
  }
  // The frame keeps every touch it lets in, so the sparkle and the eyes end with the finger also
  // when the level leaves the touch unclaimed (a tab, a page arrow); only a claimed touch's moves
  // and lift reach the level.
  if (touchBegan(point)) claimedTouches_.insert(touch->getId());
  return true;
}

void LevelFrame::onTouchMoved(bw::Touch* touch, bw::Event*) {
  const bw::Vec2 point = convertToNodeSpace(touch->getLocation());
  if (touchSparkle_) touchSparkle_->setPosition(point);
  for (const Eye& eye : eyes_) iMover(kEyeReach, eye.node, eye.rest, point);
  if (claimedTouches_.count(touch->getId())) touchMoved(point);
}

void LevelFrame::onTouchEnded(bw::Touch* touch, bw::Event*) {
  if (touchSparkle_) touchSparkle_->stopSystem();
  for (const Eye& eye : eyes_) eye.node->setPosition(eye.rest);
  // erase tests and forgets the claim in one step: it returns 1 for a claimed touch and 0 for one
  // the level declined. The sparkle and the eyes are dealt with before this return because they
  // follow unclaimed touches too.
  if (claimedTouches_.erase(touch->getId()) == 0) return;
  touchEnded(convertToNodeSpace(touch->getLocation()));
}

// A cancelled touch counts as lifted at its current location, so the level may react there;
// letGoOfTouch passes the down point instead.
void LevelFrame::onTouchCancelled(bw::Touch* touch, bw::Event* event) {
  onTouchEnded(touch, event);
}

void LevelFrame::letGoOfTouch(bw::Vec2 downPoint) {
  // As if the finger had lifted where it came down: nothing is dropped on a target.
  if (touchSparkle_) touchSparkle_->stopSystem();
  for (const Eye& eye : eyes_) eye.node->setPosition(eye.rest);
  touchEnded(convertToNodeSpace(downPoint));
}

void LevelFrame::onAcceleration(bw::Acceleration*, bw::Event*) {}

// The listeners hand these results straight back to the physics side. The defaults answer false to
// begin and pre-solve; a level that wants contacts to count has to override them.
bool LevelFrame::onContactBegin(bw::PhysicsContact&) { return false; }

bool LevelFrame::onContactPreSolve(bw::PhysicsContact&) { return false; }

void LevelFrame::onContactPostSolve(bw::PhysicsContact&) {}

// By default a level claims the touch and so also gets its moves and lift. An override that
// returns false gives them up for this touch.
bool LevelFrame::touchBegan(bw::Vec2) { return true; }

void LevelFrame::touchMoved(bw::Vec2) {}

void LevelFrame::touchEnded(bw::Vec2) {}

void LevelFrame::goHome() { Road::go(this, Road::Destination::LevelMap, "sounds/selection.mp3"); }

void LevelFrame::goForward() { Road::goToLevel(this, layout().nextLevelIndex); }

// ---- building ----

bw::Node* LevelFrame::addMainNode(const std::string& file, int z) {
  // A scene file that does not load is replaced by an empty node, so the main node can be placed
  // and returned without a null check.
  bw::Node* main = bw::SceneFile::createNode(file);
  if (!main) main = bw::Node::create();
  main->setPosition(kCentre);
  main->setAnchorPoint({0.5f, 0.5f});
  addChild(main, z);
  return main;
}

bw::Timeline* LevelFrame::attachTimeline(bw::Node* node, const std::string& file) {
  return SceneParts::runPausedTimeline(node, file);
}

bw::Node* LevelFrame::child(bw::Node* parent, const std::string& name) {
  return SceneParts::child(parent, name);
}

bw::Node* LevelFrame::childAt(bw::Node* parent, std::initializer_list<const char*> path) {
  return SceneParts::findPath(parent, path);
}

// The eye's position at this moment becomes its rest, to which a lifted finger returns it, so add
// an eye only once it is in place. It must not be null and must last as long as touches are
// handled.
void LevelFrame::addEye(bw::Node* eye) { eyes_.push_back({eye, eye->getPosition()}); }

// ---- the script ----

bw::FiniteTimeAction* LevelFrame::wait(float seconds) { return bw::DelayTime::create(seconds); }

// Creating a step does nothing yet; the function runs when the sequence reaches it and takes no
// script time. Steps built on call act on what they captured, while moveTo, scaleTo and the fades
// act on the node that runs them.
bw::FiniteTimeAction* LevelFrame::call(std::function<void()> step) {
  return bw::CallFunc::create(std::move(step));
}

bw::FiniteTimeAction* LevelFrame::moveTo(float seconds, bw::Vec2 point) {
  return bw::MoveTo::create(seconds, point);
}

bw::FiniteTimeAction* LevelFrame::scaleTo(float seconds, float scale) {
  return bw::ScaleTo::create(seconds, scale);
}

bw::FiniteTimeAction* LevelFrame::fadeOut(float seconds) { return bw::FadeOut::create(seconds); }

// The script does not wait for the animation: a wait of its length has to follow, or a later step
// may cut it short. offerFirstTool, for example, gives "ItemComing" 2 s before the loop replaces
// it.
bw::FiniteTimeAction* LevelFrame::play(bw::Timeline* timeline, const std::string& animation) {
  return call([timeline, animation] { playOnce(timeline, animation); });
}

bw::FiniteTimeAction* LevelFrame::loop(bw::Timeline* timeline, const std::string& animation) {
  return call([timeline, animation] { playLooped(timeline, animation); });
}

bw::FiniteTimeAction* LevelFrame::hold(bw::Timeline* timeline, int frame) {
  return call([timeline, frame] { pauseAt(timeline, frame); });
}

bw::FiniteTimeAction* LevelFrame::sound(const std::string& file) {
  return call([this, file] { playEffect(file); });
}

bw::FiniteTimeAction* LevelFrame::soundLooped(const std::string& file) {
  return call([this, file] { playEffect(file, true); });
}

bw::FiniteTimeAction* LevelFrame::stopSounds() {
  return call([this] { stopAllEffect(); });
}

bw::FiniteTimeAction* LevelFrame::burst() {
  return call([this] { restartBurst(); });
}

bw::FiniteTimeAction* LevelFrame::dressUpBurst() {
  return call([this] { restartDressBurst(); });
}

// show, hide and put use the node when their step runs, without a null check, so it must exist
// then. Timeline steps differ: a null timeline makes them do nothing.
bw::FiniteTimeAction* LevelFrame::show(bw::Node* node) {
  return call([node] { node->setVisible(true); });
}

bw::FiniteTimeAction* LevelFrame::hide(bw::Node* node) {
  return call([node] { node->setVisible(false); });
}

bw::FiniteTimeAction* LevelFrame::put(bw::Node* node, bw::Vec2 point) {
  return call([node, point] { node->setPosition(point); });
}

bw::FiniteTimeAction* LevelFrame::music(const std::string& file) {
  return call([this, file] {
    stopbackGroundMusic();
    playbackGroundMusic(file);
  });
}

bw::FiniteTimeAction* LevelFrame::startOn(bw::Node* node,
                                          std::initializer_list<bw::FiniteTimeAction*> steps) {
  // Held until the step runs: an action nobody holds is gone at the end of the frame.
  bw::RefPtr<bw::Sequence> sequence = bw::Sequence::create(steps);
  // The steps run beside the calling script, which moves on at once instead of waiting for them.
  return call([node, sequence] { node->runAction(sequence.get()); });
}

void LevelFrame::runSteps(std::initializer_list<bw::FiniteTimeAction*> steps) {
  runStepsOn(this, steps);
}

void LevelFrame::runStepsOn(bw::Node* node, std::initializer_list<bw::FiniteTimeAction*> steps) {
  node->runAction(bw::Sequence::create(steps));
}

void LevelFrame::playOnce(bw::Timeline* timeline, const std::string& animation) {
  if (timeline) timeline->play(animation, false);
}

void LevelFrame::playLooped(bw::Timeline* timeline, const std::string& animation) {
  if (timeline) timeline->play(animation, true);
}

void LevelFrame::pauseAt(bw::Timeline* timeline, int frame) {
  if (!timeline) return;
  timeline->stop();
  timeline->gotoFrameAndPause(frame);
}

void LevelFrame::restartBurst() {
  if (explosionBurst_) explosionBurst_->resetSystem();
}

void LevelFrame::restartDressBurst() {
  if (dressBurst_) dressBurst_->resetSystem();
}

void LevelFrame::startExpressionSounds() {
  schedule(
      [this](float) {
        // The remainder picks one of six files, 0 to 5: a random 14 gives 14 % 6 = 2 and plays
        // "sounds/expressions/2.mp3".
        playEffect("sounds/expressions/" + std::to_string(bw::randomInt() % kExpressionCount) +
                   ".mp3");
      },
      kExpressionSeconds, "expressions");
}

void LevelFrame::celebrate() {
  // Each call adds a new overlay and plays only its particles. showLevelComplete uses the same
  // class but passes the level's own number and calls showLevel.
  LevelUp* starBurst = LevelUp::createLevelUp(nullptr, this, kStarBurstNumber);
  if (!starBurst) return;
  addChild(starBurst, kLevelUpZ);
  starBurst->ParticalPlay();
}

void LevelFrame::showLevelComplete() {
  LevelUp* board = LevelUp::createLevelUp(nullptr, this, levelNumber(level_));
  if (!board) return;
  addChild(board, kLevelUpZ);
  board->showLevel();
}

bool LevelFrame::hits(const bw::Node* node, bw::Vec2 levelPoint) const {
  return NodeSpace::hits(node, levelPoint, this);
}

bool LevelFrame::overlaps(const bw::Node* a, const bw::Node* b) { return NodeSpace::overlap(a, b); }

void LevelFrame::placeAt(bw::Node* node, bw::Vec2 levelPoint) const {
  NodeSpace::place(node, levelPoint, this);
}

void LevelFrame::repeatStepsOn(bw::Node* node, std::initializer_list<bw::FiniteTimeAction*> steps) {
  node->runAction(bw::RepeatForever::create(bw::Sequence::create(steps)));
}

bw::FiniteTimeAction* LevelFrame::fadeIn(float seconds) { return bw::FadeIn::create(seconds); }

void LevelFrame::idleForever(bw::Node* runner, bw::Timeline* timeline, const std::string& animation,
                             float restSeconds) {
  // Only the waits take time, so a round lasts 2.5 s plus restSeconds: with 3 s of rest
  // "BreathAni" starts at 0.5, 6 and 11.5 s. The second animation has restSeconds plus the next
  // round's first 0.5 s before breathing replaces it.
  repeatStepsOn(runner, {
                            wait(0.5f),
                            play(timeline, "BreathAni"),
                            wait(2),
                            play(timeline, animation),
                            wait(restSeconds),
                        });
}

void LevelFrame::breatheForever(bw::Timeline* timeline, const std::string& animation, float first,
                                float every) {
  // The two waits add up to every, so the animation starts at first and then once per every
  // seconds: with first 1 and every 4 at 1, 5 and 9 s. every must not be smaller than first, or
  // the second wait would be negative.
  repeatStepsOn(this, {
                          wait(first),
                          play(timeline, animation),
                          wait(every - first),
                      });
}

void LevelFrame::offerFirstTool(bw::Timeline* mainTimeline, bw::FiniteTimeAction* firstReady) {
  // firstReady comes 7 s after the script starts, right after the "ItemAni1" loop begins, so
  // whatever it unlocks stays locked until "ItemComing" has had its 2 s.
  runSteps({
      wait(5),
      play(mainTimeline, "ItemComing"),
      wait(2),
      loop(mainTimeline, "ItemAni1"),
      firstReady,
  });
}
