#pragma once

#include <functional>
#include <string>

namespace bw {
class Node;
class Scene;
}  // namespace bw

// The one way from a scene to another. Screens name where they go; start-up registers how each
// destination is built, so no screen includes another's header. Leaving holds the screen through
// the fade, stops every action and timer of the leaving scene (nothing it had due starts a sound
// on the way out; its particles fade on), stops the sound effects, removes the listeners, drops the
// bridge entries that keep the leaving scene's nodes alive, then runs the fade to the new scene
// (0.5 s; the photo comes in over 0.8 s).
namespace Road {

enum class Destination { Splash, MainMenu, LevelMap, Level, Photo };

constexpr float kFadeSeconds = 0.5f;

void registerDestination(Destination to, std::function<bw::Scene*()> build,
                         float fadeSeconds = kFadeSeconds);
// Levels by index, 0 .. count - 1.
void registerLevels(int count, std::function<bw::Scene*(int levelIndex)> build);
int levelCount();

// Leaves the scene `from` belongs to for the destination (`levelIndex` for Level); `click`, if
// any, is played once the old effects are stopped. A destination that cannot be built is logged
// and the scene is not left.
void go(bw::Node* from, Destination to, const char* click = nullptr);
void goToLevel(bw::Node* from, int levelIndex, const char* click = nullptr);

// The first scene, without a fade.
void start(Destination to);

}  // namespace Road
