#pragma once

#include <memory>

#include "base/Ref.h"
#include "levels/ItemGrid.h"
#include "levels/LevelFrame.h"

namespace bw {
class Node;
class PhysicsWorld;
class Scene;
class Timeline;
}  // namespace bw

// The make-up level: the girl's face close up. After a short intro four category buttons come in,
// and from then on the player makes her up freely with the item grid: lipsticks, eyes, eye shadow
// and blush, and stickers, each flying onto its place on her face. The level has no end of its
// own; the player leaves it with the next or the home button.
class GamePlaySceneMakeUp : public LevelFrame {
 public:
  static constexpr int kCategoryCount = 4;

  GamePlaySceneMakeUp();
  ~GamePlaySceneMakeUp() override;
  static bw::Scene* createScene();
  static GamePlaySceneMakeUp* create(bw::PhysicsWorld* world);

  const ItemGrid& grid() const { return *grid_; }

 private:
  void buildLevel() override;
  void startLevel() override;
  bool touchBegan(bw::Vec2 point) override;

  // The steps, in play order.
  void bringInCategories();
  void categoriesReady();
  void breathe();
  void itemLanded(int category);

  // Nodes of the level's scene graph (owned there).
  bw::Node* mainNode_ = nullptr;
  bw::Node* girl_ = nullptr;

  // The timelines stay on their nodes for the level's life; held so a control never dangles.
  bw::RefPtr<bw::Timeline> mainTimeline_;
  bw::RefPtr<bw::Timeline> girlTimeline_;

  // The grid holds the category-ready flags (its tabs' active flags), the current category and
  // page, and whether it is open.
  std::unique_ptr<ItemGrid> grid_;
};
