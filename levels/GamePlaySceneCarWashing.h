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

// The eighth level: the boy takes his car to the car wash. After the intro board the player uses
// six car-care items in turn (the air pump, the brush, the shower, the shiner rubbed over two
// dirty spots, petrol and the shine spray), then decorates the car freely from the item grid's
// three categories and leaves with the next or home button.
class GamePlaySceneCarWashing : public LevelFrame {
 public:
  static constexpr int kItemCount = 6;
  static constexpr int kSpotCount = 2;
  static constexpr int kDecorationCount = 3;

  GamePlaySceneCarWashing();
  static bw::Scene* createScene();
  static GamePlaySceneCarWashing* create(bw::PhysicsWorld* world);

  int rubCount() const { return shine_.moves(); }
  bool isShinerDragging() const { return shinerDragging_; }
  ItemGrid* grid() const { return grid_.get(); }

 private:
  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  void buildDecorating();
  void startBoyIdle();

  // The steps, in play order (item is 0-based).
  void useItem(int item);
  void pumpTyres();
  void brushCar();
  void showerCar();
  void pickShiner();
  void shineOverSpots();
  void shiningDone();
  void returnShiner();
  void fillPetrol();
  void sprayGas();
  void offerDecorations();
  void decorationLanded(int category);

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* car_ = nullptr;
  bw::Node* boy_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  bw::Node* popUp_ = nullptr;
  std::array<bw::Node*, kItemCount> items_{};
  std::array<bw::Node*, kSpotCount> spots_{};

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> carTimeline_;
  bw::RefPtr<bw::Timeline> boyTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> popUpTimeline_;

  std::unique_ptr<ItemGrid> grid_;

  // The car-care item the player may use next, in play order; none while the script plays on.
  enum class Step {
    Watching,
    Pump,
    Brush,
    Shower,
    Shiner,
    Petrol,
    Spray,
  };
  // The step in which each item answers.
  static constexpr std::array<Step, kItemCount> kItemSteps{Step::Pump,   Step::Brush,  Step::Shower,
                                                           Step::Shiner, Step::Petrol, Step::Spray};
  Step step_ = Step::Watching;
  bool shinerDragging_ = false;
  std::array<bool, kSpotCount> spotClean_{};
  // One count of the shiner's moves over both spots.
  Rub shine_;
};
