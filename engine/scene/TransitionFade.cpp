#include "scene/TransitionFade.h"

#include <algorithm>

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "scene/Director.h"

namespace bw {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
  auto* fade = new TransitionFade();
  if (fade->initWithDuration(duration, incoming, color)) {
    fade->autorelease();
    return fade;
  }
  delete fade;
  return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming, const Color3B& color) {
  if (!incoming) {
    log("TransitionFade: no incoming scene");
    return false;
  }
  if (!Scene::init()) return false;
  duration_ = std::max(0.0f, duration);
  color_ = color;
  in_ = incoming;
  in_->retain();
  return true;
}

TransitionFade::~TransitionFade() {
  if (in_) in_->release();
  if (out_) out_->release();
}

void TransitionFade::setOutScene(Scene* outgoing) {
  if (outgoing) outgoing->retain();
  if (out_) out_->release();
  out_ = outgoing;
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  elapsed_ = 0;
  swapped_ = false;
  finished_ = false;
  scheduleUpdate();
  if (!in_->isRunning()) in_->onEnter();
  if (out_ && out_ != in_) out_->onExitTransitionDidStart();
}

void TransitionFade::update(float dt) {
  if (finished_) return;
  elapsed_ += dt;
  // The tolerance absorbs the rounding of summed 1/30 s frames.
  const double half = duration_ / 2.0;
  if (!swapped_ && elapsed_ + 1e-6 >= half) {
    swapped_ = true;
    // The incoming scene's pictures were decoded while the old scene faded out; whatever is
    // still on its way is waited for here, in this frame whatever the machine's speed.
    Texture::finishAllLoading();
  }
  if (elapsed_ + 1e-6 >= duration_) finish();
}

void TransitionFade::finish() {
  if (finished_) return;
  finished_ = true;
  swapped_ = true;
  unscheduleUpdate();
  if (out_ && out_ != in_) {
    if (out_->isRunning()) out_->onExit();
    out_->cleanup();
  }
  // Keeps this fade alive to the end of the frame: the director lets go of it below, and this
  // may be running inside its own update.
  retain();
  autorelease();
  Director::instance().transitionFinished(this);
  in_->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
  Scene::onExit();
  // Ended early (the director was reset): neither scene stays on stage.
  if (!finished_) {
    if (in_->isRunning()) in_->onExit();
    if (out_ && out_ != in_ && out_->isRunning()) out_->onExit();
  }
}

void TransitionFade::cleanup() {
  Scene::cleanup();
  if (!finished_) {
    in_->cleanup();
    if (out_ && out_ != in_) out_->cleanup();
  }
}

void TransitionFade::draw(Renderer& renderer, const DrawState& state) {
  Scene* shown = swapped_ ? in_ : out_;
  drawList_.build(shown);
  drawList_.draw(renderer);
  drawList_.clear();
  // The overlay rises to full during the first half and falls back during the second.
  const double half = duration_ / 2.0;
  double cover = 1.0;
  if (half > 0) cover = swapped_ ? 1.0 - (elapsed_ - half) / half : elapsed_ / half;
  cover = std::clamp(cover, 0.0, 1.0);
  const Size& size = getContentSize();
  renderer.drawRect(Rect(0, 0, size.width, size.height), state.world,
                    Color4B{color_.r, color_.g, color_.b, static_cast<uint8_t>(cover * 255 + 0.5)});
}

}  // namespace bw
