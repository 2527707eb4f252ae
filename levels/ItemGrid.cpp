/*
 * Runs a paged picker of small pictures. touchDown tries the tabs and then, while the grid is
 * open, the arrows and the items; the first hit ends the search. build must come first, since it
 * finds the panel and creates the item sprites. After that gridFun only switches visibility, and
 * the hit tests skip hidden nodes, so what is shown decides what can be touched. A chosen item
 * closes the grid, and its target changes picture when the flying copy lands.
 */
#include "levels/ItemGrid.h"

#include <algorithm>
#include <utility>

#include "action/Actions.h"
#include "action/Ease.h"
#include "base/Log.h"
#include "framework/NodeSpace.h"
#include "framework/loadAd.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace {

constexpr int kItemZ = 2;
constexpr int kFlyingCopyZ = 5;
constexpr float kFlightSeconds = 0.7f;
// A category owns 100 entries, ten pages of ten slots, so the largest index is 19 * 100 + 9 * 10 +
// 9 = 1999, the last of 2000.
constexpr int kTableSize = ItemGrid::kMaxCategories * 100;

// A layout that keeps within the table, with a folder for every category and a place for every
// slot; what had to change is logged.
ItemGridLayout checked(ItemGridLayout layout) {
  const auto clampCount = [](int& value, int most, const char* what) {
    const int clamped = std::clamp(value, 0, most);
    if (clamped != value) bw::log("item grid: %d %s, kept to %d", value, what, clamped);
    value = clamped;
  };
  // The counts are clamped before the lists are measured against them. With eleven slots per page,
  // slot 10 of page 0 would share index 10 with slot 0 of page 1. Lists that are too long stay as
  // they are.
  clampCount(layout.categoryCount, ItemGrid::kMaxCategories, "categories");
  clampCount(layout.pageCount, ItemGrid::kMaxPages, "pages");
  clampCount(layout.slotsPerPage, ItemGrid::kMaxSlots, "slots per page");
  if (static_cast<int>(layout.folders.size()) < layout.categoryCount) {
    bw::log("item grid: %zu folders for %d categories", layout.folders.size(),
            layout.categoryCount);
    layout.folders.resize(static_cast<size_t>(layout.categoryCount));
  }
  if (static_cast<int>(layout.slotPositions.size()) < layout.slotsPerPage) {
    bw::log("item grid: %zu slot positions for %d slots", layout.slotPositions.size(),
            layout.slotsPerPage);
    layout.slotPositions.resize(static_cast<size_t>(layout.slotsPerPage));
  }
  return layout;
}

}  // namespace

// layout_ is declared before the vectors, so it is ready when they take their sizes from its
// checked category count. Tabs start inactive and need setTabActive before tabHit answers to them.
// The level must outlive the grid.
ItemGrid::ItemGrid(const ItemGridLayout& layout, loadAd& level, Reactions reactions)
    : layout_(checked(layout)),
      level_(level),
      reactions_(std::move(reactions)),
      items_(kTableSize, nullptr),
      tabs_(static_cast<size_t>(layout_.categoryCount), nullptr),
      targets_(static_cast<size_t>(layout_.categoryCount), nullptr),
      tabActive_(static_cast<size_t>(layout_.categoryCount), 0) {}

void ItemGrid::build(bw::Node* mainNode, std::vector<bw::Node*> tabs,
                     std::vector<bw::Sprite*> targets) {
  panel_ = mainNode->getChildByName("grid");
  if (!panel_) {
    bw::log("item grid: no panel \"grid\" in \"%s\"; an empty one stands in",
            mainNode->getName().c_str());
    panel_ = bw::Node::create();
    panel_->setName("grid");
    panel_->setVisible(false);
    mainNode->addChild(panel_);
  }
  for (const auto& [arrow, name] :
       {std::pair{&nextArrow_, "girdbtn1"}, std::pair{&previousArrow_, "girdbtn2"}}) {
    *arrow = panel_->getChildByName(name);
    if (!*arrow) {
      bw::log("item grid: no arrow \"%s\"; an empty hidden one stands in", name);
      *arrow = bw::Node::create();
      (*arrow)->setName(name);
      (*arrow)->setVisible(false);
      panel_->addChild(*arrow);
    }
  }
  // Gives one entry per category whatever the caller passed: missing ones become null, which
  // tabHit and updateTexture check for, and surplus ones are dropped.
  tabs.resize(tabs_.size(), nullptr);
  targets.resize(targets_.size(), nullptr);
  tabs_ = std::move(tabs);
  targets_ = std::move(targets);
  fill();
}

std::string ItemGrid::thumbnail(int category, int n) const {
  return layout_.folders[static_cast<size_t>(category)] + "Small/" + std::to_string(n) + ".png";
}

void ItemGrid::fill() {
  for (int category = 0; category < layout_.categoryCount; ++category) {
    // n counts on across the pages and starts again for each category: with 3 slots, page 1 slot 0
    // shows picture 4. The tag keeps n - 1, from which updateTexture recovers the number.
    int n = 1;
    for (int page = 0; page < layout_.pageCount; ++page) {
      for (int slot = 0; slot < layout_.slotsPerPage; ++slot, ++n) {
        bw::Sprite* item = bw::Sprite::create(thumbnail(category, n));
        if (!item) item = bw::Sprite::create();  // logged by the sprite; the slot stays usable
        item->setPosition(layout_.slotPositions[static_cast<size_t>(slot)]);
        item->setTag(n - 1);
        panel_->addChild(item, kItemZ);
        items_[static_cast<size_t>(indexOf(category, page, slot))] = item;
      }
    }
  }
}

// ---- touches ----

ItemGrid::Hit ItemGrid::touchDown(bw::Vec2 point) {
  if (!panel_) return Hit::None;
  // Tabs are tried first, and also while the grid is open, so a tap on another tab switches
  // category without closing.
  if (tabHit(point)) return Hit::Tab;
  // The arrows page an open grid; over a closed one they would page what nobody sees.
  if (open_ && arrowHit(point)) return Hit::Arrow;
  if (open_ && itemHit(point)) return Hit::Item;
  return Hit::None;
}

bool ItemGrid::tabHit(bw::Vec2 point) {
  for (int i = 0; i < layout_.categoryCount; ++i) {
    bw::Node* tab = tabs_[static_cast<size_t>(i)];
    if (!tabActive_[static_cast<size_t>(i)] || !tab) continue;
    if (!tab->isVisible() || !NodeSpace::hits(tab, point, &level_)) continue;
    currentCategory_ = i;
    panel_->setVisible(true);
    // gridFun stops all effects, so the selection sound has to start after it. currentPage_ is not
    // reset: a tab opens at the page last shown, even if that was in another category.
    gridFun();
    level_.playEffect(layout_.selectionSound);
    open_ = true;
    return true;
  }
  return false;
}

bool ItemGrid::arrowHit(bw::Vec2 point) {
  // Without pages the remainder below would divide by zero. With 4 pages the next arrow leads from
  // 3 to 0 and the previous one from 0 to 3.
  if (layout_.pageCount == 0) return false;
  if (insidePanel(nextArrow_, point)) {
    currentPage_ = (currentPage_ + 1) % layout_.pageCount;
    gridFun();
    return true;
  }
  if (insidePanel(previousArrow_, point)) {
    currentPage_ = currentPage_ == 0 ? layout_.pageCount - 1 : currentPage_ - 1;
    gridFun();
    return true;
  }
  return false;
}

bool ItemGrid::itemHit(bw::Vec2 point) {
  // All pages are searched, but insidePanel refuses hidden items and gridFun shows only the
  // current page, so only that page can be hit.
  for (int page = 0; page < layout_.pageCount; ++page) {
    for (int slot = 0; slot < layout_.slotsPerPage; ++slot) {
      bw::Sprite* chosen = item(currentCategory_, page, slot);
      if (!insidePanel(chosen, point)) continue;
      const int category = currentCategory_;
      const int n = page * layout_.slotsPerPage + slot + 1;
      open_ = false;
      // The folder is read after this reaction, so a setFolder called from it already decides
      // which full picture flies. Page 1, slot 2 with 3 slots gives n = 6 and so "6.png".
      if (reactions_.chosen) reactions_.chosen(category, n);
      updateTexture(category,
                    layout_.folders[static_cast<size_t>(category)] + std::to_string(n) + ".png",
                    chosen, targets_[static_cast<size_t>(category)]);
      gridFunOut();
      return true;
    }
  }
  return false;
}

bool ItemGrid::insidePanel(bw::Node* node, bw::Vec2 point) const {
  return node && node->isVisible() && NodeSpace::hits(node, point, &level_);
}

// ---- showing ----

void ItemGrid::hideItems() {
  for (int category = 0; category < layout_.categoryCount; ++category) {
    for (int page = 0; page < layout_.pageCount; ++page) {
      for (int slot = 0; slot < layout_.slotsPerPage; ++slot) {
        if (bw::Sprite* each = item(category, page, slot)) each->setVisible(false);
      }
    }
  }
}

void ItemGrid::gridFun() {
  hideItems();
  for (int slot = 0; slot < layout_.slotsPerPage; ++slot) {
    level_.stopAllEffect();
    if (bw::Sprite* shown = item(currentCategory_, currentPage_, slot)) shown->setVisible(true);
  }
}

void ItemGrid::gridFunOut() {
  hideItems();
  if (panel_) panel_->setVisible(false);
}

void ItemGrid::updateTexture(int category, const std::string& imageName, bw::Sprite* item,
                             bw::Sprite* target) {
  // Without an item and a target in the scene graph there is no flight and landed is not called,
  // though itemHit has already run chosen and still closes the grid.
  if (!item || !target || !item->getParent() || !target->getParent()) {
    bw::log("item grid: nothing to fly \"%s\" from or to", imageName.c_str());
    return;
  }
  // The copy flies in the level's own space onto where the target is at each moment, so it lands
  // on the target whatever the banner's squeeze or the character's breathing does meanwhile.
  const bw::Vec2 start = NodeSpace::convert(panel_->getPosition(), item->getParent(), &level_);
  const bool small = category == layout_.smallFlightCategory;

  bw::Sprite* copy = bw::Sprite::create(imageName);
  if (!copy) copy = bw::Sprite::create();  // logged by the sprite; the target still gets dressed
  copy->setPosition(start);
  copy->setScale(small ? layout_.smallFlightStartScale : 1.0f);
  level_.addChild(copy, kFlyingCopyZ);

  const int n = item->getTag() + 1;
  auto* flight = bw::Spawn::create(
      {NodeSpace::flyOnto(kFlightSeconds, target),
       bw::ScaleTo::create(kFlightSeconds, small ? layout_.smallFlightEndScale : 1.0f)});
  // The name is captured by value because the caller's string is gone when the copy lands. The
  // grid and the target are captured as bare pointers and must still exist then.
  auto* land = bw::CallFunc::create([this, category, n, imageName, target] {
    target->setTexture(imageName);
    target->setVisible(true);
    if (reactions_.landed) reactions_.landed(category, n);
  });
  // The copy goes last, after the call, so the call does not run on a removed node.
  copy->runAction(bw::Sequence::create(
      {bw::EaseCubicActionInOut::create(flight), land, bw::RemoveSelf::create(true)}));
}

// ---- state ----

void ItemGrid::setTabActive(int category, bool active) {
  if (category < 0 || category >= layout_.categoryCount) return;
  tabActive_[static_cast<size_t>(category)] = active;
}

bool ItemGrid::isTabActive(int category) const {
  return category >= 0 && category < layout_.categoryCount &&
         tabActive_[static_cast<size_t>(category)];
}

// The thumbnails follow the folder, so the grid shows what a choice will now give.
void ItemGrid::setFolder(int category, const std::string& folder) {
  // Hidden pages are reloaded too, so paging needs no further work. A copy already in the air
  // keeps the picture name it was given.
  if (category < 0 || category >= layout_.categoryCount) return;
  layout_.folders[static_cast<size_t>(category)] = folder;
  int n = 1;
  for (int page = 0; page < layout_.pageCount; ++page) {
    for (int slot = 0; slot < layout_.slotsPerPage; ++slot, ++n) {
      if (bw::Sprite* shown = item(category, page, slot)) shown->setTexture(thumbnail(category, n));
    }
  }
}

const std::string& ItemGrid::folder(int category) const {
  static const std::string none;
  if (category < 0 || category >= layout_.categoryCount) return none;
  return layout_.folders[static_cast<size_t>(category)];
}

// The bounds are the layout's, not the table's: with 3 slots per page, slot 3 gives null. Before
// build has filled the table, valid places give null as well.
bw::Sprite* ItemGrid::item(int category, int page, int slot) const {
  if (category < 0 || category >= layout_.categoryCount || page < 0 || page >= layout_.pageCount ||
      slot < 0 || slot >= layout_.slotsPerPage) {
    return nullptr;
  }
  return items_[static_cast<size_t>(indexOf(category, page, slot))];
}
