#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"

namespace bw {

// A scene file as read from disk (docs/scene-files.md): plain data, shared by every tree and
// timeline built from the file. Keys that were not written stay empty, so an instance can tell
// which of its own keys override the included file's root.

enum class SceneNodeType { Node, Sprite, Label, Widget, Particle, Instance };

struct SceneNodeData {
  SceneNodeType type = SceneNodeType::Node;
  std::string name;
  std::optional<int> tag;
  std::optional<Vec2> position;
  std::optional<Vec2> anchor;
  std::optional<Size> size;
  std::optional<Vec2> scale;
  std::optional<float> rotation;
  std::optional<bool> visible;
  std::optional<int> opacity;
  std::optional<Color3B> color;
  std::optional<int> z;
  std::optional<float> globalZ;
  // sprite and widget
  std::string image;
  std::optional<Rect> rect;
  bool flipX = false;
  bool additive = false;
  // label
  std::string text;
  std::string font;
  float fontSize = 24;
  // widget
  bool touchEnabled = true;
  // particle and instance
  std::string file;
  bool autoStart = true;
  std::vector<SceneNodeData> children;
};

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Color, Image };

// The curve from a key to the next one.
enum class KeyEase { Linear, Constant, SineInOut, CubicInOut, BackOut, BounceOut };

struct TrackKey {
  int frame = 0;
  float value[3] = {0, 0, 0};  // x y / sx sy / degrees / opacity / visible 0|1 / r g b
  std::string image;           // image tracks only
  KeyEase ease = KeyEase::Linear;
};

struct TrackData {
  std::string node;
  TrackProperty property = TrackProperty::Position;
  std::vector<TrackKey> keys;  // sorted by frame, never empty
};

struct AnimationData {
  std::string name;
  int start = 0;
  int end = 0;
};

struct TimelineData {
  float fps = 60;
  int duration = 0;
  std::string rootName;  // the file's root: its tracks drive the node the timeline runs on
  std::vector<AnimationData> animations;
  std::vector<TrackData> tracks;
};

struct SceneDocument {
  std::string path;  // full path it was read from
  SceneNodeData root;
  std::shared_ptr<const TimelineData> timeline;  // null when the timeline part is malformed
  std::string timelineError;                     // why it is null
  // Parts that were skipped or defaulted, as logged while reading.
  std::vector<std::string> warnings;

  // Reads a document found at `path`; null and `error` when it cannot be used at all. Every
  // warning is logged, prefixed with `label` (the file's name as asked for).
  static std::shared_ptr<const SceneDocument> parse(const std::string& text,
                                                    const std::string& label,
                                                    const std::string& path, std::string& error);
};

const char* trackPropertyName(TrackProperty property);

}  // namespace bw
