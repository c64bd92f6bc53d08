#include "engine/core/random.h"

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

float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine()); }

}  // namespace bf::random
