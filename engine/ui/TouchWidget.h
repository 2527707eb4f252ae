#pragma once

#include <functional>
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "scene/Node.h"

namespace bw {

class EventListenerTouchOneByOne;
class Texture;
class Touch;

// A touch area from a scene file: its content size is the area; an optional picture is drawn
// over it like a sprite's. While touch is enabled it claims, and swallows, the touches that
// begin inside its world bounding box (and only while it and its parents are visible), and
// reports every event of a claimed touch to its callback.
class TouchWidget : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

  static TouchWidget* create();
  // The picture gives the content size.
  static TouchWidget* create(const std::string& imageName);
  bool init() override;
  bool initWithImage(const std::string& imageName);
  ~TouchWidget() override;

  // A picture by name (search paths). The content size becomes the picture's when it was empty.
  // A missing picture is logged and the current one is kept.
  bool loadTexture(const std::string& imageName);
  Texture* getTexture() const { return texture_.get(); }

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Replaces the callback; an empty function removes it.
  void addTouchEventListener(TouchEventCallback callback) { callback_ = std::move(callback); }

  // Whether a point in world space (design points) lies in the touch area.
  bool hitTest(const Vec2& worldPoint) const;

  void onEnter() override;
  void draw(Renderer& renderer, const DrawState& state) override;
  const char* kind() const override { return "widget"; }

 private:
  TouchWidget() = default;
  void registerListener();
  bool isShownInTree() const;
  void report(TouchEventType type);
  bool onTouchBegan(Touch* touch);

  RefPtr<Texture> texture_;
  RefPtr<EventListenerTouchOneByOne> listener_;
  TouchEventCallback callback_;
  bool touchEnabled_ = false;
};

}  // namespace bw
