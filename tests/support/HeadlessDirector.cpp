/*
 * Runs the shared Director by hand for tests: time moves only when frames() calls the main loop,
 * while touches and keys are dispatched at once, inside the call. A touch lives in touches_ from
 * touchDown() to touchUp(), so both later phases reuse the same Touch object. Moves or lifts of an
 * unknown id are logged and dropped.
 */
#include "HeadlessDirector.h"

#include <cmath>

#include "base/Log.h"
#include "framework/TouchOwner.h"
#include "input/EventDispatcher.h"
#include "render/View.h"
#include "scene/Director.h"

namespace bw::test {

HeadlessDirector::HeadlessDirector() {
  Director& d = Director::instance();
  d.reset();
  TouchOwner::reset();
  // A view that is already set is reused; only its design resolution is set again.
  if (!d.getView()) d.setView(View::createOffscreen("headless", 960, 640));
  if (View* view = d.getView()) view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
  d.setAnimationInterval(1.0 / 30.0);
}

HeadlessDirector::~HeadlessDirector() {
  touches_.clear();
  Director::instance().reset();
}

Director& HeadlessDirector::director() { return Director::instance(); }

void HeadlessDirector::frames(int n) {
  Director& d = Director::instance();
  for (int i = 0; i < n; ++i) d.mainLoop(d.getAnimationInterval());
}

void HeadlessDirector::seconds(double s) {
  // At 1/30 s a frame, 0.5 s runs 15 frames, and 0.01 s rounds to none.
  frames(static_cast<int>(std::lround(s / Director::instance().getAnimationInterval())));
}

void HeadlessDirector::touchDown(int id, Vec2 designPoint) {
  Director& d = Director::instance();
  RefPtr<Touch> touch(Touch::create(id, d.convertToUI(designPoint)));
  touches_[id] = touch;
  d.getEventDispatcher().dispatchTouch(TouchPhase::Began, touch.get());
}

void HeadlessDirector::touchMove(int id, Vec2 designPoint) {
  Director& d = Director::instance();
  auto it = touches_.find(id);
  if (it == touches_.end()) {
    log("HeadlessDirector: move of touch %d that never came down", id);
    return;
  }
  it->second->moveTo(d.convertToUI(designPoint));
  d.getEventDispatcher().dispatchTouch(TouchPhase::Moved, it->second.get());
}

void HeadlessDirector::touchUp(int id, Vec2 designPoint) {
  Director& d = Director::instance();
  auto it = touches_.find(id);
  if (it == touches_.end()) {
    log("HeadlessDirector: lift of touch %d that never came down", id);
    return;
  }
  // This reference keeps the touch alive through the dispatch, since the map's own goes with the
  // erase.
  RefPtr<Touch> touch = it->second;
  touches_.erase(it);
  touch->moveTo(d.convertToUI(designPoint));
  d.getEventDispatcher().dispatchTouch(TouchPhase::Ended, touch.get());
}

void HeadlessDirector::tap(Vec2 designPoint) {
  touchDown(0, designPoint);
  frames(1);
  touchUp(0, designPoint);
}

void HeadlessDirector::key(KeyCode code) {
  EventDispatcher& dispatcher = Director::instance().getEventDispatcher();
  // No frame runs between press and release, unlike in tap().
  dispatcher.dispatchKey(code, true);
  dispatcher.dispatchKey(code, false);
}

}  // namespace bw::test
