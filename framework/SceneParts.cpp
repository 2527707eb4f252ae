#include "framework/SceneParts.h"

#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

namespace SceneParts {

bw::Node* child(bw::Node* parent, const std::string& name) {
  if (!parent) return nullptr;
  if (bw::Node* found = parent->getChildByName(name)) return found;
  bw::log("scene file: no node \"%s\" in \"%s\"; an empty node stands in", name.c_str(),
          parent->getName().c_str());
  bw::Node* standIn = bw::Sprite::create();
  standIn->setName(name);
  standIn->setVisible(false);
  parent->addChild(standIn);
  return standIn;
}

bw::Node* findPath(bw::Node* root, std::initializer_list<const char*> names) {
  bw::Node* node = root;
  for (const char* name : names) node = child(node, name);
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
