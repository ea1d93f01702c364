#pragma once
// The host's shared random numbers; tests fix the seed with InitState.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed) { engine() = std::mt19937(seed); }
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float value() { return Range(0.0f, 1.0f); }
    static std::mt19937& engine();
};

}  // namespace engine
