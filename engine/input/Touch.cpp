#include "input/Touch.h"

#include "scene/Director.h"

namespace bw {

Touch* Touch::create(int id, const Vec2& viewPoint) {
  auto* touch = new Touch();
  touch->id_ = id;
  touch->view_ = touch->previousView_ = touch->startView_ = viewPoint;
  touch->autorelease();
  return touch;
}

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }

Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(previousView_); }

void Touch::moveTo(const Vec2& viewPoint) {
  previousView_ = view_;
  view_ = viewPoint;
}

}  // namespace bw
