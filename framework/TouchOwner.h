#pragma once

#include <functional>
#include <string>

// The one owner of touches: a stack of what holds the screen (an exit panel, a main-menu panel, a
// loading screen, the level-complete board, a scene change). While anything holds it, the scene
// behind gets no touch. A hold is an object: it lets go when it is released or destroyed, and only
// ever its own place on the stack, so a timer that ends one hold can never free the screen under
// another. The stored flag `StoredSettings::touchState` mirrors the stack (true when nothing holds
// the screen).
namespace TouchOwner {

class Hold;
// Something other than `own` holds the screen.
bool isHeldBesides(const Hold& own);

class Hold {
 public:
  Hold() = default;
  explicit Hold(std::string holder);
  ~Hold();
  Hold(Hold&& other) noexcept;
  Hold& operator=(Hold&& other) noexcept;
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  void release();
  bool isHeld() const { return id_ != 0; }

 private:
  friend bool isHeldBesides(const Hold& own);
  unsigned id_ = 0;
};

// The holder name of a quit panel that is in: what it covers keeps the full screen.
inline constexpr const char* kExitPanel = "exit panel";

// Takes a hold for `holder` (named in `holders()`).
Hold hold(const std::string& holder);

// Nothing holds the screen: the scene behind may take touches.
bool isFree();
bool isHeldBy(const std::string& holder);
// The holders, oldest first, as "a, b" (empty when free).
std::string holders();

// Called each time a hold is taken, so that a touch under way in the scene behind is let go. The
// watcher lets go when it is destroyed.
class Watcher {
 public:
  explicit Watcher(std::function<void()> holdTaken);
  ~Watcher();
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

 private:
  unsigned id_ = 0;
};

// Drops every hold (a new run, or a test starting afresh).
void reset();

}  // namespace TouchOwner
