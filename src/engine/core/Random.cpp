/*
 * Draws integers and floats from one generator that all callers share, so each draw, or a reseed
 * through InitState, changes what later callers get.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::engine() {
    static std::mt19937 gen(std::random_device{}());
    return gen;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    float v = d(engine());
    return v > maxInclusive ? maxInclusive : v;
}

}  // namespace engine
