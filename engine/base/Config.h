#pragma once

#include <map>
#include <string>

namespace bw {

// Process settings that come from the command line or the environment and are not stored:
// "promoUrl" (the promotion rules server, empty = offline), "ads" ("test" or "off"),
// "bannerHeight" (pixels the desktop stand-in for the Java side reports), "headless".
class Config {
 public:
  static Config& instance();
  void set(const std::string& key, const std::string& value) { values_[key] = value; }
  std::string get(const std::string& key, const std::string& defaultValue = "") const;
  int getInt(const std::string& key, int defaultValue) const;
  bool getBool(const std::string& key, bool defaultValue) const;

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace bw
