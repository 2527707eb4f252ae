#pragma once

#include "base/Geometry.h"

// The ten levels in play order; the level number is the index + 1.
enum class Level {
  BreakFast = 0,
  DressUp,
  HighSchool,
  FaceSpa,
  MakeUp,
  HairStyling,
  ClassRoom,
  CarWashing,
  PickingItem,
  FirstDate,
};

constexpr int kLevelCount = 10;

constexpr int levelIndex(Level level) { return static_cast<int>(level); }
constexpr int levelNumber(Level level) { return levelIndex(level) + 1; }

// Where a level puts its controls along the edge, and where its next button leads.
struct LevelLayout {
  bw::Vec2 home;
  // The next button, or the camera button of the last level.
  bw::Vec2 forward;
  bool forwardIsCamera = false;
  bw::Vec2 sound;
  // The level the next button starts (none for the last level, which has the camera instead).
  int nextLevelIndex = -1;
};

const LevelLayout& levelLayout(Level level);
