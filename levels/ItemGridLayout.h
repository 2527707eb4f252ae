#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"
#include "levels/LevelLayout.h"

// The shape of a level's paged item grid: how many categories, pages and slots, where the slots
// sit in the panel, the picture folder of each category and how a chosen item flies.
struct ItemGridLayout {
  int categoryCount = 0;
  int pageCount = 0;
  int slotsPerPage = 0;
  // Slot s of every page, in the panel's space.
  std::vector<bw::Vec2> slotPositions;
  // One per category, ending in "/": small pictures under "Small/", full ones directly inside.
  std::vector<std::string> folders;
  // Played when a tab opens the grid.
  std::string selectionSound;
  // The one category whose flying copy starts and lands at other scales than 1 (none: -1).
  int smallFlightCategory = -1;
  float smallFlightStartScale = 1.0f;
  float smallFlightEndScale = 1.0f;
};

// The grids of the four dressing levels; an empty layout (no categories) for any other level.
const ItemGridLayout& itemGridLayout(Level level);
