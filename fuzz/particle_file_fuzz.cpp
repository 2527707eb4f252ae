// Particle files: the property-list reader and the emitter made from it, run for a few frames.
#include "FuzzSupport.h"
#include "particle/ParticleSystem.h"
#include "particle/PlistReader.h"
#include "scene/Director.h"
#include "scene/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUpGame();
  std::string error;
  bw::PlistReader::parse(fuzz::asText(data, size), error);
  const std::string path = fuzz::writeInput("input.plist", data, size);
  if (bw::ParticleSystem* particles = bw::ParticleSystem::create(path)) {
    bw::Scene* scene = bw::Scene::create();
    scene->addChild(particles);
    bw::Director::instance().runWithScene(scene);
    fuzz::runFrames(4);
    particles->resetSystem();
    fuzz::runFrames(2);
  }
  fuzz::tearDown();
  return 0;
}
