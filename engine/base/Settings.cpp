/*
 * Keeps typed values in a map and mirrors them to one JSON file. Loading fills the map; setters
 * change it and mark it dirty; a flush turns the whole map into text for the background writer,
 * whose errors are collected on a later flush or wait. Two flags steer this: dirty_ asks for a
 * write, and inSync_ lets a setter skip a value that is already stored. The map and flags have no
 * lock, so calls are expected from one thread.
 */
#include "base/Settings.h"

#include <fcntl.h>
#include <jansson.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "base/Log.h"

namespace bw {

namespace {

// Reals are written with the digits a float needs, so 0.1f is stored as 0.1.
constexpr size_t kDumpFlags = JSON_INDENT(1) | JSON_SORT_KEYS | JSON_REAL_PRECISION(9);

json_t* toJson(const Settings::Value& value) {
  if (const bool* b = std::get_if<bool>(&value)) return json_boolean(*b);
  if (const int* i = std::get_if<int>(&value)) return json_integer(*i);
  if (const float* f = std::get_if<float>(&value)) {
    // The shortest decimal that reads back as the same float, then that decimal as a double.
    char text[32];
    // Widening 0.1f directly would print 0.100000001 at nine digits; by way of the text it stays
    // 0.1. The last byte of the buffer is kept for the terminator.
    const auto written = std::to_chars(text, text + sizeof text - 1, *f);
    *written.ptr = '\0';
    return json_real(std::strtod(text, nullptr));
  }
  const std::string& text = std::get<std::string>(value);
  return json_stringn(text.data(), text.size());  // null unless valid UTF-8
}

// Answers false and leaves `out` untouched for null, arrays, objects and integers outside the
// range of int, so one odd entry costs that key and not the whole file.
bool fromJson(const json_t* json, Settings::Value& out) {
  switch (json_typeof(json)) {
    case JSON_TRUE:
      out = true;
      return true;
    case JSON_FALSE:
      out = false;
      return true;
    case JSON_INTEGER: {
      const json_int_t i = json_integer_value(json);
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
      out = static_cast<int>(i);
      return true;
    }
    case JSON_REAL:
      out = static_cast<float>(json_real_value(json));
      return true;
    case JSON_STRING:
      out = std::string(json_string_value(json), json_string_length(json));
      return true;
    default:
      return false;
  }
}

// Clamps before casting, because converting an out-of-range double to int is undefined: 3e9 gives
// 2147483647, while -2.7 is simply cut to -2.
int toInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

}  // namespace

Settings& Settings::instance() {
  static Settings settings;
  return settings;
}

Settings::~Settings() { flush(); }

void Settings::open(const std::string& filePath, bool writable) {
  // Must come before path_ changes, since save() writes to whatever path_ names. Before the first
  // open there is no path, so values set by then are dropped by load().
  flush();
  path_ = filePath;
  writable_ = writable;
  load();
}

void Settings::reload() {
  // A write still under way would replace what is read.
  waitForWrites();
  load();
}

void Settings::flush() {
  flushInBackground();
  waitForWrites();
}

void Settings::flushInBackground() {
  // Errors of earlier writes are taken first: they clear inSync_, and the save below may set it
  // again. The other way round, an old error would mark the new contents as unsaved.
  logFailedWrites();
  if (!dirty_) return;
  dirty_ = false;
  // If save() fails, both flags end up false: nothing is retried each frame, but the next set()
  // asks for a write again.
  inSync_ = save();
}

void Settings::waitForWrites() {
  writer_.wait();
  logFailedWrites();
}

void Settings::logFailedWrites() {
  const std::vector<std::string> errors = writer_.takeErrors();
  for (const std::string& error : errors) log("settings: %s", error.c_str());
  // The file does not hold what memory holds: the next change (even to the same value) writes.
  if (!errors.empty()) inSync_ = false;
}

void Settings::load() {
  values_.clear();
  inSync_ = false;
  dirty_ = false;
  if (path_.empty()) return;
  if (::access(path_.c_str(), F_OK) != 0 && errno == ENOENT) return;  // first run: nothing yet

  json_error_t error;
  // Strings carry their length, so a NUL written as \\u0000 reads back as the same text.
  json_t* root = json_load_file(path_.c_str(), JSON_ALLOW_NUL, &error);
  std::string problem;
  if (!root) {
    problem = std::string(error.text) + " (line " + std::to_string(error.line) + ")";
  } else if (!json_is_object(root)) {
    problem = "the top level is not an object";
  }
  if (!problem.empty()) {
    if (root) json_decref(root);
    // Keep the bad file for a person to look at; the next write starts a fresh one.
    const std::string aside = path_ + ".corrupt";
    if (std::rename(path_.c_str(), aside.c_str()) == 0) {
      log("settings file %s cannot be read: %s; moved aside to %s, starting empty", path_.c_str(),
          problem.c_str(), aside.c_str());
    } else {
      log("settings file %s cannot be read: %s; starting empty (cannot move it aside: %s)",
          path_.c_str(), problem.c_str(), std::strerror(errno));
    }
    return;
  }

  const char* key;
  json_t* item;
  // The key and item belong to root, so their contents are copied into the map before root is
  // released.
  json_object_foreach(root, key, item) {
    Value value;
    if (fromJson(item, value)) {
      values_[key] = std::move(value);
    } else {
      log("settings file %s: key \"%s\" has a value of an unknown kind; ignored", path_.c_str(),
          key);
    }
  }
  json_decref(root);
  inSync_ = true;
}

// True means the text was handed to the writer, or that the store lives in memory only; a disk
// failure shows up later through logFailedWrites().
bool Settings::save() {
  if (path_.empty() || !writable_) return true;  // in memory only

  json_t* root = json_object();
  for (const auto& [key, value] : values_) {
    json_t* item = toJson(value);
    if (!item) {
      log("settings: value of key \"%s\" is not written to %s (%s)", key.c_str(), path_.c_str(),
          std::holds_alternative<float>(value) ? "not a finite number" : "not valid UTF-8");
      continue;
    }
    json_object_set_new(root, key.c_str(), item);
  }
  std::string text;
  const auto append = [](const char* buffer, size_t size, void* into) {
    static_cast<std::string*>(into)->append(buffer, size);
    return 0;
  };
  const bool made = json_dump_callback(root, append, &text, kDumpFlags) == 0;
  json_decref(root);
  if (!made) {
    log("settings: cannot write %s: the values cannot be put in JSON", path_.c_str());
    return false;
  }
  text += '\n';
  writer_.write(path_, std::move(text));
  return true;
}

// Numbers convert as in C++, with zero as false; a stored string is not parsed and gives the
// default.
bool Settings::getBool(const std::string& key, bool defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const Value& v = found->second;
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const int* i = std::get_if<int>(&v)) return *i != 0;
  if (const float* f = std::get_if<float>(&v)) return *f != 0;
  return defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const Value& v = found->second;
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (const float* f = std::get_if<float>(&v)) return toInt(*f);
  return defaultValue;
}

float Settings::getFloat(const std::string& key, float defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const Value& v = found->second;
  if (const float* f = std::get_if<float>(&v)) return *f;
  // Large values round: 16777217 has no exact float and reads as 16777216.
  if (const int* i = std::get_if<int>(&v)) return static_cast<float>(*i);
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
  return defaultValue;
}

// Stored numbers and booleans are not turned into text; they give the default.
std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  if (const std::string* s = std::get_if<std::string>(&found->second)) return *s;
  return defaultValue;
}

void Settings::setBool(const std::string& key, bool value) { set(key, value); }
void Settings::setInt(const std::string& key, int value) { set(key, value); }
void Settings::setFloat(const std::string& key, float value) { set(key, value); }
void Settings::setString(const std::string& key, const std::string& value) { set(key, value); }

void Settings::set(const std::string& key, Value value) {
  // The start-up writes the same values at every start; the file has them already.
  const auto found = values_.find(key);
  // The comparison covers the kind too, so true and 1 count as different. With neither flag set,
  // as after a failed write, even an unchanged value goes on to request a write.
  if (found != values_.end() && found->second == value && (inSync_ || dirty_)) return;
  values_[key] = std::move(value);
  // Written once at the end of the frame, however many values changed in it.
  inSync_ = false;
  dirty_ = true;
}

void Settings::clear() {
  values_.clear();
  // Set even when the map was already empty, so that a writable file is replaced by an empty
  // object and not left as it was.
  dirty_ = true;
  flush();
}

}  // namespace bw
