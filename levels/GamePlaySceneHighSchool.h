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

// The third level: the girl reads a story book under the tree; a tap on the book plays the story
// (two pages, then the boy comes and they talk in two pop-ups); the player packs eight school
// things into the bag one at a time by dragging; then the phone rings twice and each call is
// answered with a tap, which ends the day at the park with the level-complete board.
class GamePlaySceneHighSchool : public LevelFrame {
 public:
  static constexpr int kItemCount = 8;

  GamePlaySceneHighSchool();
  static bw::Scene* createScene();
  static GamePlaySceneHighSchool* create(bw::PhysicsWorld* world);

 private:
  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;
  void touchMoved(bw::Vec2 point) override;
  void touchEnded(bw::Vec2 point) override;

  // The steps, in play order.
  void openBook();
  void grabItem(int item);
  void dropItem(int item);
  void offerItem(int item);
  void phoneComes();
  void returnItem(int item);
  void answerFirstCall();
  void answerSecondCall();
  // The item the player may pack now.
  bw::Node* offeredItem() const;

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* handPointer_ = nullptr;
  bw::Node* treeBackground_ = nullptr;
  bw::Node* book_ = nullptr;
  bw::Node* bag_ = nullptr;
  bw::Node* girl_ = nullptr;
  std::array<bw::Node*, kItemCount> items_{};
  bw::Node* mobileBackground_ = nullptr;
  bw::Node* mobile_ = nullptr;
  std::array<bw::Node*, 2> popUps_{};

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> handTimeline_;
  bw::RefPtr<bw::Timeline> treeTimeline_;
  bw::RefPtr<bw::Timeline> bookTimeline_;
  bw::RefPtr<bw::Timeline> bagTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;
  bw::RefPtr<bw::Timeline> mobileTimeline_;
  std::array<bw::RefPtr<bw::Timeline>, 2> popUpTimelines_;

  // How far the day has come: one thing at a time answers the player.
  enum class Step {
    Intro,
    BookOffered,  // a tap on her book plays the story
    Story,
    ItemOffered,  // the next item to pack may be picked up
    ItemPacked,
    FirstCallRinging,  // a tap on the phone answers
    FirstCall,
    SecondCallRinging,  // a tap on the phone answers
    SecondCall,
  };
  Step step_ = Step::Intro;
  // The items already in the bag; they go in in order, so the next one offered is this one.
  int packedItems_ = 0;
  // The offered item is in the player's finger.
  bool itemHeld_ = false;
};
