// The settings store's file: read at start-up, then every value read back as each type the game
// asks for, and one write (the whole store written out again).
#include <variant>

#include "FuzzSupport.h"
#include "base/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpGame();
  bw::Settings& settings = bw::Settings::instance();
  settings.open(fuzz::writeInput("settings.json", data, size));
  const auto values = settings.all();
  for (const auto& [key, value] : values) {
    settings.getBool(key);
    settings.getInt(key);
    settings.getFloat(key);
    settings.getString(key);
  }
  settings.setBool("touchState", true);
  settings.reload();
  return 0;
}
