/*
 * Turns touches that begin inside the widget into callback calls and draws an optional picture
 * over the same area. setTouchEnabled and onEnter both lead to registerListener, which builds the
 * listener on first need and reuses it later. Visibility and position are tested at touch-down
 * only; the later events of a claimed touch go straight to report().
 */
#include "ui/TouchWidget.h"

#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

namespace bw {

TouchWidget* TouchWidget::create() {
  auto* widget = new TouchWidget();
  if (widget->init()) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

TouchWidget* TouchWidget::create(const std::string& imageName) {
  auto* widget = new TouchWidget();
  // A picture that cannot be loaded makes the whole creation fail, and the result is null.
  if (widget->initWithImage(imageName)) {
    widget->autorelease();
    return widget;
  }
  delete widget;
  return nullptr;
}

bool TouchWidget::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool TouchWidget::initWithImage(const std::string& imageName) {
  // init() comes first, because loadTexture reads and may set the node's content size.
  return init() && loadTexture(imageName);
}

TouchWidget::~TouchWidget() {
  // The node's own teardown drops its listeners too; this covers a listener the widget still
  // holds after the dispatcher let go of its node.
  if (listener_ && listener_->isRegistered()) {
    Director::instance().getEventDispatcher().removeEventListener(listener_.get());
  }
}

bool TouchWidget::loadTexture(const std::string& imageName) {
  Texture* texture = TextureCache::instance().addImage(imageName);
  if (!texture) {
    log("TouchWidget \"%s\": cannot load picture \"%s\"", getName().c_str(), imageName.c_str());
    return false;
  }
  texture_.reset(texture);
  const Size& size = getContentSize();
  // An area that was already set wins over the picture: a 100 x 50 widget given a 64 x 64 picture
  // stays 100 x 50, and draw() stretches the picture to it. One side at zero is enough to count as
  // empty.
  if (size.width <= 0 || size.height <= 0) {
    setContentSize(
        Size(static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight())));
  }
  return true;
}

void TouchWidget::setTouchEnabled(bool enabled) {
  // The wish is stored apart from the registration, so onEnter can register again after the
  // listener was removed by others.
  touchEnabled_ = enabled;
  if (enabled) {
    registerListener();
  } else if (listener_ && listener_->isRegistered()) {
    // The listener object is kept, handlers included, for the next time touch is enabled.
    Director::instance().getEventDispatcher().removeEventListener(listener_.get());
  }
}

void TouchWidget::registerListener() {
  // A listener that is already registered must not be added a second time.
  if (listener_ && listener_->isRegistered()) return;
  if (!listener_) {
    listener_.reset(EventListenerTouchOneByOne::create());
    listener_->setSwallowTouches(true);
    // The widget owns the listener and removes it before it goes, so `this` stays valid.
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch*, Event*) { report(TouchEventType::Moved); };
    listener_->onTouchEnded = [this](Touch*, Event*) { report(TouchEventType::Ended); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { report(TouchEventType::Canceled); };
  }
  // Touches claimed under an earlier registration must not carry over into the new one.
  listener_->claimedTouches().clear();
  Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                   this);
}

void TouchWidget::onEnter() {
  Node::onEnter();
  // Back on stage after every listener was removed: touch comes back with the widget.
  if (touchEnabled_) registerListener();
}

bool TouchWidget::isShownInTree() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool TouchWidget::hitTest(const Vec2& worldPoint) const {
  const Size& size = getContentSize();
  // The test uses the upright box around the transformed area, so a rotated widget also takes
  // touches near the box's corners. A 100 x 100 widget turned by 45 degrees answers within about
  // 141 x 141.
  const Rect box = getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
  return box.containsPoint(worldPoint);
}

bool TouchWidget::onTouchBegan(Touch* touch) {
  if (!touchEnabled_ || !isShownInTree() || !hitTest(touch->getLocation())) return false;
  // The callback hears of the touch before the dispatcher learns that it is claimed, and the claim
  // stands whatever the callback does.
  report(TouchEventType::Began);
  return true;
}

void TouchWidget::report(TouchEventType type) {
  if (!callback_) return;
  // The callback may replace itself or take the widget out of the scene.
  RefPtr<TouchWidget> keep(this);
  // The copy is what runs, so a callback set from inside the call takes effect from the next event
  // on.
  TouchEventCallback callback = callback_;
  callback(this, type);
}

void TouchWidget::draw(Renderer& renderer, const DrawState& state) {
  // A widget without a picture draws nothing but still works as a touch area.
  if (!texture_ || state.opacity == 0) return;
  const Rect source(0, 0, static_cast<float>(texture_->getWidth()),
                    static_cast<float>(texture_->getHeight()));
  renderer.drawTexture(texture_.get(), source, getContentSize(), state.world,
                       Color4B{state.color.r, state.color.g, state.color.b, state.opacity});
}

}  // namespace bw
