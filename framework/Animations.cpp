/*
 * Shifts an eye node towards a touch and offers helpers for child boxes and a pulsing scale.
 * iMover asks getQuardent for the direction first and sends the eye back to its rest position when
 * the answer is 0.
 */
#include "framework/Animations.h"

#include "action/Actions.h"
#include "action/Ease.h"
#include "base/Log.h"
#include "framework/DesignSize.h"
#include "framework/TouchOwner.h"
#include "scene/Node.h"

bool Animations::isSceneTouchEnable() { return TouchOwner::isFree(); }

void Animations::iMover(float reach, bw::Node* eye, bw::Vec2 restPosition, bw::Vec2 touchPoint) {
  if (!eye) return;
  // An action still running could move the eye away from the position set below.
  eye->stopAllActions();
  const bw::Vec2 reference = eye->convertToWorldSpace(eye->getPosition());
  bw::log("eye position  = %f,%f", static_cast<double>(reference.x),
          static_cast<double>(reference.y));
  const int quadrant = getQuardent(reference, touchPoint);
  if (quadrant != 0) {
    // With reach 10, rest (100, 100), reference (480, 320) and a touch at (720, 480), the shift is
    // 10 * 240 / 480 = 5 across and 10 * 160 / 320 = 5 up, giving (105, 105).
    eye->setPosition(
        restPosition.x + reach * (touchPoint.x - reference.x) / (kDesignWidth - reference.x),
        restPosition.y + reach * (touchPoint.y - reference.y) / (kDesignHeight - reference.y));
  } else {
    // A touch level with or straight above the eye has no direction to look in: rest.
    eye->setPosition(restPosition);
  }
  bw::log("%d", quadrant);
}

// Counts anticlockwise from the upper right of p. The comparisons are strict, so a q that shares
// an x or a y with p gives 0.
int Animations::getQuardent(bw::Vec2 p, bw::Vec2 q) {
  if (q.x > p.x && q.y > p.y) return 1;
  if (q.x < p.x && q.y > p.y) return 2;
  if (q.x < p.x && q.y < p.y) return 3;
  if (q.x > p.x && q.y < p.y) return 4;
  return 0;
}

bw::Rect Animations::getChildRect(bw::Node* parent, bw::Node* child) {
  const bw::Rect box = child->getBoundingBox();
  const bw::Vec2 origin = parent->getNodeToParentTransform().apply(box.origin);
  return {origin.x, origin.y, box.size.width, box.size.height};
}

void Animations::scaleUpDown(bw::Node* node, float t, float s1, float s2) {
  // One round takes 4 * t seconds, so 2 seconds for t = 0.5. The easing wraps the whole sequence,
  // so it bends the timing of the round, pauses included, and not each scaling by itself.
  auto* pulse = bw::Sequence::create({bw::DelayTime::create(t), bw::ScaleTo::create(t, s1),
                                      bw::DelayTime::create(t), bw::ScaleTo::create(t, s2)});
  node->runAction(bw::RepeatForever::create(bw::EaseBounceInOut::create(pulse)));
}
