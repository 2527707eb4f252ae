#pragma once

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "framework/loadAd.h"
#include "levels/LevelLayout.h"
#include "scene/Scene.h"

namespace bw {
class Event;
class FiniteTimeAction;
class Node;
class ParticleSystem;
class PhysicsContact;
class PhysicsWorld;
class Sprite;
class Timeline;
class Touch;
struct Acceleration;
}  // namespace bw

// What every level shares: the scene with its physics world, the controls along the edge (home,
// next or camera, sound), the three particle effects, the photo frame, the touch handling that runs
// before the level's own, the eyes that follow the finger and the hand-over to the level-complete
// board. A level derives from it and adds only its script, written with the helpers below so that
// it reads like its storyboard.
class LevelFrame : public loadAd {
 public:
  using loadAd::init;
  // The build step: the shared prologue, the level's own body, then LoadButton().
  bool init(bw::PhysicsWorld* world);

  // Keeps the world and walls the visible area in with a static edge box.
  void setPhyWorld(bw::PhysicsWorld* world);
  bw::PhysicsWorld* getPhyWorld() const { return physicsWorld_; }
  // The controls and effects every level has, placed from the level's layout.
  void LoadButton();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;

  bool onTouchBegan(bw::Touch* touch, bw::Event* event);
  void onTouchMoved(bw::Touch* touch, bw::Event* event);
  void onTouchEnded(bw::Touch* touch, bw::Event* event);
  void onTouchCancelled(bw::Touch* touch, bw::Event* event);
  void onAcceleration(bw::Acceleration* acceleration, bw::Event* event);
  bool onContactBegin(bw::PhysicsContact& contact);
  bool onContactPreSolve(bw::PhysicsContact& contact);
  void onContactPostSolve(bw::PhysicsContact& contact);

  Level level() const { return level_; }
  const LevelLayout& layout() const { return levelLayout(level_); }
  bw::Sprite* homeButton() const { return homeButton_; }
  // The next button, or the camera button of the last level.
  bw::Sprite* forwardButton() const { return forwardButton_; }
  bw::ParticleSystem* explosionBurst() const { return explosionBurst_; }
  bw::ParticleSystem* touchSparkle() const { return touchSparkle_; }
  bw::ParticleSystem* dressBurst() const { return dressBurst_; }
  bw::Sprite* photoFrame() const { return photoFrame_; }
  bw::Sprite* cover() const { return cover_; }

 protected:
  explicit LevelFrame(Level level);

  // ---- the level's own parts ----

  // Creates the level's nodes and timelines (between the shared prologue and LoadButton()).
  virtual void buildLevel() = 0;
  // The entry transition has finished: the level's intro.
  virtual void startLevel() {}
  // The level's own checks after the shared part of touch-down, with the point in the level's
  // space. Answers whether the touch is claimed (so that its moves and lift follow).
  virtual bool touchBegan(bw::Vec2 point);
  virtual void touchMoved(bw::Vec2 point);
  virtual void touchEnded(bw::Vec2 point);
  // The camera button of the last level (its photo).
  virtual void forwardButtonTapped() {}

  // ---- building ----

  // The root of a full-screen scene file, centred on the level at the given z.
  bw::Node* addMainNode(const std::string& file, int z);
  // A timeline from the file, run on the node and paused at frame 0.
  bw::Timeline* attachTimeline(bw::Node* node, const std::string& file);
  // A child by name, or by a path of names (SceneParts' policy for a missing node).
  static bw::Node* child(bw::Node* parent, const std::string& name);
  static bw::Node* childAt(bw::Node* parent, std::initializer_list<const char*> path);
  // An eye that follows the finger; its rest position is where it is now.
  void addEye(bw::Node* eye);

  // ---- the script ----

  static bw::FiniteTimeAction* wait(float seconds);
  static bw::FiniteTimeAction* call(std::function<void()> step);
  // A move to a point of the node's parent's space (a prop's home).
  static bw::FiniteTimeAction* moveTo(float seconds, bw::Vec2 point);
  static bw::FiniteTimeAction* scaleTo(float seconds, float scale);
  static bw::FiniteTimeAction* fadeOut(float seconds);

  // ---- storyboard verbs: one step each, for the step lists ----

  // The timeline plays the animation once, loops it, or stops holding the pose of a frame.
  static bw::FiniteTimeAction* play(bw::Timeline* timeline, const std::string& animation);
  static bw::FiniteTimeAction* loop(bw::Timeline* timeline, const std::string& animation);
  static bw::FiniteTimeAction* hold(bw::Timeline* timeline, int frame);
  static bw::FiniteTimeAction* play(const bw::RefPtr<bw::Timeline>& timeline,
                                    const std::string& animation) {
    return play(timeline.get(), animation);
  }
  static bw::FiniteTimeAction* loop(const bw::RefPtr<bw::Timeline>& timeline,
                                    const std::string& animation) {
    return loop(timeline.get(), animation);
  }
  static bw::FiniteTimeAction* hold(const bw::RefPtr<bw::Timeline>& timeline, int frame) {
    return hold(timeline.get(), frame);
  }
  // An effect once, an effect that loops until effects are stopped, and that stop.
  bw::FiniteTimeAction* sound(const std::string& file);
  bw::FiniteTimeAction* soundLooped(const std::string& file);
  bw::FiniteTimeAction* stopSounds();
  // The level's burst of stars, or the dress-up's burst, from its start.
  bw::FiniteTimeAction* burst();
  bw::FiniteTimeAction* dressUpBurst();
  // A node shown, hidden, or put on a point of its parent's space at once.
  static bw::FiniteTimeAction* show(bw::Node* node);
  static bw::FiniteTimeAction* hide(bw::Node* node);
  static bw::FiniteTimeAction* put(bw::Node* node, bw::Vec2 point);
  // The level's next scene of the story, one of its own methods: then(&GamePlaySceneX::bookOpened).
  template <typename Self>
  bw::FiniteTimeAction* then(void (Self::*scene)()) {
    auto* self = static_cast<Self*>(this);
    return call([self, scene] { (self->*scene)(); });
  }
  // A next scene that is about one thing: then(&GamePlaySceneX::showTabsOf, kGirlButton).
  template <typename Self, typename Subject>
  bw::FiniteTimeAction* then(void (Self::*scene)(Subject), std::type_identity_t<Subject> subject) {
    auto* self = static_cast<Self*>(this);
    return call([self, scene, subject] { (self->*scene)(subject); });
  }
  // The background music gives way to another.
  bw::FiniteTimeAction* music(const std::string& file);
  // The level's progress reaches a step of its own: what it waited for is ready.
  template <typename Step>
  static bw::FiniteTimeAction* reach(Step& progress, Step step) {
    return call([&progress, step] { progress = step; });
  }
  // Steps that start on another node while the level's own go on (a layer that fades, the milk
  // that rises in the bowl).
  static bw::FiniteTimeAction* startOn(bw::Node* node,
                                       std::initializer_list<bw::FiniteTimeAction*> steps);
  // One step of the storyboard: the waits and calls in order, run on the level.
  void runSteps(std::initializer_list<bw::FiniteTimeAction*> steps);
  // The same on a node of the level (a prop that waits, then moves).
  static void runStepsOn(bw::Node* node, std::initializer_list<bw::FiniteTimeAction*> steps);
  static void playOnce(bw::Timeline* timeline, const std::string& animation);
  static void playLooped(bw::Timeline* timeline, const std::string& animation);
  // Stops the timeline and holds the pose of the frame.
  static void pauseAt(bw::Timeline* timeline, int frame);
  static void playOnce(const bw::RefPtr<bw::Timeline>& timeline, const std::string& animation) {
    playOnce(timeline.get(), animation);
  }
  static void playLooped(const bw::RefPtr<bw::Timeline>& timeline, const std::string& animation) {
    playLooped(timeline.get(), animation);
  }
  static void pauseAt(const bw::RefPtr<bw::Timeline>& timeline, int frame) {
    pauseAt(timeline.get(), frame);
  }
  void restartBurst();
  void restartDressBurst();
  // Every 6 s for as long as the level lives, one of the character's six expressions.
  void startExpressionSounds();
  // The star burst over the level.
  void celebrate();
  // The level-complete board with this level's number.
  void showLevelComplete();
  // The node's box holds a point of the level's space, wherever the node sits below the level
  // (NodeSpace's rule; visibility is not asked).
  bool hits(const bw::Node* node, bw::Vec2 levelPoint) const;
  // The two nodes' boxes overlap.
  static bool overlaps(const bw::Node* a, const bw::Node* b);
  // A dragged node's anchor on a point of the level's space.
  void placeAt(bw::Node* node, bw::Vec2 levelPoint) const;
  // The steps run on the node over and over for as long as it lives (a character's breathing).
  static void repeatStepsOn(bw::Node* node, std::initializer_list<bw::FiniteTimeAction*> steps);
  // A layer that the script brings in: fully opaque after the given time.
  static bw::FiniteTimeAction* fadeIn(float seconds);
  // A character's idle cycle, run on `runner` for as long as it lives: after 0.5 s a breath, 2 s
  // later its own animation, then a rest.
  static void idleForever(bw::Node* runner, bw::Timeline* timeline, const std::string& animation,
                          float restSeconds);
  // The character breathes for as long as the level lives: after `first` seconds one breath of
  // the animation, then one every `every` seconds.
  void breatheForever(bw::Timeline* timeline, const std::string& animation, float first,
                      float every);
  // The tray levels' intro: after 5 s the main timeline brings the tools in ("ItemComing"),
  // 2 s later the first one is highlighted ("ItemAni1", looping) and the level's step
  // `firstReady` runs (the first tool answers).
  void offerFirstTool(bw::Timeline* mainTimeline, bw::FiniteTimeAction* firstReady);

 private:
  struct Eye {
    bw::Node* node = nullptr;
    bw::Vec2 rest;
  };

  void registerListeners();
  // A hold came while a touch was under way.
  void letGoOfTouch(bw::Vec2 downPoint);
  // The exit overlay for the back key is laid over the level here once it exists; the cover
  // needs nothing from it.
  void addExitOverlay();
  void addCover();
  void goHome();
  void goForward();

  Level level_;
  bw::PhysicsWorld* physicsWorld_ = nullptr;
  // Children of the level (owned by the scene graph).
  bw::Sprite* homeButton_ = nullptr;
  bw::Sprite* forwardButton_ = nullptr;
  bw::ParticleSystem* explosionBurst_ = nullptr;
  bw::ParticleSystem* touchSparkle_ = nullptr;
  bw::ParticleSystem* dressBurst_ = nullptr;
  bw::Sprite* photoFrame_ = nullptr;
  bw::Sprite* cover_ = nullptr;
  std::vector<Eye> eyes_;
  // The touches the level claimed: only theirs move and lift reach it.
  std::set<int> claimedTouches_;
};

// The scene of a level: a physics world and a fresh level of the class built with it.
template <typename LevelClass>
bw::Scene* createLevelSceneOf() {
  bw::Scene* scene = bw::Scene::createWithPhysics();
  if (!scene) return nullptr;
  if (auto* level = bw::createAutoreleased<LevelClass>(scene->getPhysicsWorld())) {
    scene->addChild(level);
  }
  return scene;
}
