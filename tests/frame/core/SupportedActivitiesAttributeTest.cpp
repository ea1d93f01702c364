#include "frame/core/SupportedActivitiesAttribute.h"

#include <gtest/gtest.h>

namespace story {
struct PlaySong {};
}  // namespace story
namespace battle {
struct PlaySong {};
struct WinBattle {};
}  // namespace battle
struct CollectCoins {};

namespace {

TEST(SupportedActivitiesAttributeTest, MatchesBySimpleTypeName) {
    const auto attribute = SupportedActivitiesAttribute::Of<story::PlaySong, CollectCoins>();
    EXPECT_TRUE(attribute.SupportsActivity<story::PlaySong>());
    // A different type that shares the simple name counts as the same kind.
    EXPECT_TRUE(attribute.SupportsActivity<battle::PlaySong>());
    EXPECT_TRUE(attribute.SupportsActivity<CollectCoins>());
    EXPECT_FALSE(attribute.SupportsActivity<battle::WinBattle>());
    EXPECT_FALSE(SupportedActivitiesAttribute({}).SupportsActivity<CollectCoins>());
}

}  // namespace
