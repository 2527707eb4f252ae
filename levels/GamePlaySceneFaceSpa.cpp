#include "levels/GamePlaySceneFaceSpa.h"

#include <string>

#include "action/Actions.h"
#include "scene/Node.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
constexpr float kReturnSeconds = 0.3f;
constexpr float kBreathFirst = 0.5f;
constexpr float kBreathEvery = 3.0f;

// The main timeline's frame each tool's step starts from (tools 1 to 8), and those of the second
// shower and the second towel pass.
constexpr int kToolFrames[GamePlaySceneFaceSpa::kToolCount] = {120, 160, 200, 260,
                                                               510, 670, 870, 1050};
constexpr int kSecondShowerFrame = 300;
// How much of the spots each rinse leaves (of 255): fewer after every mask.
constexpr uint8_t kSpotsAfterClay = 150;
constexpr uint8_t kSpotsAfterCream = 70;
constexpr int kSecondTowelFrame = 340;

// Where the rubbed tools lie on the tray.
const bw::Vec2 kMaskBrushHome{165.53f, 107.44f};
const bw::Vec2 kTowelHome{829.63f, 119.63f};
const bw::Vec2 kSpongeHome{410.15f, 106.67f};

const char* const kSelectionSound = "sounds/selection.mp3";

bool isRubTool(int tool) { return tool == 1 || tool == 3 || tool == 4; }

bw::Vec2 homeOf(int tool) {
  switch (tool) {
    case 1:
      return kMaskBrushHome;
    case 3:
      return kTowelHome;
    default:
      return kSpongeHome;
  }
}

}  // namespace

GamePlaySceneFaceSpa::GamePlaySceneFaceSpa() : LevelFrame(Level::FaceSpa) {}

bw::Scene* GamePlaySceneFaceSpa::createScene() {
  return createLevelSceneOf<GamePlaySceneFaceSpa>();
}

GamePlaySceneFaceSpa* GamePlaySceneFaceSpa::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneFaceSpa>(world);
}

const GamePlaySceneFaceSpa::RubStep& GamePlaySceneFaceSpa::rubStep(Rub rub) {
  static const RubStep kRubs[] = {
      {1, 2, +1, "sounds/maksrub.mp3", "ItemAni1"},
      {3, 4, -1, "sounds/towelrub.mp3", "ItemAni3"},
      {4, 3, +1, "sounds/maksrub.mp3", "ItemAni4"},
      {3, 4, -1, "sounds/towelrub.mp3", "TowalAniAgain"},
  };
  return kRubs[static_cast<int>(rub)];
}

// ---- building ----

void GamePlaySceneFaceSpa::buildLevel() {
  mainNode_ = addMainNode("FaceSpa.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "FaceSpa.csb");

  girl_ = child(mainNode_, "Girl");
  girlTimeline_ = attachTimeline(girl_, "Character2.csb");
  bw::Node* face = childAt(girl_, {"Main", "BodyCenter", "FaceBone"});
  addEye(childAt(face, {"lenBone", "len"}));
  for (int k = 1; k <= kFaceLayerCount; ++k) {
    faceLayers_[static_cast<size_t>(k - 1)] = child(face, "SpaItem" + std::to_string(k));
  }
  // The spots are there from the start; the wet sheen is there but clear until the shower.
  faceLayer(1)->setVisible(true);
  faceLayer(4)->runAction(fadeOut(0));
  faceLayer(4)->setVisible(true);
  bw::Node* brows = child(face, "EyeBrowBone");
  for (int k = 1; k <= kBrowHairCount; ++k) {
    browHairs_[static_cast<size_t>(k - 1)] = child(brows, "Hair" + std::to_string(k));
  }
  setBrowHairs(1, kBrowHairCount, true);

  shower_ = child(mainNode_, "Shower");
  showerTimeline_ = attachTimeline(shower_, "FaceSpaShower.csb");
  for (int k = 1; k <= kToolCount; ++k) {
    tools_[static_cast<size_t>(k - 1)] = child(mainNode_, "Item" + std::to_string(k));
  }
  faceTarget_ = child(mainNode_, "Dummy");
}

// ---- the intro ----

void GamePlaySceneFaceSpa::startLevel() {
  playEffect("sounds/FaceSpastart.mp3");
  breatheForever(girlTimeline_.get(), "BreathAni", kBreathFirst, kBreathEvery);
  startExpressionSounds();
  offerFirstTool(mainTimeline_.get(), toolReady_[0]);
}

// ---- touches ----

bool GamePlaySceneFaceSpa::touchBegan(bw::Vec2 point) {
  for (int k = 1; k <= kToolCount; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    if (!toolReady_[i] || !hits(tool(k), point)) continue;
    playEffect(kSelectionSound);
    if (isRubTool(k)) {
      grabTool(k, kToolFrames[i]);
      toolHeld_[i] = true;
      return true;
    }
    pauseAt(mainTimeline_, kToolFrames[i]);
    useTool(k);
    toolReady_[i] = false;
  }
  if (showerAgain_ && hits(tool(2), point)) {
    showerAgain_ = false;
    pauseAt(mainTimeline_, kSecondShowerFrame);
    rinse(faceLayer(3), kSpotsAfterCream, "TowalAniAgain", &towelAgain_);
  }
  if (towelAgain_ && hits(tool(3), point)) {
    grabTool(3, kSecondTowelFrame);
    towelAgainHeld_ = true;
  }
  return true;
}

void GamePlaySceneFaceSpa::touchMoved(bw::Vec2 point) {
  if (toolHeld_[0]) rubOverFace(Rub::FirstMask, point);
  if (toolHeld_[2]) rubOverFace(Rub::Towel, point);
  if (toolHeld_[3]) rubOverFace(Rub::SecondMask, point);
  if (towelAgainHeld_) rubOverFace(Rub::SecondTowel, point);
}

void GamePlaySceneFaceSpa::touchEnded(bw::Vec2) {
  if (toolHeld_[0]) releaseTool(Rub::FirstMask);
  if (toolHeld_[2]) releaseTool(Rub::Towel);
  if (toolHeld_[3]) releaseTool(Rub::SecondMask);
  if (towelAgainHeld_) releaseTool(Rub::SecondTowel);
}

// ---- rubbing ----

void GamePlaySceneFaceSpa::grabTool(int k, int frame) {
  // A flight home still on its way would fight the finger.
  tool(k)->stopAllActions();
  pauseAt(mainTimeline_, frame);
}

int& GamePlaySceneFaceSpa::counterOf(Rub rub) {
  if (rub == Rub::SecondTowel) return secondTowelCount_;
  return rubCount_[static_cast<size_t>(rubStep(rub).tool - 1)];
}

void GamePlaySceneFaceSpa::rubOverFace(Rub rub, bw::Vec2 point) {
  const RubStep& step = rubStep(rub);
  placeAt(tool(step.tool), point);
  if (!overlaps(tool(step.tool), faceTarget_)) return;
  if (rubStroke(faceLayer(step.faceLayer), step.step, counterOf(rub), step.sound)) rubDone(rub);
}

void GamePlaySceneFaceSpa::rubDone(Rub rub) {
  const RubStep& step = rubStep(rub);
  const size_t i = static_cast<size_t>(step.tool - 1);
  stopAllEffect();
  faceLayer(step.faceLayer)->setOpacity(step.step > 0 ? 255 : 0);
  counterOf(rub) = 0;
  if (rub == Rub::SecondTowel) {
    towelAgain_ = false;
    towelAgainHeld_ = false;
  } else {
    toolReady_[i] = false;
    toolHeld_[i] = false;
  }
  runStepsOn(tool(step.tool), {moveTo(kReturnSeconds, homeOf(step.tool))});
  runSteps({
      wait(kReturnSeconds),
      call([this, rub] {
        switch (rub) {
          case Rub::FirstMask:
            firstMaskOn();
            break;
          case Rub::Towel:
            faceDried();
            break;
          case Rub::SecondMask:
            secondMaskOn();
            break;
          case Rub::SecondTowel:
            faceDriedAgain();
            break;
        }
      }),
  });
}

void GamePlaySceneFaceSpa::releaseTool(Rub rub) {
  const RubStep& step = rubStep(rub);
  if (rub == Rub::SecondTowel) {
    towelAgainHeld_ = false;
  } else {
    toolHeld_[static_cast<size_t>(step.tool - 1)] = false;
  }
  const char* highlight = step.restartOnRelease;
  runStepsOn(tool(step.tool), {
                                  moveTo(kReturnSeconds, homeOf(step.tool)),
                                  call([this, highlight] { playLooped(mainTimeline_, highlight); }),
                              });
}

void GamePlaySceneFaceSpa::firstMaskOn() {
  playEffect("sounds/first-maskapply.mp3");
  restartBurst();
  playLooped(mainTimeline_, "ItemAni2");
  toolReady_[1] = true;
}

void GamePlaySceneFaceSpa::faceDried() {
  faceLayer(4)->runAction(fadeOut(0));
  restartBurst();
  playLooped(mainTimeline_, "ItemAni4");
  toolReady_[3] = true;
}

void GamePlaySceneFaceSpa::secondMaskOn() {
  playEffect("sounds/2nd-mask-apply.mp3");
  restartBurst();
  playLooped(mainTimeline_, "ShowerAniagain");
  showerAgain_ = true;
}

void GamePlaySceneFaceSpa::faceDriedAgain() {
  restartBurst();
  runSteps({
      wait(1),
      call([this] { playOnce(mainTimeline_, "ItemOut"); }),
      wait(2),
      call([this] { playOnce(mainTimeline_, "NewItemComing"); }),
      wait(2),
      call([this] {
        playLooped(mainTimeline_, "ItemAni5");
        toolReady_[4] = true;
      }),
  });
}

// ---- the tapped tools ----

void GamePlaySceneFaceSpa::useTool(int k) {
  switch (k) {
    case 2:
      rinse(faceLayer(2), kSpotsAfterClay, "ItemAni3", &toolReady_[2]);
      break;
    case 5:
      applyLotion();
      break;
    case 6:
      rollFace();
      break;
    case 7:
      pluckBrows();
      break;
    default:
      layCucumbers();
      break;
  }
}

// Each mask washed off takes some of the spots with it, so the face never looks worse than
// before the mask; the lotion clears the rest.
void GamePlaySceneFaceSpa::rinse(bw::Node* mask, uint8_t spotsLeft, const char* nextHighlight,
                                 bool* readyAfter) {
  tool(2)->setVisible(false);
  playOnce(showerTimeline_, "ShowerWorking");
  runSteps({
      wait(0.5f),
      call([this, mask, spotsLeft] {
        playEffect("sounds/showerapply.mp3", true);
        runStepsOn(mask, {wait(1), fadeOut(2)});
        runStepsOn(faceLayer(1), {wait(1), bw::FadeTo::create(2, spotsLeft)});
        runStepsOn(faceLayer(4), {wait(1), fadeIn(2)});
      }),
      wait(3),
      call([this] {
        stopAllEffect();
        tool(2)->setVisible(true);
      }),
      wait(1),
      call([this, nextHighlight, readyAfter] {
        playEffect("sounds/showerEnd.mp3");
        restartBurst();
        playLooped(mainTimeline_, nextHighlight);
        *readyAfter = true;
      }),
  });
}

void GamePlaySceneFaceSpa::applyLotion() {
  playOnce(mainTimeline_, "ItemWorking5");
  runSteps({
      wait(0.5f),
      call([this] {
        playEffect("sounds/drop.mp3", true);
        runStepsOn(faceLayer(1), {wait(1), fadeOut(2)});
      }),
      wait(2.3333f),
      call([this] { stopAllEffect(); }),
      wait(1),
      call([this] {
        playEffect("sounds/2nd-bottle-workingp-donw.mp3");
        restartBurst();
        playLooped(mainTimeline_, "ItemAni6");
        toolReady_[5] = true;
      }),
  });
}

void GamePlaySceneFaceSpa::rollFace() {
  playOnce(mainTimeline_, "ItemWorking6");
  runSteps({
      wait(0.5f),
      call([this] { playEffect(kSelectionSound, true); }),
      wait(2.5f),
      call([this] { stopAllEffect(); }),
      wait(1),
      call([this] {
        restartBurst();
        playLooped(mainTimeline_, "ItemAni7");
        toolReady_[6] = true;
      }),
  });
}

void GamePlaySceneFaceSpa::pluckBrows() {
  playOnce(mainTimeline_, "ItemWorking7");
  runSteps({
      wait(0.5f),
      call([this] { playEffect("sounds/tweezer.mp3", true); }),
      wait(1.3333f),
      call([this] {
        stopAllEffect();
        setBrowHairs(1, 4, false);
      }),
      wait(0.3333f),
      call([this] { playEffect("sounds/tweezer.mp3", true); }),
      wait(1),
      call([this] {
        setBrowHairs(5, 8, false);
        stopAllEffect();
      }),
      wait(1),
      call([this] {
        playEffect("sounds/tuzor-use.mp3");
        restartBurst();
        playLooped(mainTimeline_, "ItemAni8");
        toolReady_[7] = true;
      }),
  });
}

void GamePlaySceneFaceSpa::layCucumbers() {
  playOnce(mainTimeline_, "ItemWorking8");
  runSteps({
      wait(1),
      call([this] {
        playEffect("sounds/cocumber-apply.mp3");
        faceLayer(5)->setVisible(true);
        faceLayer(6)->setVisible(true);
      }),
      wait(2),
      call([this] {
        faceLayer(5)->setVisible(false);
        faceLayer(6)->setVisible(false);
        celebrate();
      }),
      wait(5),
      call([this] { showLevelComplete(); }),
  });
}

void GamePlaySceneFaceSpa::setBrowHairs(int first, int last, bool shown) {
  for (int k = first; k <= last; ++k) browHairs_[static_cast<size_t>(k - 1)]->setVisible(shown);
}
