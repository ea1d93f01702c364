/*
 * Checks shuffling and random picking with fixed seeds, so that results repeat from run to run.
 * Most calls pass their own Generator; those without one draw from the shared generator, which
 * SetSeed restarts.
 */
#include "frame/core/SharedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace {

// Gives 0 to n - 1 in order, the known start that a shuffle is compared with.
std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(SharedRandomTest, ShuffleIsAPermutationAndRepeatsWithTheSameSeed) {
    SharedRandom::Generator a(7), b(7);
    auto first = Iota(50), second = Iota(50);
    SharedRandom::Shuffle(first, &a);
    SharedRandom::Shuffle(second, &b);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, Iota(50));
    // Sorting must give back 0 to 49, which shows that no item was lost or doubled.
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, Iota(50));
}

TEST(SharedRandomTest, SetSeedMakesTheSharedGeneratorRepeatable) {
    SharedRandom::SetSeed(99);
    auto first = Iota(20);
    SharedRandom::Shuffle(first);
    SharedRandom::SetSeed(99);
    auto second = Iota(20);
    SharedRandom::Shuffle(second);
    EXPECT_EQ(first, second);
}

TEST(SharedRandomTest, ShuffleGivesEveryOrderEvenly) {
    // Each of the 6 orders of three items should come up about 1/6 of the time.
    SharedRandom::Generator rng(12345);
    std::map<std::vector<int>, int> counts;
    const int runs = 60000;
    for (int i = 0; i < runs; ++i) {
        auto v = Iota(3);
        SharedRandom::Shuffle(v, &rng);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Each order is expected 60000 / 6 = 10000 times, give or take 60000 / 60 = 1000, so counts
    // from 9000 to 11000 pass. A biased shuffle would favour some orders.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, runs / 6, runs / 60);
}

TEST(SharedRandomTest, ShuffleOfShortListsLeavesThemAlone) {
    std::vector<int> empty;
    std::vector<int> one = {5};
    // An empty list matters here because size() - 1 would wrap around to a huge number.
    SharedRandom::Shuffle(empty);
    SharedRandom::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
}

TEST(SharedRandomTest, TakeRandomReturnsDistinctItemsOfTheSequence) {
    SharedRandom::Generator rng(3);
    // A std::list has no random access, so TakeRandom must manage with plain iteration. Its values
    // all differ, so equal picks would mean the same position was taken twice.
    const std::list<int> source = {10, 20, 30, 40, 50};
    auto two = SharedRandom::TakeRandom(source, 2, &rng);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0], two[1]);
    for (int item : two) EXPECT_NE(std::find(source.begin(), source.end(), item), source.end());

    // A count above the size gives every item, shuffled.
    auto all = SharedRandom::TakeRandom(source, 99, &rng);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, std::vector<int>(source.begin(), source.end()));
    EXPECT_TRUE(SharedRandom::TakeRandom(source, 0, &rng).empty());
}

TEST(SharedRandomTest, RandomElementPicksEveryItemAndFailsOnEmpty) {
    SharedRandom::Generator rng(5);
    const std::array<char, 3> items = {'a', 'b', 'c'};
    std::map<char, int> seen;
    // With 300 draws from three items, missing one of them is practically impossible for an even
    // pick.
    for (int i = 0; i < 300; ++i) ++seen[SharedRandom::RandomElement(items, &rng)];
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_THROW(SharedRandom::RandomElement(std::vector<int>{}, &rng), std::out_of_range);
}

}  // namespace
