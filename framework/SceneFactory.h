#pragma once

#include "base/Ref.h"
#include "scene/Scene.h"

// The create pattern every screen class shares: create() builds and autoreleases a layer (null when
// its initialisation fails); createScene() puts a fresh one into a new scene.
template <typename Screen>
Screen* createScreen() {
  return bw::createAutoreleased<Screen>();
}

template <typename Screen>
bw::Scene* createSceneWith(bool withPhysics) {
  bw::Scene* scene = withPhysics ? bw::Scene::createWithPhysics() : bw::Scene::create();
  if (!scene) return nullptr;
  if (Screen* layer = createScreen<Screen>()) scene->addChild(layer);
  return scene;
}
