/*
 * Builds the root node of a shown tree at the director's visible size, with a physics world when
 * asked for. The scene retains that world until its destructor, and nodes below reach it by
 * climbing to this root.
 */
#include "scene/Scene.h"

#include "physics/PhysicsWorld.h"
#include "scene/Director.h"

namespace bw {

Scene* Scene::create() {
  auto* scene = new Scene();
  if (scene->init()) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

Scene* Scene::createWithPhysics() {
  auto* scene = new Scene();
  if (scene->initWithPhysics()) {
    scene->autorelease();
    return scene;
  }
  delete scene;
  return nullptr;
}

bool Scene::init() {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::instance().getVisibleSize());
  return true;
}

bool Scene::initWithPhysics() {
  if (!init()) return false;
  physicsWorld_ = PhysicsWorld::create();
  // A failure here makes createWithPhysics delete the scene, whose destructor then finds a null
  // world and releases nothing.
  if (!physicsWorld_) return false;
  physicsWorld_->retain();
  return true;
}

Scene::~Scene() {
  if (physicsWorld_) physicsWorld_->release();
}

}  // namespace bw
