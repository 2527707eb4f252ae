#include "ui/MenuItem.h"

namespace bw {

MenuItem* MenuItem::create(Callback callback) {
  return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init(Callback callback) {
  if (!Node::init()) return false;
  // Items are placed by their centre.
  setAnchorPoint(Vec2(0.5f, 0.5f));
  callback_ = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove the item (a scene change); keep it alive until the call returns, and
  // keep the callback itself alive even if it replaces itself.
  RefPtr<MenuItem> keepAlive(this);
  const Callback callback = callback_;
  callback(this);
}

Rect MenuItem::getWorldBox() const {
  const Size& size = getContentSize();
  return getNodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

}  // namespace bw
