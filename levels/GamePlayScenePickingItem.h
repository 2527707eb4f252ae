#pragma once

#include <array>

#include "base/Geometry.h"
#include "base/Ref.h"
#include "levels/LevelFrame.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace bw

// The shopping level: the girl draws cash at the cash machine (the player drags her bank card
// into the slot and takes the money), then the boy and the girl ask for ten shop items one after
// another, which the player drags into the box. After the tenth the level-complete board comes.
class GamePlayScenePickingItem : public LevelFrame {
 public:
  static constexpr int kItemCount = 10;
  // After the cash and items 1 to 4 the boy asks for the next item, after items 5 to 9 the girl.
  static constexpr int kLastItemTheBoyAsksAfter = 4;

  GamePlayScenePickingItem();
  static bw::Scene* createScene();
  static GamePlayScenePickingItem* create(bw::PhysicsWorld* world);

  bool isCardReady() const { return step_ == Step::CardOffered; }
  bool isCashReady() const { return step_ == Step::CashOffered; }
  // Item 1..10.
  bool isItemReady(int item) const { return step_ == Step::ItemOffered && item == offeredItem(); }
  bool isItemDragged(int item) const { return itemDragged_ && item == offeredItem(); }

 private:
  static size_t slot(int item) { return static_cast<size_t>(item - 1); }
  // The items go into the box in order: the one after those packed is offered.
  int offeredItem() const { return packedItems_ + 1; }

  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  // The steps, in play order.
  void startIdleLoops();
  void grabCard();
  void dragCard(bw::Vec2 point);
  void insertCard();
  void returnCard();
  void takeCash();
  void grabItem(int item);
  void dragItem(int item, bw::Vec2 point);
  void packItem(int item);
  void returnItem(int item);
  // The pop-up after an item is packed: the boy or the girl asks for the next one.
  void askForNextItem(int packed);
  void finishShopping();

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  bw::Node* cashMachine_ = nullptr;
  bw::Node* card_ = nullptr;
  bw::Node* cash_ = nullptr;
  bw::Node* boy_ = nullptr;
  bw::Node* girl_ = nullptr;
  bw::Node* box_ = nullptr;
  std::array<bw::Node*, kItemCount> items_{};
  bw::Node* popUpPanel_ = nullptr;
  bw::Node* popUpBubble_ = nullptr;
  bw::Node* popUpBoy_ = nullptr;
  bw::Node* popUpGirl_ = nullptr;

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> shopTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> machineTimeline_;
  bw::RefPtr<bw::Timeline> boyTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;
  bw::RefPtr<bw::Timeline> boxTimeline_;
  bw::RefPtr<bw::Timeline> popUpPanelTimeline_;
  bw::RefPtr<bw::Timeline> popUpBubbleTimeline_;
  bw::RefPtr<bw::Timeline> popUpBoyTimeline_;
  bw::RefPtr<bw::Timeline> popUpGirlTimeline_;

  // Where each shop item waits on the shelf, and the shop timeline's frame shown while it is
  // carried.
  std::array<bw::Vec2, kItemCount> itemHomes_{};
  std::array<int, kItemCount> itemPickFrames_{};

  // How far the shopping has come: one thing at a time answers the player.
  enum class Step {
    Intro,
    CardOffered,  // the card may be dragged into the slot
    CashComing,
    CashOffered,  // a tap takes the money
    ShopOpens,
    ItemOffered,  // the next item may be dragged into the box
    ItemPacked,
  };
  Step step_ = Step::Intro;
  int packedItems_ = 0;
  // The offered card or item is in the player's finger.
  bool cardDragged_ = false;
  bool itemDragged_ = false;
};
