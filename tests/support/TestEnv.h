#pragma once

#include <string>

namespace bw::test {

// A fresh temporary folder for this test program (removed at exit).
const std::string& tempDir();
// A new empty folder below tempDir().
std::string makeTempSubdir(const std::string& prefix);
// The game's assets folder and the test fixtures folder.
std::string assetsDir();
std::string fixturesDir();

}  // namespace bw::test
