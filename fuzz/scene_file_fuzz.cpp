// Scene files: the document reader, the node tree built from it, and its timeline played on the
// tree (every animation, looping and once, and a paused frame), as a level drives it.
#include "FuzzSupport.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "timeline/SceneFile.h"
#include "timeline/Timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpGame();
  const std::string path = fuzz::writeInput("input.csb", data, size);
  bw::SceneFile::clearCache();
  bw::Node* tree = bw::SceneFile::createNode(path);
  bw::Timeline* timeline = bw::SceneFile::createTimeline(path);
  if (tree) {
    bw::Scene* scene = bw::Scene::create();
    scene->addChild(tree);
    bw::Director::instance().runWithScene(scene);
    // Before the first frame: the frame's end releases what nothing holds.
    if (timeline) tree->runAction(timeline);
    fuzz::runFrames(1);
    if (timeline) {
      bool loop = false;
      for (const std::string& name : timeline->animationNames()) {
        timeline->play(name, loop);
        loop = !loop;
        fuzz::runFrames(2);
      }
      timeline->gotoFrameAndPause(timeline->getDuration() / 2);
      timeline->gotoFrameAndPlay(0, true);
      fuzz::runFrames(2);
      timeline->stop();
    }
  }
  fuzz::tearDown();
  return 0;
}
