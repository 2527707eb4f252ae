#pragma once

#include <memory>
#include <string>

namespace bw {

class Node;
class Timeline;
struct SceneDocument;

// Builds node trees and timelines from scene files (docs/scene-files.md). Names are looked up
// through the search paths; each file is read and parsed once per process, and every call builds
// a fresh tree or timeline from the parsed document. Failures answer null with a log line naming
// the file and the reason; a bad part of a file is skipped (or built as a plain node) with a log
// line, so a tree never holds a null.
class SceneFile {
 public:
  // The file's node tree, autoreleased.
  static Node* createNode(const std::string& fileName);
  // The file's timeline, autoreleased; run it on the tree built from the same file, or on the
  // same tree nested in another file.
  static Timeline* createTimeline(const std::string& fileName);

  // The parsed document, from the cache when it was read before.
  static std::shared_ptr<const SceneDocument> load(const std::string& fileName);
  // Forgets every parsed document (the asset check reads each file afresh).
  static void clearCache();
};

}  // namespace bw
