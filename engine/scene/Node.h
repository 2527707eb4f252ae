#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace bw {

class Action;
class PhysicsBody;
class Renderer;

// What a node's draw() receives: its world transform (node space -> design points) and the colour
// and opacity it shows after cascading from its parents.
struct DrawState {
  AffineTransform world;
  uint8_t opacity = 255;
  Color3B color;
};

// A scene-graph node. Nodes own their children (one reference each); a node's actions and timers
// run only while it is running (between onEnter and onExit).
class Node : public Ref {
 public:
  static Node* create();
  virtual bool init();
  ~Node() override;
  // Nodes alive in the process (the soak and QA stats watch it for leaks).
  static size_t liveCount() { return liveCount_; }

  // Identity.
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Geometry, in the parent's space.
  const Vec2& getPosition() const { return position_; }
  void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getAnchorPoint() const { return anchor_; }
  void setAnchorPoint(const Vec2& anchor);
  // Layers and scenes place their lower-left corner at the position but still scale and rotate
  // around their anchor point.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
  const Size& getContentSize() const { return contentSize_; }
  virtual void setContentSize(const Size& size);
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  float getScale() const { return scaleX_; }
  void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getRotation() const { return rotation_; }  // degrees, clockwise
  void setRotation(float degrees);

  bool isVisible() const { return visible_; }
  virtual void setVisible(bool visible) { visible_ = visible; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  const Color3B& getColor() const { return color_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  // Opacity and colour as shown, after cascading from every parent.
  uint8_t getDisplayedOpacity() const;
  Color3B getDisplayedColor() const;

  // Children.
  int getLocalZOrder() const { return localZ_; }
  void setLocalZOrder(int z);
  float getGlobalZOrder() const { return globalZ_; }
  void setGlobalZOrder(float z) { globalZ_ = z; }
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  void removeChild(Node* child, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  Node* getParent() const { return parent_; }
  // Kept in draw order: local z, then order of arrival.
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  // Direct child with that name (first added wins), or null.
  Node* getChildByName(const std::string& name) const;
  Node* getChildByTag(int tag) const;
  // Depth first, this node included.
  Node* findDescendantByName(const std::string& name);
  // Children ordered as drawn: local z, then order of arrival.
  std::vector<Node*> getSortedChildren() const;

  // Transforms.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The content rectangle carried into the parent's space (axis-aligned).
  Rect getBoundingBox() const;

  // Actions (see action/). runAction retains the action and answers it.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Timers on the scheduler, keyed per node.
  void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
  void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat,
                float delay, const std::string& key);
  void scheduleOnce(const std::function<void(float)>& callback, float delay,
                    const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);

  // Lifecycle: onEnter -> onEnterTransitionDidFinish -> onExitTransitionDidStart -> onExit.
  // Overrides call the base.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops the node's actions and timers, and those of its children.
  virtual void cleanup();
  bool isRunning() const { return running_; }
  // Actions and timers held still (they stay registered).
  void pause();
  void resume();

  // Drawing: the renderer calls draw() of every visible node in draw order.
  virtual void draw(Renderer& renderer, const DrawState& state);
  // What drawing may skip. drawnBox: the box in design points that draw() paints within (false
  // when the node cannot say, as for particles that roam). hidesArea: draw() paints every point
  // of `area` opaquely, so nothing drawn before it shows there.
  virtual bool drawnBox(const DrawState& state, Rect& box) const;
  virtual bool hidesArea(const DrawState& state, const Rect& area) const;

  // A static physics body carried by the node (added to the scene's world while running).
  void setPhysicsBody(PhysicsBody* body);
  PhysicsBody* getPhysicsBody() const { return physicsBody_.get(); }

  // For tools and the automation interface: a short kind ("node", "sprite", ...).
  virtual const char* kind() const { return "node"; }

 protected:
  Node();
  void insertChild(Node* child, int localZOrder);

 private:
  std::string name_;
  int tag_ = -1;
  Vec2 position_;
  Vec2 anchor_;
  bool ignoreAnchorForPosition_ = false;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  int localZ_ = 0;
  unsigned arrival_ = 0;
  float globalZ_ = 0;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  bool running_ = false;
  // onEnterTransitionDidFinish has run and onExit has not: children added now get it at once.
  bool entryFinished_ = false;
  RefPtr<PhysicsBody> physicsBody_;
  static unsigned nextArrival_;
  static size_t liveCount_;  // main thread only, like every node
};

}  // namespace bw
