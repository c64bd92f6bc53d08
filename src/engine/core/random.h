#pragma once
// The game's one uniform random source. Every draw of the game goes through
// it, so seeding it once makes a run repeat exactly in one build.
#include <cstdint>

namespace bf::random {

void seed(uint64_t value);

// A whole number from minInclusive up to but not including maxExclusive;
// minInclusive itself when the bounds are equal (or the range is empty).
int range(int minInclusive, int maxExclusive);

// A whole number from lo to hi, both included.
int between(int lo, int hi);
// A float from lo to hi, both included; lo when hi is not above it.
float between(float lo, float hi);

// A float in [0, 1).
float value();

}  // namespace bf::random
