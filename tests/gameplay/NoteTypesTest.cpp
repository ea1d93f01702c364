// The note tile as a template holds it: its authored fields and the renderers it drives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "support/EngineFixture.h"

namespace {

using nlohmann::json;

class NoteTypesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The template names its components by type strings, so the types are registered before a
        // test reads one from JSON.
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
    }
};

// The JSON leaves out lineEnd and linePressSortingOrder, so the first must stay null and the
// second must keep its default of 99. The colour has three channels, and its alpha becomes 1.
TEST_F(NoteTypesTest, ATileTemplateLoadsItsFieldsAndRenderersAndKeepsDefaultsForTheRest) {
    // References are written as names of children in the same template. A plain string such as
    // "Line" gives the object, and the form with "component" gives that component on it.
    const json tile = {
        {"name", "tile"},
        {"components", json::array({{{"type", "BoxBase"},
                                     {"icon", {{"ref", "Icon"}, {"component", "SpriteRenderer"}}},
                                     {"lineObj", "Line"},
                                     {"line", {{"ref", "Line"}, {"component", "SpriteRenderer"}}},
                                     {"priorityCheckTouch", 4},
                                     {"customColor", {1, 0, 0}}},
                                    {{"type", "NoteSpriteList"}}})},
        {"children", json::array({{{"name", "Icon"}, {"components", json::array({{{"type", "SpriteRenderer"},
                                                                               {"sortingOrder", 10}}})}},
                                  {{"name", "Line"}, {"components", json::array({{{"type", "SpriteRenderer"}}})}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(tile, "Prefabs/tile"));
    ASSERT_NE(made, nullptr);
    const BoxBase* box = made->GetComponent<BoxBase>();
    ASSERT_NE(box, nullptr);
    // Asserted rather than expected, because the next lines dereference the pointer and a failed
    // EXPECT would go on into a null access.
    ASSERT_NE(box->icon.get(), nullptr);
    EXPECT_EQ(box->icon->sortingOrder, 10);
    EXPECT_EQ(box->icon->gameObject()->name(), "Icon");
    ASSERT_NE(box->lineObj.get(), nullptr);
    // Two separately written references have to meet at the same child of the new instance.
    EXPECT_EQ(box->line->gameObject(), box->lineObj.get());
    EXPECT_EQ(box->lineEnd.get(), nullptr);
    EXPECT_EQ(box->priorityCheckTouch, 4);
    EXPECT_EQ(box->customColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(box->linePressSortingOrder, 99);
    EXPECT_NE(made->GetComponent<NoteSpriteList>(), nullptr);
}

}  // namespace
