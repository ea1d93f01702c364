#pragma once
// Random picks shared by the song recommendations, random rewards and the triggers that
// play their entries in random order. One class-wide generator, seeded from the clock on
// first use; tests seed it with SetSeed or pass their own generator.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class SharedRandom {
public:
    using Generator = std::mt19937;

    // The class-wide generator.
    static Generator& Default();
    static void SetSeed(std::uint32_t seed);

    // A uniformly drawn integer in [0, n); n must be above 0.
    static int Next(int n, Generator* random = nullptr);

    // Shuffles in place: while n > 1, draw k in [0, n), lower n, swap items k and n.
    template <class T>
    static void Shuffle(std::vector<T>& list, Generator* random = nullptr) {
        Generator& rng = random ? *random : Default();
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = static_cast<std::size_t>(Next(static_cast<int>(n), &rng));
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // The first min(count, size) items of a shuffled copy of the sequence.
    template <class Range, class T = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>>
    static std::vector<T> TakeRandom(const Range& sequence, int count, Generator* random = nullptr) {
        std::vector<T> list(std::begin(sequence), std::end(sequence));
        Shuffle(list, random);
        const std::size_t keep = count <= 0 ? 0 : std::min(list.size(), static_cast<std::size_t>(count));
        list.resize(keep);
        return list;
    }

    // The item at a uniformly drawn index; fails with std::out_of_range for an empty sequence.
    template <class Range, class T = std::decay_t<decltype(*std::begin(std::declval<const Range&>()))>>
    static T RandomElement(const Range& sequence, Generator* random = nullptr) {
        const auto size = std::distance(std::begin(sequence), std::end(sequence));
        if (size <= 0) throw std::out_of_range("no element to pick from an empty sequence");
        auto it = std::begin(sequence);
        std::advance(it, Next(static_cast<int>(size), random));
        return *it;
    }
};
