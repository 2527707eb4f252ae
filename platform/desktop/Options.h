#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The desktop program's command line:
//   brindlewood [--headless] [--script FILE|-] [--data-dir DIR] [--assets-dir DIR]
//               [--promo-url URL] [--seed N] [--ads test|off] [--check-assets] [--frames N]
//               [--size WxH] [--fit uniform|exact] [--help] [--version]
// An option's value follows it as the next word or after "=" (--seed=7). The data folder and the
// promotion server may also come from BRINDLEWOOD_DATA_DIR and BRINDLEWOOD_PROMO_URL; an option
// wins over its variable.
struct Options {
  bool headless = false;
  std::string script;     // empty: none; "-": standard input
  std::string dataDir;    // empty: the default data folder
  std::string assetsDir;  // empty: BRINDLEWOOD_ASSETS, the installed or the build's assets
  std::string promoUrl;   // empty: offline
  std::optional<uint32_t> seed;
  std::string ads = "off";  // "off" (a player's run) or "test" (tests and QA)
  bool checkAssets = false;
  long frames = 0;  // without a script: frames to run, 0 = until the game ends
  int width = 0;    // frame size in pixels, 0 = the default
  int height = 0;
  std::string fit = "uniform";  // "uniform" (centred, bars) or "exact" (stretched, as the phone)
  bool help = false;
  bool version = false;

  // The environment as the parser sees it: the value of a variable, or nothing when unset.
  using Environment = std::function<std::optional<std::string>(const std::string& name)>;
  static std::optional<std::string> processEnvironment(const std::string& name);

  // Arguments without the program name. False with a one-line reason in `error`.
  static bool parse(const std::vector<std::string>& arguments, const Environment& environment,
                    Options& options, std::string& error);
  static std::string usage(const std::string& program);
};
