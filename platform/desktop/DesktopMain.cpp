#include "platform/desktop/DesktopMain.h"

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/Files.h"
#include "framework/SearchPaths.h"
#include "platform/desktop/AutomationHost.h"
#include "platform/desktop/AutomationScript.h"
#include "platform/desktop/DesktopRunner.h"
#include "platform/desktop/JavaSideStandIn.h"
#include "platform/desktop/Options.h"
#include "render/View.h"
#include "timeline/AssetChecker.h"

namespace {

constexpr const char* kProgram = "brindlewood";
// Allocations from this size up get pages of their own (the C library's default, held fixed).
constexpr int kOwnPagesFrom = 128 * 1024;

// An automation script's frames and input go through the runner, in a window or headless.
class RunnerHost : public AutomationHost {
 public:
  explicit RunnerHost(DesktopRunner& runner) : runner_(runner) {}
  void advanceFrame() override { runner_.advanceFrame(); }
  void touch(bw::TouchPhase phase, int id, bw::Vec2 designPoint) override {
    runner_.injectTouch(phase, id, designPoint);
  }
  void key(bw::KeyCode code) override { runner_.injectKey(code); }
  int exitStatus() const override { return runner_.exitStatus(); }

 private:
  DesktopRunner& runner_;
};

// An installed game keeps its assets in <prefix>/share/brindlewood/assets beside <prefix>/bin;
// a game run from its build folder has none there and keeps the build's own assets folder, and
// BRINDLEWOOD_ASSETS names another one.
void findInstalledAssets() {
  if (const char* named = std::getenv("BRINDLEWOOD_ASSETS"); named && *named) return;
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return;
  const std::filesystem::path assets =
      program.parent_path().parent_path() / "share" / "brindlewood" / "assets";
  if (std::filesystem::is_directory(assets / "scenes", ec)) {
    bw::Files::instance().setRoot(assets.string());
  }
}

// Without its assets the game would start into a black window: a missing or unreadable folder is
// named at once instead. (An empty root is the phone's packaged assets, reached through SDL.)
bool assetsFolderUsable(std::ostream& err) {
  const std::string& root = bw::Files::instance().root();
  if (root.empty()) return true;
  std::error_code ec;
  std::string problem;
  if (!std::filesystem::exists(root, ec)) {
    problem = "it does not exist";
  } else if (!std::filesystem::is_directory(root, ec)) {
    problem = "it is not a folder";
  } else if (::access(root.c_str(), R_OK | X_OK) != 0) {
    problem = std::strerror(errno);
  } else if (!std::filesystem::is_directory(std::filesystem::path(root) / "scenes", ec)) {
    problem = "it holds no scenes folder";
  }
  if (problem.empty()) return true;
  err << kProgram << ": cannot use the assets folder \"" << root << "\": " << problem << "\n";
  return false;
}

int checkAssetsAndExit() {
  bw::View::setHeadless(true);
  auto& files = bw::Files::instance();
  for (const char* path : kGameSearchPaths) files.addSearchPath(path);
  const int failures = bw::checkAssets(std::cout);
  std::cout.flush();
  if (failures > 0) std::cerr << kProgram << ": " << failures << " asset problem(s)\n";
  return failures == 0 ? 0 : 1;
}

}  // namespace

extern "C" int brindlewoodMain(int argc, char** argv) {
  return runBrindlewood(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc),
                        JavaSide::StandIn);
}

int runBrindlewood(const std::vector<std::string>& arguments, JavaSide javaSideKind) {
  // Pictures' pixels come and go in buffers of a few megabytes (twice as many each way on a big
  // screen). The C library would raise its threshold for giving such buffers their own pages to
  // the largest one freed, after which they come from the heap and stay resident once freed: a
  // fixed threshold hands each back to the system as soon as its picture is uploaded or dropped.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
  Options options;
  std::string error;
  if (!Options::parse(arguments, Options::processEnvironment, options, error)) {
    std::cerr << kProgram << ": " << error << "\n" << Options::usage(kProgram);
    return 2;
  }
  if (options.help) {
    std::cout << Options::usage(kProgram);
    return 0;
  }
  if (options.version) {
    std::cout << kProgram << " " << BW_VERSION << "\n";
    return 0;
  }
  if (options.assetsDir.empty()) {
    findInstalledAssets();
  } else {
    bw::Files::instance().setRoot(options.assetsDir);
  }
  if (!assetsFolderUsable(std::cerr)) return 1;
  if (options.checkAssets) return checkAssetsAndExit();

  std::ifstream scriptFile;
  std::istream* script = nullptr;
  if (options.script == "-") {
    script = &std::cin;
  } else if (!options.script.empty()) {
    scriptFile.open(options.script);
    if (!scriptFile) {
      std::cerr << kProgram << ": cannot read script \"" << options.script << "\"\n";
      return 2;
    }
    script = &scriptFile;
  }

  DesktopRunner runner(options);
  std::unique_ptr<JavaSideStandIn> javaSide;
  runner.overlayDrawer = [&javaSide](bw::Renderer& renderer) {
    if (javaSide) javaSide->draw(renderer);
  };
  runner.overlayTap = [&javaSide](bw::Vec2 point) { return javaSide && javaSide->tap(point); };
  if (!runner.start(std::cerr)) return 1;
  // Where no JVM is present, the stand-in plays the app's Java side: it answers the bridge and
  // draws the test ads over the game. It reads the configuration start() has just written; the
  // first scenes send nothing before it is there. On a JVM the bridge keeps its JNI transport.
  if (javaSideKind == JavaSide::StandIn) {
    javaSide = std::make_unique<JavaSideStandIn>();
    javaSide->install();
  }
  if (!script) return runner.run();
  RunnerHost host(runner);
  AutomationScript automation(*script, std::cout, std::cerr, host);
  return automation.run();
}
