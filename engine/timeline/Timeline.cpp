/*
 * Plays keyframe tracks on the nodes of a tree. Starting on a target binds each track to a node by
 * name; the control calls then set the frame range and flags and apply a pose at once, and step
 * moves the frame position on by elapsed time and applies the next one. Node properties are
 * written in applyTrack alone, which blends between two keys or holds one. A play or goto made
 * before there is a target is stored, and its pose is applied when the timeline starts on a node.
 */
#include "timeline/Timeline.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/SceneDocument.h"
#include "ui/TouchWidget.h"

namespace bw {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The curves of the scene-file format, t in 0..1.
double easeValue(KeyEase ease, double t) {
  // The result is the share of the next key's value: 0 gives the earlier key, 1 the later one, and
  // BackOut goes above 1 on its way.
  switch (ease) {
    case KeyEase::Linear:
      return t;
    case KeyEase::Constant:
      return 0;
    case KeyEase::SineInOut:
      return -0.5 * (std::cos(kPi * t) - 1);
    case KeyEase::CubicInOut: {
      // The halves meet at 0.5. For example t 0.25 gives 4 * 0.015625 = 0.0625, and t 0.75 gives u
      // -0.5 and so 0.9375.
      if (t < 0.5) return 4 * t * t * t;
      const double u = 2 * t - 2;
      return 0.5 * u * u * u + 1;
    }
    case KeyEase::BackOut: {
      constexpr double kOvershoot = 1.70158;
      const double u = t - 1;
      // Passes the target and comes back: t 0.5 gives about 1.088, t 1 gives exactly 1.
      return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
    }
    case KeyEase::BounceOut: {
      constexpr double kStretch = 7.5625;
      // Four parabolas that meet at 1. Each later one is shifted to its own middle and dips less:
      // to 0.75, then 0.9375, then 0.984375.
      if (t < 1 / 2.75) return kStretch * t * t;
      if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return kStretch * t * t + 0.75;
      }
      if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return kStretch * t * t + 0.9375;
      }
      t -= 2.625 / 2.75;
      return kStretch * t * t + 0.984375;
    }
  }
  return t;
}

bool isDiscrete(TrackProperty property) {
  // These have no values in between, so applyTrack holds the last key passed whatever its ease.
  return property == TrackProperty::Visible || property == TrackProperty::Image;
}

uint8_t toByte(float value) {
  // Clamped because an overshooting ease can leave the byte range: 270 becomes 255 and -3 becomes
  // 0, where a bare cast would wrap.
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Frame positions within this distance of a whole frame count as that frame, so that the float
// frame time adding up (1/30 s * 60) lands on whole frames.
constexpr double kFrameSnap = 1e-3;

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data,
                           const std::string& sourceName) {
  auto* timeline = new Timeline();
  if (timeline->init(std::move(data), sourceName)) {
    // The pool now holds the first reference, so the caller must run the timeline on a node or
    // retain it to keep it.
    timeline->autorelease();
    return timeline;
  }
  delete timeline;
  return nullptr;
}

Timeline::~Timeline() = default;

bool Timeline::init(std::shared_ptr<const TimelineData> data, const std::string& sourceName) {
  if (!data) {
    log("Timeline \"%s\": no timeline data", sourceName.c_str());
    return false;
  }
  // The tracks point into this data, so it has to be held as long as they are.
  data_ = std::move(data);
  source_ = sourceName;
  tracks_.resize(data_->tracks.size());
  for (size_t i = 0; i < tracks_.size(); ++i) tracks_[i].data = &data_->tracks[i];
  return true;
}

// ---- binding tracks to nodes ----

bool Timeline::isUnderTarget(const Node* node) const {
  // Climbs the parents, starting with the node itself, so the target counts as under itself.
  for (const Node* n = node; n; n = n->getParent()) {
    if (n == target_) return true;
  }
  return false;
}

void Timeline::resolve(BoundTrack& track) {
  // Cleared first, so a failed search leaves the track unbound. A heldKey of -2 matches neither a
  // key nor the tweening mark -1, so the next hold is written even without force.
  track.node = nullptr;
  track.held.reset();
  track.sprite = nullptr;
  track.widget = nullptr;
  track.heldKey = -2;
  if (!target_) return;
  Node* node = target_->findDescendantByName(track.data->node);
  // The file's own root has its name in the file only; on the node it runs on it may be renamed
  // (an instance named "Girl" of a file whose root is "Character").
  if (!node && track.data->node == data_->rootName) node = target_;
  if (!node) {
    // The flag is not reset when the search is repeated, which keeps it to one log line per track.
    if (!track.missingLogged) {
      log("Timeline \"%s\": no node \"%s\" below \"%s\", its %s track is skipped", source_.c_str(),
          track.data->node.c_str(), target_->getName().c_str(),
          trackPropertyName(track.data->property));
      track.missingLogged = true;
    }
    return;
  }
  track.node = node;
  track.held.reset(node);
  if (track.data->property == TrackProperty::Image) {
    // If both casts fail the node stays bound, but the image step in applyTrack then has nothing
    // to write to.
    track.sprite = dynamic_cast<Sprite*>(node);
    track.widget = dynamic_cast<TouchWidget*>(node);
    if (!track.sprite && !track.widget && !track.missingLogged) {
      log("Timeline \"%s\": node \"%s\" shows no picture, its image track is skipped",
          source_.c_str(), track.data->node.c_str());
      track.missingLogged = true;
    }
  }
}

void Timeline::resolveAll(bool onlyMissing) {
  if (!target_) return;
  for (BoundTrack& track : tracks_) {
    // A node taken out of the tree (or replaced by another of the same name) is looked for anew.
    if (onlyMissing && track.node && isUnderTarget(track.node)) continue;
    resolve(track);
  }
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  targetHold_.reset(target);
  // Every track is bound anew, since the target may differ from the one before.
  resolveAll(false);
  if (pending_) {
    pending_ = false;
    // Shows the pose asked for before there was a node, without waiting for the first step.
    applyPose(true);
  }
}

// ---- controls ----

void Timeline::startRange(int start, int end, bool loop, const std::string& animation) {
  animation_ = animation;
  // The range is forced to start at 0 or later and not to end before it starts: -5 to -1 becomes 0
  // to 0.
  start_ = std::max(0, start);
  end_ = std::max(start_, end);
  loop_ = loop;
  frame_ = start_;
  playing_ = true;
  resumable_ = true;
  if (!target_) {
    // Range and flags are already set; step does nothing until there is a target, and
    // startWithTarget applies the pose.
    pending_ = true;
    return;
  }
  resolveAll(true);
  // Forced, so tracks holding the same key as before are written again over anything the game
  // changed.
  applyPose(true);
}

bool Timeline::play(const std::string& animationName, bool loop) {
  // The first animation of that name wins.
  for (const AnimationData& animation : data_->animations) {
    if (animation.name == animationName) {
      startRange(animation.start, animation.end, loop, animation.name);
      return true;
    }
  }
  log("Timeline \"%s\": no animation \"%s\"", source_.c_str(), animationName.c_str());
  return false;
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
  // A frame past the end gives a range of that single frame: with a duration of 120, frame 150
  // plays 150 to 150.
  startRange(frame, std::max(frame, data_->duration), loop, std::string());
}

void Timeline::gotoFrameAndPause(int frame) {
  animation_.clear();
  frame_ = std::max(0, frame);
  start_ = end_ = static_cast<int>(frame_);
  playing_ = false;
  // Makes resume() do nothing, so the pose stays until the next play or goto.
  resumable_ = false;
  loop_ = false;
  if (!target_) {
    pending_ = true;
    return;
  }
  resolveAll(true);
  applyPose(true);
}

// Leaves resumable_ alone, which is what lets resume() tell a pause from a stop or a finished
// play.
void Timeline::pause() { playing_ = false; }

void Timeline::resume() {
  if (resumable_) playing_ = true;
}

void Timeline::stop() {
  // Unlike other actions the timeline keeps its node: the game stops it to hold a pose, then
  // goes to a frame or plays again.
  ++runId_;
  playing_ = false;
  resumable_ = false;
}

// The snap distance is added before rounding down, so 59.9995 reads as 60 while 59.4 reads as 59.
int Timeline::getCurrentFrame() const { return static_cast<int>(std::floor(frame_ + kFrameSnap)); }

int Timeline::getDuration() const { return data_->duration; }

bool Timeline::hasAnimation(const std::string& animationName) const {
  return std::any_of(data_->animations.begin(), data_->animations.end(),
                     [&](const AnimationData& a) { return a.name == animationName; });
}

std::vector<std::string> Timeline::animationNames() const {
  std::vector<std::string> names;
  names.reserve(data_->animations.size());
  for (const AnimationData& animation : data_->animations) names.push_back(animation.name);
  return names;
}

// ---- stepping ----

void Timeline::step(float dt) {
  if (!playing_ || !target_) return;
  // At 60 frames a second a dt of 1/30 s adds 2 frames; the position keeps its fraction, so tweens
  // stay smooth at other rates.
  frame_ += static_cast<double>(dt) * data_->fps;
  const double whole = std::round(frame_);
  if (std::fabs(frame_ - whole) < kFrameSnap) frame_ = whole;

  bool reachedEnd = false;
  // A single play ends on reaching the last frame, while a loop wraps after passing it, so a loop
  // can still show its last frame.
  if (!loop_ && frame_ >= end_) {
    frame_ = end_;
    playing_ = false;
    resumable_ = false;
    reachedEnd = true;
  } else if (loop_ && frame_ > end_) {
    const double lap = end_ - start_;
    // Keeps the overshoot: range 10 to 40 at 42.5 goes to 12.5. A range of one frame has lap 0,
    // which fmod cannot divide by. A dt spanning several laps still gives one callback.
    frame_ = lap > 0 ? start_ + std::fmod(frame_ - end_, lap) : start_;
    reachedEnd = true;
  }
  // Applied before the callback, so an animation started there is not overwritten by this pose.
  applyPose(false);
  if (reachedEnd && lastFrame_) {
    // The callback may drop the timeline from its node.
    RefPtr<Timeline> keep(this);
    // Called through a copy, because the callback may replace or clear lastFrame_ while it runs.
    std::function<void()> callback = lastFrame_;
    callback();
  }
}

void Timeline::applyPose(bool force) {
  for (BoundTrack& track : tracks_) applyTrack(track, frame_, force);
}

void Timeline::applyTrack(BoundTrack& track, double frame, bool force) {
  Node* node = track.node;
  if (!node) return;
  const TrackData& data = *track.data;
  const std::vector<TrackKey>& keys = data.keys;
  const int count = static_cast<int>(keys.size());
  const auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                      [](double f, const TrackKey& key) { return f < key.frame; });
  // The last key at or before the frame, -1 before the first. With keys at 0, 10 and 20, frame 10
  // gives 1 and frame 25 gives 2. The keys must be sorted by frame, and there must be at least
  // one.
  const int index = static_cast<int>(after - keys.begin()) - 1;

  int heldKey = -1;
  if (index < 0) {
    heldKey = 0;
  } else if (index >= count - 1 || isDiscrete(data.property) ||
             keys[index].ease == KeyEase::Constant) {
    heldKey = index;
  }

  float value[3];
  if (heldKey >= 0) {
    // A hold already applied is left alone, so the game's own changes to the node survive.
    if (!force && track.heldKey == heldKey) return;
    track.heldKey = heldKey;
    std::copy(std::begin(keys[heldKey].value), std::end(keys[heldKey].value), value);
  } else {
    // Forgets the last hold, so the next key held is written even if it is the same one.
    track.heldKey = -1;
    const TrackKey& from = keys[index];
    const TrackKey& to = keys[index + 1];
    // The divisor is above zero: the search puts the frame at or after one key and strictly before
    // the next, even when several keys share a frame.
    const double e = easeValue(from.ease, (frame - from.frame) / (to.frame - from.frame));
    for (int i = 0; i < 3; ++i) {
      value[i] = static_cast<float>(from.value[i] + (double{to.value[i]} - from.value[i]) * e);
    }
  }

  switch (data.property) {
    case TrackProperty::Position:
      node->setPosition(value[0], value[1]);
      break;
    case TrackProperty::Scale:
      node->setScale(value[0], value[1]);
      break;
    case TrackProperty::Rotation:
      node->setRotation(value[0]);
      break;
    case TrackProperty::Opacity:
      node->setOpacity(toByte(value[0]));
      break;
    case TrackProperty::Visible:
      node->setVisible(value[0] != 0);
      break;
    case TrackProperty::Color:
      node->setColor({toByte(value[0]), toByte(value[1]), toByte(value[2])});
      break;
    case TrackProperty::Image: {
      // An image track is discrete, so heldKey is a valid index here.
      const std::string& image = keys[heldKey].image;
      if (track.sprite) {
        track.sprite->setTexture(image);
      } else if (track.widget) {
        track.widget->loadTexture(image);
      }
      break;
    }
  }
}

}  // namespace bw
