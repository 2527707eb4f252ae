#pragma once

#include <array>

// The asset folders below the assets root, in the order start-up appends them: every asset is
// named relative to these ("MainMenu.csb", "sounds/bg.mp3", "particles/onPodium.plist").
inline constexpr std::array<const char*, 5> kGameSearchPaths = {"Armatures", "misc", "scenes",
                                                                "sounds", "starsPop"};
