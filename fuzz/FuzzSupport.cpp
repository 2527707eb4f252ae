/*
 * Gives the fuzz targets one process-wide set-up and a clean-up for each input. setUpGame does its
 * work on the first call alone; a target can then write its input to the temporary folder, run
 * frames on the director and finish with tearDown.
 */
#include "FuzzSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "base/AutoreleasePool.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Settings.h"
#include "framework/SearchPaths.h"
#include "render/View.h"
#include "scene/Director.h"

namespace fuzz {

namespace {

const std::string& tempFolder() {
  static const std::string folder = [] {
    // mkdtemp writes the folder's name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/brindlewood-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

}  // namespace

void setUpGame() {
  static bool done = false;
  if (done) return;
  done = true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Calling tempFolder before std::atexit matters: its static string is then destroyed only after
  // the clean-up below has run.
  const std::string& folder = tempFolder();
  // The temporary folder goes when the fuzzer ends, however many inputs it ran.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(tempFolder(), ec);
  });
  bw::setLogEcho(false);
  bw::Files& files = bw::Files::instance();
  files.setRoot(BW_ASSETS_DIR);
  for (const char* path : kGameSearchPaths) files.addSearchPath(path);
  files.setWritablePath(folder);
  bw::Settings::instance().open(folder + "/settings.json");
  bw::Director& director = bw::Director::instance();
  director.reset();
  director.setView(bw::View::createOffscreen("fuzz", 960, 640));
  if (bw::View* view = director.getView())
    view->setDesignResolutionSize(960, 640, bw::ResolutionPolicy::ExactFit);
  director.setAnimationInterval(1.0 / 30.0);
}

void enterTempFolder() {
  std::error_code ec;
  std::filesystem::current_path(tempFolder(), ec);
}

std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
  const std::string path = tempFolder() + "/" + name;
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the path is handed out.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void runFrames(int count) {
  bw::Director& director = bw::Director::instance();
  // Each frame gets the set interval, not measured time: at 1/30 s, 60 frames count as 2 s however
  // fast they run.
  for (int i = 0; i < count; ++i) director.mainLoop(director.getAnimationInterval());
}

void tearDown() {
  bw::Director::instance().reset();
  bw::AutoreleasePool::instance().drain();
}

}  // namespace fuzz
