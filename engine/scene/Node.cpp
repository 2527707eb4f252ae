/*
 * Keeps a tree of reference-counted nodes, works out their transforms and cascaded look, and
 * passes life-cycle events down it. Adding a child retains it, files it by local z and enters it
 * if the parent is running; removing one runs its exit handlers and optional cleanup, then
 * releases it. Actions, timers and listeners are held by the director's managers per node, so the
 * methods here forward to those and the destructor clears them. Entering and leaving also resume
 * or pause the node and move its physics body in or out of the root scene's world.
 */
#include "scene/Node.h"

#include <algorithm>

#include "action/Action.h"
#include "action/ActionManager.h"
#include "action/Scheduler.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace bw {

namespace {

// The key scheduleUpdate uses; a dot keeps it apart from the game's own keys.
const std::string kUpdateKey = "bw.update";

// Climbs to the topmost ancestor, which is the node itself when it has no parent. The answer is
// null when that root is not a Scene or the scene has no physics world, and callers then leave the
// body alone.
PhysicsWorld* worldOf(Node* node) {
  Node* root = node;
  while (root->getParent()) root = root->getParent();
  auto* scene = dynamic_cast<Scene*>(root);
  return scene ? scene->getPhysicsWorld() : nullptr;
}

// Children of a node that is entering or leaving the stage, held for the walk: a child's handler
// may add or remove siblings.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
  return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

// One counter serves the children of all nodes; the lookups by name and tag compare these numbers
// to find the earliest arrival.
unsigned Node::nextArrival_ = 0;
size_t Node::liveCount_ = 0;

Node::Node() { ++liveCount_; }

Node* Node::create() {
  auto* node = new Node();
  if (node->init()) {
    node->autorelease();
    return node;
  }
  delete node;
  return nullptr;
}

bool Node::init() { return true; }

Node::~Node() {
  --liveCount_;
  Director& director = Director::instance();
  // The managers know this node by its address, so their entries must go before the memory does.
  director.getActionManager().removeAllActionsFromTarget(this);
  director.getScheduler().unscheduleAllForTarget(this);
  director.getEventDispatcher().removeEventListenersForTarget(this);
  for (Node* child : children_) {
    // A child that someone else has retained outlives this node, so its pointer back is cleared
    // before the reference is dropped. No exit handler runs here.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
}

void Node::setPosition(const Vec2& p) { position_ = p; }
void Node::setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorForPosition_ = ignore; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float s) { scaleX_ = scaleY_ = s; }
void Node::setScale(float sx, float sy) {
  scaleX_ = sx;
  scaleY_ = sy;
}
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

// Recurses up to the root, where 255 stands in for the missing parent. An opacity of 200 under a
// parent shown at 128 gives 25600 / 255 = 100, with the same rounding as DrawList::visit.
uint8_t Node::getDisplayedOpacity() const {
  const int parentOpacity = parent_ ? parent_->getDisplayedOpacity() : 255;
  return static_cast<uint8_t>(opacity_ * parentOpacity / 255);
}

Color3B Node::getDisplayedColor() const {
  const Color3B parent = parent_ ? parent_->getDisplayedColor() : Color3B{};
  return {static_cast<uint8_t>(color_.r * parent.r / 255),
          static_cast<uint8_t>(color_.g * parent.g / 255),
          static_cast<uint8_t>(color_.b * parent.b / 255)};
}

// ---- children ----

void Node::insertChild(Node* child, int localZOrder) {
  child->localZ_ = localZOrder;
  // Each insertion takes a fresh number, a reorder included, so the number tells of the latest
  // arrival and not the first.
  child->arrival_ = nextArrival_++;
  // The newest arrival goes after every sibling of the same z.
  auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                             [](int z, const Node* n) { return z < n->localZ_; });
  // With siblings at z 0, 0 and 2, a child at z 0 lands at index 2, just before the last one.
  children_.insert(at, child);
}

void Node::setLocalZOrder(int z) {
  // Setting the same z again keeps the child's place among its equals.
  if (z == localZ_) return;
  if (!parent_) {
    localZ_ = z;
    return;
  }
  // A reordered child arrives anew: it goes on top of the siblings that share its new z.
  auto& siblings = parent_->children_;
  // Only the place in the vector changes: the parent and its reference stay, so no enter or exit
  // handler runs.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_->insertChild(this, z);
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZOrder) {
  if (!child) {
    log("addChild: no child given to node \"%s\"", name_.c_str());
    return;
  }
  // A child must leave its old parent first. Adding it again, even to the same node, leaves the
  // tree as it was.
  if (child == this || child->parent_) {
    log("addChild: node \"%s\" already has a parent", child->name_.c_str());
    return;
  }
  child->retain();
  child->parent_ = this;
  insertChild(child, localZOrder);
  // The child is linked and listed before it hears onEnter, which climbs through parent_ to find
  // the physics world. It gets the second event now only if this node has had its own; otherwise
  // the later walk in onEnterTransitionDidFinish brings it.
  if (running_) {
    child->onEnter();
    if (entryFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  // The tag is set first because addChild may run the child's onEnter at once, and that handler
  // can then already read it.
  if (child) child->tag_ = tag;
  addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
  if (child) child->name_ = name;
  addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  // Exit handlers run while the child is still linked, so its onExit can climb to the scene and
  // take the body out of the world.
  if (child->running_) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The handlers above may have taken the child away already.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  // Gives back the reference taken in addChild. This comes last because the child may be destroyed
  // here.
  child->release();
}

void Node::removeAllChildren(bool cleanup) {
  std::vector<Node*> leaving;
  // The list is emptied before any handler runs, so a child that a handler adds to this node goes
  // into the new list and is not removed by this loop.
  leaving.swap(children_);
  for (Node* child : leaving) {
    if (child->running_) {
      child->onExitTransitionDidStart();
      child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
  }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(const std::string& name) const {
  Node* found = nullptr;
  for (Node* child : children_) {
    // The list is ordered by z and not by age, so all of it is searched for the lowest arrival
    // number. A child moved to another z has a new number and counts as added later.
    if (child->name_ == name && (!found || child->arrival_ < found->arrival_)) found = child;
  }
  return found;
}

Node* Node::getChildByTag(int tag) const {
  Node* found = nullptr;
  for (Node* child : children_) {
    if (child->tag_ == tag && (!found || child->arrival_ < found->arrival_)) found = child;
  }
  return found;
}

Node* Node::findDescendantByName(const std::string& name) {
  // A node is tested before its children, and branches are taken in draw order, so among equal
  // names the first in that order wins, whichever was added first.
  if (name_ == name) return this;
  for (Node* child : children_) {
    if (Node* found = child->findDescendantByName(name)) return found;
  }
  return nullptr;
}

// The list is kept sorted by insertChild, so a copy is enough. The copy holds plain pointers and
// keeps no node alive.
std::vector<Node*> Node::getSortedChildren() const { return children_; }

// ---- transforms ----

AffineTransform Node::getNodeToParentTransform() const {
  const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  // For size 100x50, anchor (0.5, 0.5) and position (10, 20), ignoring the anchor gives origin
  // (60, 45). Without rotation, the lower-left corner then lands on (10, 20) at scale 1 and on
  // (-40, -5) at scale 2, since scaling still works around the anchor.
  const Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchorInPoints : position_;
  AffineTransform t = AffineTransform::translation(origin.x, origin.y);
  // The rightmost factor acts first: the anchor moves to the origin, then come scale, rotation and
  // the move into place. Factors that would change nothing are left out.
  if (rotation_ != 0) t = t * AffineTransform::rotation(rotation_);
  if (scaleX_ != 1 || scaleY_ != 1) t = t * AffineTransform::scaling(scaleX_, scaleY_);
  return t * AffineTransform::translation(-anchorInPoints.x, -anchorInPoints.y);
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor multiplies from the left, so a point passes through the nearest parent first and
  // the root last.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(
      Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- actions and timers ----

Action* Node::runAction(Action* action) {
  if (!action) {
    log("runAction: no action given to node \"%s\"", name_.c_str());
    return nullptr;
  }
  // The last argument tells the manager that the node is not running yet; onEnter later calls
  // resume() for it.
  Director::instance().getActionManager().addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() {
  Director::instance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
  if (action) Director::instance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
  Director::instance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
  return Director::instance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
  schedule(callback, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  Director::instance().getScheduler().schedule(callback, this, interval, repeat, delay, !running_,
                                               key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
  schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
  Director::instance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
  Director::instance().getScheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
  // The callback captures this without holding a reference, so it depends on the destructor
  // unscheduling the node's timers. The fixed key lets unscheduleUpdate find it again.
  schedule([this](float dt) { update(dt); }, 0, kUpdateKey);
}

void Node::unscheduleUpdate() { unschedule(kUpdateKey); }

void Node::update(float) {}

// ---- lifecycle ----

void Node::onEnter() {
  // The flag is set before the walk, so a child added by a handler enters through addChild; the
  // snapshot below does not contain it.
  running_ = true;
  resume();
  if (physicsBody_) {
    if (PhysicsWorld* world = worldOf(this)) world->addBody(physicsBody_.get());
  }
  for (const RefPtr<Node>& child : snapshot(children_)) {
    // An earlier sibling's handler may have removed this child, or removed and added it again, in
    // which case addChild has already entered it. Both cases are passed over.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  entryFinished_ = true;
  for (const RefPtr<Node>& child : snapshot(children_)) {
    if (child->parent_ == this && !child->entryFinished_) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  for (const RefPtr<Node>& child : snapshot(children_)) {
    // No flag changes at this stage: the node counts as running until onExit.
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  pause();
  if (physicsBody_) {
    if (PhysicsWorld* world = worldOf(this)) world->removeBody(physicsBody_.get());
  }
  // Both flags drop before the children leave, so a child that a handler adds during the walk is
  // not entered into a node on its way out.
  running_ = false;
  entryFinished_ = false;
  for (const RefPtr<Node>& child : snapshot(children_)) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  // Unlike the enter and exit walks, this one has no parent check, so a child taken away meanwhile
  // is still cleaned up.
  for (const RefPtr<Node>& child : snapshot(children_)) child->cleanup();
}

// Acts on this node alone; children are paused by their own onExit.
void Node::pause() {
  Director& director = Director::instance();
  director.getActionManager().pauseTarget(this);
  director.getScheduler().pauseTarget(this);
}

void Node::resume() {
  Director& director = Director::instance();
  director.getActionManager().resumeTarget(this);
  director.getScheduler().resumeTarget(this);
}

void Node::draw(Renderer&, const DrawState&) {}

// The base answers here and in hidesArea are the ones that skip nothing: DrawList::draw neither
// leaves the node out nor starts from it.
bool Node::drawnBox(const DrawState&, Rect&) const { return false; }

bool Node::hidesArea(const DrawState&, const Rect&) const { return false; }

void Node::setPhysicsBody(PhysicsBody* body) {
  if (body == physicsBody_.get()) return;
  // A node that is not running only stores the body, and onEnter adds it to the world later.
  PhysicsWorld* world = running_ ? worldOf(this) : nullptr;
  // The old body leaves the world before the reset gives up the node's reference to it. Passing
  // null just removes the old one.
  if (world && physicsBody_) world->removeBody(physicsBody_.get());
  physicsBody_.reset(body);
  if (world && physicsBody_) world->addBody(physicsBody_.get());
}

}  // namespace bw
