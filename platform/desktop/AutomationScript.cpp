/*
 * Plays a text script against the game, one command to a line, and prints the game's state as JSON
 * when asked. run reads a line; execute finds its first word in the command table, checks the
 * number of arguments and calls the handler, whose Outcome decides whether the run goes on. The
 * reason for a stop is left in failure_ or unparsable_, which run prints with the line number.
 * Only wait, tap and drag ask for game frames, through frames, which also feeds the recorder.
 */
#include "platform/desktop/AutomationScript.h"

#include <cxxabi.h>
#include <jansson.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <sstream>
#include <typeinfo>

#include "action/ActionManager.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "base/System.h"
#include "platform/desktop/AutomationHost.h"
#include "promo/BridgeTransport.h"
#include "promo/NDKHelper.h"
#include "render/Renderer.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr int kDefaultDragMoves = 20;
// Compact output keeps an answer on one line, and keys stay in the order they are set. Reals get
// six significant digits, so 12.3456789 comes out as 12.3457.
constexpr size_t kJsonFlags = JSON_COMPACT | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(6);

struct JsonDeleter {
  void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Runs of white space separate words, so no word is ever empty; execute and parsePoint rely on
// that when they look at a word's first character.
std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The whole word must be the number: a word with a NUL byte in it is not one.
bool parseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // strtod takes "inf" and "nan" as numbers and turns "1e999" into infinity; isfinite refuses all
  // three. Comparing end with the full length refuses "12px".
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

std::string demangle(const char* name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && readable ? readable : name;
  std::free(readable);
  return result;
}

bw::Rect worldBox(const bw::Node* node) {
  const bw::Size size = node->getContentSize();
  return node->getNodeToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

// The first part may lie at any depth below root, while each later part must be a direct child of
// the one before: for "menu/play", play is looked for only among menu's children. A part that is
// not found gives null.
bw::Node* findByPath(bw::Node* root, const std::string& path) {
  if (!root || path.empty()) return nullptr;
  std::istringstream parts(path);
  std::string first;
  std::getline(parts, first, '/');
  bw::Node* node = root->findDescendantByName(first);
  for (std::string name; node && std::getline(parts, name, '/');) node = node->getChildByName(name);
  return node;
}

// Takes siblings from last to first in sorted order and children before their parent, so the
// deepest, latest node wins. An invisible node rules out its whole subtree. A child outside its
// parent's box, or below a parent without size, can still be hit, because the node's own box is
// checked last.
bw::Node* topmostAt(bw::Node* node, const bw::Vec2& point) {
  if (!node->isVisible()) return nullptr;
  auto children = node->getSortedChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (bw::Node* hit = topmostAt(*it, point)) return hit;
  }
  const bw::Size size = node->getContentSize();
  if (size.width > 0 && size.height > 0 && worldBox(node).containsPoint(point)) return node;
  return nullptr;
}

// Returns a new reference that the caller must own or hand on; the _new setters take over the
// values given to them, so nothing is released here. Invisible nodes are included, unlike in
// topmostAt.
json_t* treeJson(const bw::Node* node) {
  const bw::Rect box = worldBox(node);
  json_t* object = json_object();
  json_object_set_new(object, "name", json_string(node->getName().c_str()));
  json_object_set_new(object, "kind", json_string(node->kind()));
  if (const auto* sprite = dynamic_cast<const bw::Sprite*>(node)) {
    json_object_set_new(object, "image", json_string(sprite->getImageName().c_str()));
  }
  json_object_set_new(
      object, "box",
      json_pack("[ffff]", static_cast<double>(box.origin.x), static_cast<double>(box.origin.y),
                static_cast<double>(box.size.width), static_cast<double>(box.size.height)));
  json_object_set_new(object, "visible", json_boolean(node->isVisible()));
  json_object_set_new(object, "opacity", json_integer(node->getOpacity()));
  json_object_set_new(object, "z", json_integer(node->getLocalZOrder()));
  json_t* children = json_array();
  for (const bw::Node* child : node->getSortedChildren())
    json_array_append_new(children, treeJson(child));
  json_object_set_new(object, "children", children);
  return object;
}

json_t* settingsJson() {
  json_t* object = json_object();
  for (const auto& [key, value] : bw::Settings::instance().all()) {
    json_t* item = nullptr;
    if (const bool* b = std::get_if<bool>(&value)) item = json_boolean(*b);
    if (const int* i = std::get_if<int>(&value)) item = json_integer(*i);
    if (const float* f = std::get_if<float>(&value)) item = json_real(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) item = json_string(s->c_str());
    if (item) json_object_set_new(object, key.c_str(), item);
  }
  return object;
}

json_t* stringsJson(const std::vector<std::string>& texts) {
  json_t* array = json_array();
  for (const auto& text : texts) json_array_append_new(array, json_string(text.c_str()));
  return array;
}

// Keys depend on the request: file appears only when there is one, loop only for effects and
// music, value only for volume.
json_t* soundsJson() {
  json_t* array = json_array();
  for (const auto& request : bw::AudioEngine::instance().takeRequests()) {
    json_t* item = json_object();
    json_object_set_new(item, "time", json_real(request.time));
    json_object_set_new(item, "kind", json_string(request.kind.c_str()));
    if (!request.file.empty()) json_object_set_new(item, "file", json_string(request.file.c_str()));
    if (request.kind == "effect" || request.kind == "music") {
      json_object_set_new(item, "loop", json_boolean(request.loop));
    }
    if (request.kind == "volume") {
      json_object_set_new(item, "value", json_real(static_cast<double>(request.value)));
    }
    json_array_append_new(array, item);
  }
  return array;
}

// Resident memory of this process, from /proc (0 where there is none).
json_int_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  // The first two fields of statm count pages, so the resident figure is multiplied by the page
  // size: 1000 pages of 4096 bytes give 4096000.
  long long totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0;
  return static_cast<json_int_t>(residentPages) * static_cast<json_int_t>(sysconf(_SC_PAGESIZE));
}

// What a long run watches for leaks: objects alive, running actions and memory.
json_t* statsJson() {
  auto& director = bw::Director::instance();
  const auto count = [](size_t n) { return json_integer(static_cast<json_int_t>(n)); };
  json_t* object = json_object();
  json_object_set_new(object, "time", json_real(director.getGameTime()));
  json_object_set_new(object, "nodes", count(bw::Node::liveCount()));
  json_object_set_new(object, "textures", count(bw::Texture::liveCount()));
  json_object_set_new(object, "textureBytes", count(bw::Texture::liveBytes()));
  json_object_set_new(object, "cachedTextures", count(bw::TextureCache::instance().size()));
  json_object_set_new(object, "actions",
                      count(director.getActionManager().getNumberOfRunningActions()));
  json_object_set_new(object, "residentBytes", json_integer(residentBytes()));
  return object;
}

}  // namespace

AutomationScript::AutomationScript(std::istream& in, std::ostream& out, std::ostream& err,
                                   AutomationHost& host)
    : in_(in), out_(out), err_(err), host_(host) {
  // Collects log lines until print log empties the list. The callback holds this, so the
  // destructor has to unregister it before the object is gone.
  logSink_ = bw::addLogSink([this](const std::string& line) { logLines_.push_back(line); });
}

AutomationScript::~AutomationScript() { bw::removeLogSink(logSink_); }

// Names the scene after its first direct child that is a layer. typeid on the dereferenced pointer
// gives the object's actual class, not Layer. The result is empty without a scene or without such
// a child.
std::string AutomationScript::currentSceneClass() {
  bw::Scene* scene = bw::Director::instance().getTargetScene();
  if (!scene) return "";
  for (bw::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<bw::Layer*>(child)) return demangle(typeid(*layer).name());
  }
  return "";
}

// Each row gives the name, the fewest and most words after it, the usage text and the handler.
// drag runs from 2 words (two @NAMEs) to 5 (two X Y pairs and a count). print accepts none, so
// that printCommand can answer with its list of subjects.
const std::vector<AutomationScript::Command>& AutomationScript::commands() {
  constexpr size_t kRestOfLine = std::numeric_limits<size_t>::max();
  // A point is one word (@NAME) or two (X Y).
  static const std::vector<Command> table = {
      {"wait", 1, 1, "wait S", &AutomationScript::waitCommand},
      {"down", 1, 2, "down P", &AutomationScript::downCommand},
      {"move", 1, 2, "move P", &AutomationScript::moveCommand},
      {"up", 1, 2, "up P", &AutomationScript::upCommand},
      {"tap", 1, 2, "tap P", &AutomationScript::tapCommand},
      {"drag", 2, 5, "drag P1 P2 [N]", &AutomationScript::dragCommand},
      {"key", 1, 1, "key back | key backspace", &AutomationScript::keyCommand},
      {"java", 1, kRestOfLine, "java TEXT", &AutomationScript::javaCommand},
      {"shot", 1, 1, "shot FILE", &AutomationScript::shotCommand},
      {"record", 1, 1, "record FILE | record stop", &AutomationScript::recordCommand},
      {"print", 0, 3, "print WHAT", &AutomationScript::printCommand},
      {"expect", 2, 2, "expect scene NAME", &AutomationScript::expectCommand},
  };
  return table;
}

const std::vector<AutomationScript::Printable>& AutomationScript::printables() {
  static const std::vector<Printable> table = {
      {"scene", 0, "print scene", &AutomationScript::printScene},
      {"tree", 2, "print tree [P]", &AutomationScript::printTree},
      {"settings", 0, "print settings", &AutomationScript::printSettings},
      {"sounds", 0, "print sounds", &AutomationScript::printSounds},
      {"messages", 0, "print messages", &AutomationScript::printMessages},
      {"urls", 0, "print urls", &AutomationScript::printUrls},
      {"stats", 0, "print stats", &AutomationScript::printStats},
      {"log", 0, "print log", &AutomationScript::printLog},
  };
  return table;
}

std::string AutomationScript::printUsage() {
  std::string usage;
  for (const Printable& printable : printables()) {
    if (!usage.empty()) usage += " | ";
    usage += printable.usage;
  }
  return usage;
}

// Stops at the first line that does not succeed, with status 1 for a command that failed and 2 for
// a line that cannot be understood; a script that runs out gives 0. If the game ends during a line
// that also fails, the failure is what gets reported.
int AutomationScript::run() {
  for (std::string text; std::getline(in_, text);) {
    ++lineNumber_;
    const std::vector<std::string> words = splitWords(text);
    switch (execute(Line{text, words})) {
      case Outcome::Ok:
        break;
      case Outcome::Failed:
        err_ << "line " << lineNumber_ << ": " << failure_ << std::endl;
        return 1;
      case Outcome::BadLine:
        err_ << "line " << lineNumber_ << ": cannot parse: " << text << " (" << unparsable_ << ")"
             << std::endl;
        return 2;
    }
    // The game ended itself (its quit button): the run is over, whatever the script still holds.
    if (bw::Director::instance().hasEnded()) return host_.exitStatus();
  }
  return 0;
}

AutomationScript::Outcome AutomationScript::execute(const Line& line) {
  if (line.words.empty() || line.words[0][0] == '#') return Outcome::Ok;
  const std::string& name = line.words[0];
  for (const Command& command : commands()) {
    if (name != command.name) continue;
    // Set before the handler runs, so a handler can return BadLine without a message of its own.
    unparsable_ = std::string("usage: ") + command.usage;
    const size_t arguments = line.words.size() - 1;
    if (arguments < command.minArguments || arguments > command.maxArguments) {
      return Outcome::BadLine;
    }
    return (this->*command.run)(line);
  }
  unparsable_ = "no command \"" + name + "\"";
  return Outcome::BadLine;
}

// Each frame is recorded right after it is run, and a recording error fails the command that asked
// for the frame. If the game ends midway, the remaining frames are skipped and the result is still
// Ok; run then notices the end.
AutomationScript::Outcome AutomationScript::frames(long count) {
  for (long i = 0; i < count && !bw::Director::instance().hasEnded(); ++i) {
    host_.advanceFrame();
    if (!recorder_.recordFrame(failure_)) return Outcome::Failed;
  }
  return Outcome::Ok;
}

// Reads one point from index on and moves index past the words it used, so calls can be chained:
// in "drag @play 480 320" it goes from 1 to 2 and then to 4. A missing node is Failed, since the
// line is well formed; missing or malformed numbers are BadLine.
AutomationScript::Outcome AutomationScript::parsePoint(const std::vector<std::string>& words,
                                                       size_t& index, bw::Vec2& point) {
  if (index >= words.size()) return Outcome::BadLine;
  const std::string& word = words[index];
  if (word[0] == '@') {
    bw::Node* node = findByPath(bw::Director::instance().getTargetScene(), word.substr(1));
    ++index;
    if (!node) {
      failure_ = "no node " + word.substr(1);
      return Outcome::Failed;
    }
    // A named node is aimed at through the centre of its box: one at 400, 300 sized 160 by 40
    // gives 480, 320.
    const bw::Rect box = worldBox(node);
    point = {box.midX(), box.midY()};
    return Outcome::Ok;
  }
  double x = 0, y = 0;
  if (index + 1 >= words.size() || !parseNumber(words[index], x) ||
      !parseNumber(words[index + 1], y)) {
    return Outcome::BadLine;
  }
  index += 2;
  point = {static_cast<float>(x), static_cast<float>(y)};
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::waitCommand(const Line& line) {
  const double interval = bw::Director::instance().getAnimationInterval();
  double seconds = 0;
  // A wait of more frames than a count can hold is no wait the game can run.
  if (!parseNumber(line.words[1], seconds) || seconds < 0 ||
      seconds / interval >= static_cast<double>(std::numeric_limits<long>::max())) {
    return Outcome::BadLine;
  }
  // Rounds to the nearest whole frame. At 60 frames a second 0.5 s is 30 frames, while 0.005 s is
  // 0.3 of a frame and runs none.
  return frames(std::lround(seconds / interval));
}

// The point must use up the line. "tap @play 5" has a permitted number of words, yet is refused
// here because one is left over.
AutomationScript::Outcome AutomationScript::parseOnePoint(const Line& line, bw::Vec2& point) {
  size_t index = 1;
  if (Outcome parsed = parsePoint(line.words, index, point); parsed != Outcome::Ok) return parsed;
  return index == line.words.size() ? Outcome::Ok : Outcome::BadLine;
}

// Passes the touch on without running a frame, so time between down, move and up has to come from
// wait lines. The touch id is 0, as in tap and drag.
AutomationScript::Outcome AutomationScript::touchAt(const Line& line, bw::TouchPhase phase) {
  bw::Vec2 point;
  if (Outcome parsed = parseOnePoint(line, point); parsed != Outcome::Ok) return parsed;
  host_.touch(phase, 0, point);
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::downCommand(const Line& line) {
  return touchAt(line, bw::TouchPhase::Began);
}

AutomationScript::Outcome AutomationScript::moveCommand(const Line& line) {
  return touchAt(line, bw::TouchPhase::Moved);
}

AutomationScript::Outcome AutomationScript::upCommand(const Line& line) {
  return touchAt(line, bw::TouchPhase::Ended);
}

// One frame runs between press and release, so the game gets a frame with the finger down. None
// follows the release.
AutomationScript::Outcome AutomationScript::tapCommand(const Line& line) {
  bw::Vec2 point;
  if (Outcome parsed = parseOnePoint(line, point); parsed != Outcome::Ok) return parsed;
  host_.touch(bw::TouchPhase::Began, 0, point);
  if (Outcome advanced = frames(1); advanced != Outcome::Ok) return advanced;
  host_.touch(bw::TouchPhase::Ended, 0, point);
  return Outcome::Ok;
}

// Both ends are resolved before the touch begins, so an @NAME target stays where it was even if
// the drag moves that node. A frame runs before each move, and the moves are evenly spaced: from x
// 100 to 200 with a count of 4 they land on 125, 150, 175 and 200.
AutomationScript::Outcome AutomationScript::dragCommand(const Line& line) {
  const std::vector<std::string>& words = line.words;
  size_t index = 1;
  bw::Vec2 from, to;
  if (Outcome parsed = parsePoint(words, index, from); parsed != Outcome::Ok) return parsed;
  if (Outcome parsed = parsePoint(words, index, to); parsed != Outcome::Ok) return parsed;
  double moves = kDefaultDragMoves;
  // The range is checked while the count is still a double, because converting one outside int's
  // range is undefined. A fraction is cut off afterwards, so 2.7 gives 2 moves.
  if (index < words.size() && (!parseNumber(words[index++], moves) || moves < 1 ||
                               moves > std::numeric_limits<int>::max())) {
    return Outcome::BadLine;
  }
  if (index != words.size()) return Outcome::BadLine;
  const int count = static_cast<int>(moves);
  host_.touch(bw::TouchPhase::Began, 0, from);
  for (int i = 1; i <= count; ++i) {
    if (Outcome advanced = frames(1); advanced != Outcome::Ok) return advanced;
    const float t = static_cast<float>(i) / static_cast<float>(count);
    host_.touch(bw::TouchPhase::Moved, 0, from + (to - from) * t);
  }
  host_.touch(bw::TouchPhase::Ended, 0, to);
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::keyCommand(const Line& line) {
  const std::string& key = line.words[1];
  if (key == "back") {
    host_.key(bw::KeyCode::Back);
  } else if (key == "backspace") {
    host_.key(bw::KeyCode::Backspace);
  } else {
    return Outcome::BadLine;
  }
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::javaCommand(const Line& line) {
  // The text is the rest of the line as written, its own spaces included.
  const size_t start = line.text.find("java") + 4;
  const size_t text = line.text.find_first_not_of(" \t", start);
  if (text == std::string::npos) return Outcome::BadLine;
  NDKHelper::HandleNativeText(line.text.substr(text));
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::shotCommand(const Line& line) {
  const std::string path = std::filesystem::absolute(line.words[1]).string();
  // Stays false unless the callback reports success before captureScreen returns; the lambda
  // refers to this local, so the capture has to finish within the call.
  bool written = false;
  // A screenshot is what the window shows, the stand-ins' banner and cards included.
  bw::captureScreen(
      path, [&written](bool success, const std::string&) { written = success; },
      bw::CaptureContent::WholeFrame);
  if (!written) {
    failure_ = "cannot write " + path;
    return Outcome::Failed;
  }
  return Outcome::Ok;
}

// The word stop is reserved, so a recording to a file of that name has to be given as ./stop.
AutomationScript::Outcome AutomationScript::recordCommand(const Line& line) {
  if (line.words[1] == "stop") {
    recorder_.stop();
    return Outcome::Ok;
  }
  const std::string path = std::filesystem::absolute(line.words[1]).string();
  return recorder_.start(path, failure_) ? Outcome::Ok : Outcome::Failed;
}

// A word other than scene is a bad line and a different scene is a failure, so the run's status
// tells the two apart: 2 against 1.
AutomationScript::Outcome AutomationScript::expectCommand(const Line& line) {
  if (line.words[1] != "scene") return Outcome::BadLine;
  const std::string& expected = line.words[2];
  const std::string actual = currentSceneClass();
  if (actual != expected) {
    failure_ = "expected scene " + expected + ", running " + (actual.empty() ? "none" : actual);
    return Outcome::Failed;
  }
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printCommand(const Line& line) {
  const std::string what = line.words.size() > 1 ? line.words[1] : "";
  for (const Printable& printable : printables()) {
    if (what != printable.name) continue;
    unparsable_ = std::string("usage: ") + printable.usage;
    // A match means there is a word after print, so the size is at least 2 and the unsigned
    // subtraction cannot wrap.
    if (line.words.size() - 2 > printable.maxArguments) return Outcome::BadLine;
    JsonPtr answer(json_object());
    if (Outcome filled = (this->*printable.fill)(line, answer.get()); filled != Outcome::Ok) {
      return filled;
    }
    char* text = json_dumps(answer.get(), kJsonFlags);
    out_ << (text ? text : "{}") << std::endl;
    std::free(text);
    return Outcome::Ok;
  }
  // Reached with no subject as well as with an unknown one, since an empty string matches no row.
  unparsable_ = "usage: " + printUsage();
  return Outcome::BadLine;
}

AutomationScript::Outcome AutomationScript::printScene(const Line&, json_t* answer) {
  auto& director = bw::Director::instance();
  json_object_set_new(answer, "scene", json_string(currentSceneClass().c_str()));
  json_object_set_new(answer, "transition", json_boolean(director.isInTransition()));
  json_object_set_new(answer, "time", json_real(director.getGameTime()));
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printTree(const Line& line, json_t* answer) {
  const std::vector<std::string>& words = line.words;
  bw::Node* root = bw::Director::instance().getTargetScene();
  if (words.size() > 2) {
    size_t index = 2;
    if (words[2][0] == '@') {
      // Looked up by name instead of through parsePoint, which would yield only the centre and so
      // lead to whatever lies on top there. A named node is thus found even when another covers
      // it.
      root = findByPath(root, words[2].substr(1));
      index = 3;
    } else {
      bw::Vec2 point;
      if (Outcome parsed = parsePoint(words, index, point); parsed != Outcome::Ok) return parsed;
      root = root ? topmostAt(root, point) : nullptr;
    }
    if (index != words.size()) return Outcome::BadLine;
    if (!root) {
      failure_ = "no node at " + words[2];
      return Outcome::Failed;
    }
  }
  // Without a point and without a scene the tree is null and the command still succeeds; a point
  // that meets nothing has already failed above.
  json_object_set_new(answer, "tree", root ? treeJson(root) : json_null());
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printSettings(const Line&, json_t* answer) {
  json_object_set_new(answer, "settings", settingsJson());
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printSounds(const Line&, json_t* answer) {
  json_object_set_new(answer, "sounds", soundsJson());
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printMessages(const Line&, json_t* answer) {
  json_object_set_new(answer, "messages", stringsJson(BridgeTransport::takeSentTexts()));
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printUrls(const Line&, json_t* answer) {
  json_object_set_new(answer, "urls", stringsJson(bw::System::instance().takeOpenedUrls()));
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printStats(const Line&, json_t* answer) {
  json_object_set_new(answer, "stats", statsJson());
  return Outcome::Ok;
}

AutomationScript::Outcome AutomationScript::printLog(const Line&, json_t* answer) {
  json_object_set_new(answer, "log", stringsJson(logLines_));
  // Emptied once copied into the answer, so the next print log gives only lines logged since.
  logLines_.clear();
  return Outcome::Ok;
}
