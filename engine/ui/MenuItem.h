#pragma once

#include <functional>

#include "base/Geometry.h"
#include "scene/Node.h"

namespace bw {

// Something a Menu can press: it shows itself selected while a finger is on it and calls its
// callback, with itself as the sender, when activated.
class MenuItem : public Node {
 public:
  using Callback = std::function<void(Ref* sender)>;

  static MenuItem* create(Callback callback = nullptr);
  using Node::init;
  bool init(Callback callback);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isSelected() const { return selected_; }

  // A finger came onto the item, or left it.
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  // Runs the callback when the item is enabled.
  virtual void activate();

  // The item's content rectangle in world (design) points.
  Rect getWorldBox() const;

  const char* kind() const override { return "menuitem"; }

 private:
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace bw
