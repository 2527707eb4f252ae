#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/Geometry.h"

namespace bw {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class View;
class Renderer;
class DrawList;
class TransitionFade;

// Runs the scenes: one frame = deliver finished background work, (input arrives from the
// platform), scheduler (actions, timelines, particles, timers), draw when asked, drain the
// autorelease pool.
class Director {
 public:
  static Director& instance();
  // Drops every scene and listener and starts afresh (tests, and between runs).
  void reset();
  // The end of a run, on every platform: the scenes and listeners go, then the cached pictures,
  // then the view (and its window), then the sound device, which closes while the platform's
  // SDL is still up; last the platform's hooks into the system (exit, opening links) are let go.
  // The platform quits SDL after this.
  void shutdown();

  // The view: frame size in pixels, design resolution, how the one is fitted onto the other.
  void setView(View* view);  // retains
  View* getView() const { return view_; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const { return getVisibleSize(); }
  // View coordinates (pixels, y down) to design coordinates (points, y up).
  Vec2 convertToGL(const Vec2& viewPoint) const;
  Vec2 convertToUI(const Vec2& glPoint) const;

  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }

  // Scenes.
  void runWithScene(Scene* scene);  // no transition
  void replaceScene(Scene* scene);  // a TransitionFade is a scene too
  Scene* getRunningScene() const { return running_; }
  // The scene the player is going to: the incoming scene of a running transition, or the running
  // scene itself.
  Scene* getTargetScene() const;
  bool isInTransition() const;

  // One frame of dt seconds.
  void mainLoop(double dt);
  // Draw the current scene into the renderer now (headless runs draw only when asked).
  void drawScene();
  uint64_t getFrameCount() const { return frames_; }
  double getGameTime() const { return gameTime_; }

  // App to the background and back: the frame loop stops and starts; the clock stands still.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Ends the run after the current frame.
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }

  Scheduler& getScheduler() { return *scheduler_; }
  ActionManager& getActionManager() { return *actionManager_; }
  EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
  Renderer* getRenderer() const;

  ~Director();

 private:
  friend class TransitionFade;
  Director();
  void setNextScene();
  // Called by a fade at its end: the incoming scene becomes the running one.
  void transitionFinished(TransitionFade* transition);
  // A fade is about to start or is in its first half: pictures being decoded may wait for it.
  bool picturesMayWaitForFade() const;

  View* view_ = nullptr;
  double interval_ = 1.0 / 30.0;
  bool displayStats_ = false;
  Scene* running_ = nullptr;
  Scene* next_ = nullptr;
  bool animating_ = true;
  bool ended_ = false;
  uint64_t frames_ = 0;
  double gameTime_ = 0;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
  std::unique_ptr<DrawList> drawList_;
};

}  // namespace bw
