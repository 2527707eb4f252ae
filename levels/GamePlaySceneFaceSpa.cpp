/*
 * Runs a face treatment as a fixed chain of steps kept in progress_, which decides the tool that
 * answers a touch. The mask brush, towel and sponge are dragged over the face until their Rub
 * reports Done; the other tools start a timed script when tapped. Both ways pass through
 * Step::Waiting, when no tool responds, and end by setting the next step. Shower and towel are
 * used twice, so rub progress and the held flags are kept for each rub, not for each tool. The
 * cucumbers close the chain with the celebration and the end of the level.
 */
#include "levels/GamePlaySceneFaceSpa.h"

#include <string>

#include "action/Actions.h"
#include "scene/Node.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
// Used for the flight home and for the pause after a finished rub, so the next step starts when
// the tool is back on the tray.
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
// The spots' opacity thus falls to 150 after the first rinse, to 70 after the second, and to
// nothing with the lotion.
constexpr uint8_t kSpotsAfterCream = 70;
constexpr int kSecondTowelFrame = 340;

// Where the rubbed tools lie on the tray.
const bw::Vec2 kMaskBrushHome{165.53f, 107.44f};
const bw::Vec2 kTowelHome{829.63f, 119.63f};
const bw::Vec2 kSpongeHome{410.15f, 106.67f};

const char* const kSelectionSound = "sounds/selection.mp3";

// Tools count from 1. This set must match the tools named in the rubStep table and the cases of
// homeOf.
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

// The rows follow the order of FaceRub, which indexes them. The boolean tells whether rubbing
// brings the face layer on (masks) or wipes it off (towel). Both towel rows clear layer 4 and
// differ in the animation resumed on release and in what follows.
const GamePlaySceneFaceSpa::RubStep& GamePlaySceneFaceSpa::rubStep(FaceRub rub) {
  static const RubStep kRubs[kFaceRubCount] = {
      {1, 2, true, "sounds/maksrub.mp3", "ItemAni1", &GamePlaySceneFaceSpa::firstMaskOn},
      {3, 4, false, "sounds/towelrub.mp3", "ItemAni3", &GamePlaySceneFaceSpa::faceDried},
      {4, 3, true, "sounds/maksrub.mp3", "ItemAni4", &GamePlaySceneFaceSpa::secondMaskOn},
      {3, 4, false, "sounds/towelrub.mp3", "TowalAniAgain", &GamePlaySceneFaceSpa::faceDriedAgain},
  };
  return kRubs[index(rub)];
}

// Gives only a tool's first turn. The second shower and second towel pass have steps of their own,
// which touchBegan tests separately.
GamePlaySceneFaceSpa::Step GamePlaySceneFaceSpa::stepOf(int tool) {
  static constexpr Step kFirstOffered[kToolCount] = {
      Step::MaskBrush, Step::Shower, Step::Towel,    Step::Sponge,
      Step::Lotion,    Step::Roller, Step::Tweezers, Step::Cucumbers,
  };
  return kFirstOffered[static_cast<size_t>(tool - 1)];
}

// The towel serves two rubs, and this finds the earlier one. Any number other than 1 or 3 falls
// through to the second mask, so call it for rubbing tools only.
GamePlaySceneFaceSpa::FaceRub GamePlaySceneFaceSpa::firstRubOf(int tool) {
  for (FaceRub rub : {FaceRub::FirstMask, FaceRub::Towel}) {
    if (rubStep(rub).tool == tool) return rub;
  }
  return FaceRub::SecondMask;
}

int GamePlaySceneFaceSpa::rubCount(int tool) const {
  return isRubTool(tool) ? rubs_[index(firstRubOf(tool))].moves() : 0;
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
  // A fade of zero length clears the sheen but leaves the node visible, so rinse only has to raise
  // its opacity.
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
  // The towel gets two separate Rub objects, so its second pass does not build on the first.
  for (size_t i = 0; i < rubs_.size(); ++i) {
    rubs_[i] = Rub{this, rubStep(static_cast<FaceRub>(i)).sound};
  }
}

// ---- the intro ----

void GamePlaySceneFaceSpa::startLevel() {
  playEffect("sounds/FaceSpastart.mp3");
  breatheForever(girlTimeline_.get(), "BreathAni", kBreathFirst, kBreathEvery);
  startExpressionSounds();
  offerFirstTool(mainTimeline_.get(), reach(progress_, Step::MaskBrush));
}

// ---- touches ----

bool GamePlaySceneFaceSpa::touchBegan(bw::Vec2 point) {
  // One touch starts one tool at most: a grab returns at once, and a tapped tool leaves progress_
  // at Waiting, which matches no later test.
  for (int k = 1; k <= kToolCount; ++k) {
    const size_t i = static_cast<size_t>(k - 1);
    if (progress_ != stepOf(k) || !hits(tool(k), point)) continue;
    playEffect(kSelectionSound);
    if (isRubTool(k)) {
      grabTool(k, kToolFrames[i]);
      // progress_ stays where it is, so a tool let go too early can be picked up again.
      held_[index(firstRubOf(k))] = true;
      return true;
    }
    pauseAt(mainTimeline_, kToolFrames[i]);
    useTool(k);
    // Setting this after useTool works because each script opens with a wait, so the step it sets
    // at its end comes later than this line.
    progress_ = Step::Waiting;
  }
  if (progress_ == Step::ShowerAgain && hits(tool(2), point)) {
    progress_ = Step::Waiting;
    pauseAt(mainTimeline_, kSecondShowerFrame);
    rinse(faceLayer(3), kSpotsAfterCream, "TowalAniAgain", Step::TowelAgain);
  }
  if (progress_ == Step::TowelAgain && hits(tool(3), point)) {
    grabTool(3, kSecondTowelFrame);
    held_[index(FaceRub::SecondTowel)] = true;
  }
  return true;
}

void GamePlaySceneFaceSpa::touchMoved(bw::Vec2 point) {
  // At most one flag is set, since a tool can be grabbed only in its own step and the flag is
  // cleared before the step moves on.
  for (size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]) rubOverFace(static_cast<FaceRub>(i), point);
  }
}

void GamePlaySceneFaceSpa::touchEnded(bw::Vec2) {
  for (size_t i = 0; i < held_.size(); ++i) {
    if (held_[i]) releaseTool(static_cast<FaceRub>(i));
  }
}

// ---- rubbing ----

void GamePlaySceneFaceSpa::grabTool(int k, int frame) {
  // A flight home still on its way would fight the finger.
  tool(k)->stopAllActions();
  // Holds the highlight still during the rub. Stopping the tool's actions above also drops the
  // loop that releaseTool queued behind the flight, which would otherwise restart the highlight in
  // the player's hand.
  pauseAt(mainTimeline_, frame);
}

void GamePlaySceneFaceSpa::rubOverFace(FaceRub rub, bw::Vec2 point) {
  const RubStep& step = rubStep(rub);
  bw::Node* layer = faceLayer(step.faceLayer);
  placeAt(tool(step.tool), point);
  // The tool is moved first because the stroke is judged from its node. The layer goes in as
  // either the fading or the appearing one: the first mask passes null and layer 2, the towel
  // passes layer 4 and null.
  if (rubs_[index(rub)].stroke(tool(step.tool), faceTarget_, step.putsOn ? nullptr : layer,
                               step.putsOn ? layer : nullptr) == Rub::Stroke::Done) {
    rubDone(rub);
  }
}

void GamePlaySceneFaceSpa::rubDone(FaceRub rub) {
  const RubStep& step = rubStep(rub);
  stopAllEffect();
  // Sets the final value outright, wherever the strokes left the fade.
  faceLayer(step.faceLayer)->setOpacity(step.putsOn ? 255 : 0);
  rubs_[index(rub)].reset();
  progress_ = Step::Waiting;
  // With the flag cleared, lifting the finger no longer reaches releaseTool, which would send the
  // tool home again and bring back the old highlight.
  held_[index(rub)] = false;
  runStepsOn(tool(step.tool), {moveTo(kReturnSeconds, homeOf(step.tool))});
  runSteps({
      wait(kReturnSeconds),
      then(step.afterwards),
  });
}

// Handles a rub given up before it was done. The Rub is not reset, and the highlight resumes only
// once the tool is home, to invite another try.
void GamePlaySceneFaceSpa::releaseTool(FaceRub rub) {
  const RubStep& step = rubStep(rub);
  held_[index(rub)] = false;
  runStepsOn(tool(step.tool), {
                                  moveTo(kReturnSeconds, homeOf(step.tool)),
                                  loop(mainTimeline_, step.restartOnRelease),
                              });
}

void GamePlaySceneFaceSpa::firstMaskOn() {
  playEffect("sounds/first-maskapply.mp3");
  restartBurst();
  playLooped(mainTimeline_, "ItemAni2");
  progress_ = Step::Shower;
}

void GamePlaySceneFaceSpa::faceDried() {
  faceLayer(4)->runAction(fadeOut(0));
  restartBurst();
  playLooped(mainTimeline_, "ItemAni4");
  progress_ = Step::Sponge;
}

void GamePlaySceneFaceSpa::secondMaskOn() {
  playEffect("sounds/2nd-mask-apply.mp3");
  restartBurst();
  playLooped(mainTimeline_, "ShowerAniagain");
  progress_ = Step::ShowerAgain;
}

void GamePlaySceneFaceSpa::faceDriedAgain() {
  restartBurst();
  // Changes the tray: the used tools leave and the new ones arrive, with two seconds for each. The
  // lotion answers only after all the waits, 1 + 2 + 2 = 5 seconds.
  runSteps({
      wait(1),
      play(mainTimeline_, "ItemOut"),
      wait(2),
      play(mainTimeline_, "NewItemComing"),
      wait(2),
      loop(mainTimeline_, "ItemAni5"),
      reach(progress_, Step::Lotion),
  });
}

// ---- the tapped tools ----

void GamePlaySceneFaceSpa::useTool(int k) {
  // Only tapped tools get here, so the default case stands for tool 8.
  switch (k) {
    case 2:
      rinse(faceLayer(2), kSpotsAfterClay, "ItemAni3", Step::Towel);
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
                                 Step after) {
  // The tray's shower is hidden while its working twin plays, so that two are not seen at once.
  tool(2)->setVisible(false);
  playOnce(showerTimeline_, "ShowerWorking");
  // The three fades run side by side, each taking 1 + 2 seconds, which the following wait(3)
  // matches. Sound and shower therefore end with the fades at 3.5 seconds, and the next tool opens
  // a second later.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/showerapply.mp3"),
      startOn(mask, {wait(1), fadeOut(2)}),
      startOn(faceLayer(1), {wait(1), bw::FadeTo::create(2, spotsLeft)}),
      startOn(faceLayer(4), {wait(1), fadeIn(2)}),
      wait(3),
      stopSounds(),
      show(tool(2)),
      wait(1),
      sound("sounds/showerEnd.mp3"),
      burst(),
      loop(mainTimeline_, nextHighlight),
      reach(progress_, after),
  });
}

void GamePlaySceneFaceSpa::applyLotion() {
  playOnce(mainTimeline_, "ItemWorking5");
  // The spots are gone after 0.5 + 1 + 2 = 3.5 seconds and the roller opens at about 3.83, so
  // shortening the waits could open it during the fade.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/drop.mp3"),
      startOn(faceLayer(1), {wait(1), fadeOut(2)}),
      wait(2.3333f),
      stopSounds(),
      wait(1),
      sound("sounds/2nd-bottle-workingp-donw.mp3"),
      burst(),
      loop(mainTimeline_, "ItemAni6"),
      reach(progress_, Step::Roller),
  });
}

void GamePlaySceneFaceSpa::rollFace() {
  playOnce(mainTimeline_, "ItemWorking6");
  runSteps({
      wait(0.5f),
      soundLooped(kSelectionSound),
      wait(2.5f),
      stopSounds(),
      wait(1),
      burst(),
      loop(mainTimeline_, "ItemAni7"),
      reach(progress_, Step::Tweezers),
  });
}

void GamePlaySceneFaceSpa::pluckBrows() {
  playOnce(mainTimeline_, "ItemWorking7");
  // The hairs go in two groups timed to the animation: 1 to 4 after about 1.83 seconds, 5 to 8
  // after about 3.17.
  runSteps({
      wait(0.5f),
      soundLooped("sounds/tweezer.mp3"),
      wait(1.3333f),
      stopSounds(),
      pluck(1, 4),
      wait(0.3333f),
      soundLooped("sounds/tweezer.mp3"),
      wait(1),
      pluck(5, 8),
      stopSounds(),
      wait(1),
      sound("sounds/tuzor-use.mp3"),
      burst(),
      loop(mainTimeline_, "ItemAni8"),
      reach(progress_, Step::Cucumbers),
  });
}

void GamePlaySceneFaceSpa::layCucumbers() {
  playOnce(mainTimeline_, "ItemWorking8");
  // The slices lie on the eyes from second 1 to second 3, and the level closes five seconds later.
  // No further step is set, so progress_ stays at Waiting and the tools no longer respond.
  runSteps({
      wait(1),
      sound("sounds/cocumber-apply.mp3"),
      show(faceLayer(5)),
      show(faceLayer(6)),
      wait(2),
      hide(faceLayer(5)),
      hide(faceLayer(6)),
      then(&GamePlaySceneFaceSpa::celebrate),
      wait(5),
      then(&GamePlaySceneFaceSpa::showLevelComplete),
  });
}

// Wraps the change in an action, so the hairs vanish when the sequence reaches it and not while
// the list is being built.
bw::FiniteTimeAction* GamePlaySceneFaceSpa::pluck(int first, int last) {
  return call([this, first, last] { setBrowHairs(first, last, false); });
}

// Both ends are included and count from 1: 5 to 8 touches entries 4 to 7. The range is not
// checked, so it must stay within 1 to kBrowHairCount.
void GamePlaySceneFaceSpa::setBrowHairs(int first, int last, bool shown) {
  for (int k = first; k <= last; ++k) browHairs_[static_cast<size_t>(k - 1)]->setVisible(shown);
}
