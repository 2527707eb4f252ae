#pragma once

#include <iosfwd>

namespace bw {

// Loads every asset under the assets root as the game would: scene files (*.csb), particle files
// (*.plist), pictures (*.png) and sounds (*.mp3). For scene files it also reports the pictures,
// particle files and included scene files they name that cannot be found, the parts that are
// skipped, and timeline tracks naming nodes that are not in the file's own tree. Every failure is
// one line on `out`: the path below the root, then the reason. Answers the number of failures.
int checkAssets(std::ostream& out);

}  // namespace bw
