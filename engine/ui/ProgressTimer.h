#pragma once

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace bw {

class Sprite;

// Shows part of a sprite's picture by a percentage. A bar grows from its midpoint (0..1 in the
// picture) along the change rate: midpoint (0, 0.5) with rate (1, 0) fills from the left edge
// rightwards, full height all the way; a rate of 0 on an axis keeps that axis whole.
class ProgressTimer : public Node {
 public:
  enum class Type { Bar };

  // Null (and a log line) without a sprite.
  static ProgressTimer* create(Sprite* sprite);
  using Node::init;
  bool init(Sprite* sprite);

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return rate_; }
  // 0..100, clamped.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }

  // The part shown, in the node's content space (points, y up).
  Rect getUncoveredRect() const;

  void draw(Renderer& renderer, const DrawState& state) override;
  const char* kind() const override { return "progress"; }

 private:
  ProgressTimer() = default;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::Bar;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
  float percentage_ = 0;
};

}  // namespace bw
