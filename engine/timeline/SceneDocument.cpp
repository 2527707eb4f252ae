/*
 * Turns the JSON text of a scene file into plain data. SceneDocument::parse refuses text that is
 * not valid JSON or lacks the right format, version or root object; past those checks a bad part
 * costs only itself, being skipped or defaulted with a warning. Reader does that work: it walks
 * the node tree recursively, then reads the timeline, logging each warning and storing it in the
 * document. The root node has to be read first, because the timeline takes over its name. A
 * timeline that is not an object leaves the document usable, with a null timeline and the reason
 * beside it.
 */
#include "timeline/SceneDocument.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace bw {

namespace {

constexpr const char* kFormat = "brindlewood-scene";
constexpr int kVersion = 1;

// Owns one jansson value.
struct JsonHolder {
  // Null until parsing succeeds; json_decref accepts null, so an early return needs no special
  // case. Values obtained with json_object_get and json_array_get are borrowed from this one and
  // live only as long as it does.
  json_t* value = nullptr;
  ~JsonHolder() { json_decref(value); }
};

// Collects warnings for one document and logs each as it is found.
class Reader {
 public:
  // Both arguments are kept as references, so the label and the warnings vector must outlive the
  // Reader.
  Reader(const std::string& label, std::vector<std::string>& warnings)
      : label_(label), warnings_(warnings) {}

  void warn(const std::string& where, const std::string& what) {
    std::string line = where.empty() ? what : where + ": " + what;
    bw::log("scene file \"%s\": %s", label_.c_str(), line.c_str());
    warnings_.push_back(std::move(line));
  }

  // Leaves out untouched on failure, so a default set by the caller survives. A missing key
  // arrives here as null and fails like a value of the wrong type.
  static bool number(json_t* v, float& out) {
    if (!json_is_number(v)) return false;
    const double d = json_number_value(v);
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
  }

  // Fractions are rounded, so 2.6 reads as 3, and the limit of 1e9 keeps the result within the
  // range of int.
  static bool integer(json_t* v, int& out) {
    float f = 0;
    if (!number(v, f) || std::fabs(f) > 1e9f) return false;
    out = static_cast<int>(std::lround(f));
    return true;
  }

  // An array of exactly n numbers.
  static bool numbers(json_t* v, float* out, size_t n) {
    // When a later element fails, the earlier ones have already been written to out. Callers
    // therefore pass scratch arrays, or a key that is thrown away on failure.
    if (!json_is_array(v) || json_array_size(v) != n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!number(json_array_get(v, i), out[i])) return false;
    }
    return true;
  }

  static bool color(json_t* v, Color3B& out) {
    float c[3];
    if (!numbers(v, c, 3)) return false;
    // Rounds first and then limits: 127.6 becomes 128, 300 becomes 255 and -4 becomes 0.
    auto channel = [](float f) {
      return static_cast<uint8_t>(std::clamp(std::lround(f), 0L, 255L));
    };
    out = {channel(c[0]), channel(c[1]), channel(c[2])};
    return true;
  }

  // Scale is [sx, sy] or one number for both.
  static bool scale(json_t* v, Vec2& out) {
    float s[2];
    // The single number is tried first: 0.5 gives {0.5, 0.5}, and anything else must be an array
    // of two.
    if (number(v, s[0])) {
      out = {s[0], s[0]};
      return true;
    }
    if (!numbers(v, s, 2)) return false;
    out = {s[0], s[1]};
    return true;
  }

  // Fills data in place and never rejects the node itself: a key that is absent or malformed
  // leaves its field as it was, which for the optional fields means empty. Children are read last,
  // by recursion, with depth counting the levels below the root.
  void readNode(json_t* obj, const std::string& parentPath, SceneNodeData& data, int depth) {
    json_t* nameValue = json_object_get(obj, "name");
    if (json_is_string(nameValue)) {
      data.name = json_string_value(nameValue);
    } else if (nameValue) {
      warn(parentPath, "a node's \"name\" is not a string");
    }
    // The path used in warnings, such as "/menu/title" for a child of the root node "menu". The
    // name has to be read before it can be put together.
    const std::string where =
        parentPath + "/" + (data.name.empty() ? std::string("(unnamed)") : data.name);

    // An absent type means a plain node and is not warned about. An unknown one gets a warning,
    // but the node keeps its other keys and its children.
    if (json_t* t = json_object_get(obj, "type")) {
      const char* type = json_is_string(t) ? json_string_value(t) : "";
      static const std::pair<const char*, SceneNodeType> kTypes[] = {
          {"node", SceneNodeType::Node},         {"sprite", SceneNodeType::Sprite},
          {"label", SceneNodeType::Label},       {"widget", SceneNodeType::Widget},
          {"particle", SceneNodeType::Particle}, {"instance", SceneNodeType::Instance}};
      bool known = false;
      for (const auto& [typeName, value] : kTypes) {
        if (std::string(type) == typeName) {
          data.type = value;
          known = true;
        }
      }
      if (!known) warn(where, "unknown type, built as a plain node");
    }

    auto bad = [&](const char* key, const char* expected) {
      warn(where, std::string("\"") + key + "\" is not " + expected + ", ignored");
    };
    // Scratch values shared by the reads below. A conversion that fails halfway spoils only these,
    // never the node's data.
    float f2[2];
    float f4[4];
    float f = 0;
    int i = 0;
    Vec2 v;
    Color3B c;
    if (json_t* x = json_object_get(obj, "tag")) {
      // The assignment is cast to void because both arms of the conditional must have the same
      // type and bad returns nothing. The same form is used for the keys that follow.
      integer(x, i) ? void(data.tag = i) : bad("tag", "an integer");
    }
    if (json_t* x = json_object_get(obj, "position")) {
      numbers(x, f2, 2) ? void(data.position = Vec2(f2[0], f2[1])) : bad("position", "[x, y]");
    }
    if (json_t* x = json_object_get(obj, "anchor")) {
      numbers(x, f2, 2) ? void(data.anchor = Vec2(f2[0], f2[1])) : bad("anchor", "[ax, ay]");
    }
    if (json_t* x = json_object_get(obj, "size")) {
      // Zero is allowed, but a negative width or height makes the whole size be ignored.
      if (numbers(x, f2, 2) && f2[0] >= 0 && f2[1] >= 0) {
        data.size = Size(f2[0], f2[1]);
      } else {
        bad("size", "[w, h]");
      }
    }
    if (json_t* x = json_object_get(obj, "scale")) {
      scale(x, v) ? void(data.scale = v) : bad("scale", "[sx, sy] or a number");
    }
    if (json_t* x = json_object_get(obj, "rotation")) {
      number(x, f) ? void(data.rotation = f) : bad("rotation", "a number");
    }
    if (json_t* x = json_object_get(obj, "visible")) {
      json_is_boolean(x) ? void(data.visible = json_is_true(x)) : bad("visible", "true or false");
    }
    if (json_t* x = json_object_get(obj, "opacity")) {
      // An out-of-range number is limited without a warning, so 300 is stored as 255; only a value
      // that is not a usable number is reported.
      integer(x, i) ? void(data.opacity = std::clamp(i, 0, 255)) : bad("opacity", "0..255");
    }
    if (json_t* x = json_object_get(obj, "color")) {
      color(x, c) ? void(data.color = c) : bad("color", "[r, g, b]");
    }
    if (json_t* x = json_object_get(obj, "z")) {
      integer(x, i) ? void(data.z = i) : bad("z", "an integer");
    }
    if (json_t* x = json_object_get(obj, "globalZ")) {
      number(x, f) ? void(data.globalZ = f) : bad("globalZ", "a number");
    }
    // Both helpers write to out only when the key is present with the right type, so the defaults
    // declared in SceneNodeData hold otherwise.
    auto text = [&](const char* key, std::string& out) {
      if (json_t* x = json_object_get(obj, key)) {
        json_is_string(x) ? void(out = json_string_value(x)) : bad(key, "a string");
      }
    };
    auto flag = [&](const char* key, bool& out) {
      if (json_t* x = json_object_get(obj, key)) {
        json_is_boolean(x) ? void(out = json_is_true(x)) : bad(key, "true or false");
      }
    };
    text("image", data.image);
    if (json_t* x = json_object_get(obj, "rect")) {
      // Only the width and height are checked for sign; x and y may be negative.
      if (numbers(x, f4, 4) && f4[2] >= 0 && f4[3] >= 0) {
        data.rect = Rect(f4[0], f4[1], f4[2], f4[3]);
      } else {
        bad("rect", "[x, y, w, h]");
      }
    }
    flag("flipX", data.flipX);
    if (json_t* x = json_object_get(obj, "blend")) {
      const std::string blend = json_is_string(x) ? json_string_value(x) : "";
      if (blend == "additive" || blend == "alpha") {
        data.additive = blend == "additive";
      } else {
        bad("blend", "\"alpha\" or \"additive\"");
      }
    }
    text("text", data.text);
    text("font", data.font);
    if (json_t* x = json_object_get(obj, "fontSize")) {
      // The condition covers both tests, so a size of zero or below is reported and the default
      // stays.
      number(x, f) && f > 0 ? void(data.fontSize = f) : bad("fontSize", "a positive number");
    }
    flag("touchEnabled", data.touchEnabled);
    text("file", data.file);
    flag("autoStart", data.autoStart);
    // Depends on both type and file having been read above. The node is kept even without a file.
    if ((data.type == SceneNodeType::Particle || data.type == SceneNodeType::Instance) &&
        data.file.empty()) {
      warn(where, "no \"file\"");
    }

    json_t* children = json_object_get(obj, "children");
    if (!children) return;
    if (!json_is_array(children)) {
      warn(where, "\"children\" is not an array, no children built");
      return;
    }
    // Bounds the recursion. The root has depth 0, so a node at depth 64 is still built but its
    // children are dropped.
    if (depth >= kMaxDepth) {
      warn(where, "nodes nested too deep, children skipped");
      return;
    }
    data.children.reserve(json_array_size(children));
    for (size_t n = 0; n < json_array_size(children); ++n) {
      json_t* child = json_array_get(children, n);
      if (!json_is_object(child)) {
        warn(where, "child " + std::to_string(n) + " is not an object, skipped");
        // The number is the position in the JSON array, which differs from the index in
        // data.children once a child has been skipped.
        continue;
      }
      data.children.emplace_back();
      // The reference to the new child stays valid during the call, because the recursion only
      // adds to the child's own list and not to this one.
      readNode(child, where, data.children.back(), depth + 1);
    }
  }

  // Returning false means the key is to be dropped, with the reason in why. A true result can come
  // with a reason as well, which is then only a warning, so the caller has to look at both.
  bool readKey(json_t* obj, TrackProperty property, TrackKey& key, std::string& why) {
    if (!json_is_object(obj)) {
      why = "is not an object";
      return false;
    }
    // A negative frame is refused with the same message as a missing one.
    if (!integer(json_object_get(obj, "frame"), key.frame) || key.frame < 0) {
      why = "has no frame";
      return false;
    }
    json_t* value = json_object_get(obj, "value");
    bool ok = false;
    // The property decides which JSON type is expected and how many entries of key.value are used.
    // Entries may be written before ok is known, which does no harm since the caller discards a
    // failed key.
    switch (property) {
      case TrackProperty::Position:
        ok = numbers(value, key.value, 2);
        break;
      case TrackProperty::Scale: {
        Vec2 s;
        ok = scale(value, s);
        key.value[0] = s.x;
        key.value[1] = s.y;
        break;
      }
      case TrackProperty::Rotation:
        ok = number(value, key.value[0]);
        break;
      case TrackProperty::Opacity:
        // Unlike a node's opacity this is not rounded, so a key can hold 127.5.
        ok = number(value, key.value[0]);
        key.value[0] = std::clamp(key.value[0], 0.0f, 255.0f);
        break;
      case TrackProperty::Visible:
        ok = json_is_boolean(value);
        key.value[0] = json_is_true(value) ? 1.0f : 0.0f;
        break;
      case TrackProperty::Color:
        ok = numbers(value, key.value, 3);
        // Channels stay floats here, limited to 0..255 but not rounded.
        for (float& channel : key.value) channel = std::clamp(channel, 0.0f, 255.0f);
        break;
      case TrackProperty::Image:
        // An empty picture name counts as a wrong value, so every image key that is kept has a
        // name.
        ok = json_is_string(value) && json_string_length(value) > 0;
        if (ok) key.image = json_string_value(value);
        break;
    }
    if (!ok) {
      why = "has a value of the wrong kind";
      return false;
    }
    // Without an "ease" the key stays linear and nothing is reported.
    if (json_t* e = json_object_get(obj, "ease")) {
      static const std::pair<const char*, KeyEase> kEases[] = {
          {"linear", KeyEase::Linear},       {"constant", KeyEase::Constant},
          {"sineInOut", KeyEase::SineInOut}, {"cubicInOut", KeyEase::CubicInOut},
          {"backOut", KeyEase::BackOut},     {"bounceOut", KeyEase::BounceOut}};
      const std::string name = json_is_string(e) ? json_string_value(e) : "";
      bool known = false;
      for (const auto& [easeName, value2] : kEases) {
        if (name == easeName) {
          key.ease = value2;
          known = true;
        }
      }
      if (!known) why = "has an unknown ease, linear used";  // a warning, the key is kept
    }
    return true;
  }

  // Returns null, with error set, only when the timeline is present but not an object. Faulty
  // animations, tracks and keys inside it are dropped one by one with warnings.
  std::shared_ptr<TimelineData> readTimeline(json_t* obj, const std::string& rootName,
                                             std::string& error) {
    auto data = std::make_shared<TimelineData>();
    data->rootName = rootName;
    if (!obj) return data;  // a file without a timeline has an empty one
    if (!json_is_object(obj)) {
      error = "\"timeline\" is not an object";
      return nullptr;
    }
    if (json_t* fps = json_object_get(obj, "fps")) {
      float f = 0;
      if (number(fps, f) && f > 0) {
        data->fps = f;
        // The rate is used all the same; the warning only points out that it is unusual.
        if (f != 60) warn("timeline", "fps is not 60");
      } else {
        warn("timeline", "\"fps\" is not a positive number, 60 used");
      }
    }
    // The highest frame among the animations and keys that were kept; it becomes the duration when
    // the file gives no usable one.
    int lastFrame = 0;
    json_t* animations = json_object_get(obj, "animations");
    if (animations && !json_is_array(animations)) {
      warn("timeline", "\"animations\" is not an array, ignored");
    } else if (animations) {
      for (size_t n = 0; n < json_array_size(animations); ++n) {
        json_t* a = json_array_get(animations, n);
        AnimationData animation;
        // jansson returns null when asked for a key of something that is not an object, so this
        // lookup may come before the type check.
        json_t* name = json_object_get(a, "name");
        if (!json_is_object(a) || !json_is_string(name) || json_string_length(name) == 0 ||
            !integer(json_object_get(a, "start"), animation.start) ||
            !integer(json_object_get(a, "end"), animation.end) || animation.start < 0 ||
            animation.end < animation.start) {
          warn("timeline",
               "animation " + std::to_string(n) + " needs a name and 0 <= start <= end, skipped");
          continue;
        }
        animation.name = json_string_value(name);
        // Compares with the animations already accepted, which keeps names unique within the
        // timeline. A skipped duplicate does not extend lastFrame either.
        const bool duplicate =
            std::any_of(data->animations.begin(), data->animations.end(),
                        [&](const AnimationData& other) { return other.name == animation.name; });
        if (duplicate) {
          warn("timeline", "animation \"" + animation.name + "\" given twice, first one kept");
          continue;
        }
        lastFrame = std::max(lastFrame, animation.end);
        data->animations.push_back(std::move(animation));
      }
    }
    json_t* tracks = json_object_get(obj, "tracks");
    if (tracks && !json_is_array(tracks)) {
      warn("timeline", "\"tracks\" is not an array, ignored");
    } else if (tracks) {
      for (size_t n = 0; n < json_array_size(tracks); ++n) {
        readTrack(json_array_get(tracks, n), n, *data, lastFrame);
      }
    }
    // A valid "duration" takes precedence even when it is shorter: with a last key at frame 120
    // and a duration of 100, the result is 100.
    int duration = lastFrame;
    if (json_t* d = json_object_get(obj, "duration")) {
      if (!integer(d, duration) || duration < 0) {
        warn("timeline", "\"duration\" is not a frame number, the last frame used");
        // The reset is needed because a negative number converts successfully and has already
        // overwritten duration by the time it is refused.
        duration = lastFrame;
      }
    }
    data->duration = duration;
    return data;
  }

  // Adds at most one track to data, and raises lastFrame only for keys that are kept.
  void readTrack(json_t* t, size_t n, TimelineData& data, int& lastFrame) {
    const std::string where = "timeline track " + std::to_string(n);
    json_t* node = json_object_get(t, "node");
    json_t* property = json_object_get(t, "property");
    json_t* keys = json_object_get(t, "keys");
    if (!json_is_object(t) || !json_is_string(node) || !json_is_string(property) ||
        !json_is_array(keys)) {
      warn(where, "needs \"node\", \"property\" and \"keys\", skipped");
      return;
    }
    TrackData track;
    track.node = json_string_value(node);
    static const std::pair<const char*, TrackProperty> kProperties[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
        {"visible", TrackProperty::Visible},   {"color", TrackProperty::Color},
        {"image", TrackProperty::Image}};
    bool known = false;
    for (const auto& [name, value] : kProperties) {
      if (std::string(json_string_value(property)) == name) {
        track.property = value;
        known = true;
      }
    }
    // From here on warnings also name the node and property, as in "timeline track 2 (door
    // opacity)".
    const std::string label = where + " (" + track.node + " " + json_string_value(property) + ")";
    // Without a known property there is no telling what form the key values should have, so the
    // whole track is dropped, where a node of unknown type is kept.
    if (!known) {
      warn(label, "unknown property, skipped");
      return;
    }
    for (size_t k = 0; k < json_array_size(keys); ++k) {
      TrackKey key;
      std::string why;
      const bool ok = readKey(json_array_get(keys, k), track.property, key, why);
      if (!why.empty()) warn(label, "key " + std::to_string(k) + " " + why);
      if (!ok) continue;
      lastFrame = std::max(lastFrame, key.frame);
      track.keys.push_back(std::move(key));
    }
    // Upholds the rule that a stored track has at least one key.
    if (track.keys.empty()) {
      warn(label, "no usable keys, skipped");
      return;
    }
    // Keys may be written in any order. The sort is stable, so keys sharing a frame keep their
    // file order: frames 30, 0, 30 become 0, then the first 30, then the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TrackKey& a, const TrackKey& b) { return a.frame < b.frame; });
    data.tracks.push_back(std::move(track));
  }

 private:
  static constexpr int kMaxDepth = 64;
  const std::string& label_;
  std::vector<std::string>& warnings_;
};

}  // namespace

// Gives the same words that readTrack accepts. A new property needs an entry here, in the table
// there and in the switch of readKey.
const char* trackPropertyName(TrackProperty property) {
  switch (property) {
    case TrackProperty::Position:
      return "position";
    case TrackProperty::Scale:
      return "scale";
    case TrackProperty::Rotation:
      return "rotation";
    case TrackProperty::Opacity:
      return "opacity";
    case TrackProperty::Visible:
      return "visible";
    case TrackProperty::Color:
      return "color";
    case TrackProperty::Image:
      return "image";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

std::shared_ptr<const SceneDocument> SceneDocument::parse(const std::string& text,
                                                          const std::string& label,
                                                          const std::string& path,
                                                          std::string& error) {
  json_error_t jsonError;
  JsonHolder json;
  // The length is passed along, so the text does not have to end at a null character.
  json.value = json_loadb(text.data(), text.size(), 0, &jsonError);
  if (!json.value) {
    error = "not valid JSON (line " + std::to_string(jsonError.line) + ": " + jsonError.text + ")";
    return nullptr;
  }
  // Needed besides the parse check because an array is valid JSON at the top level too.
  if (!json_is_object(json.value)) {
    error = "not a JSON object";
    return nullptr;
  }
  json_t* format = json_object_get(json.value, "format");
  if (!json_is_string(format) || std::string(json_string_value(format)) != kFormat) {
    error = std::string("\"format\" is not \"") + kFormat + "\"";
    return nullptr;
  }
  json_t* version = json_object_get(json.value, "version");
  // jansson keeps integers and reals apart, so a version written as 1.0 is refused.
  if (!json_is_integer(version) || json_integer_value(version) != kVersion) {
    error = "\"version\" is not " + std::to_string(kVersion);
    return nullptr;
  }
  json_t* root = json_object_get(json.value, "root");
  if (!json_is_object(root)) {
    error = "no \"root\" node object";
    return nullptr;
  }
  auto document = std::make_shared<SceneDocument>();
  document->path = path;
  // The reader appends straight to the document's own warnings, so the document must exist before
  // it.
  Reader reader(label, document->warnings);
  reader.readNode(root, "", document->root, 0);
  document->timeline = reader.readTimeline(json_object_get(json.value, "timeline"),
                                           document->root.name, document->timelineError);
  // Strings were copied out of the JSON tree, so the document does not depend on it once it is
  // freed on return. Callers get the document as const, since it is shared.
  return document;
}

}  // namespace bw
