#pragma once

#include <array>
#include <initializer_list>
#include <memory>

#include "base/Ref.h"
#include "levels/ItemGrid.h"
#include "levels/LevelFrame.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace bw

// The second level: the girl and the boy take turns on a boutique stage. Two character buttons
// bring one or the other; six tabs (three for each) open the item grid, and a chosen dress,
// necklace, pair of shoes, suit or pair of glasses flies onto the character on stage. The level
// has no end of its own: the player leaves it with the next or home button.
class GamePlaySceneDressUp : public LevelFrame {
 public:
  static constexpr int kCategoryCount = 6;
  static constexpr int kSuitPartCount = 9;
  // The two character buttons: girlbtn1 brings the girl, girlbtn2 the boy.
  enum CharacterButton { kGirlButton = 0, kBoyButton = 1 };
  // The grid's categories (tab i + 1 opens category i).
  enum Category {
    kGirlDress = 0,
    kNecklace = 1,
    kGirlShoes = 2,
    kBoySuit = 3,
    kGlasses = 4,
    kBoyShoes = 5,
  };

  GamePlaySceneDressUp();
  static bw::Scene* createScene();
  static GamePlaySceneDressUp* create(bw::PhysicsWorld* world);

  const ItemGrid& grid() const { return *grid_; }
  bool isCharacterButtonReady(CharacterButton button) const {
    return characterReady_[static_cast<size_t>(button)];
  }
  // The 0-based number of the last item chosen, within its category.
  int chosenItem() const { return chosenItem_; }

 private:
  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;

  void buildStage();
  void buildParts();
  // A dressable part of a character, by its path below "Main" / "BodyCenter".
  static bw::Sprite* part(bw::Node* character, std::initializer_list<const char*> path);

  // The steps.
  void bringCharacter(CharacterButton button);
  void showTabsOf(CharacterButton character);
  void itemChosen(int n);
  void itemLanded(int category, int n);
  void dressGirl(int n);
  void suitBoy(int n);

  std::unique_ptr<ItemGrid> grid_;

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  std::array<bw::Node*, 2> characterButtons_{};
  bw::Node* tabBackground_ = nullptr;
  std::array<bw::Node*, kCategoryCount> tabs_{};
  bw::Node* stage_ = nullptr;
  bw::Node* boy_ = nullptr;
  bw::Node* girl_ = nullptr;

  // The dressable parts.
  bw::Sprite* girlUpper1_ = nullptr;
  bw::Sprite* necklace_ = nullptr;
  bw::Sprite* girlLeftShoe_ = nullptr;
  bw::Sprite* girlRightShoe_ = nullptr;
  bw::Sprite* girlLower1_ = nullptr;
  bw::Sprite* girlLower2_ = nullptr;
  bw::Sprite* girlUpper2_ = nullptr;
  bw::Sprite* boySuit1_ = nullptr;
  bw::Sprite* glasses_ = nullptr;
  bw::Sprite* boyLeftShoe_ = nullptr;
  bw::Sprite* boyRightShoe_ = nullptr;
  // Boy suit 2, then both sleeves and both legs, upper before lower, left before right.
  std::array<bw::Sprite*, kSuitPartCount> suitSet_{};

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> tabTimeline_;
  bw::RefPtr<bw::Timeline> stageTimeline_;
  bw::RefPtr<bw::Timeline> boyTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;

  // The script's ready flags: a character button answers only while its flag is set.
  std::array<bool, 2> characterReady_{};
  int chosenItem_ = 0;
};
