// The story dialogue as a stage template holds it: its parts by path, its files and sounds by
// resource path; and a copy of a running dialogue that does not take over its line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "gameplay/screens/Dialog.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Fixture that gives each test its own assets folder, holding one two-line dialogue and one sound,
// with the game's component types registered. The folder is a member, so it outlives the test body
// that reads from it.
class DialogTypesTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // A template names its components by string, such as "Dialog", so the types are registered
        // before any test instantiates one.
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
        engine::Application::SetStreamingAssetsPath(assets.path());
        fs::create_directories(assets / "maps");
        fs::create_directories(assets / "Audio");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // whole text is on disk before a test loads it.
        std::ofstream(assets / "maps/week1.txt") << ":boss:Hi\n:player:Hey";
        fs::copy_file(fs::path(FOURLANE_SOURCE_ASSETS_DIR) / "Audio/pixelText.wav", assets / "Audio/blip.wav");
        SettingController::CurrentLanguage(1);  // "en"
    }

    static json Child(const char* name, json components = json::array()) {
        // A braced list whose entries are all pairs starting with a string becomes a JSON object,
        // so this yields {"name": ..., "components": [...]}.
        return {{"name", name}, {"components", std::move(components)}};
    }
};

TEST_F(DialogTypesTest, ATemplateWiresTheDialoguesPartsFilesAndSounds) {
    // References are paths below the dialogue's root: "Op" is a direct child, "Box/Text" a
    // grandchild. Where the field holds a component, the "component" key picks it from the object
    // found. Asset paths carry no extension, so "maps/week1" stands for week1.txt.
    const json dialogue = {
        {"name", "Dialogue"},
        {"active", false},
        {"components",
         json::array({{{"type", "Dialog"},
                       {"opPlayer", "Op"},
                       {"myPlayer", "Me"},
                       {"listCustomPlayer", json::array({"Op", "Me"})},
                       {"dialogText", {{"ref", "Box/Text"}, {"component", "Text"}}},
                       {"dialogTextId", "week1"},
                       {"dialogTextAsset", "maps/week1"},
                       {"listCustomSound", json::array({"Audio/blip"})},
                       {"opPlayerSound", "Audio/blip"},
                       {"autoRun", true},
                       {"isOpPlayerSoundLoop", false},
                       {"animBoxState", {{"ref", "Box"}, {"component", "Animator"}}}}})},
        {"children",
         json::array({Child("Op"), Child("Me"),
                      {{"name", "Box"},
                       {"components", json::array({{{"type", "Animator"}}})},
                       {"children", json::array({Child("Text", json::array({{{"type", "Text"}}}))})}}})}};
    engine::GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(dialogue, "Prefabs/dialogue"));
    ASSERT_NE(made, nullptr);
    Dialog* dialog = made->GetComponent<Dialog>();
    ASSERT_NE(dialog, nullptr);
    const engine::Transform* root = made->transform();
    // Pointers are compared, so a field must refer to this instance's own child, not to an equal
    // object elsewhere.
    EXPECT_EQ(dialog->opPlayer.get(), root->Find("Op")->gameObject());
    EXPECT_EQ(dialog->myPlayer.get(), root->Find("Me")->gameObject());
    EXPECT_EQ(dialog->listCustomPlayer.size(), 2u);
    EXPECT_EQ(dialog->dialogText.get(), root->Find("Box/Text")->gameObject()->GetComponent<engine::Text>());
    EXPECT_EQ(dialog->animBoxState.get(), root->Find("Box")->gameObject()->GetComponent<engine::Animator>());
    ASSERT_NE(dialog->dialogTextAsset, nullptr);
    ASSERT_EQ(dialog->listCustomSound.size(), 1u);
    // The lookup ignores case and folder: "BLIP" finds "Audio/blip", and it is the same object
    // that the opPlayerSound field holds.
    EXPECT_EQ(dialog->GetSound("BLIP"), dialog->opPlayerSound);
    EXPECT_TRUE(dialog->autoRun);
    EXPECT_FALSE(dialog->isOpPlayerSoundLoop);

    int ends = 0;
    dialog->Load("", [&ends] { ++ends; });
    Frames(1);
    // The template starts inactive, so it is the load that switched the object on.
    EXPECT_TRUE(made->activeSelf());
    // The speaker comes from between the colons: ":boss:Hi" gives "boss".
    EXPECT_EQ(dialog->speaker, "boss");

    // A copy made while the first line types has no line of its own to complete.
    engine::GameObject* copy = engine::Instantiate(made);
    Dialog* second = copy->GetComponent<Dialog>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(dialog->isTyping());
    EXPECT_FALSE(second->isTyping());
    EXPECT_FALSE(second->onEnd) << "the callback belongs to the original's load";
    engine::GameObject::Destroy(copy);
    // A frame passes so that the copy's removal has taken effect before the original is checked.
    Frames(1);
    EXPECT_TRUE(dialog->isTyping()) << "the copy going does not stop the original's line";
    EXPECT_EQ(ends, 0);
    // Ending runs the callback within the call: the count goes from 0 to 1 with no frame in
    // between.
    dialog->End();
    EXPECT_EQ(ends, 1);
}

}  // namespace
