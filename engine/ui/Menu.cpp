/*
 * Presses menu items by touch through a single listener, which is built in initWithArray,
 * registered in onEnter and removed in onExit. A touch-down finds its item with itemAt and stores
 * it together with the touch's id; the move, end and cancel handlers ignore a touch with another
 * id. releaseTrackedItem closes a press however it ends, and until it has run no new touch is
 * claimed.
 */
#include "ui/Menu.h"

#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "input/Touch.h"
#include "scene/Director.h"
#include "ui/MenuItem.h"

namespace bw {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  Menu* menu = new Menu();
  if (menu->initWithArray(items)) {
    // The autorelease pool takes over only after init has succeeded; a menu that failed is still
    // owned here and is deleted directly.
    menu->autorelease();
    return menu;
  }
  delete menu;
  return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
  if (!Node::init()) return false;
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0, 0));
  // The size is read once, at creation; nothing here follows a later change of the visible area.
  setContentSize(Director::instance().getVisibleSize());
  for (MenuItem* item : items)
    if (item) addChild(item);

  listener_.reset(EventListenerTouchOneByOne::create());
  listener_->setSwallowTouches(true);
  // The handlers hold a bare `this`, so the listener has to leave the dispatcher before the menu
  // is destroyed; the destructor removes it if it is still registered.
  listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  return true;
}

Menu::~Menu() {
  if (listener_ && listener_->isRegistered())
    Director::instance().getEventDispatcher().removeEventListener(listener_.get());
}

void Menu::onEnter() {
  Node::onEnter();
  // Listening only while on stage: a menu built for a scene that is not shown yet keeps no
  // listener, and one that the game's "remove every listener" took away stays silent.
  if (!listener_->isRegistered())
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener_.get(), this);
}

void Menu::onExit() {
  // A press cut short by leaving the stage is dropped here. Otherwise the item would stay
  // selected, and a trackedItem_ left set would make onTouchBegan refuse touches after the menu
  // returns.
  releaseTrackedItem();
  if (listener_->isRegistered())
    Director::instance().getEventDispatcher().removeEventListener(listener_.get());
  Node::onExit();
}

bool Menu::isShown() const {
  // A hidden ancestor hides the menu too, so the walk goes up to the root.
  for (const Node* node = this; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
  const std::vector<Node*> children = getSortedChildren();
  // The item drawn on top wins.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // Children that are not menu items give null here and are passed over.
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() &&
        item->getWorldBox().containsPoint(worldPoint))
      return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  if (trackedItem_ || !enabled_ || !isRunning() || !isShown()) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  // The reference keeps the item alive if it is removed from the menu while the finger is down.
  trackedItem_.reset(item);
  trackedTouch_ = touch->getId();
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (!trackedItem_ || touch->getId() != trackedTouch_) return;
  // The box is worked out afresh for each move, so an item that is itself moving is tested where
  // it is now. selected() and unselected() run only when the finger crosses the edge.
  const bool inside = trackedItem_->getWorldBox().containsPoint(touch->getLocation());
  if (inside && !trackedItem_->isSelected()) trackedItem_->selected();
  if (!inside && trackedItem_->isSelected()) trackedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
  if (!trackedItem_ || touch->getId() != trackedTouch_) return;
  // A local reference is needed because releaseTrackedItem clears trackedItem_. The press is
  // closed before the callback runs, so a callback that takes the menu off stage finds nothing
  // left to release.
  RefPtr<MenuItem> item = trackedItem_;
  releaseTrackedItem();
  // A menu or item switched off while the finger was down does not fire.
  if (enabled_ && item->isEnabled() && item->isVisible() &&
      item->getWorldBox().containsPoint(touch->getLocation()))
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
  if (!trackedItem_ || touch->getId() != trackedTouch_) return;
  releaseTrackedItem();
}

void Menu::releaseTrackedItem() {
  if (trackedItem_) trackedItem_->unselected();
  trackedItem_.reset();
  trackedTouch_ = -1;
}

}  // namespace bw
