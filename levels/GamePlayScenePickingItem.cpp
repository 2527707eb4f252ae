/*
 * Runs a level in two parts, a card and cash step and then ten items packed in a fixed order, with
 * step_ admitting one kind of touch at a time. A grab sets a drag flag, moves carry the node until
 * it overlaps its target, and a lift sends it back if the flag is still set. Timed step lists join
 * the parts and open the next touch through reach. Items are numbered from 1, slot turns a number
 * into an array index, and packedItems_ alone decides which item is offered.
 */
#include "levels/GamePlayScenePickingItem.h"

#include <string>

#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr float kReturnSeconds = 0.3f;

// The card goes back here after a missed drop and also, unseen, after a successful one.
const bw::Vec2 kCardHome{80.85f, 361.25f};
// Once the cash is taken the hint hand points down into the box.
const bw::Vec2 kHandAtBox{28.22f, 320.72f};
constexpr float kHandAtBoxDegrees = 113.64f;
// After the cash step the home and next buttons move up beside the sound button.
const bw::Vec2 kHomeAfterCash{110, 560};
const bw::Vec2 kNextAfterCash{210, 560};
// The girl asks from the other side of the panel.
const bw::Vec2 kBubbleBesideGirl{596.31f, 405.27f};

// Where each item waits, and the shop timeline's frame held while it is carried.
constexpr float kItemHomes[GamePlayScenePickingItem::kItemCount][2] = {
    {328.4f, 137.28f},  {239.02f, 290.94f}, {410, 333.84f},     {460.77f, 204.08f},
    {583.01f, 316.91f}, {680.47f, 280.08f}, {527.76f, 101.32f}, {743.03f, 78.3f},
    {868.94f, 134.06f}, {784.4f, 252.78f}};
// Items 1 to 9 hold frames 70 apart, from 120 to 680. Item 10 has its own frame, 760, where the
// pattern would give 750.
constexpr int kFirstPickFrame = 120;
constexpr int kPickFrameStep = 70;
constexpr int kLastPickFrame = 760;
constexpr int kPackSoundCount = 5;

const char* const kSelectionSound = "sounds/selection.mp3";

std::string numbered(const char* name, int n) { return name + std::to_string(n); }

// With the limit at 4, packing item 4 still lets the boy ask for item 5; packing item 5 brings the
// girl's first request, item 6.
bool girlAsksAfter(int packed) {
  return packed > GamePlayScenePickingItem::kLastItemTheBoyAsksAfter;
}

}  // namespace

GamePlayScenePickingItem::GamePlayScenePickingItem() : LevelFrame(Level::PickingItem) {}

bw::Scene* GamePlayScenePickingItem::createScene() {
  return createLevelSceneOf<GamePlayScenePickingItem>();
}

GamePlayScenePickingItem* GamePlayScenePickingItem::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlayScenePickingItem>(world);
}

// ---- building ----

void GamePlayScenePickingItem::buildLevel() {
  for (int item = 1; item <= kItemCount; ++item) {
    itemHomes_[slot(item)] = {kItemHomes[slot(item)][0], kItemHomes[slot(item)][1]};
    itemPickFrames_[slot(item)] =
        item < kItemCount ? kFirstPickFrame + kPickFrameStep * (item - 1) : kLastPickFrame;
  }
  mainNode_ = addMainNode("PickingItem.csb", kMainZ);
  shopTimeline_ = attachTimeline(mainNode_, "PickingItem.csb");

  handPointer_ = child(mainNode_, "HandPointer");
  handTimeline_ = attachTimeline(handPointer_, "HandAni1.csb");
  playLooped(handTimeline_, "HandAni");

  cashMachine_ = child(mainNode_, "AtmBg");
  machineTimeline_ = attachTimeline(cashMachine_, "PickingItemAtm.csb");
  // The card and the cash are named Item1 and Item2 under the cash machine, and shop goods bear
  // the same names under the main node, so the parent passed here matters.
  card_ = child(cashMachine_, "Item1");
  boy_ = child(mainNode_, "Ch1");
  boyTimeline_ = attachTimeline(boy_, "Character1.csb");
  cash_ = child(cashMachine_, "Item2");
  girl_ = child(mainNode_, "Ch2");
  girlTimeline_ = attachTimeline(girl_, "Character2.csb");

  box_ = child(mainNode_, "Box");
  boxTimeline_ = attachTimeline(box_, "PickingBox.csb");
  for (int item = 1; item <= kItemCount; ++item) {
    items_[slot(item)] = child(mainNode_, numbered("Item", item));
  }

  popUpPanel_ = child(mainNode_, "GirlPopUpBg");
  popUpPanelTimeline_ = attachTimeline(popUpPanel_, "PickingItemPopGirl.csb");
  popUpBubble_ = child(popUpPanel_, "PopUp");
  popUpBubbleTimeline_ = attachTimeline(popUpBubble_, "PickingItemPop.csb");
  // The panel has its own Ch1 and Ch2, apart from the nodes of the same names under the main node,
  // and each has its own timeline.
  popUpBoy_ = child(popUpPanel_, "Ch1");
  popUpBoyTimeline_ = attachTimeline(popUpBoy_, "PickingItemCh1.csb");
  popUpGirl_ = child(popUpPanel_, "Ch2");
  popUpGirlTimeline_ = attachTimeline(popUpGirl_, "PickingItemCh2.csb");
}

// ---- the intro ----

void GamePlayScenePickingItem::startLevel() {
  playEffect("sounds/PickingItemstart.mp3");
  runSteps({
      wait(5),
      play(machineTimeline_, "GirlComing"),
      wait(1.6666f),
      sound("sounds/put-atm-card.mp3"),
      loop(machineTimeline_, "CardAni"),
      reach(step_, Step::CardOffered),
  });
  startExpressionSounds();
  startIdleLoops();
}

void GamePlayScenePickingItem::startIdleLoops() {
  idleForever(this, boyTimeline_.get(), "BoyMainAni", 4.6666f);
  idleForever(this, girlTimeline_.get(), "MainAni", 5);
}

// ---- touches ----

bool GamePlayScenePickingItem::touchBegan(bw::Vec2 point) {
  // step_ is tested before slot(offeredItem()) is used as an index: after the tenth item the
  // offered number is 11, past the end of items_.
  if (step_ == Step::CardOffered && hits(card_, point)) {
    grabCard();
  } else if (step_ == Step::CashOffered && hits(cash_, point)) {
    takeCash();
  } else if (step_ == Step::ItemOffered && hits(items_[slot(offeredItem())], point)) {
    grabItem(offeredItem());
  }
  return true;
}

void GamePlayScenePickingItem::touchMoved(bw::Vec2 point) {
  // At most one flag is set, since the two grabs need different values of step_.
  if (cardDragged_) dragCard(point);
  if (itemDragged_) dragItem(offeredItem(), point);
}

void GamePlayScenePickingItem::touchEnded(bw::Vec2) {
  // insertCard and packItem clear their flag, so a lift after a successful drop sends nothing
  // back.
  if (cardDragged_) returnCard();
  if (itemDragged_) returnItem(offeredItem());
}

// ---- the bank card ----

void GamePlayScenePickingItem::grabCard() {
  playEffect(kSelectionSound);
  // A return still on its way would fight the finger.
  card_->stopAllActions();
  pauseAt(machineTimeline_, 0);
  // The hand is both hint and target: dragCard tests the card against this node, so moving the
  // hand also moves the place where the card goes in.
  handPointer_->setVisible(true);
  cardDragged_ = true;
}

void GamePlayScenePickingItem::dragCard(bw::Vec2 point) {
  placeAt(card_, point);
  // The hint hand sits on the card slot.
  if (overlaps(card_, handPointer_)) insertCard();
}

void GamePlayScenePickingItem::insertCard() {
  handPointer_->setVisible(false);
  card_->setVisible(false);
  step_ = Step::CashComing;
  cardDragged_ = false;
  playOnce(machineTimeline_, "CardWorking");
  playEffect("sounds/card-insert.mp3");
  // Moved while hidden, so the card is already home when show brings it back 5.5 s later.
  card_->setPosition(kCardHome);
  runSteps({
      wait(4.5f),
      sound("sounds/cash-coming-sound.mp3"),
      wait(1),
      show(card_),
      wait(1),
      stopSounds(),
      burst(),
      show(handPointer_),
      reach(step_, Step::CashOffered),
  });
}

void GamePlayScenePickingItem::returnCard() {
  cardDragged_ = false;
  handPointer_->setVisible(false);
  runStepsOn(card_, {moveTo(kReturnSeconds, kCardHome)});
  runSteps({
      wait(kReturnSeconds),
      play(machineTimeline_, "CardAni"),
  });
}

// ---- the cash ----

void GamePlayScenePickingItem::takeCash() {
  playEffect(kSelectionSound);
  // Hidden before it moves and turns, so the change is not seen; from then on grabItem only has to
  // show it.
  handPointer_->setVisible(false);
  handPointer_->setPosition(kHandAtBox);
  handPointer_->setRotation(kHandAtBoxDegrees);
  playOnce(machineTimeline_, "CashMov");
  // Leaving CashOffered here keeps a second tap on the money from starting the list again.
  step_ = Step::ShopOpens;
  // The waits before reach add up to about 8.5 s. This list offers item 1 itself, as
  // askForNextItem begins with item 2.
  runSteps({
      wait(1.3333f),
      burst(),
      wait(1.5f),
      play(machineTimeline_, "RemoveGirl"),
      wait(1.5f),
      play(shopTimeline_, "RemoveAtmBg"),
      put(forwardButton(), kNextAfterCash),
      put(homeButton(), kHomeAfterCash),
      wait(2),
      play(popUpPanelTimeline_, "BoyCome"),
      wait(0.6666f),
      play(popUpBoyTimeline_, "PopUpAni"),
      play(popUpBubbleTimeline_, "PopUpCome1"),
      wait(1.5f),
      loop(shopTimeline_, "ItemAni1"),
      reach(step_, Step::ItemOffered),
      then(&GamePlayScenePickingItem::celebrate),
      wait(5),
      play(popUpPanelTimeline_, "BoyOut"),
  });
}

// ---- the shop items ----

void GamePlayScenePickingItem::grabItem(int item) {
  playEffect("sounds/picktouch-on-pieces.mp3");
  items_[slot(item)]->stopAllActions();
  // The item's own frame replaces its highlight loop: item 4 holds 120 + 70 * 3 = 330.
  pauseAt(shopTimeline_, itemPickFrames_[slot(item)]);
  handPointer_->setVisible(true);
  itemDragged_ = true;
}

void GamePlayScenePickingItem::dragItem(int item, bw::Vec2 point) {
  placeAt(items_[slot(item)], point);
  // Packing happens during the move, without waiting for the lift. packItem clears itemDragged_,
  // so the finger's later moves do not carry the next item along.
  if (overlaps(items_[slot(item)], box_)) packItem(item);
}

void GamePlayScenePickingItem::packItem(int item) {
  handPointer_->setVisible(false);
  items_[slot(item)]->setVisible(false);
  child(mainNode_, numbered("ItemShadow", item))->setVisible(false);  // nothing left to shade
  step_ = Step::ItemPacked;
  itemDragged_ = false;
  // offeredItem() names the next item from here on, but ItemPacked keeps it from being grabbed
  // until it has been asked for.
  packedItems_ = item;
  playOnce(boxTimeline_, numbered("ItemMove", item));
  playEffect("sounds/packitemsbag.mp3");
  // The tenth item has to branch off, since askForNextItem would go on to offer number 11, which
  // has no slot.
  if (item == kItemCount) {
    finishShopping();
  } else {
    askForNextItem(item);
  }
}

void GamePlayScenePickingItem::returnItem(int item) {
  itemDragged_ = false;
  handPointer_->setVisible(false);
  // step_ is still ItemOffered, so the item can be caught in flight; grabItem then stops this
  // move.
  runStepsOn(items_[slot(item)], {moveTo(kReturnSeconds, itemHomes_[slot(item)])});
  playLooped(shopTimeline_, numbered("ItemAni", item));
}

void GamePlayScenePickingItem::askForNextItem(int packed) {
  const int next = packed + 1;
  const bool girlAsks = girlAsksAfter(packed);
  // The five sounds go round: item 1 plays packrand1, item 5 packrand5, item 6 packrand1 again and
  // item 9 packrand4.
  const std::string packSound =
      "sounds/packrand" + std::to_string((packed - 1) % kPackSoundCount + 1) + ".mp3";
  // The girl's first request comes as quickly as the boy's; later she takes a moment.
  const float beforeTalking = packed <= kLastItemTheBoyAsksAfter + 1 ? 0.6666f : 1.0f;
  // The next item can be packed from reach on, 1.5 s before the panel is sent out. The list which
  // that starts opens with a 2 s wait, so even a quick player sees this exit begin before the next
  // entrance. The call captures packed by value because it runs after this method has returned.
  runSteps({
      wait(2),
      burst(),
      sound(packSound),
      play(popUpPanelTimeline_, girlAsks ? "GirlCome" : "BoyCome"),
      wait(beforeTalking),
      play(girlAsks ? popUpGirlTimeline_ : popUpBoyTimeline_, "PopUpAni"),
      play(popUpBubbleTimeline_, numbered("PopUpCome", next)),
      wait(1.5f),
      loop(shopTimeline_, numbered("ItemAni", next)),
      reach(step_, Step::ItemOffered),
      wait(1.5f),
      call([this, packed] {
        // The boy's last request: the bubble goes over to the girl's side for hers.
        if (packed == kLastItemTheBoyAsksAfter) popUpBubble_->setPosition(kBubbleBesideGirl);
      }),
      play(popUpPanelTimeline_, girlAsks ? "GirlOut" : "BoyOut"),
  });
}

// step_ stays at ItemPacked, so no touch is answered in the 3 s before the board. The sound is the
// one the cycle would give for item 10: 9 % 5 + 1 = 5.
void GamePlayScenePickingItem::finishShopping() {
  runSteps({
      wait(2),
      sound("sounds/packrand5.mp3"),
      burst(),
      wait(1),
      then(&GamePlayScenePickingItem::showLevelComplete),
  });
}
