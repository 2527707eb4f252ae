/*
 * Steps layer opacities by one per counted move and reports whether the move missed, rubbed or
 * found the rub finished.
 */
#include "levels/Rub.h"

#include <cstdint>

#include "framework/Music.h"
#include "framework/NodeSpace.h"
#include "scene/Node.h"

Rub::Stroke Rub::stroke(const bw::Node* tool, const bw::Node* target, bw::Node* fading,
                        bw::Node* growing) {
  if (!NodeSpace::overlap(tool, target)) return Stroke::Missed;
  return strokeOver(fading, growing);
}

Rub::Stroke Rub::strokeOver(bw::Node* fading, bw::Node* growing) {
  // A given fading layer alone decides: from 255 it reaches 20 after 235 moves, and the 236th
  // returns Done.
  const bool done =
      fading ? fading->getOpacity() < kGoneBelow : growing && growing->getOpacity() >= kFullAt;
  if (done) return Stroke::Done;
  ++moves_;
  if (moves_ % kSoundEvery == 0 && music_) music_->playEffect(sound_);
  if (fading) fading->setOpacity(static_cast<uint8_t>(fading->getOpacity() - 1));
  if (growing) growing->setOpacity(static_cast<uint8_t>(growing->getOpacity() + 1));
  return Stroke::Rubbed;
}
