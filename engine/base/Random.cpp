#include "base/Random.h"

#include <random>

namespace bw {

namespace {
// 32-bit Mersenne Twister, seed 1 until the platform seeds it. Its output is fixed by the C++
// standard, so a seed gives the same game on every platform (distributions are not, hence none).
std::mt19937& generator() {
  static std::mt19937 engine(1u);
  return engine;
}
}  // namespace

void seedRandom(uint32_t seed) { generator().seed(seed); }

// The top 31 bits: 0 .. INT_MAX.
int randomInt() { return static_cast<int>(generator()() >> 1); }

}  // namespace bw
