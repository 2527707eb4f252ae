#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestEnv.h"
#include "app/Destinations.h"
#include "base/AutoreleasePool.h"
#include "base/Files.h"
#include "base/Settings.h"
#include "framework/SearchPaths.h"

namespace bw::test {

namespace {
std::string& tempDirStorage() {
  static std::string dir;
  return dir;
}
// The end of a test is the end of its last frame: what it made autoreleased and nothing holds is
// released, as the frame loop would, so a leak shows as a leak and not as a full pool.
class DrainPoolAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { bw::AutoreleasePool::instance().drain(); }
};
}  // namespace

const std::string& tempDir() { return tempDirStorage(); }

std::string makeTempSubdir(const std::string& prefix) {
  static int counter = 0;
  std::string dir = tempDir() + "/" + prefix + std::to_string(++counter);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string assetsDir() { return std::string(BW_SOURCE_DIR) + "/assets"; }
std::string fixturesDir() { return BW_TEST_FIXTURES; }

}  // namespace bw::test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new bw::test::DrainPoolAfterEachTest);
  char pattern[] = "/tmp/brindlewood-test-XXXXXX";
  const char* made = mkdtemp(pattern);
  if (!made) return 2;
  bw::test::tempDirStorage() = made;
  // No test touches the player's real data folder or a real display or sound device.
  setenv("BRINDLEWOOD_DATA_DIR", made, 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bw::Files::instance().setRoot(bw::test::assetsDir());
  // The game's own search paths, as start-up adds them.
  for (const char* path : kGameSearchPaths) {
    bw::Files::instance().addSearchPath(path);
  }
  bw::Files::instance().setWritablePath(made);
  bw::Settings::instance().open(std::string(made) + "/settings.json");
  // The road's destinations, as start-up registers them.
  registerDestinations();
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(made, ec);
  // As the game's own exit does: SDL frees its thread-local buffers (its error text) here.
  SDL_Quit();
  return result;
}
