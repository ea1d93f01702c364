// The HUD's types as templates write them: a stage's health and accuracy handlers with their
// ranges and events (and the stage's lists of them), a stage count-down with its sprites and
// sounds, the game-over panel's parts and the HUD's own objects.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/screens/GameValueChangeEventHandler.h"
#include "gameplay/screens/IntroData.h"
#include "gameplay/stage/MapData.h"
#include "songs/SongTypes.h"
#include "support/EngineFixture.h"

using nlohmann::json;

namespace {

// A small component that an event in the JSON can name as its target, by the type name "Counter"
// and the method name "Hit".
class Counter : public engine::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

// Registers the types whose names appear in the templates before a test parses one. Both tests
// then load a template and follow its references to the objects they should have reached.
class HudTypesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
        // Event entries give their method as text, so the name has to be tied to the member
        // function; this is the same "Hit" that the first range of handlerEvents names.
        engine::Messages::Register<Counter>("Hit", &Counter::Hit);
    }
};

// Follows the stage's references into three children: the health handler, the accuracy handler and
// the count-down. Each reference sits on the root, while the component it means sits on a child.
TEST_F(HudTypesTest, AStagesHandlersAndCountDownLoadWithTheirFields) {
    // Two ranges that meet at 0.3. The second has no trigger at all and must still be loaded as a
    // range.
    const json handlerEvents = json::array(
        {{{"min", 0}, {"max", 0.3}, {"trigger", json::array({{{"target", {{"ref", "Low"}, {"component", "Counter"}}}, {"method", "Hit"}}})}},
         {{"min", 0.3}, {"max", 1.01}}});
    // The handler lists name a component type beside the path, while introAsset gives only a path
    // and so refers to the object itself. The paths start at the stage's root, which is why the
    // count-down's own children are written "Intro/Ready" and not "Ready".
    const json stage = {
        {"name", "stage"},
        {"components", json::array({{{"type", "MapData"},
                                     {"listGameHealthChangeHandlers", json::array({{{"ref", "Health"}, {"component", "GameHealthChangeEventHandler"}}})},
                                     {"listGameAccuracyChangeHandlers", json::array({{{"ref", "Accuracy"}, {"component", "GameAccuracyHandler"}}})},
                                     {"introAsset", {{"ref", "Intro"}}}}})},
        {"children",
         json::array({{{"name", "Health"}, {"components", json::array({{{"type", "GameHealthChangeEventHandler"}, {"listEvents", handlerEvents}}})}},
                      {{"name", "Accuracy"}, {"components", json::array({{{"type", "GameAccuracyHandler"}, {"listEvents", json::array({{{"min", 90}, {"max", 101}}})}}})}},
                      {{"name", "Low"}},
                      {{"name", "Intro"},
                       {"scale", {2, 2, 1}},
                       {"components", json::array({{{"type", "IntroData"},
                                                    {"readySprite", {{"ref", "Intro/Ready"}}},
                                                    {"setSprite", {{"ref", "Intro/Set"}}},
                                                    {"goSprite", {{"ref", "Intro/Go"}}},
                                                    {"intro3Clip", {{"resource", "Audio/intro3"}}},
                                                    {"introGoClip", {{"resource", "Audio/intro4"}}}}})},
                       {"children", json::array({{{"name", "Ready"}}, {{"name", "Set"}}, {{"name", "Go"}}})}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(stage, "maps/test"));
    ASSERT_NE(made, nullptr);
    // The event's target: a component added to the stage's child after the load.
    auto* counter = made->transform()->Find("Low")->gameObject()->AddComponent<Counter>();
    (void)counter;
    const MapData* map = made->GetComponent<MapData>();
    ASSERT_NE(map, nullptr);
    // The sizes are asserted before anything is indexed, so a reference that was not resolved ends
    // the test here instead of reading past the end of a list.
    ASSERT_EQ(map->listGameHealthChangeHandlers.size(), 1u);
    ASSERT_EQ(map->listGameAccuracyChangeHandlers.size(), 1u);
    GameHealthChangeEventHandler* health = map->listGameHealthChangeHandlers[0].get();
    ASSERT_NE(health, nullptr);
    ASSERT_EQ(health->listEvents.size(), 2u);
    EXPECT_FLOAT_EQ(health->listEvents[0].max, 0.3f);
    EXPECT_FLOAT_EQ(health->listEvents[1].min, 0.3f);
    // No size was asserted for this inner list, so at(0) is used: on an empty list it throws,
    // which GoogleTest reports as a failure, where [0] would be undefined behaviour.
    EXPECT_FLOAT_EQ(map->listGameAccuracyChangeHandlers[0]->listEvents.at(0).min, 90.0f);

    // introAsset is an object, so its component has to be looked up. A missing object gives null
    // here and is caught by the next line instead of being dereferenced.
    const IntroData* intro = map->introAsset ? map->introAsset->GetComponent<IntroData>() : nullptr;
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->readySprite->name(), "Ready");
    EXPECT_EQ(intro->goSprite->name(), "Go");
    EXPECT_NE(intro->intro3Clip, nullptr);
    EXPECT_NE(intro->introGoClip, nullptr);
    EXPECT_EQ(intro->intro2Clip, nullptr) << "an unnamed clip stays empty";
    // originScale is not a field in the JSON. Its 2 comes from the "scale" of the Intro object, so
    // that scale has to be applied before the component wakes.
    EXPECT_FLOAT_EQ(intro->originScale.x, 2.0f) << "the scale when it woke";
}

// Checks the HUD's references to its own children, then goes on through the game-over object to
// the panel's component and its picture.
TEST_F(HudTypesTest, TheHudAndItsGameOverPanelLoadTheirObjects) {
    // The same child can be referred to in two ways: textInfo asks for the Text component of
    // "Score", while listStartGame takes the object "Score" itself. "Missing" exists nowhere in
    // the tree.
    const json hud = {
        {"name", "hud"},
        {"components", json::array({{{"type", "GameUI"},
                                     {"textInfo", {{"ref", "Score"}, {"component", "Text"}}},
                                     {"buttonPause", {{"ref", "Pause"}}},
                                     {"gGameOver", {{"ref", "GameOver"}}},
                                     {"listStartGame", json::array({{{"ref", "Score"}}, {{"ref", "Missing"}}})},
                                     {"listCountDown", json::array({{{"ref", "Pause"}}})}}})},
        {"children", json::array({{{"name", "Score"}, {"components", json::array({{{"type", "Text"}}})}},
                                  {{"name", "Pause"}},
                                  {{"name", "GameOver"},
                                   {"components", json::array({{{"type", "GameOverController"},
                                                                {"charSprite", {{"ref", "GameOver/Picture"}, {"component", "Transform"}}},
                                                                {"listGameOverObject", json::array({{{"ref", "GameOver/Picture"}}})},
                                                                {"charPosStart", {1, 2, 0}}}})},
                                   {"children", json::array({{{"name", "Picture"}}})}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(hud, "Prefabs/Hud"));
    ASSERT_NE(made, nullptr);
    const GameUI* ui = made->GetComponent<GameUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->textInfo);
    EXPECT_EQ(ui->textInfo->gameObject()->name(), "Score");
    EXPECT_EQ(ui->buttonPause->name(), "Pause");
    EXPECT_EQ(ui->listStartGame.size(), 1u) << "a reference to a missing object is left out";
    EXPECT_EQ(ui->listCountDown.size(), 1u);
    // The HUD holds the panel as an object, not as a component, so the pointer is checked first
    // and the controller is then fetched from it.
    ASSERT_TRUE(ui->gGameOver);
    const GameOverController* over = ui->gGameOver->GetComponent<GameOverController>();
    ASSERT_NE(over, nullptr);
    ASSERT_TRUE(over->charSprite);
    // The picture lists no components, yet its Transform can be referred to. The path
    // "GameOver/Picture" starts at the HUD's root although the panel itself holds the reference.
    EXPECT_EQ(over->charSprite->gameObject()->name(), "Picture");
    EXPECT_EQ(over->listGameOverObject.size(), 1u);
    // The list {1, 2, 0} is read in the order x, y, z; as the three numbers differ, a mixed-up
    // order would show in y.
    EXPECT_FLOAT_EQ(over->charPosStart.y, 2.0f);
}

}  // namespace
