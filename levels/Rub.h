#pragma once

#include <string>
#include <utility>

class Music;

namespace bw {
class Node;
}

// A rub: the player moves a tool over a target, and every move that finds the tool over it takes
// one layer a step fainter and another a step stronger, with the rub's sound on every
// kSoundEvery-th move. The rub is done once the fading layer is all but gone (below
// kGoneBelow) or, where nothing fades, once the growing layer is all but full (kFullAt). A move
// that finds the rub done changes nothing and says so; the level then finishes the step.
class Rub {
 public:
  static constexpr int kFullAt = 240;
  static constexpr int kGoneBelow = 21;
  static constexpr int kSoundEvery = 40;

  enum class Stroke {
    Missed,  // the tool is not over the target
    Rubbed,  // one more move counted, the layers stepped
    Done,    // the rub was done already: nothing changed
  };

  Rub() = default;
  Rub(Music* music, std::string sound) : music_(music), sound_(std::move(sound)) {}

  // One move of the tool. `fading` and `growing` may each be null (a rub that only takes a layer
  // off or only puts one on).
  Stroke stroke(const bw::Node* tool, const bw::Node* target, bw::Node* fading, bw::Node* growing);
  // The same, when the level has already found the tool over its target.
  Stroke strokeOver(bw::Node* fading, bw::Node* growing);
  // The moves so far; reset once the level has finished the step.
  int moves() const { return moves_; }
  void reset() { moves_ = 0; }

 private:
  Music* music_ = nullptr;
  std::string sound_;
  int moves_ = 0;
};
