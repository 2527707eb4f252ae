#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Log.h"
#include "support/CapturedLog.h"
#include "support/TestEnv.h"

namespace bw::test {

// The scene fixtures (and their pictures) are found by plain name, as the game finds its own.
inline void useSceneFixtures() {
  const std::string folder = fixturesDir() + "/scenes";
  const auto& paths = Files::instance().searchPaths();
  if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
    Files::instance().addSearchPath(folder);
  }
}

inline void writeFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace bw::test
