#pragma once

#include <array>
#include <initializer_list>
#include <string>

#include "base/Ref.h"
#include "levels/LevelFrame.h"
#include "levels/Rub.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace bw

// The seventh level: a lesson in the classroom. The player opens the colouring book and sprays
// its rainbow with four cans, opens the sums book and paints the answers of two counting sums on
// the board with the brush, folds a paper plane in six taps that the boy throws to the girl twice,
// then colours a banana, an apple and a mango by rubbing a brush over each.
class GamePlaySceneClassRoom : public LevelFrame {
 public:
  // The rubbing tasks, in play order.
  enum RubTask { kSum1, kSum2, kBanana, kApple, kMango, kRubTaskCount };
  static constexpr int kFoldCount = 6;

  GamePlaySceneClassRoom();
  static bw::Scene* createScene();
  static GamePlaySceneClassRoom* create(bw::PhysicsWorld* world);

  int rubCount(RubTask task) const { return tasks_[task].rub.moves(); }

 private:
  // What the player may do now, in play order: one thing at a time, nothing while a scene plays.
  enum class Step {
    Waiting,
    ColouringBook,
    Spray1,
    Spray2,
    Spray3,
    Spray4,
    SumsBook,
    Sum1,
    Sum2,
    Fold1,
    Fold2,
    Fold3,
    Fold4,
    Fold5,
    Fold6,
    Throw,
    ThrowAgain,
    Banana,
    Apple,
    Mango,
  };
  // The step n after the first of a run of steps (the cans, the folds).
  static Step nth(Step first, int n) { return static_cast<Step>(static_cast<int>(first) + n); }
  static Step stepOf(RubTask task) {
    return task <= kSum2 ? nth(Step::Sum1, task) : nth(Step::Banana, task - kBanana);
  }

  // One brush rubbed over one target: the fading mark gives way to the appearing one.
  struct BrushTask {
    bw::Node* brush = nullptr;
    bw::Node* paint = nullptr;
    bw::Node* target = nullptr;
    bw::Node* fading = nullptr;
    bw::Node* appearing = nullptr;
    bw::Timeline* timeline = nullptr;  // held by the level's members
    std::string waitingAnimation;
    int heldFrame = 0;
    bool turnsBrush = false;  // the counting brush is held upright
    const char* doneSound = "";
    bw::Vec2 handTo;
    bw::Vec2 home;
    bool dragging = false;
    Rub rub;
  };

  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  void setUpRubs();

  // The steps, in play order.
  void openColouringBook();
  void spray(int can);
  void sprayLastColour();
  void openSumsBook();
  void pickBrush(RubTask task);
  void rubOver(RubTask task, bw::Vec2 point);
  void finishRub(RubTask task);
  void finishSum(RubTask task);
  void returnBrush(RubTask task);
  void fold(int step);
  void foldLast();
  void throwPlane();
  void throwPlaneAgain();
  // The boy throws the plane from the held frame; it reaches the girl and comes down again.
  void throwToTheGirl(int frame, const std::string& animation,
                      std::initializer_list<bw::FiniteTimeAction*> afterwards);
  void offerFruits();
  void finishFruit(RubTask task);

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* board_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  std::array<bw::Node*, 2> books_{};
  std::array<bw::Node*, 5> sprayItems_{};
  bw::Node* girl_ = nullptr;
  bw::Node* girlEye_ = nullptr;
  bw::Vec2 girlEyeRest_;
  bw::Node* boy_ = nullptr;
  bw::Node* countingPanel_ = nullptr;
  std::array<bw::Node*, 4> countingMarks_{};
  bw::Node* paintBrush_ = nullptr;
  bw::Node* planePanel_ = nullptr;
  bw::Node* zoomPanel_ = nullptr;
  bw::Node* paper_ = nullptr;
  bw::Node* fruitPanel_ = nullptr;
  std::array<bw::Node*, 3> fruitOutlines_{};
  std::array<bw::Node*, 3> fruitBrushes_{};
  std::array<bw::Node*, 6> fruitShades_{};
  bw::Node* popUp_ = nullptr;

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> boardTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;
  bw::RefPtr<bw::Timeline> boyTimeline_;
  bw::RefPtr<bw::Timeline> countingTimeline_;
  bw::RefPtr<bw::Timeline> planeTimeline_;
  bw::RefPtr<bw::Timeline> fruitTimeline_;
  bw::RefPtr<bw::Timeline> popUpTimeline_;

  Step progress_ = Step::Waiting;
  std::array<BrushTask, kRubTaskCount> tasks_{};
};
