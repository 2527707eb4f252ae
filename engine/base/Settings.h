#pragma once

#include <map>
#include <string>
#include <variant>

#include "base/BackgroundFileWriter.h"

namespace bw {

// Persistent key-value store in one file of the writable folder. Changes are kept in memory and
// written together once a frame (flushInBackground(), which the director calls at the end of each
// frame, on a thread of the store's own, so the frame never waits for the disk); a write replaces
// the file atomically (temporary file, sync, rename), so a killed process never leaves it
// half-written and loses at most the last frames' changes. A corrupt or unreadable file is logged
// and read as empty; a write that fails is logged by the next frame.
class Settings {
 public:
  using Value = std::variant<bool, int, float, std::string>;

  static Settings& instance();
  ~Settings();
  // Points the store at a file (by default "settings.json" in the writable folder), loads it.
  // A store opened as not writable reads the file but keeps every change in memory only (its
  // folder cannot be written, which start-up has already told the player once).
  void open(const std::string& filePath, bool writable = true);
  // Reads the file again, dropping what is in memory, changes not yet written included (tests: a
  // fresh start of the program after a kill).
  void reload();
  // Writes the changes made since the last write, if any, and returns once the file holds them.
  void flush();
  // Hands the changes made since the last write, if any, to the writing thread (the end of a
  // frame); the file holds them moments later.
  void flushInBackground();
  // Returns once the file holds everything handed over so far (logging a write that failed).
  void waitForWrites();
  const std::string& filePath() const { return path_; }

  bool getBool(const std::string& key, bool defaultValue = false) const;
  int getInt(const std::string& key, int defaultValue = 0) const;
  float getFloat(const std::string& key, float defaultValue = 0) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;

  void setBool(const std::string& key, bool value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);

  bool has(const std::string& key) const { return values_.count(key) != 0; }
  const std::map<std::string, Value>& all() const { return values_; }
  // Forgets every value in memory and on disk (tests).
  void clear();

 private:
  void set(const std::string& key, Value value);
  void load();
  bool save();
  void logFailedWrites();

  std::string path_;
  bool writable_ = true;
  std::map<std::string, Value> values_;
  bool inSync_ = false;  // the file holds exactly values_
  bool dirty_ = false;   // values_ changed since the last write
  BackgroundFileWriter writer_;
};

}  // namespace bw
