#pragma once

#include <array>

#include "base/Ref.h"
#include "levels/LevelFrame.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace bw

// The face-spa level: the girl's face close up and eight tools offered one after another. Two
// masks are rubbed on and a towel rubbed over her face (each finger move on her face is one step
// of the face layer), the shower rinses the masks off twice, then a lotion bottle, a face roller,
// tweezers for the stray brow hairs and cucumber slices, and the level-complete board.
class GamePlaySceneFaceSpa : public LevelFrame {
 public:
  static constexpr int kToolCount = 8;
  static constexpr int kFaceLayerCount = 6;
  static constexpr int kBrowHairCount = 8;

  GamePlaySceneFaceSpa();
  static bw::Scene* createScene();
  static GamePlaySceneFaceSpa* create(bw::PhysicsWorld* world);

  // Qualifying moves of the current rub of tool 1, 3 or 4, and of the second towel pass.
  int rubCount(int tool) const { return rubCount_[static_cast<size_t>(tool - 1)]; }
  int secondTowelCount() const { return secondTowelCount_; }

 private:
  // The three rubbed tools' four rubs, in play order.
  enum class Rub { FirstMask, Towel, SecondMask, SecondTowel };
  struct RubStep {
    int tool;       // 1-based
    int faceLayer;  // 1-based
    int step;       // opacity change a qualifying move makes (+1 puts on, -1 takes off)
    const char* sound;
    const char* restartOnRelease;
  };
  static const RubStep& rubStep(Rub rub);

  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  void grabTool(int tool, int frame);
  // One finger move with the rub's tool at the point.
  void rubOverFace(Rub rub, bw::Vec2 point);
  void rubDone(Rub rub);
  void releaseTool(Rub rub);
  int& counterOf(Rub rub);

  // What follows each rub, 0.3 s after its tool has flown home.
  void firstMaskOn();
  void faceDried();
  void secondMaskOn();
  void faceDriedAgain();

  // The tapped tools' treatments.
  void useTool(int tool);
  void rinse(bw::Node* mask, uint8_t spotsLeft, const char* nextHighlight, bool* readyAfter);
  void applyLotion();
  void rollFace();
  void pluckBrows();
  void layCucumbers();

  bw::Node* tool(int k) const { return tools_[static_cast<size_t>(k - 1)]; }
  bw::Node* faceLayer(int k) const { return faceLayers_[static_cast<size_t>(k - 1)]; }
  void setBrowHairs(int first, int last, bool shown);

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* girl_ = nullptr;
  bw::Node* shower_ = nullptr;
  bw::Node* faceTarget_ = nullptr;
  std::array<bw::Node*, kToolCount> tools_{};
  std::array<bw::Node*, kFaceLayerCount> faceLayers_{};
  std::array<bw::Node*, kBrowHairCount> browHairs_{};

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;
  bw::RefPtr<bw::Timeline> showerTimeline_;

  // The script's state: a tool answers only while its ready flag is set.
  std::array<bool, kToolCount> toolReady_{};
  std::array<bool, kToolCount> toolHeld_{};
  std::array<int, kToolCount> rubCount_{};
  bool showerAgain_ = false;
  bool towelAgain_ = false;
  bool towelAgainHeld_ = false;
  int secondTowelCount_ = 0;
};
