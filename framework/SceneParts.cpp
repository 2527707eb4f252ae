#include "framework/SceneParts.h"

#include "base/Log.h"
#include "scene/Node.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace SceneParts {

bw::Node* findPath(bw::Node* root, std::initializer_list<const char*> names) {
  bw::Node* node = root;
  std::string walked;
  for (const char* name : names) {
    walked += walked.empty() ? name : std::string(" / ") + name;
    node = node ? node->getChildByName(name) : nullptr;
    if (!node) {
      bw::log("scene part \"%s\" not found", walked.c_str());
      return nullptr;
    }
  }
  return node;
}

bw::Timeline* runPausedTimeline(bw::Node* node, const std::string& fileName) {
  if (!node) {
    bw::log("no node to run \"%s\" on", fileName.c_str());
    return nullptr;
  }
  bw::Timeline* timeline = bw::SceneFile::createTimeline(fileName);
  if (!timeline) return nullptr;
  node->runAction(timeline);
  timeline->gotoFrameAndPause(0);
  return timeline;
}

}  // namespace SceneParts
