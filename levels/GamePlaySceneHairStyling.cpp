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
constexpr int kShowerAndDryerFrame = 350;
constexpr int kTowelFrame = 400;
constexpr int kHandHeldFrame = 90;

const bw::Vec2 kTowelHome{557.3f, 138.31f};

const char* const kSelectionSound = "sounds/selection.mp3";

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
  grid_->build(mainNode_, {child(mainNode_, "btn1"), child(mainNode_, "btn2")},
               {dressTargets_[0], dressTargets_[1]});
}

// ---- the intro ----

void GamePlaySceneHairStyling::startLevel() {
  playEffect("sounds/HairStylingstart.mp3");
  playLooped(girlTimeline_, "BreathAni");
  startExpressionSounds();
  offerFirstTool(mainTimeline_.get(), toolReady_[0]);
}

// ---- touches ----

bool GamePlaySceneHairStyling::touchBegan(bw::Vec2 point) {
  for (int k = 1; k <= kToolCount; ++k) {
    if (!toolReady_[static_cast<size_t>(k - 1)] || !hits(tool(k), point)) continue;
    playEffect(kSelectionSound);
    if (k == 3) {
      grabTowel();
      return true;
    }
    useTool(k);
    break;
  }
  if (handReady_ && hits(hand_, point)) {
    grabHand();
    return true;
  }
  if (styleButtonReady_ && hits(styleButton_, point)) openStyles();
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
  if (handHeld_) massageOverHair(point);
  if (towelHeld_) towelOverHair(point);
}

void GamePlaySceneHairStyling::touchEnded(bw::Vec2) {
  if (handHeld_) releaseHand();
  if (towelHeld_) releaseTowel();
}

// ---- the wash ----

void GamePlaySceneHairStyling::useTool(int k) {
  toolReady_[static_cast<size_t>(k - 1)] = false;
  switch (k) {
    case 1:
      pourShampoo();
      break;
    case 2:
      rinse();
      break;
    default:
      blowDry();
      break;
  }
}

void GamePlaySceneHairStyling::pourShampoo() {
  pauseAt(mainTimeline_, kShampooFrame);
  playOnce(mainTimeline_, "ItemWorking1");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/drop.mp3", true); }),
      wait(4),
      call([this] { stopAllEffect(); }),
      wait(1),
      call([this] {
        playEffect("sounds/shampooend.mp3");
        hand_->setVisible(true);
        handReady_ = true;
        playLooped(dryerTimeline_, "HandMaskAni");
      }),
  });
}

void GamePlaySceneHairStyling::grabHand() {
  hand_->stopAllActions();  // a flight home still on its way would fight the finger
  handPickedUpAt_ = hand_->getPosition();
  pauseAt(dryerTimeline_, kHandHeldFrame);
  handHeld_ = true;
}

void GamePlaySceneHairStyling::massageOverHair(bw::Vec2 point) {
  placeAt(hand_, point);
  if (!overlaps(hand_, hairTarget_)) return;
  if (rubStroke(foam_, +1, massageCount_, "sounds/maksrub.mp3")) massageDone();
}

void GamePlaySceneHairStyling::massageDone() {
  stopAllEffect();
  foam_->setOpacity(255);
  massageCount_ = 0;
  handReady_ = false;
  handHeld_ = false;
  hand_->setVisible(false);
  runSteps({
      wait(kReturnSeconds),
      call([this] { restartBurst(); }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "ItemAni2");
        toolReady_[1] = true;
      }),
  });
}

void GamePlaySceneHairStyling::releaseHand() {
  handHeld_ = false;
  runStepsOn(hand_, {
                        moveTo(kReturnSeconds, handPickedUpAt_),
                        call([this] { playLooped(dryerTimeline_, "HandMaskAni"); }),
                    });
}

void GamePlaySceneHairStyling::rinse() {
  pauseAt(mainTimeline_, kShowerAndDryerFrame);
  tool(2)->setVisible(false);
  playOnce(showerTimeline_, "ShowerWorking");
  runSteps({
      wait(0.5f),
      call([this] {
        playEffect("sounds/showerworking3.mp3", true);
        runStepsOn(foam_, {wait(1), fadeOut(2)});
        runStepsOn(wetHair_, {wait(1), fadeIn(2)});
      }),
      wait(3),
      call([this] {
        stopAllEffect();
        tool(2)->setVisible(true);
      }),
      wait(1),
      call([this] {
        restartBurst();
        playLooped(mainTimeline_, "ItemAni3");
        toolReady_[2] = true;
      }),
  });
}

void GamePlaySceneHairStyling::grabTowel() {
  tool(3)->stopAllActions();
  pauseAt(mainTimeline_, kTowelFrame);
  towelHeld_ = true;
}

void GamePlaySceneHairStyling::towelOverHair(bw::Vec2 point) {
  placeAt(tool(3), point);
  if (!overlaps(tool(3), hairTarget_)) return;
  if (rubStroke(wetHair_, -1, towelCount_, "sounds/towelreu.mp3")) towelDone();
}

void GamePlaySceneHairStyling::towelDone() {
  stopAllEffect();
  wetHair_->setOpacity(0);
  towelCount_ = 0;
  toolReady_[2] = false;
  towelHeld_ = false;
  runStepsOn(tool(3), {moveTo(kReturnSeconds, kTowelHome)});
  runSteps({
      wait(kReturnSeconds),
      call([this] {
        playEffect("sounds/when-towel-done.mp3");
        restartBurst();
      }),
      wait(1),
      call([this] {
        playLooped(mainTimeline_, "ItemAni4");
        toolReady_[3] = true;
      }),
  });
}

void GamePlaySceneHairStyling::releaseTowel() {
  towelHeld_ = false;
  runStepsOn(tool(3), {
                          moveTo(kReturnSeconds, kTowelHome),
                          call([this] { playLooped(mainTimeline_, "ItemAni3"); }),
                      });
}

void GamePlaySceneHairStyling::blowDry() {
  pauseAt(mainTimeline_, kShowerAndDryerFrame);
  tool(4)->setVisible(false);
  playOnce(dryerTimeline_, "DryerAni");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/steamerrun.mp3", true); }),
      wait(3.6666f),
      call([this] {
        stopAllEffect();
        tool(4)->setVisible(true);
      }),
      wait(1),
      call([this] {
        playEffect("sounds/dryer-working-done.mp3");
        restartBurst();
      }),
      wait(1),
      call([this] { playOnce(mainTimeline_, "ItemRemove"); }),
      wait(3),
      call([this] {
        playLooped(mainTimeline_, "ButtonAni");
        styleButtonReady_ = true;
        grid_->setTabActive(1, true);
      }),
  });
}

// ---- styling ----

void GamePlaySceneHairStyling::openStyles() {
  playEffect(kSelectionSound);
  stylePanel_->setVisible(true);
  grid_->setTabActive(0, true);
  grid_->gridFunOut();
  styleReady_.fill(true);
}

void GamePlaySceneHairStyling::pickStyle(int style) {
  colourNumber_ = style;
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
    hairdoNumber_ = n;
    shortHair_->setVisible(false);
    fullHair_->setVisible(false);
    playEffect("sounds/hair-decoration1.mp3");
  } else {
    playEffect("sounds/hair-decoration2.mp3");
  }
  if (girlTimeline_) girlTimeline_->stop();
  playOnce(girlTimeline_, "MainAni");
  runSteps({
      wait(4),
      call([this] { playLooped(girlTimeline_, "BreathAni"); }),
  });
}
