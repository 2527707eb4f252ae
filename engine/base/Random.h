#pragma once

#include <cstdint>

namespace bw {

// The game's one pseudo-random generator; a fixed seed makes every run the same.
void seedRandom(uint32_t seed);
// A non-negative pseudo-random integer.
int randomInt();

}  // namespace bw
