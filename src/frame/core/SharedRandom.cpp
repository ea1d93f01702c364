/*
 * Draws integers from the caller's generator or, when none is passed, from one shared generator
 * created on first use.
 */
#include "frame/core/SharedRandom.h"

#include <chrono>

SharedRandom::Generator& SharedRandom::Default() {
    static Generator generator(static_cast<std::uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

void SharedRandom::SetSeed(std::uint32_t seed) { Default().seed(seed); }

int SharedRandom::Next(int n, Generator* random) {
    if (n <= 0) throw std::out_of_range("random range must not be empty");
    Generator& rng = random ? *random : Default();
    // Both ends are inclusive, hence n - 1: n = 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}
