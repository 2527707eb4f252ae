/*
 * Creates touches and advances them, keeping view and design positions in step so both describe
 * the same moment.
 */
#include "input/Touch.h"

#include "scene/Director.h"

namespace bw {

Touch* Touch::create(int id, const Vec2& viewPoint, const Vec2& designPoint) {
  auto* touch = new Touch();
  touch->id_ = id;
  // All three start equal, so a new touch shows no movement.
  touch->view_ = touch->previousView_ = touch->startView_ = viewPoint;
  touch->design_ = touch->previousDesign_ = designPoint;
  touch->autorelease();
  return touch;
}

Touch* Touch::create(int id, const Vec2& viewPoint) {
  return create(id, viewPoint, Director::instance().convertToGL(viewPoint));
}

void Touch::moveTo(const Vec2& viewPoint, const Vec2& designPoint) {
  // Saved before being overwritten; startView_ keeps the touch-down point.
  previousView_ = view_;
  view_ = viewPoint;
  previousDesign_ = design_;
  design_ = designPoint;
}

void Touch::moveTo(const Vec2& viewPoint) {
  moveTo(viewPoint, Director::instance().convertToGL(viewPoint));
}

}  // namespace bw
