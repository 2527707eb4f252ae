#pragma once

namespace bw {
class Scene;
}

// The scene of the level with that index (0 breakfast .. 9 first date), or null and a log line
// for any other index.
bw::Scene* createLevelScene(int levelIndex);
