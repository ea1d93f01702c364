// The per-character voice switch: its looks follow the stored switch, a press flips it, and a
// template binds its looks and its press operation.
#include "menus/CharacterVoiceButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "menus/RegisterMenus.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Each test reads the state of the switch from two plain objects: whichever of gEnable and
// gDisable is active is the look shown.
class CharacterVoiceButtonTest : public testsupport::EngineTest {
protected:
    CharacterVoiceButton* MakeButton() {
        GameObject* go = GameObject::Create("Voice");
        auto* button = go->AddComponent<CharacterVoiceButton>();
        button->gEnable = GameObject::Create("On");
        button->gDisable = GameObject::Create("Off");
        return button;
    }
    // The looks shown: "on", "off", or "both"/"none" when they disagree.
    static std::string Looks(const CharacterVoiceButton* b) {
        const bool on = b->gEnable->activeSelf();
        const bool off = b->gDisable->activeSelf();
        if (on && off) return "both";
        if (!on && !off) return "none";
        return on ? "on" : "off";
    }
};

TEST_F(CharacterVoiceButtonTest, LooksFollowTheStoredSwitchOfTheCharacter) {
    struct Case {
        const char* stored;  // nullptr: no stored switch
        const char* looks;
    };
    // The rows pin the rule "no value or above zero is on". A comparison with 1 would fail on 7,
    // and a plain non-zero test would fail on -1.
    const Case cases[] = {{nullptr, "on"}, {"1", "on"}, {"0", "off"}, {"-1", "off"}, {"7", "on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "unset");
        // Keeps each row independent of the one before, so the unset row could stand anywhere in
        // the table.
        engine::PlayerPrefs::DeleteAll();
        if (c.stored) engine::PlayerPrefs::SetInt("CharacterVoicebf", std::stoi(c.stored));
        CharacterVoiceButton* button = MakeButton();
        button->Enable(std::make_shared<CharacterResource>("bf"));
        EXPECT_EQ(Looks(button), c.looks);
    }
}

TEST_F(CharacterVoiceButtonTest, TwoPressesPutTheSwitchBackToOnAndLeaveOtherCharactersAlone) {
    // gf is stored as off beforehand, so a press that wrote to the wrong key would show up in the
    // check below.
    engine::PlayerPrefs::SetInt("CharacterVoicegf", 0);
    CharacterVoiceButton* button = MakeButton();
    button->Enable(std::make_shared<CharacterResource>("bf"));

    // bf has no stored value, which counts as on, so the first press writes 0 and the second
    // writes 1.
    button->OnTogged();
    // The default of -5 differs from both 0 and 1, so a key that was not written fails the check
    // instead of passing as one of them.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicebf", -5), 0);
    EXPECT_EQ(Looks(button), "off");
    button->OnTogged();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicebf", -5), 1);
    EXPECT_EQ(Looks(button), "on");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicegf", -5), 0);

    // A second character on the same button has its own switch.
    button->Enable(std::make_shared<CharacterResource>("gf"));
    // Enable with another resource points the same button at that character's key and redraws the
    // looks from the stored 0.
    EXPECT_EQ(Looks(button), "off");
    button->OnTogged();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicegf", -5), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicebf", -5), 1);
}

// Covers both ways of having no character: a press before any Enable, and a press after
// Enable(nullptr).
TEST_F(CharacterVoiceButtonTest, WithoutACharacterAPressStoresNothing) {
    CharacterVoiceButton* button = MakeButton();
    button->OnTogged();
    button->Enable(nullptr);
    button->OnTogged();
    EXPECT_EQ(Looks(button), "off");
    // The prefix alone is the key that an empty id would produce.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("CharacterVoice"));
}

TEST_F(CharacterVoiceButtonTest, ATemplateBindsTheLooksAndThePressOperation) {
    // Registration has to come before the template is built, so that the type name in the JSON
    // resolves to the component.
    RegisterMenusTypes();
    using nlohmann::json;
    const auto child = [](const char* name) {
        return json{{"name", name}, {"components", json::array()}, {"children", json::array()}};
    };
    // The two refs name child objects, so the children must carry exactly the names "On" and
    // "Off".
    const json root = {{"name", "Voice"},
                       {"components", json::array({{{"type", "CharacterVoiceButton"},
                                                    {"gEnable", {{"ref", "On"}}},
                                                    {"gDisable", {{"ref", "Off"}}}}})},
                       {"children", json::array({child("On"), child("Off")})}};
    GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(root, "Prefabs/Voice"));
    ASSERT_NE(made, nullptr);
    auto* button = made->GetComponent<CharacterVoiceButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gEnable);
    ASSERT_TRUE(button->gDisable);
    EXPECT_EQ(button->gEnable->name(), "On");
    EXPECT_EQ(button->gDisable->name(), "Off");
    button->Enable(std::make_shared<CharacterResource>("pico"));
    // Sent by name rather than called directly, so the check also proves that the registration
    // exposes the operation under this string. pico has nothing stored, so the press goes from on
    // to 0.
    made->SendMessage("OnTogged");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CharacterVoicepico", -5), 0);
    EXPECT_EQ(Looks(button), "off");
}

}  // namespace
