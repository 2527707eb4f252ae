/*
 * Turns the command line, and two environment variables behind it, into one Options value. parse()
 * walks the words once, checking each value as it is met, then checks the one rule that spans two
 * options, and only then asks the environment for what no option gave. It works on a local copy
 * and hands it over at the end, so the first problem stops it with a one-line reason and no
 * half-filled result.
 */
#include "platform/desktop/Options.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kMaxFrameSide = 16384;

// Accepts a number only when it uses up the whole text and lies within low and high. "12x", " 12"
// and "+12" fail, as does a number too large for the type, which from_chars reports as a problem.
// On failure value is left alone.
template <typename Number>
bool parseWhole(const std::string& text, Number low, Number high, Number& value) {
  Number parsed{};
  const char* end = text.data() + text.size();
  const auto [stop, problem] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || problem != std::errc() || stop != end || parsed < low || parsed > high) {
    return false;
  }
  value = parsed;
  return true;
}

bool parseSize(const std::string& text, int& width, int& height) {
  // Splits at the first x: "960x640" gives 960 and 640, while "960x640x2" leaves "640x2" for the
  // height and fails. A missing side is an empty text, which parseWhole() refuses.
  const size_t cross = text.find_first_of("xX");
  if (cross == std::string::npos) return false;
  return parseWhole(text.substr(0, cross), 1, kMaxFrameSide, width) &&
         parseWhole(text.substr(cross + 1), 1, kMaxFrameSide, height);
}

// The rules server is spoken to over HTTP; anything else is a typo better caught at start.
bool isHttpUrl(const std::string& url) {
  // rfind() from position 0 can match only at the very start, so this is a prefix test; it is
  // case-sensitive.
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// Keeps an unset variable (nothing) apart from one set to an empty text.
std::optional<std::string> Options::processEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

bool Options::parse(const std::vector<std::string>& arguments, const Environment& environment,
                    Options& options, std::string& error) {
  // Filled in place of the caller's options, which stay as they were when any argument is refused.
  Options parsed;
  bool dataDirGiven = false;
  bool promoUrlGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> inlineValue;
    // Only words that start with "--" are split, and at the first "=", so --data-dir=a=b names the
    // folder "a=b". Other words stay whole, which is why "-h=1" is an unknown option.
    if (const size_t equals = name.find('=');
        name.rfind("--", 0) == 0 && equals != std::string::npos) {
      inlineValue = name.substr(equals + 1);
      name.resize(equals);
    }
    // The value of an option that takes one: after "=", or the next word.
    auto value = [&](std::string& out) {
      // An empty value after "=" still counts as given; the options that cannot use one refuse it
      // themselves.
      if (inlineValue) {
        out = *inlineValue;
        return true;
      }
      if (i + 1 >= arguments.size()) {
        error = name + " needs a value";
        return false;
      }
      // Moves the loop's own index on, so the word is not read again as an option. It is taken as
      // it stands, even with a leading dash, which lets "--script -" work.
      out = arguments[++i];
      return true;
    };
    auto flag = [&] {
      // Refuses "--headless=no", which would otherwise switch the option on.
      if (!inlineValue) return true;
      error = name + " takes no value";
      return false;
    };

    std::string text;
    if (name == "--headless") {
      if (!flag()) return false;
      parsed.headless = true;
    } else if (name == "--check-assets") {
      if (!flag()) return false;
      parsed.checkAssets = true;
    } else if (name == "--help" || name == "-h") {
      if (!flag()) return false;
      parsed.help = true;
    } else if (name == "--version") {
      if (!flag()) return false;
      parsed.version = true;
    } else if (name == "--script") {
      if (!value(parsed.script)) return false;
      // An empty script name means no script in Options, so it cannot be let through as a value.
      if (parsed.script.empty()) {
        error = "--script needs a file name, or - for standard input";
        return false;
      }
    } else if (name == "--data-dir") {
      if (!value(parsed.dataDir)) return false;
      if (parsed.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      dataDirGiven = true;
    } else if (name == "--assets-dir") {
      if (!value(parsed.assetsDir)) return false;
      if (parsed.assetsDir.empty()) {
        error = "--assets-dir needs a folder";
        return false;
      }
    } else if (name == "--promo-url") {
      // An empty address is allowed: it means offline, whatever the environment says.
      if (!value(parsed.promoUrl)) return false;
      if (!parsed.promoUrl.empty() && !isHttpUrl(parsed.promoUrl)) {
        error = "--promo-url needs an http:// or https:// address, not \"" + parsed.promoUrl + "\"";
        return false;
      }
      promoUrlGiven = true;
    } else if (name == "--seed") {
      uint32_t seed = 0;
      if (!value(text)) return false;
      // The bounds are typed uint32_t so that the number is parsed as one: 4294967296 does not fit
      // and "-1" is no unsigned number, so both fail. The seed is optional in Options, which keeps
      // a given 0 apart from no seed.
      if (!parseWhole(text, uint32_t{0}, std::numeric_limits<uint32_t>::max(), seed)) {
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
        return false;
      }
      parsed.seed = seed;
    } else if (name == "--ads") {
      if (!value(parsed.ads)) return false;
      if (parsed.ads != "test" && parsed.ads != "off") {
        error = "--ads needs test or off, not \"" + parsed.ads + "\"";
        return false;
      }
    } else if (name == "--frames") {
      if (!value(text)) return false;
      // 0 is accepted and means the same as leaving the option out.
      if (!parseWhole(text, 0L, std::numeric_limits<long>::max(), parsed.frames)) {
        error = "--frames needs a whole number of frames, not \"" + text + "\"";
        return false;
      }
    } else if (name == "--size") {
      if (!value(text)) return false;
      if (!parseSize(text, parsed.width, parsed.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels (1 to 16384 each), not \"" + text + "\"";
        return false;
      }
    } else if (name == "--fit") {
      if (!value(parsed.fit)) return false;
      if (parsed.fit != "uniform" && parsed.fit != "exact") {
        error = "--fit needs uniform or exact, not \"" + parsed.fit + "\"";
        return false;
      }
    } else {
      // Quotes the argument as it was typed, with any "=value" that was cut from the name.
      error = (name.rfind("-", 0) == 0 ? "unknown option " : "unexpected argument ") + arguments[i];
      return false;
    }
  }

  // Tested after the loop so that the order of the two options does not matter. An explicit
  // "--frames 0" passes, being equal to the default.
  if (!parsed.script.empty() && parsed.frames != 0) {
    error = "--frames runs without a script; a script says itself how long it runs";
    return false;
  }
  // The variables come last and only fill gaps; an empty Environment function skips them.
  // BRINDLEWOOD_ASSETS is not looked up here.
  if (environment && !dataDirGiven) {
    // A variable set to an empty text counts as unset.
    if (auto dir = environment("BRINDLEWOOD_DATA_DIR"); dir && !dir->empty()) parsed.dataDir = *dir;
  }
  // Goes by the flag and not by the text, because "--promo-url=" leaves an empty address that must
  // still win over the variable.
  if (environment && !promoUrlGiven) {
    if (auto url = environment("BRINDLEWOOD_PROMO_URL"); url && !url->empty()) {
      // The variable's address is checked only when it would be used, so a bad one does no harm
      // beside a given --promo-url.
      if (!isHttpUrl(*url)) {
        error = "BRINDLEWOOD_PROMO_URL needs an http:// or https:// address, not \"" + *url + "\"";
        return false;
      }
      parsed.promoUrl = *url;
    }
  }
  options = parsed;
  return true;
}

// Written by hand, apart from parse(): a new option, default or range has to be changed in both
// places.
std::string Options::usage(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--script FILE|-] [--data-dir DIR] [--assets-dir DIR]\n"
         "       [--promo-url URL] [--seed N] [--ads test|off] [--check-assets] [--frames N]\n"
         "       [--size WxH] [--fit uniform|exact] [--help] [--version]\n"
         "\n"
         "  --headless        no window and no sound device; fixed 1/30 s frames, as fast as\n"
         "                    possible\n"
         "  --script FILE|-   run the automation commands in FILE (or standard input), then exit\n"
         "  --data-dir DIR    the writable folder (also BRINDLEWOOD_DATA_DIR)\n"
         "  --assets-dir DIR  the game's assets (also BRINDLEWOOD_ASSETS; default: installed\n"
         "                    beside the program, or the source tree's)\n"
         "  --promo-url URL   the promotion rules server (also BRINDLEWOOD_PROMO_URL); none means\n"
         "                    offline\n"
         "  --seed N          seed of the pseudo-random generator\n"
         "  --ads test|off    the stand-in for the phone's ad side answers with test ads (for\n"
         "                    tests and QA), or stays silent (the default)\n"
         "  --check-assets    load every asset, report what fails, exit 0 when all load\n"
         "  --frames N        without a script: run N frames, then exit (0: until the game ends)\n"
         "  --size WxH        the window or offscreen frame size in pixels (default 960x640)\n"
         "  --fit uniform|exact  uniform: the picture keeps its shape, centred (default); exact:\n"
         "                    stretched over the whole frame, as on the phone\n"
         "  --help            this text\n"
         "  --version         the game's version\n";
}
