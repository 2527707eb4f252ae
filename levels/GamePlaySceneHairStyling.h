#pragma once

#include <array>
#include <memory>

#include "base/Ref.h"
#include "levels/ItemGrid.h"
#include "levels/LevelFrame.h"
#include "levels/Rub.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Sprite;
class Timeline;
}  // namespace bw

// The hair-styling level: the girl's hair is washed in a fixed order (shampoo, a massage until
// the foam is full, the shower, the towel until the hair is dry, the dryer), then styled freely:
// the style button offers three hair colours, and two category buttons open the item grid with
// twelve hairdos (in the picked colour) and twelve hair decorations. It has no end of its own; the
// player leaves with the next or the home button.
class GamePlaySceneHairStyling : public LevelFrame {
 public:
  static constexpr int kToolCount = 4;
  static constexpr int kStyleCount = 3;

  GamePlaySceneHairStyling();
  ~GamePlaySceneHairStyling() override;
  static bw::Scene* createScene();
  static GamePlaySceneHairStyling* create(bw::PhysicsWorld* world);

  int massageCount() const { return massage_.moves(); }
  int towelCount() const { return towel_.moves(); }
  int colourNumber() const { return colourNumber_; }
  const ItemGrid& itemGrid() const { return *grid_; }

 private:
  // What the player may do now, in play order: one thing at a time, nothing while a scene plays;
  // once the wash is done the style button answers for good.
  enum class Step { Waiting, Shampoo, Massage, Shower, Towel, Dryer, Styling };
  // The step in which tool k (1-based) answers.
  static Step stepOf(int tool);

  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  // The wash, in play order.
  void useTool(int k);
  void pourShampoo();
  void grabHand();
  void massageOverHair(bw::Vec2 point);
  void massageDone();
  void releaseHand();
  void rinse();
  void grabTowel();
  void towelOverHair(bw::Vec2 point);
  void towelDone();
  void releaseTowel();
  void blowDry();
  void offerDecorations();

  // Styling.
  void openStyles();
  void pickStyle(int style);
  void hairLanded(int category, int n);
  bw::Node* tool(int k) const { return tools_[static_cast<size_t>(k - 1)]; }

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* girl_ = nullptr;
  bw::Node* foam_ = nullptr;
  bw::Node* wetHair_ = nullptr;
  std::array<bw::Node*, kToolCount> tools_{};
  bw::Node* hairTarget_ = nullptr;
  bw::Node* shower_ = nullptr;
  bw::Node* dryer_ = nullptr;
  bw::Node* hand_ = nullptr;
  // Where the finger took the massaging hand: let go, it flies back there (in its parent's space).
  bw::Vec2 handPickedUpAt_;
  bw::Node* styleButton_ = nullptr;
  bw::Node* stylePanel_ = nullptr;
  std::array<bw::Node*, kStyleCount> styles_{};
  std::array<bw::Sprite*, 2> dressTargets_{};
  bw::Node* shortHair_ = nullptr;
  bw::Node* fullHair_ = nullptr;
  std::unique_ptr<ItemGrid> grid_;

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;
  bw::RefPtr<bw::Timeline> showerTimeline_;
  bw::RefPtr<bw::Timeline> dryerTimeline_;

  Step progress_ = Step::Waiting;
  bool towelHeld_ = false;
  bool handHeld_ = false;
  // The massage puts the foam on, the towel takes the wet sheen off.
  Rub massage_{this, "sounds/maksrub.mp3"};
  Rub towel_{this, "sounds/towelreu.mp3"};
  // The colours answer while the style panel is open.
  std::array<bool, kStyleCount> styleReady_{};
  int colourNumber_ = 0;
  // The hairdo (1-based, in its category) dress target 1 shows, so a new colour keeps the cut.
  int hairdoNumber_ = 1;
};
