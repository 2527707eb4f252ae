/*
 * Leads through a hair wash in fixed order and then opens free styling. progress_ decides what
 * answers: a tapped tool runs a timed scene, while the massaging hand and the towel follow the
 * finger and feed each move to a Rub until it reports Done. Each wash step passes through Waiting,
 * and the last actions of its sequence open the next. Once Styling is reached progress_ stays
 * there: styleReady_ then guards the colour choice, and the item grid handles hairdos and
 * decorations and reports back through hairLanded.
 */
#include "levels/GamePlaySceneHairStyling.h"

#include <string>

#include "levels/ItemGridLayout.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr float kReturnSeconds = 0.3f;

// Main timeline frames the wash steps start from; the dryer timeline's frame of a held hand.
constexpr int kShampooFrame = 120;
// Shared by rinse and blowDry, so a change here moves both.
constexpr int kShowerAndDryerFrame = 350;
constexpr int kTowelFrame = 400;
constexpr int kHandHeldFrame = 90;

// The towel returns to this fixed spot, unlike the hand, which returns to where it was picked up.
const bw::Vec2 kTowelHome{557.3f, 138.31f};

const char* const kSelectionSound = "sounds/selection.mp3";

// Colour 2 gives "HairStyling/HairStyleColour2/". The closing slash matters, because pickStyle
// appends the picture's file name directly.
std::string colourFolder(int colour) {
  return "HairStyling/HairStyleColour" + std::to_string(colour) + "/";
}

}  // namespace

GamePlaySceneHairStyling::GamePlaySceneHairStyling() : LevelFrame(Level::HairStyling) {}

GamePlaySceneHairStyling::~GamePlaySceneHairStyling() = default;

bw::Scene* GamePlaySceneHairStyling::createScene() {
  return createLevelSceneOf<GamePlaySceneHairStyling>();
}

GamePlaySceneHairStyling* GamePlaySceneHairStyling::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneHairStyling>(world);
}

GamePlaySceneHairStyling::Step GamePlaySceneHairStyling::stepOf(int tool) {
  // Massage is left out because the hand that does it is not one of the numbered tools. The tool
  // must be 1 to 4, as it indexes the table unchecked.
  static constexpr Step kAnswersIn[kToolCount] = {Step::Shampoo, Step::Shower, Step::Towel,
                                                  Step::Dryer};
  return kAnswersIn[static_cast<size_t>(tool - 1)];
}

// ---- building ----

void GamePlaySceneHairStyling::buildLevel() {
  mainNode_ = addMainNode("HairStyling.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "HairStyling.csb");

  girl_ = child(mainNode_, "Girl");
  girlTimeline_ = attachTimeline(girl_, "HairStylingGirl.csb");
  bw::Node* face = childAt(girl_, {"Main", "BodyCenter", "FaceBone"});
  addEye(childAt(face, {"lenBone", "len"}));
  bw::Node* hair = child(face, "HairBone");
  foam_ = child(hair, "HairStylingItem1");
  wetHair_ = child(hair, "HairStylingItem2");
  // Leaves the wet hair visible but fully transparent. rinse only fades its opacity in, which
  // would show nothing on a hidden node.
  wetHair_->runAction(fadeOut(0));
  wetHair_->setVisible(true);

  for (int k = 1; k <= kToolCount; ++k) {
    tools_[static_cast<size_t>(k - 1)] = child(mainNode_, "item" + std::to_string(k));
  }
  hairTarget_ = child(mainNode_, "Dummy");
  shower_ = child(mainNode_, "ShowerBg");
  showerTimeline_ = attachTimeline(shower_, "FaceSpaShower.csb");
  dryer_ = child(mainNode_, "DryerBg");
  dryerTimeline_ = attachTimeline(dryer_, "HairStylingDryer.csb");
  // The hand lives under the dryer's node and is animated by dryerTimeline_, so the massage steps
  // control that timeline although the dryer comes much later.
  hand_ = child(dryer_, "HandMask");
  hand_->setVisible(false);

  styleButton_ = child(mainNode_, "StyleBtn");
  stylePanel_ = child(mainNode_, "StyleGrid");
  for (int s = 0; s < kStyleCount; ++s) {
    styles_[static_cast<size_t>(s)] = child(stylePanel_, "Style" + std::to_string(s + 1));
  }
  for (int c = 0; c < 2; ++c) {
    // A target that is not a sprite cannot be dressed: a hidden one stands in.
    bw::Node* target = child(hair, "HairDressItem" + std::to_string(c + 1));
    auto* sprite = dynamic_cast<bw::Sprite*>(target);
    if (!sprite) {
      sprite = bw::Sprite::create();
      sprite->setVisible(false);
      hair->addChild(sprite);
    }
    dressTargets_[static_cast<size_t>(c)] = sprite;
  }
  shortHair_ = childAt(hair, {"HairLutBone", "Hairlut1"});
  fullHair_ = child(hair, "HairFull");

  ItemGrid::Reactions reactions;
  reactions.chosen = [this](int, int) { restartBurst(); };
  reactions.landed = [this](int category, int n) { hairLanded(category, n); };
  grid_ = std::make_unique<ItemGrid>(itemGridLayout(level()), *this, std::move(reactions));
  // The position in each list is the category number: btn1 with target 0 is category 0, the
  // hairdos, and btn2 with target 1 is category 1, the decorations. The targets must be settled
  // before this call.
  grid_->build(mainNode_, {child(mainNode_, "btn1"), child(mainNode_, "btn2")},
               {dressTargets_[0], dressTargets_[1]});
}

// ---- the intro ----

void GamePlaySceneHairStyling::startLevel() {
  playEffect("sounds/HairStylingstart.mp3");
  playLooped(girlTimeline_, "BreathAni");
  startExpressionSounds();
  // progress_ stays at Waiting until this action runs, so no tool answers during the intro.
  offerFirstTool(mainTimeline_.get(), reach(progress_, Step::Shampoo));
}

// ---- touches ----

bool GamePlaySceneHairStyling::touchBegan(bw::Vec2 point) {
  for (int k = 1; k <= kToolCount; ++k) {
    // Each tool has its own step, so at most one can pass this test.
    if (progress_ != stepOf(k) || !hits(tool(k), point)) continue;
    playEffect(kSelectionSound);
    // The towel is dragged, not tapped. Returning here claims the touch for the moves that follow
    // and keeps it from the grid.
    if (k == 3) {
      grabTowel();
      return true;
    }
    useTool(k);
    break;
  }
  if (progress_ == Step::Massage && hits(hand_, point)) {
    grabHand();
    return true;
  }
  if (progress_ == Step::Styling && hits(styleButton_, point)) openStyles();
  for (int s = 0; s < kStyleCount; ++s) {
    if (styleReady_[static_cast<size_t>(s)] && hits(styles_[static_cast<size_t>(s)], point)) {
      pickStyle(s);
      break;
    }
  }
  // Tabs and arrows leave the touch unclaimed.
  const ItemGrid::Hit hit = grid_->touchDown(point);
  return hit != ItemGrid::Hit::Tab && hit != ItemGrid::Hit::Arrow;
}

void GamePlaySceneHairStyling::touchMoved(bw::Vec2 point) {
  // At most one of the two is held: each is taken only in its own step, and finishing a rub drops
  // its flag before the next step opens.
  if (handHeld_) massageOverHair(point);
  if (towelHeld_) towelOverHair(point);
}

void GamePlaySceneHairStyling::touchEnded(bw::Vec2) {
  // A rub that finished during the drag has already cleared its flag, so lifting the finger
  // afterwards starts no second flight home.
  if (handHeld_) releaseHand();
  if (towelHeld_) releaseTowel();
}

// ---- the wash ----

void GamePlaySceneHairStyling::useTool(int k) {
  // Set before the scene starts, so a second tap on the same tool cannot start it again.
  progress_ = Step::Waiting;
  switch (k) {
    case 1:
      pourShampoo();
      break;
    case 2:
      rinse();
      break;
    // Only tool 4 arrives here, since touchBegan hands tool 3 to grabTowel.
    default:
      blowDry();
      break;
  }
}

// The pouring sound loops from 0.5 s to 4.5 s; the hand appears and the massage opens at 5.5 s
// (0.5 + 4 + 1).
void GamePlaySceneHairStyling::pourShampoo() {
  pauseAt(mainTimeline_, kShampooFrame);
  playOnce(mainTimeline_, "ItemWorking1");
  runSteps({
      wait(0.5f),
      soundLooped("sounds/drop.mp3"),
      wait(4),
      stopSounds(),
      wait(1),
      sound("sounds/shampooend.mp3"),
      show(hand_),
      reach(progress_, Step::Massage),
      loop(dryerTimeline_, "HandMaskAni"),
  });
}

void GamePlaySceneHairStyling::grabHand() {
  hand_->stopAllActions();  // a flight home still on its way would fight the finger
  handPickedUpAt_ = hand_->getPosition();
  // Otherwise the HandMaskAni loop would keep animating the hand while the finger drags it.
  pauseAt(dryerTimeline_, kHandHeldFrame);
  handHeld_ = true;
}

void GamePlaySceneHairStyling::massageOverHair(bw::Vec2 point) {
  placeAt(hand_, point);
  // The last two arguments are the layer to take off and the layer to put on. The massage only
  // puts foam on; the towel only takes the wet hair off.
  if (massage_.stroke(hand_, hairTarget_, nullptr, foam_) == Rub::Stroke::Done) massageDone();
}

void GamePlaySceneHairStyling::massageDone() {
  stopAllEffect();
  // Brings the foam to full strength whatever opacity the last stroke left.
  foam_->setOpacity(255);
  massage_.reset();
  progress_ = Step::Waiting;
  // The finger is still down at this point. Without this the next move would rub again and the
  // release would fly the hidden hand home.
  handHeld_ = false;
  hand_->setVisible(false);
  runSteps({
      wait(kReturnSeconds),
      burst(),
      wait(1),
      loop(mainTimeline_, "ItemAni2"),
      reach(progress_, Step::Shower),
  });
}

void GamePlaySceneHairStyling::releaseHand() {
  // progress_ stays at Massage and massage_ is not reset, so the hand can be taken again and the
  // rub goes on from its present count.
  handHeld_ = false;
  runStepsOn(hand_, {
                        moveTo(kReturnSeconds, handPickedUpAt_),
                        loop(dryerTimeline_, "HandMaskAni"),
                    });
}

void GamePlaySceneHairStyling::rinse() {
  pauseAt(mainTimeline_, kShowerAndDryerFrame);
  tool(2)->setVisible(false);
  playOnce(showerTimeline_, "ShowerWorking");
  // The two fades run side by side, each lasting 3 s (1 + 2). The wait(3) after them covers that
  // time, so the water sound stops once the foam has gone and the wet hair is fully in.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/showerworking3.mp3"),
      startOn(foam_, {wait(1), fadeOut(2)}),
      startOn(wetHair_, {wait(1), fadeIn(2)}),
      wait(3),
      stopSounds(),
      show(tool(2)),
      wait(1),
      burst(),
      loop(mainTimeline_, "ItemAni3"),
      reach(progress_, Step::Towel),
  });
}

void GamePlaySceneHairStyling::grabTowel() {
  // Cancels the flight home together with the ItemAni3 loop that releaseTowel queued behind it,
  // which would otherwise start again under the finger.
  tool(3)->stopAllActions();
  pauseAt(mainTimeline_, kTowelFrame);
  towelHeld_ = true;
}

void GamePlaySceneHairStyling::towelOverHair(bw::Vec2 point) {
  placeAt(tool(3), point);
  if (towel_.stroke(tool(3), hairTarget_, wetHair_, nullptr) == Rub::Stroke::Done) towelDone();
}

void GamePlaySceneHairStyling::towelDone() {
  stopAllEffect();
  wetHair_->setOpacity(0);
  towel_.reset();
  progress_ = Step::Waiting;
  towelHeld_ = false;
  // Runs on the towel while the level's own sequence waits the same 0.3 s, so the burst comes as
  // the towel lands.
  runStepsOn(tool(3), {moveTo(kReturnSeconds, kTowelHome)});
  runSteps({
      wait(kReturnSeconds),
      sound("sounds/when-towel-done.mp3"),
      burst(),
      wait(1),
      loop(mainTimeline_, "ItemAni4"),
      reach(progress_, Step::Dryer),
  });
}

void GamePlaySceneHairStyling::releaseTowel() {
  towelHeld_ = false;
  // The loop follows the move in one sequence, so the timeline takes hold of the towel again only
  // when it is back home.
  runStepsOn(tool(3), {
                          moveTo(kReturnSeconds, kTowelHome),
                          loop(mainTimeline_, "ItemAni3"),
                      });
}

void GamePlaySceneHairStyling::blowDry() {
  pauseAt(mainTimeline_, kShowerAndDryerFrame);
  tool(4)->setVisible(false);
  playOnce(dryerTimeline_, "DryerAni");
  // Styling opens about 9.2 s after the tap (0.5 + 3.6666 + 1 + 1 + 3), and the decorations' tab
  // right after it.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/steamerrun.mp3"),
      wait(3.6666f),
      stopSounds(),
      show(tool(4)),
      wait(1),
      sound("sounds/dryer-working-done.mp3"),
      burst(),
      wait(1),
      play(mainTimeline_, "ItemRemove"),
      wait(3),
      loop(mainTimeline_, "ButtonAni"),
      reach(progress_, Step::Styling),
      then(&GamePlaySceneHairStyling::offerDecorations),
  });
}

// The decorations' tab answers from the end of the wash, the hairdos' once the styles open.
void GamePlaySceneHairStyling::offerDecorations() { grid_->setTabActive(1, true); }

// ---- styling ----

void GamePlaySceneHairStyling::openStyles() {
  playEffect(kSelectionSound);
  stylePanel_->setVisible(true);
  grid_->setTabActive(0, true);
  grid_->gridFunOut();
  // Makes the three colours answer; pickStyle clears them all again, so one opening of the panel
  // allows one pick.
  styleReady_.fill(true);
}

void GamePlaySceneHairStyling::pickStyle(int style) {
  colourNumber_ = style;
  // Must come before the texture is set, because the name is built from grid_->folder(0). With
  // hairdo 5 on her head it ends in "5.png"; before a hairdo has been chosen it ends in "1.png".
  grid_->setFolder(0, colourFolder(style));
  shortHair_->setVisible(false);
  fullHair_->setVisible(false);
  // The hairdo on her head takes the picked colour at once, so the choice shows.
  dressTargets_[0]->setTexture(grid_->folder(0) + std::to_string(hairdoNumber_) + ".png");
  dressTargets_[0]->setVisible(true);
  stylePanel_->setVisible(false);
  playEffect("sounds/hair-style-change.mp3");
  styleReady_.fill(false);
}

void GamePlaySceneHairStyling::hairLanded(int category, int n) {
  playEffect("decoration-apply.mp3");
  if (category == 0) {
    // Remembered for pickStyle, which redraws this cut in a newly picked colour.
    hairdoNumber_ = n;
    // Hidden here too, since the hairdos' tab opens with the style panel and a hairdo can land
    // before a colour is picked.
    shortHair_->setVisible(false);
    fullHair_->setVisible(false);
    playEffect("sounds/hair-decoration1.mp3");
  } else {
    playEffect("sounds/hair-decoration2.mp3");
  }
  if (girlTimeline_) girlTimeline_->stop();
  playOnce(girlTimeline_, "MainAni");
  // MainAni plays only once, so the breathing loop has to be started again, 4 s later.
  runSteps({
      wait(4),
      loop(girlTimeline_, "BreathAni"),
  });
}
