#pragma once

#include <initializer_list>
#include <string>

namespace bw {
class Node;
class Timeline;
}  // namespace bw

// Helpers for screens laid out in scene files.
namespace SceneParts {

// Follows child names from `root` ("Character", "JointMain", ...). Null, with a log line naming
// the path, when a step is missing.
bw::Node* findPath(bw::Node* root, std::initializer_list<const char*> names);

// Builds the file's timeline, runs it on the node and holds it at frame 0. Null, with a log line,
// when the node or the file is missing.
bw::Timeline* runPausedTimeline(bw::Node* node, const std::string& fileName);

}  // namespace SceneParts
