#pragma once

#include <array>

#include "base/Ref.h"
#include "levels/LevelFrame.h"
#include "levels/Rub.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace bw

// The first level: after the intro board the girl wakes up; the player taps her, brushes her
// teeth, washes her hands with soap, opens the tap, then makes breakfast from five kitchen items
// in turn, bakes the bowl in the oven and gives her the juice.
class GamePlaySceneBreakFast : public LevelFrame {
 public:
  static constexpr int kItemCount = 5;
  static constexpr int kBrushMovesToClean = 200;

  GamePlaySceneBreakFast();
  static bw::Scene* createScene();
  static GamePlaySceneBreakFast* create(bw::PhysicsWorld* world);

  int brushCount() const { return brushing_.moves(); }
  int soapCount() const { return soaping_.moves(); }

 private:
  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  // The steps, in play order.
  void wakeGirl();
  void grabBrush();
  void brushOverLip();
  void brushingDone();
  void returnBrush();
  void grabSoap();
  void soapOverFoam();
  void soapingDone();
  void returnSoap();
  void openTap();
  void useItem(int item);
  void pourMilk();
  void pourSugar();
  void crackEgg();
  void mixBatter();
  void drinkJuice();
  void putBowlInOven();
  void startOven();

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  bw::Node* girl_ = nullptr;
  bw::Node* openLip_ = nullptr;
  bw::Node* brushBackground_ = nullptr;
  bw::Node* brushGirl_ = nullptr;
  bw::Node* brush_ = nullptr;
  bw::Node* paste_ = nullptr;
  bw::Node* bubble_ = nullptr;
  bw::Node* mouthBubble_ = nullptr;
  bw::Node* handWashBackground_ = nullptr;
  bw::Node* tap_ = nullptr;
  bw::Node* soap_ = nullptr;
  bw::Node* foam_ = nullptr;
  bw::Node* makingBackground_ = nullptr;
  bw::Node* bowlBack_ = nullptr;
  bw::Node* milk1_ = nullptr;
  bw::Node* milk2_ = nullptr;
  bw::Node* carBackground_ = nullptr;
  bw::Node* makingGirl_ = nullptr;
  std::array<bw::Node*, kItemCount> items_{};
  bw::Node* ovenBackground_ = nullptr;
  bw::Node* door_ = nullptr;
  bw::Node* bowl_ = nullptr;
  bw::Node* board_ = nullptr;

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> brushTimeline_;
  bw::RefPtr<bw::Timeline> brushGirlTimeline_;
  bw::RefPtr<bw::Timeline> handWashTimeline_;
  bw::RefPtr<bw::Timeline> makingTimeline_;
  bw::RefPtr<bw::Timeline> carTimeline_;
  bw::RefPtr<bw::Timeline> makingGirlTimeline_;
  bw::RefPtr<bw::Timeline> ovenTimeline_;
  bw::RefPtr<bw::Timeline> boardTimeline_;

  // The one thing the player may use next, in play order; none while the script plays on.
  enum class Step {
    Watching,
    Girl,
    Brush,
    Soap,
    Tap,
    Milk,
    Sugar,
    Egg,
    Batter,
    Bowl,
    Door,
    Juice,
  };
  // The step in which each kitchen item answers.
  static constexpr std::array<Step, kItemCount> kItemSteps{Step::Milk, Step::Sugar, Step::Egg,
                                                           Step::Batter, Step::Juice};
  Step step_ = Step::Watching;
  bool brushHeld_ = false;
  bool bubblesHidden_ = false;
  bool soapHeld_ = false;
  // The brush's rub steps no layer: it counts the moves over the open lip, which the level reads
  // for the paste and the clean teeth. The soap's rub puts the foam on.
  Rub brushing_{this, "sounds/teeth-brush.mp3"};
  Rub soaping_{this, "sounds/hand-rub.mp3"};
};
