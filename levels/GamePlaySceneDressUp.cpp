/*
 * Builds the boutique stage and its item grid, then swaps two characters and dresses the one on
 * stage. A touch on a character button goes through bringCharacter, which closes the grid, plays
 * the change and, after a delay, lets showTabsOf start the new tabs and wake the other button. A
 * touch on the grid comes back through two callbacks, itemChosen at the choice and itemLanded when
 * the picture reaches the body. The ready flags link touches to the delayed steps: at most one is
 * set, so a second change cannot begin during the first.
 */
#include "levels/GamePlaySceneDressUp.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "levels/ItemGridLayout.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "timeline/Timeline.h"

namespace {

constexpr int kMainZ = 0;
// Until this wait is over both ready flags are false, so neither character button answers during
// the intro.
constexpr float kTabsReadySeconds = 5;
constexpr float kChangeOverSeconds = 3;
// The tab timeline's frame held between a character button and its tabs going out.
constexpr int kTabsHeldFrame = 240;

const char* const kSelectionSound = "sounds/DressUpselection.mp3";

// What each character button does: the animation that brings its character on stage, the
// other character's tabs going out, and this character's tabs looping once it stands there.
struct CharacterShow {
  const char* comes;
  const char* otherTabsOut;
  const char* tabs;
  int firstCategory;
};
// Indexed by CharacterButton, so the rows must keep the order of that enum.
constexpr CharacterShow kShows[] = {
    {"GirlCome", "ButtonOut2", "ButtonAni1", GamePlaySceneDressUp::kGirlDress},
    {"BoyCome", "ButtonOut1", "ButtonAni2", GamePlaySceneDressUp::kBoySuit},
};

// Joins a path around a number: numbered("GrilDressUp/Dress", 2, "/") gives "GrilDressUp/Dress2/".
std::string numbered(const std::string& stem, int n, const std::string& rest) {
  return stem + std::to_string(n) + rest;
}

}  // namespace

GamePlaySceneDressUp::GamePlaySceneDressUp() : LevelFrame(Level::DressUp) {}

bw::Scene* GamePlaySceneDressUp::createScene() {
  return createLevelSceneOf<GamePlaySceneDressUp>();
}

GamePlaySceneDressUp* GamePlaySceneDressUp::create(bw::PhysicsWorld* world) {
  return bw::createAutoreleased<GamePlaySceneDressUp>(world);
}

// ---- building ----

void GamePlaySceneDressUp::buildLevel() {
  mainNode_ = addMainNode("DressUp.csb", kMainZ);
  mainTimeline_ = attachTimeline(mainNode_, "DressUp.csb");
  playLooped(mainTimeline_, "MainAni");

  // Scene names count from 1 and arrays from 0, so "girlbtn1" lands at index 0, which is
  // kGirlButton.
  for (int i = 0; i < 2; ++i) {
    characterButtons_[static_cast<size_t>(i)] = child(mainNode_, "girlbtn" + std::to_string(i + 1));
  }
  tabBackground_ = child(mainNode_, "BtnBg");
  tabTimeline_ = attachTimeline(tabBackground_, "DressUpBtn.csb");
  for (int i = 0; i < kCategoryCount; ++i) {
    tabs_[static_cast<size_t>(i)] = child(tabBackground_, "btn" + std::to_string(i + 1));
  }
  // The order matters: buildParts searches below the characters that buildStage finds, and the
  // grid below is handed the parts and the tabs.
  buildStage();
  buildParts();

  // The callbacks keep a plain pointer to the level, which owns the grid.
  ItemGrid::Reactions reactions;
  reactions.chosen = [this](int, int n) { itemChosen(n); };
  reactions.landed = [this](int category, int n) { itemLanded(category, n); };
  grid_ = std::make_unique<ItemGrid>(itemGridLayout(Level::DressUp), *this, std::move(reactions));
  // One picture for each category, in Category order. For shoes it is the left one; itemLanded
  // sets the right one to match.
  grid_->build(mainNode_, {tabs_.begin(), tabs_.end()},
               {girlUpper1_, necklace_, girlLeftShoe_, boySuit1_, glasses_, boyLeftShoe_});
  // The grid stays closed until a tab opens it.
  grid_->gridFunOut();
}

void GamePlaySceneDressUp::buildStage() {
  stage_ = child(mainNode_, "ChBg");
  stageTimeline_ = attachTimeline(stage_, "DressUpGirl.csb");
  // The numbers run opposite to the buttons: "ch1" is the boy, while the boy's button is
  // "girlbtn2".
  boy_ = child(stage_, "ch1");
  boyTimeline_ = attachTimeline(boy_, "Character1.csb");
  girl_ = child(stage_, "ch2");
  girlTimeline_ = attachTimeline(girl_, "Character2.csb");
  for (bw::Node* character : {boy_, girl_}) {
    addEye(childAt(character, {"Main", "BodyCenter", "FaceBone", "lenBone", "len"}));
  }
}

void GamePlaySceneDressUp::buildParts() {
  girlUpper1_ = part(girl_, {"DressUpperBone", "DressUpper1"});
  necklace_ = part(girl_, {"DressUpperBone", "Neckle"});
  girlLeftShoe_ = part(girl_, {"LegLeftBone1", "LegLeftBone2", "legLeftShoes"});
  girlRightShoe_ = part(girl_, {"LegRightBone1", "LegRightBone2", "legRightShoes"});
  girlLower1_ = part(girl_, {"DressDownBone", "DressDown1"});
  girlLower2_ = part(girl_, {"DressDownBone", "DressDown2"});
  girlUpper2_ = part(girl_, {"DressUpperBone", "DressUpper2"});

  boySuit1_ = part(boy_, {"DressFull1"});
  glasses_ = part(boy_, {"FaceBone", "Glasses"});
  boyLeftShoe_ = part(boy_, {"LegLeftBone1", "LegLeftBone2", "leftShoes"});
  boyRightShoe_ = part(boy_, {"LegRightBone1", "LegRightBone2", "RightShoes"});
  // The order is tied to the picture files: suitBoy loads k.png into entry k - 1, so moving an
  // entry puts the wrong cloth on a limb.
  suitSet_ = {
      part(boy_, {"DressFull2"}),
      part(boy_, {"LeftArmBone1", "LeftArmCloth1"}),
      part(boy_, {"LeftArmBone1", "LeftArmBone2", "LeftArmCloth2"}),
      part(boy_, {"RightArmBone1", "RightArmCloth1"}),
      part(boy_, {"RightArmBone1", "RightArmBone2", "RightArmCloth2"}),
      part(boy_, {"LegLeftBone1", "legLeftDress1"}),
      part(boy_, {"LegLeftBone1", "LegLeftBone2", "legLeftDress2"}),
      part(boy_, {"LegRightBone1", "legRightDress1"}),
      part(boy_, {"LegRightBone1", "LegRightBone2", "legRightDress2"}),
  };
}

// Walks down from the body centre and checks that the node found is a sprite, so callers can set
// textures on the result without testing its type.
bw::Sprite* GamePlaySceneDressUp::part(bw::Node* character,
                                       std::initializer_list<const char*> path) {
  bw::Node* found = childAt(childAt(character, {"Main", "BodyCenter"}), path);
  if (auto* picture = dynamic_cast<bw::Sprite*>(found)) return picture;
  // A bone where a part should be: dress a hidden stand-in rather than the bone.
  bw::log("dress-up: \"%s\" is not a picture; an empty one stands in", found->getName().c_str());
  bw::Sprite* standIn = bw::Sprite::create();
  standIn->setVisible(false);
  found->addChild(standIn);
  return standIn;
}

// ---- the intro ----

void GamePlaySceneDressUp::startLevel() {
  playEffect("sounds/DressUpstart.mp3");
  // The girl's tabs come first, which makes the boy's button the first one to answer.
  runSteps({
      wait(kTabsReadySeconds),
      then(&GamePlaySceneDressUp::showTabsOf, kGirlButton),
  });
  startExpressionSounds();
  idleForever(boy_, boyTimeline_.get(), "BoyMainAni", 4.3333f);
  idleForever(girl_, girlTimeline_.get(), "MainAni", 5);
}

// ---- touches ----

bool GamePlaySceneDressUp::touchBegan(bw::Vec2 point) {
  // The loop brings one character at most, because bringCharacter sets no flag itself; the other
  // button's flag is set only later, by showTabsOf. The touch is passed on to the grid in either
  // case.
  for (CharacterButton button : {kGirlButton, kBoyButton}) {
    const auto i = static_cast<size_t>(button);
    if (characterReady_[i] && hits(characterButtons_[i], point)) bringCharacter(button);
  }
  const ItemGrid::Hit hit = grid_->touchDown(point);
  // Gives false for a hit on a tab or an arrow and true for everything else, including a character
  // button or a miss.
  return hit != ItemGrid::Hit::Tab && hit != ItemGrid::Hit::Arrow;
}

// ---- changing characters ----

void GamePlaySceneDressUp::bringCharacter(CharacterButton button) {
  playEffect(kSelectionSound);
  grid_->gridFunOut();
  pauseAt(tabTimeline_, kTabsHeldFrame);
  // Cleared at once, so tapping the same button again during the change does not start it twice.
  characterReady_[static_cast<size_t>(button)] = false;
  const CharacterShow& show = kShows[static_cast<size_t>(button)];
  playOnce(tabTimeline_, show.otherTabsOut);
  playOnce(stageTimeline_, show.comes);
  // The wait covers the change on stage. Only then does showTabsOf set the other button's flag, so
  // for these three seconds no character button answers.
  runSteps({
      wait(kChangeOverSeconds),
      burst(),
      then(&GamePlaySceneDressUp::showTabsOf, button),
  });
}

// The character's three tabs come alive, and the other character's button wakes up.
void GamePlaySceneDressUp::showTabsOf(CharacterButton character) {
  const CharacterShow& show = kShows[static_cast<size_t>(character)];
  // The shown character's own flag stays false, since there is no use in calling someone already
  // on stage.
  characterReady_[character == kGirlButton ? kBoyButton : kGirlButton] = true;
  playLooped(tabTimeline_, show.tabs);
  // Relies on each character's categories being consecutive: for the boy it runs over 3, 4 and 5.
  for (int category = show.firstCategory; category < show.firstCategory + 3; ++category) {
    grid_->setTabActive(category, true);
  }
}

// ---- dressing ----

void GamePlaySceneDressUp::itemChosen(int n) {
  // Items count from 1, while the stored number and the sound files count from 0: item 4 stores 3
  // and plays "sounds/DressUp/3.mp3".
  chosenItem_ = n - 1;
  restartBurst();
  playEffect(numbered("sounds/DressUp/", n - 1, ".mp3"));
}

// n is the landed item's own number: a second choice made while the first is still flying must
// not dress the first one's parts with the second one's pictures.
void GamePlaySceneDressUp::itemLanded(int category, int n) {
  playEffect(kSelectionSound);
  switch (category) {
    case kGirlDress:
      dressGirl(n);
      break;
    case kGirlShoes:
      // The left shoe was the landing place, so only its partner is left to change here.
      girlRightShoe_->setTexture(numbered("GrilDressUp/ShoesRight/", n, ".png"));
      break;
    case kBoySuit:
      suitBoy(n);
      break;
    case kBoyShoes:
      boyRightShoe_->setTexture(numbered("BoyDressUp/ShoesRight/", n, ".png"));
      break;
    default:  // the necklace and the glasses are one picture each
      break;
  }
}

// The flown dress on the upper part is never seen: the dress is worn in its two halves.
void GamePlaySceneDressUp::dressGirl(int n) {
  // Hides both whole pieces before the halves appear, otherwise two dresses would overlap. For n =
  // 2 the lower half takes "GrilDressUp/Dress2/1.png" and the upper half 2.png.
  girlUpper1_->setVisible(false);
  girlLower1_->setVisible(false);
  girlLower2_->setVisible(true);
  girlUpper2_->setVisible(true);
  const std::string folder = numbered("GrilDressUp/Dress", n, "/");
  girlLower2_->setTexture(folder + "1.png");
  girlUpper2_->setTexture(folder + "2.png");
}

void GamePlaySceneDressUp::suitBoy(int n) {
  // The suit that flew in gives way to the nine-piece one. Only the body piece is switched on
  // here; sleeves and legs just change their texture.
  boySuit1_->setVisible(false);
  suitSet_[0]->setVisible(true);
  const std::string folder = numbered("BoyDressUp/Dress", n, "/");
  for (int k = 1; k <= kSuitPartCount; ++k) {
    suitSet_[static_cast<size_t>(k - 1)]->setTexture(folder + std::to_string(k) + ".png");
  }
}
