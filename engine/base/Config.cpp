/*
 * Holds string settings in a map and converts them when read, so a value that does not fit the
 * asked type yields the caller's default instead of an error.
 */
#include "base/Config.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace bw {

namespace {
std::string lowered(const std::string& text) {
  std::string out = text;
  // tolower needs an unsigned char value; passing a negative char would be undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

Config& Config::instance() {
  static Config config;
  return config;
}

std::string Config::get(const std::string& key, const std::string& defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

int Config::getInt(const std::string& key, int defaultValue) const {
  const auto found = values_.find(key);
  // strtol would read an empty text as 0 without reporting an error.
  if (found == values_.end() || found->second.empty()) return defaultValue;
  const char* text = found->second.c_str();
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text, &end, 10);
  // The whole text must be a number that fits an int: 12x and 3000000000 both give the default.
  if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return defaultValue;
  return static_cast<int>(value);
}

bool Config::getBool(const std::string& key, bool defaultValue) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return defaultValue;
  const std::string value = lowered(found->second);
  if (value == "1" || value == "true" || value == "on" || value == "yes") return true;
  if (value == "0" || value == "false" || value == "off" || value == "no") return false;
  return defaultValue;
}

}  // namespace bw
