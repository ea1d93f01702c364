/*
 * Checks the mapping between layer names and numbers in both directions, and the answers for what
 * has no layer: -1 for a name, an empty string for a number.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/LayerMask.h"

namespace {

TEST(LayerMaskTest, NamesAndNumbersOfTheLayersMatchBothWays) {
    struct Case {
        const char* name;
        int layer;
    };
    for (const Case c : {Case{"Default", 0}, Case{"UI", 5}, Case{"Map", 8}}) {
        EXPECT_EQ(engine::LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(engine::LayerMask::LayerToName(c.layer), c.name) << c.layer;
    }
}

TEST(LayerMaskTest, UnknownNamesAndNumbersAreNoLayer) {
    // Case matters: "Map" is layer 8, "map" is none.
    EXPECT_EQ(engine::LayerMask::NameToLayer("map"), -1);
    EXPECT_EQ(engine::LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(engine::LayerMask::LayerToName(3), "");
    EXPECT_EQ(engine::LayerMask::LayerToName(-1), "");
}

}  // namespace
