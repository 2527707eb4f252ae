/*
 * Runs a park level as timed step lists joined by touches, with step_ deciding which touch counts.
 * buildLevel fetches the nodes and timelines that the later methods use, so it has to run before
 * startLevel. A tap on the book or the phone moves step_ on at once and starts a list; a list that
 * leads to another touch ends with reach. During packing, the drag passes from grabItem to
 * dropItem or returnItem through itemHeld_ and packedItems_, and the eighth drop leads to
 * phoneComes instead of offerItem.
 */
#include "levels/GamePlaySceneHighSchool.h"

#include <string>

#include "scene/Node.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr float kReturnSeconds = 0.3f;
constexpr float kDropFollowUpSeconds = 1.3333f;
// The main timeline's frame held while item 0 is carried. Each later item holds one 40 frames
// further on: item 3 holds 350 + 40 * 3 = 470 and item 7 holds 630.
constexpr int kFirstHeldFrame = 350;
constexpr int kHeldFrameStep = 40;
constexpr size_t kStoryBook = GamePlaySceneHighSchool::kItemCount - 1;

// The hand marks two places in turn: the bag while an item is carried, then the phone while a call
// waits.
const bw::Vec2 kHandAtBag{553, 403};
const bw::Vec2 kHandAtPhone{486, 253};
// Where each item lies in the park, and flies back to when it is let go anywhere but the bag.
constexpr bw::Vec2 kItemHomes[GamePlaySceneHighSchool::kItemCount] = {
    {758.56f, 129.09f}, {720.51f, 220.13f}, {344.67f, 67.15f}, {389.47f, 57.03f},
    {212.26f, 65.51f},  {89.44f, 55.4f},    {90.88f, 100.19f}, {173.47f, 270.45f}};

std::string numbered(const char* stem, int number) { return stem + std::to_string(number); }

// Items count from 0 in the code and from 1 in the scene files.
std::string highlightOf(int item) { return numbered("ItemAni", item + 1); }

}  // namespace

GamePlaySceneHighSchool::GamePlaySceneHighSchool() : LevelFrame(Level::HighSchool) {}

bw::Scene* GamePlaySceneHighSchool::createScene() {
  return createLevelSceneOf<GamePlaySceneHighSchool>();
}

GamePlaySceneHighSchool* GamePlaySceneHighSchool::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneHighSchool>(world);
}

// ---- building ----

void GamePlaySceneHighSchool::buildLevel() {
  mainNode_ = addMainNode("HighSchool.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "HighSchool.csb");

  handPointer_ = child(mainNode_, "HandPointer");
  handTimeline_ = attachTimeline(handPointer_, "HandAni1.csb");
  playLooped(handTimeline_, "HandAni");
  treeBackground_ = child(mainNode_, "TreeBg");
  treeTimeline_ = attachTimeline(treeBackground_, "HighSchoolTree.csb");
  playLooped(treeTimeline_, "MainTreeAni");
  book_ = child(mainNode_, "BookOpen");
  bookTimeline_ = attachTimeline(book_, "HighSchoolBook.csb");
  bag_ = child(mainNode_, "Bag");
  bagTimeline_ = attachTimeline(bag_, "HighSchoolBag.csb");
  girl_ = child(mainNode_, "Girl");
  girlTimeline_ = attachTimeline(girl_, "HighSchoolGirl.csb");
  playLooped(girlTimeline_, "GrilReadAni");
  addEye(childAt(girl_, {"Main", "FaceBone", "lenBone", "len"}));
  for (int i = 0; i < kItemCount; ++i) {
    items_[static_cast<size_t>(i)] = child(mainNode_, numbered("Item", i + 1));
  }
  mobileBackground_ = child(mainNode_, "MobileBg");
  mobileTimeline_ = attachTimeline(mobileBackground_, "HighSchoolMobile.csb");
  // Taps are tested against this inner node, while the timeline belongs to the background above
  // it.
  mobile_ = child(mobileBackground_, "Mobile");
  // The arrays count from 0 and the scene names from 1: n = 0 pairs the node PopUp1 with
  // HighSchoolPop1.csb.
  for (int n = 0; n < 2; ++n) {
    popUps_[static_cast<size_t>(n)] = child(mainNode_, numbered("PopUp", n + 1));
    popUpTimelines_[static_cast<size_t>(n)] =
        attachTimeline(popUps_[static_cast<size_t>(n)], numbered("HighSchoolPop", n + 1) + ".csb");
  }
}

// ---- the intro ----

void GamePlaySceneHighSchool::startLevel() {
  playEffect("sounds/HighSchoolstart.mp3");
  startExpressionSounds();
  // reach comes last, so a tap in the first 5 s finds step_ still at Intro and does nothing.
  runSteps({
      wait(5),
      show(handPointer_),
      reach(step_, Step::BookOffered),
  });
}

// ---- touches ----

bool GamePlaySceneHighSchool::touchBegan(bw::Vec2 point) {
  // The girl's book is the story book she packs last.
  if (step_ == Step::BookOffered && hits(items_[kStoryBook], point)) openBook();
  // step_ is tested before offeredItem() is called: after the eighth drop packedItems_ is 8, one
  // past the end of items_, and step_ does not come back to ItemOffered.
  if (step_ == Step::ItemOffered && hits(offeredItem(), point)) {
    grabItem(packedItems_);
    return true;
  }
  if (step_ == Step::FirstCallRinging && hits(mobile_, point)) {
    answerFirstCall();
  } else if (step_ == Step::SecondCallRinging && hits(mobile_, point)) {
    answerSecondCall();
  }
  return true;
}

void GamePlaySceneHighSchool::touchMoved(bw::Vec2 point) {
  // dropItem clears itemHeld_ in the middle of a drag. Without this test the finger's remaining
  // moves would drag the next item, as packedItems_ has already gone up.
  if (!itemHeld_) return;
  placeAt(offeredItem(), point);
  if (overlaps(offeredItem(), bag_)) dropItem(packedItems_);
}

void GamePlaySceneHighSchool::touchEnded(bw::Vec2) {
  // An item still held here has not reached the bag; after a drop the lift does nothing.
  if (itemHeld_) returnItem(packedItems_);
}

// Valid only while packedItems_ is below kItemCount, as the index is not checked.
bw::Node* GamePlaySceneHighSchool::offeredItem() const {
  return items_[static_cast<size_t>(packedItems_)];
}

// ---- the story ----

void GamePlaySceneHighSchool::openBook() {
  // Leaving BookOffered first keeps a second tap from starting the story again on top of this one.
  step_ = Step::Story;
  handPointer_->setVisible(false);
  playOnce(mainTimeline_, "BookComing");
  // The waits set the pace and add up to 32 s before the first item is offered. The 3 s and 5 s
  // before stopSounds are all the time the two pop-up recordings get.
  runSteps({
      wait(1),
      play(bookTimeline_, "TextSprak1"),
      sound("sounds/stroy1.mp3"),
      wait(7),
      play(bookTimeline_, "PageChange"),
      wait(1),
      play(bookTimeline_, "TextSprak2"),
      sound("sounds/stroy2.mp3"),
      wait(7),
      burst(),
      wait(1),
      play(mainTimeline_, "BookOut"),
      wait(1),
      play(mainTimeline_, "BoyCome"),
      wait(1),
      play(mainTimeline_, "PopUpCome1"),
      wait(1),
      sound("sounds/Pop1.mp3"),
      loop(popUpTimelines_[0], "lipAni"),
      wait(3),
      stopSounds(),
      play(mainTimeline_, "PopUpOut1"),
      wait(1),
      play(mainTimeline_, "PopUpCome2"),
      wait(1),
      sound("sounds/Pop2.mp3"),
      loop(popUpTimelines_[1], "lipAni"),
      wait(5),
      stopSounds(),
      play(mainTimeline_, "PopUpOut2"),
      wait(1),
      play(mainTimeline_, "BoyOut"),
      wait(1),
      // The hand waits on the bag, hidden, until the first item is picked up.
      put(handPointer_, kHandAtBag),
      loop(mainTimeline_, highlightOf(0)),
      reach(step_, Step::ItemOffered),
  });
}

// ---- packing the bag ----

void GamePlaySceneHighSchool::grabItem(int item) {
  bw::Node* thing = items_[static_cast<size_t>(item)];
  playEffect("sounds/touch-on-pieces.mp3");
  // A flight home still on its way would fight the finger.
  thing->stopAllActions();
  // Pausing ends the highlight loop. It starts again from returnItem, or from offerItem for the
  // next item.
  pauseAt(mainTimeline_, kFirstHeldFrame + kHeldFrameStep * item);
  handPointer_->setVisible(true);
  itemHeld_ = true;
}

void GamePlaySceneHighSchool::dropItem(int item) {
  handPointer_->setVisible(false);
  items_[static_cast<size_t>(item)]->setVisible(false);
  // Blocks a new grab until offerItem runs 1.3333 s later.
  step_ = Step::ItemPacked;
  itemHeld_ = false;
  // The count goes up before the list below is built, because the choice in it reads the new
  // value: dropping item 0 gives 1 and offers item 1, dropping item 7 gives 8 and brings the
  // phone.
  packedItems_ = item + 1;
  playOnce(bagTimeline_, numbered("ItemDrop", item + 1));
  playEffect("sounds/items-put-in-bag.mp3");
  runSteps({
      wait(kDropFollowUpSeconds),
      packedItems_ == kItemCount ? then(&GamePlaySceneHighSchool::phoneComes)
                                 : then(&GamePlaySceneHighSchool::offerItem, packedItems_),
  });
}

// Runs for items 1 to 7; openBook offers item 0 itself, without this burst and chime.
void GamePlaySceneHighSchool::offerItem(int item) {
  restartBurst();
  step_ = Step::ItemOffered;
  playLooped(mainTimeline_, highlightOf(item));
  // The scene files number the items from 1: even ones chime with the first drop sound.
  playEffect((item + 1) % 2 == 0 ? "sounds/bgDrop1.mp3" : "sounds/bgDrop2.mp3");
}

void GamePlaySceneHighSchool::returnItem(int item) {
  itemHeld_ = false;
  handPointer_->setVisible(false);
  // The flight runs on the item, so grabItem's stopAllActions ends it together with the highlight
  // queued behind it. step_ is still ItemOffered, so the item can be caught on its way.
  runStepsOn(items_[static_cast<size_t>(item)], {
                                                    moveTo(kReturnSeconds, kItemHomes[item]),
                                                    loop(mainTimeline_, highlightOf(item)),
                                                });
}

// ---- the phone ----

void GamePlaySceneHighSchool::phoneComes() {
  playEffect("sounds/bgDrop2.mp3");
  restartBurst();
  // dropItem left the hand hidden, so it moves from the bag to the phone unseen and appears just
  // as taps begin to count.
  runSteps({
      wait(1),
      sound("sounds/when-she-done-packing.mp3"),
      put(handPointer_, kHandAtPhone),
      play(mobileTimeline_, "MobileComing"),
      wait(1),
      show(handPointer_),
      reach(step_, Step::FirstCallRinging),
  });
}

void GamePlaySceneHighSchool::answerFirstCall() {
  step_ = Step::FirstCall;
  playEffect("sounds/mobile-button-pressed.mp3");
  handPointer_->setVisible(false);
  playOnce(mobileTimeline_, "GirlSpeking");
  playEffect("sounds/while-call.mp3");
  // The hand comes back where it was, at the phone, and a tap counts again 4 s after the first.
  runSteps({
      wait(3),
      stopSounds(),
      burst(),
      wait(1),
      show(handPointer_),
      reach(step_, Step::SecondCallRinging),
  });
}

void GamePlaySceneHighSchool::answerSecondCall() {
  // No later step changes step_, so touches change nothing more while the level-complete board is
  // on its way, 2 + 1 + 5 = 8 s after the tap.
  step_ = Step::SecondCall;
  playEffect("sounds/mobile-button-pressed.mp3");
  handPointer_->setVisible(false);
  playOnce(mobileTimeline_, "BoySpeaking");
  playEffect("sounds/selection.mp3", true);
  runSteps({
      wait(2),
      stopSounds(),
      burst(),
      wait(1),
      play(mobileTimeline_, "MobileOut"),
      then(&GamePlaySceneHighSchool::celebrate),
      wait(5),
      then(&GamePlaySceneHighSchool::showLevelComplete),
  });
}
