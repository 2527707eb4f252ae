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
  int rubCount(int tool) const;
  int secondTowelCount() const { return rubs_[kFaceRubCount - 1].moves(); }

 private:
  // The three rubbed tools' four rubs, in play order.
  enum class FaceRub { FirstMask, Towel, SecondMask, SecondTowel };
  static constexpr int kFaceRubCount = 4;
  struct RubStep {
    int tool;       // 1-based
    int faceLayer;  // 1-based
    bool putsOn;    // the rub puts the layer on (else it takes it off)
    const char* sound;
    const char* restartOnRelease;
    void (GamePlaySceneFaceSpa::*afterwards)();  // 0.3 s after the tool has flown home
  };
  static const RubStep& rubStep(FaceRub rub);
  static size_t index(FaceRub rub) { return static_cast<size_t>(rub); }
  // The rub a tool (1, 3 or 4) starts with.
  static FaceRub firstRubOf(int tool);

  // What the player may do now, in play order: one tool at a time, nothing while a scene plays.
  enum class Step {
    Waiting,
    MaskBrush,
    Shower,
    Towel,
    Sponge,
    ShowerAgain,
    TowelAgain,
    Lotion,
    Roller,
    Tweezers,
    Cucumbers,
  };
  // The step in which tool k (1-based) is offered first.
  static Step stepOf(int tool);

  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  void grabTool(int tool, int frame);
  // One finger move with the rub's tool at the point.
  void rubOverFace(FaceRub rub, bw::Vec2 point);
  void rubDone(FaceRub rub);
  void releaseTool(FaceRub rub);

  // What follows each rub, 0.3 s after its tool has flown home.
  void firstMaskOn();
  void faceDried();
  void secondMaskOn();
  void faceDriedAgain();

  // The tapped tools' treatments.
  void useTool(int tool);
  void rinse(bw::Node* mask, uint8_t spotsLeft, const char* nextHighlight, Step after);
  void applyLotion();
  void rollFace();
  void pluckBrows();
  void layCucumbers();

  bw::Node* tool(int k) const { return tools_[static_cast<size_t>(k - 1)]; }
  bw::Node* faceLayer(int k) const { return faceLayers_[static_cast<size_t>(k - 1)]; }
  void setBrowHairs(int first, int last, bool shown);
  // The brow hairs first to last plucked, as one step.
  bw::FiniteTimeAction* pluck(int first, int last);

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

  Step progress_ = Step::Waiting;
  // The rub whose tool the finger holds, and each rub's moves so far.
  std::array<bool, kFaceRubCount> held_{};
  std::array<Rub, kFaceRubCount> rubs_{};
};
