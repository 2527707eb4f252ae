/*
 * Draws a cut-out of a sprite's picture that grows with a percentage. The setters clamp and store
 * their values, getUncoveredRect() turns them into a rectangle in content space, and draw() maps
 * that rectangle onto the picture. The sprite is not added as a child: it supplies the texture,
 * the texture rectangle, the colour and the opacity.
 */
#include "ui/ProgressTimer.h"

#include <algorithm>

#include "base/Log.h"
#include "render/Renderer.h"
#include "scene/Sprite.h"

namespace bw {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* timer = new ProgressTimer();
  if (timer->init(sprite)) {
    timer->autorelease();
    return timer;
  }
  delete timer;
  return nullptr;
}

bool ProgressTimer::init(Sprite* sprite) {
  if (!sprite) {
    log("progress timer: no sprite to show");
    return false;
  }
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_.reset(sprite);
  // The size is copied at this moment, so a sprite resized later has to be set again. Null leaves
  // an empty size, and draw() then returns early.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  // A midpoint within 0..1 keeps the shown rectangle inside the content area.
  midpoint_ = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  rate_ = Vec2(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

// With a size of 200 x 20, midpoint (0.5, 0.5), rate (1, 0) and 25 percent, shareX is 0.25 and
// shareY is 1. minX is then 0.5 * 0.75 = 0.375, so the result is x 75, y 0, width 50, height 20.
Rect ProgressTimer::getUncoveredRect() const {
  const float fraction = percentage_ / 100.0f;
  // On each axis the shown share is the whole where the rate is 0 and the percentage where it
  // is 1; it grows out of the midpoint, which stays where it is.
  const float shareX = (1 - rate_.x) + rate_.x * fraction;
  const float shareY = (1 - rate_.y) + rate_.y * fraction;
  const float minX = midpoint_.x * (1 - shareX);
  const float minY = midpoint_.y * (1 - shareY);
  const Size& size = getContentSize();
  return {minX * size.width, minY * size.height, shareX * size.width, shareY * size.height};
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  if (!sprite_ || !sprite_->getTexture()) return;
  const Rect shown = getUncoveredRect();
  const Size& size = getContentSize();
  // Nothing is visible at an empty share, and an empty content size would make the scale below
  // divide by zero.
  if (shown.size.width <= 0 || shown.size.height <= 0 || size.width <= 0 || size.height <= 0)
    return;
  // The same share of the picture's rectangle; picture rows run from the top.
  const Rect& picture = sprite_->getTextureRect();
  // Picture pixels per point of content, for each axis.
  const float sx = picture.size.width / size.width, sy = picture.size.height / size.height;
  // Content y runs up and picture rows run down, so the cut starts at the top edge of the shown
  // part. In a content height of 100 with the lowest 30 points shown, maxY is 30 and the cut
  // starts 70 points down, times sy.
  const Rect source(picture.origin.x + shown.origin.x * sx,
                    picture.origin.y + (size.height - shown.maxY()) * sy, shown.size.width * sx,
                    shown.size.height * sy);
  const Color3B& tint = sprite_->getColor();
  // The two colours are multiplied as fractions of 255, so 255 leaves the other value as it is and
  // 200 with 128 gives 25600 / 255 = 100.
  const Color4B color{static_cast<uint8_t>(state.color.r * tint.r / 255),
                      static_cast<uint8_t>(state.color.g * tint.g / 255),
                      static_cast<uint8_t>(state.color.b * tint.b / 255),
                      static_cast<uint8_t>(state.opacity * sprite_->getOpacity() / 255)};
  // The quad is drawn from its own origin, so it is first shifted to where the shown part starts.
  renderer.drawTexture(sprite_->getTexture(), source, shown.size,
                       state.world * AffineTransform::translation(shown.origin.x, shown.origin.y),
                       color);
}

}  // namespace bw
