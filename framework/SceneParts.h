#pragma once

#include <initializer_list>
#include <string>

namespace bw {
class Node;
class Timeline;
}  // namespace bw

// Helpers for screens laid out in scene files.
//
// One policy for a node the code names but the scene file lacks: it is logged (with the path
// walked) and an empty, hidden node of that name stands in for it, so a broken or older scene
// file never crashes a screen and a button that is not there is never hit (it is not visible).
namespace SceneParts {

// The child of that name, or its stand-in. Null only for a null parent.
bw::Node* child(bw::Node* parent, const std::string& name);

// Follows child names from `root` ("Character", "JointMain", ...), each step by child().
bw::Node* findPath(bw::Node* root, std::initializer_list<const char*> names);

// Builds the file's timeline, runs it on the node and holds it at frame 0. Null, with a log line,
// when the node or the file is missing.
bw::Timeline* runPausedTimeline(bw::Node* node, const std::string& fileName);

}  // namespace SceneParts
