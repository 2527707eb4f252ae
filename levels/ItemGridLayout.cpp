/*
 * Holds the fixed measurements, picture folders and sounds of the item grids of four levels. One
 * builder per level fills a layout, and itemGridLayout hands out a constant reference to it, so a
 * user that changes a folder at run time, as ItemGrid does, works on its own copy.
 */
#include "levels/ItemGridLayout.h"

namespace {

// Category c gets the folder numbered c + 1: numberedFolders("MakeUp/AppledItem", 4) runs from
// "MakeUp/AppledItem1/" to "MakeUp/AppledItem4/".
std::vector<std::string> numberedFolders(const std::string& stem, int count) {
  std::vector<std::string> folders;
  for (int i = 1; i <= count; ++i) folders.push_back(stem + std::to_string(i) + "/");
  return folders;
}

ItemGridLayout dressUpGrid() {
  ItemGridLayout grid;
  grid.categoryCount = 6;
  grid.pageCount = 2;
  grid.slotsPerPage = 3;
  grid.slotPositions = {{68, 441}, {68, 286}, {68, 131}};
  grid.folders = numberedFolders("DressUp/AppledItem", 6);
  grid.selectionSound = "sounds/selection.mp3";
  // The dress is drawn large: its copy flies small so it lands at the girl's size.
  grid.smallFlightCategory = 0;
  // In flight the copy of category 0 grows from a quarter to half of its picture's size.
  grid.smallFlightStartScale = 0.25f;
  grid.smallFlightEndScale = 0.5f;
  return grid;
}

ItemGridLayout makeUpGrid() {
  ItemGridLayout grid;
  grid.categoryCount = 4;
  grid.pageCount = 4;
  grid.slotsPerPage = 3;
  grid.slotPositions = {{65.3f, 457}, {65.3f, 306}, {65.3f, 144}};
  grid.folders = numberedFolders("MakeUp/AppledItem", 4);
  grid.selectionSound = "selection.mp3";
  return grid;
}

ItemGridLayout hairStylingGrid() {
  ItemGridLayout grid;
  grid.categoryCount = 2;
  grid.pageCount = 4;
  grid.slotsPerPage = 3;
  grid.slotPositions = {{70, 423}, {70, 265}, {70, 114}};
  // Category 0 follows the picked style's colour (0 until one is picked).
  grid.folders = {"HairStyling/HairStyleColour0/", "HairStyling/HairStyleColour3/"};
  grid.selectionSound = "selection.mp3";
  return grid;
}

ItemGridLayout carWashingGrid() {
  ItemGridLayout grid;
  grid.categoryCount = 3;
  grid.pageCount = 2;
  grid.slotsPerPage = 3;
  grid.slotPositions = {{70, 423}, {70, 265}, {70, 114}};
  grid.folders = numberedFolders("CarWashingDressUp/AppledItem", 3);
  grid.selectionSound = "selection.mp3";
  return grid;
}

}  // namespace

const ItemGridLayout& itemGridLayout(Level level) {
  // All layouts are built on the first call, whichever level it asks for, and kept until the
  // program ends, so returned references stay valid.
  static const ItemGridLayout dressUp = dressUpGrid();
  static const ItemGridLayout makeUp = makeUpGrid();
  static const ItemGridLayout hairStyling = hairStylingGrid();
  static const ItemGridLayout carWashing = carWashingGrid();
  static const ItemGridLayout none;
  switch (level) {
    case Level::DressUp:
      return dressUp;
    case Level::MakeUp:
      return makeUp;
    case Level::HairStyling:
      return hairStyling;
    case Level::CarWashing:
      return carWashing;
    default:
      return none;
  }
}
