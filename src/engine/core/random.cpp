#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace bf::random {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

void seed(uint64_t value) { engine().seed(value); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
}

int between(int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}

float between(float lo, float hi) {
    if (!(hi > lo)) return lo;
    // The distribution's range is half open; widen it by one step and keep
    // its rounding from ever passing hi.
    float top = std::nextafter(hi, std::numeric_limits<float>::infinity());
    return std::min(std::uniform_real_distribution<float>(lo, top)(engine()), hi);
}

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine()); }

}  // namespace bf::random
