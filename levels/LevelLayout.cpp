/*
 * Keeps one constant row of control positions and next-level index per level, which levelLayout()
 * hands out by reference, so callers read the shared table instead of a copy.
 */
#include "levels/LevelLayout.h"

#include <array>

namespace {

constexpr int kNoNextLevel = -1;

// Indexed by level index.
constexpr std::array<LevelLayout, kLevelCount> kLayouts = {{
    {{60, 560}, {210, 560}, false, {130, 560}, levelIndex(Level::DressUp)},
    {{550, 570}, {720, 570}, false, {630, 570}, levelIndex(Level::HighSchool)},
    {{60, 570}, {210, 570}, false, {130, 570}, levelIndex(Level::FaceSpa)},
    {{60, 570}, {210, 570}, false, {130, 570}, levelIndex(Level::MakeUp)},
    {{40, 570}, {200, 570}, false, {110, 570}, levelIndex(Level::HairStyling)},
    {{40, 560}, {200, 560}, false, {110, 560}, levelIndex(Level::ClassRoom)},
    {{60, 60}, {210, 60}, false, {130, 60}, levelIndex(Level::CarWashing)},
    {{450, 570}, {690, 570}, false, {570, 570}, levelIndex(Level::PickingItem)},
    {{60, 60}, {210, 60}, false, {40, 560}, levelIndex(Level::FirstDate)},
    {{60, 560}, {210, 560}, true, {130, 560}, kNoNextLevel},
}};

}  // namespace

const LevelLayout& levelLayout(Level level) {
  // The index is unchecked, so the rows must stay in enum order: Level::MakeUp is 4, and row 4
  // leads on to HairStyling, 5.
  return kLayouts[static_cast<size_t>(levelIndex(level))];
}
