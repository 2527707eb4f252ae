#include "scene/Director.h"

#include "action/ActionManager.h"
#include "action/Scheduler.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/Settings.h"
#include "base/System.h"
#include "input/EventDispatcher.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "render/View.h"
#include "scene/DrawList.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace bw {

namespace {
constexpr Size kDefaultVisibleSize{960, 640};
// What a fade's frame uploads of the pictures already decoded: about two full-screen pictures,
// a few milliseconds, so no frame of the fade carries the whole level's uploads.
constexpr size_t kUploadBytesPerFadeFrame = 6u << 20;
}  // namespace

Director& Director::instance() {
  // Never destroyed: nodes released during exit still reach the action manager and scheduler.
  static Director* director = new Director();
  return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      drawList_(std::make_unique<DrawList>()) {}

Director::~Director() {
  reset();
  setView(nullptr);
}

void Director::reset() {
  if (next_) {
    next_->release();
    next_ = nullptr;
  }
  if (running_) {
    Scene* ending = running_;
    running_ = nullptr;
    ending->onExit();
    ending->cleanup();
    ending->release();
  }
  drawList_->clear();
  eventDispatcher_->removeAllEventListeners();
  eventDispatcher_->setEnabled(true);
  eventDispatcher_->setAccelerometerEnabled(false);
  actionManager_->removeAll();
  scheduler_->unscheduleAll();
  AutoreleasePool::instance().drain();
  gameTime_ = 0;
  frames_ = 0;
  animating_ = true;
  ended_ = false;
}

void Director::shutdown() {
  reset();
  TextureCache::instance().removeAllTextures();
  if (view_) view_->setOverlayDrawer(nullptr);
  setView(nullptr);
  AudioEngine::instance().useDevice(false);
  System::instance().setExiter(nullptr);
  System::instance().setUrlOpener(nullptr);
  // The run's last stored values are on disk when it ends: the phone (or a JVM) may end the
  // process without running its destructors.
  Settings::instance().flush();
}

void Director::setView(View* view) {
  if (view == view_) return;
  if (view) view->retain();
  if (view_) view_->release();
  view_ = view;
  // Pictures are made on the view's renderer, and captures read it back after drawing the scene.
  Renderer* renderer = getRenderer();
  TextureCache::instance().setRenderer(renderer);
  setCaptureSource(renderer, renderer ? std::function<void()>([this] { drawScene(); }) : nullptr);
}

Size Director::getVisibleSize() const {
  return view_ ? view_->getVisibleSize() : kDefaultVisibleSize;
}

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
  if (view_) return view_->viewToDesign(viewPoint);
  return {viewPoint.x, kDefaultVisibleSize.height - viewPoint.y};
}

Vec2 Director::convertToUI(const Vec2& glPoint) const {
  if (view_) return view_->designToView(glPoint);
  return {glPoint.x, kDefaultVisibleSize.height - glPoint.y};
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    log("Director: runWithScene without a scene");
    return;
  }
  if (running_) {
    log("Director: a scene is already running; replacing it");
    replaceScene(scene);
    return;
  }
  scene->retain();
  running_ = scene;
  running_->onEnter();
  running_->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    log("Director: replaceScene without a scene");
    return;
  }
  // A later call in the same frame wins; the scene asked for before never enters.
  scene->retain();
  if (next_) next_->release();
  next_ = scene;
}

Scene* Director::getTargetScene() const {
  if (next_) {
    auto* fade = dynamic_cast<TransitionFade*>(next_);
    return fade ? fade->getInScene() : next_;
  }
  auto* fade = dynamic_cast<TransitionFade*>(running_);
  if (fade && !fade->isFinished()) return fade->getInScene();
  return running_;
}

bool Director::isInTransition() const {
  if (dynamic_cast<TransitionFade*>(next_)) return true;
  auto* fade = dynamic_cast<TransitionFade*>(running_);
  return fade && !fade->isFinished();
}

void Director::setNextScene() {
  Scene* incoming = next_;
  next_ = nullptr;
  // A fade still under way is cut short, so its incoming scene is the one to leave.
  if (auto* running = dynamic_cast<TransitionFade*>(running_); running && !running->isFinished()) {
    running->finish();
  }
  Scene* outgoing = running_;
  auto* fade = dynamic_cast<TransitionFade*>(incoming);
  if (fade) {
    // The fade takes over both scenes: it ends the outgoing one when it is done.
    fade->setOutScene(outgoing);
    eventDispatcher_->setEnabled(false);
  } else if (outgoing && outgoing != incoming) {
    outgoing->onExit();
    outgoing->cleanup();
  }
  running_ = incoming;
  if (outgoing) outgoing->release();
  if (fade) {
    running_->onEnter();
  } else if (!running_->isRunning()) {
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
  }
}

void Director::transitionFinished(TransitionFade* transition) {
  if (running_ != transition) return;
  Scene* incoming = transition->getInScene();
  incoming->retain();
  running_ = incoming;
  transition->onExit();
  transition->cleanup();
  transition->release();
  eventDispatcher_->setEnabled(true);
}

void Director::mainLoop(double dt) {
  if (!animating_) {
    Settings::instance().flush();
    return;
  }
  MainThreadQueue::instance().runPending();
  if (next_) setNextScene();
  // Actions before timers: an action that a timer runs is first stepped in the next frame, as
  // one run from a touch handler is.
  const auto step = static_cast<float>(dt);
  actionManager_->update(step);
  scheduler_->update(step);
  gameTime_ += dt;
  ++frames_;
  // Pictures asked for in this frame are finished by its end (decoded side by side on the
  // workers), except while a fade covers the change: the fade waits for them at its half.
  if (picturesMayWaitForFade()) {
    Texture::finishDecodedLoading(kUploadBytesPerFadeFrame);
  } else {
    Texture::finishAllLoading();
  }
  AutoreleasePool::instance().drain();
  // Everything the frame stored goes to disk in one write, which the frame does not wait for.
  Settings::instance().flushInBackground();
}

bool Director::picturesMayWaitForFade() const {
  if (dynamic_cast<TransitionFade*>(next_)) return true;
  auto* fade = dynamic_cast<TransitionFade*>(running_);
  return fade && !fade->showsIncoming();
}

void Director::drawScene() {
  Renderer* renderer = getRenderer();
  if (!renderer) return;
  renderer->beginFrame(Color4B{0, 0, 0, 255});
  if (running_) {
    drawList_->build(running_);
    drawList_->draw(*renderer);
  }
  renderer->endFrame();
}

Renderer* Director::getRenderer() const { return view_ ? view_->getRenderer() : nullptr; }

}  // namespace bw
