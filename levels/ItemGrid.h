#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "levels/ItemGridLayout.h"

namespace bw {
class Node;
class Sprite;
}  // namespace bw

class loadAd;

// The paged item grid of the dressing levels: a tab opens the panel with the first items of its
// category, the arrows page through the category, and a tapped item flies a full-size copy onto
// the part of the character that the category dresses, and the grid closes.
class ItemGrid {
 public:
  // The level's own parts of a choice.
  struct Reactions {
    // An item was hit (n is its 1-based number in the category): burst, sound, flags.
    std::function<void(int category, int n)> chosen;
    // Its copy has landed and the target shows the new picture.
    std::function<void(int category, int n)> landed;
  };

  // What a touch-down hit; whether such a touch is claimed is the level's choice.
  enum class Hit { None, Tab, Arrow, Item };

  // Table bounds of the item index category * 100 + page * 10 + slot.
  static constexpr int kMaxCategories = 20;
  static constexpr int kMaxPages = 10;
  static constexpr int kMaxSlots = 10;

  // The level hosts the flying copies, plays the grid's sounds and measures its items.
  ItemGrid(const ItemGridLayout& layout, loadAd& level, Reactions reactions);
  ItemGrid(const ItemGrid&) = delete;
  ItemGrid& operator=(const ItemGrid&) = delete;

  // Finds the panel "grid" below the main node and its arrows "girdbtn1" (next page) and
  // "girdbtn2" (previous page), keeps the tabs and targets (one each per category) and fills the
  // panel with the small pictures.
  void build(bw::Node* mainNode, std::vector<bw::Node*> tabs, std::vector<bw::Sprite*> targets);

  // The grid's part of touch-down, with the point in the level's space.
  Hit touchDown(bw::Vec2 point);

  // Shows the current page of the current category (the panel's visibility is left as it is).
  void gridFun();
  // Hides every item and the panel.
  void gridFunOut();
  // Flies a copy of the chosen item onto the target and dresses the target with the picture.
  void updateTexture(int category, const std::string& imageName, bw::Sprite* item,
                     bw::Sprite* target);

  void setTabActive(int category, bool active);
  bool isTabActive(int category) const;
  // A category's folder may change while the level runs; the small pictures stay as filled.
  void setFolder(int category, const std::string& folder);
  const std::string& folder(int category) const;

  bw::Sprite* item(int category, int page, int slot) const;
  bw::Node* panel() const { return panel_; }
  bw::Node* nextArrow() const { return nextArrow_; }
  bw::Node* previousArrow() const { return previousArrow_; }
  int currentCategory() const { return currentCategory_; }
  int currentPage() const { return currentPage_; }
  bool isOpen() const { return open_; }
  const ItemGridLayout& layout() const { return layout_; }

 private:
  static int indexOf(int category, int page, int slot) { return category * 100 + page * 10 + slot; }
  bool tabHit(bw::Vec2 point);
  bool arrowHit(bw::Vec2 point);
  bool itemHit(bw::Vec2 point);
  bool insidePanel(bw::Node* node, bw::Vec2 point) const;
  void fill();
  std::string thumbnail(int category, int n) const;  // item n (from 1) of the category
  void hideItems();

  ItemGridLayout layout_;
  loadAd& level_;
  Reactions reactions_;
  // Nodes of the level's scene graph (owned there).
  std::vector<bw::Sprite*> items_;
  bw::Node* panel_ = nullptr;
  bw::Node* nextArrow_ = nullptr;
  bw::Node* previousArrow_ = nullptr;
  std::vector<bw::Node*> tabs_;
  std::vector<bw::Sprite*> targets_;
  std::vector<char> tabActive_;
  int currentCategory_ = 0;
  int currentPage_ = 0;
  bool open_ = false;
};
