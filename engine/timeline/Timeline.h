#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "action/Action.h"
#include "base/Ref.h"

namespace bw {

class Node;
class Sprite;
class TouchWidget;
struct TimelineData;
struct TrackData;

// The keyframed animations of a scene file, run on a node with node->runAction(timeline). Its
// tracks find their nodes by name, depth first below that node (the node included), when it
// starts; a track whose node is missing is logged once and looked for again at the next control
// call. Timeline frames advance at the file's rate (60 a second) by the frame time. The timeline
// is never done by itself: it stays on its node until stopped or removed, holding its pose.
//
// Between two keys a track is applied every frame; while it holds a value (before its first key,
// after its last, on a constant or discrete key) it is applied once, so the game may move such a
// node itself while other tracks play.
class Timeline : public Action {
 public:
  // `sourceName` names the file in log lines.
  static Timeline* create(std::shared_ptr<const TimelineData> data, const std::string& sourceName);
  ~Timeline() override;

  // Plays a named animation from its first frame to its last, once (then holds the last frame) or
  // looping (the last frame wraps to the first). An unknown name is logged, nothing changes, and
  // the answer is false.
  bool play(const std::string& animationName, bool loop);
  // Applies the pose of the frame, every track, and holds it there.
  void gotoFrameAndPause(int frame);
  // Plays from the frame to the end of the whole timeline.
  void gotoFrameAndPlay(int frame, bool loop);
  void pause();
  // Goes on from where pause() left it; nothing after stop() or once a play has ended.
  void resume();
  // Stops playing and holds the current frame. (The action manager also calls this when it drops
  // the timeline; the pose stays either way.)
  void stop() override;

  int getCurrentFrame() const;
  int getDuration() const;
  bool isPlaying() const { return playing_; }
  bool isLooping() const { return loop_; }
  // The animation last played, "" after gotoFrame... calls or before any.
  const std::string& currentAnimation() const { return animation_; }
  bool hasAnimation(const std::string& animationName) const;
  std::vector<std::string> animationNames() const;
  const std::string& sourceName() const { return source_; }
  // Called each time playing reaches its last frame (every lap when looping).
  void setLastFrameCallback(std::function<void()> callback) { lastFrame_ = std::move(callback); }
  void clearLastFrameCallback() { lastFrame_ = nullptr; }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }

 private:
  Timeline() = default;
  bool init(std::shared_ptr<const TimelineData> data, const std::string& sourceName);

  struct BoundTrack {
    const TrackData* data = nullptr;
    Node* node = nullptr;
    RefPtr<Node> held;  // so a node taken out of the tree cannot dangle
    Sprite* sprite = nullptr;
    TouchWidget* widget = nullptr;
    int heldKey = -2;  // the key whose value was last applied as a hold; -1 while tweening
    bool missingLogged = false;
  };

  void resolve(BoundTrack& track);
  void resolveAll(bool onlyMissing);
  bool isUnderTarget(const Node* node) const;
  void applyPose(bool force);
  void applyTrack(BoundTrack& track, double frame, bool force);
  void startRange(int start, int end, bool loop, const std::string& animation);

  std::shared_ptr<const TimelineData> data_;
  // The node it runs on, kept for the timeline's life: the game may still call a control after the
  // action manager has let the timeline go.
  RefPtr<Node> targetHold_;
  std::string source_;
  std::vector<BoundTrack> tracks_;
  std::function<void()> lastFrame_;
  std::string animation_;
  double frame_ = 0;
  int start_ = 0;
  int end_ = 0;
  bool playing_ = false;
  bool loop_ = false;
  bool resumable_ = false;
  bool pending_ = false;  // a control call came before the timeline was run on a node
};

}  // namespace bw
