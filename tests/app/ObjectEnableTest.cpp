// Feature switches and the components that show or hide scene objects by them.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "frame/FrameTypes.h"
#include "progression/ObjectEnableTypes.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "services/FeatureSwitch.h"
#include "progression/GroupObjectEnableController.h"
#include "progression/ObjectEnableByGameModeCondition.h"
#include "progression/ObjectEnableController.h"
#include "progression/ObjectEnableManager.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "songs/LevelController.h"
#include "services/RemoteConfigFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A condition with a fixed answer that counts how often it is asked.
class FixedCondition : public BaseObjectEnableCondition {
public:
    // Tests may change the answer after creation, to see whether a component asks again.
    bool answer = true;
    // Mutable because IsEnabled is const and still has to count.
    mutable int asked = 0;
    bool IsEnabled() const override {
        ++asked;
        return answer;
    }
};

// Fixture for switches read from stored values and for conditions that depend on the level.
// Helpers create objects without running a frame, so a test can fill in the remaining fields
// before the component starts and applies its state.
class ObjectEnableTest : public remoteconfigtest::RemoteConfigFixture {
protected:
    void SetUp() override {
        RemoteConfigFixture::SetUp();
        // With no level instance the game mode condition starts from the state without a level; a
        // test that wants a mode creates its own LevelController.
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        RemoteConfigFixture::TearDown();
        // Cleared again after the base has torn down, so the next test does not find a pointer to
        // this test's level.
        LevelController::ins = nullptr;
    }

    template <class T>
    T* MakeController(FeatureSwitch id) {
        // Each controller gets an object of its own, because applying the switch sets that
        // object's active state. The name field holds the switch, not a text.
        auto* c = GameObject::Create("Switched")->AddComponent<T>();
        c->name = id;
        return c;
    }
    FixedCondition* MakeCondition(bool answer) {
        auto* c = GameObject::Create("Condition")->AddComponent<FixedCondition>();
        c->answer = answer;
        return c;
    }
    // Stores the value under the switch's key, for example OCHALLEGE for CHALLENGE_MODE. This sets
    // a value without creating a RemoteConfig object.
    static void SetRemote(FeatureSwitch id, const std::string& value) {
        PlayerPrefs::SetString(GameUtils::GetEnumDescription(id), value);
    }
};

TEST(FeatureSwitchTest, ValuesAndKeys) {
    // Numbers and keys are both used outside the code: templates store a switch by number, such as
    // "name": 3, and stored values are found by key. Renumbering a member or respelling a key
    // would cut it off from that data.
    const struct {
        FeatureSwitch id;
        int value;
        const char* key;
    } rows[] = {
        {FeatureSwitch::DEFAULT, 0, "ODEFAULT"},
        {FeatureSwitch::NOTE_UP_MODE, 1, "ONOTEUP"},
        {FeatureSwitch::TWO_BRAKKAN_MODE, 2, "OTWOBK"},
        {FeatureSwitch::CHALLENGE_MODE, 3, "OCHALLEGE"},
        {FeatureSwitch::TARNWICK_MODE, 4, "OTARNWICK"},
        {FeatureSwitch::SHOOTING_GAME_MODE, 5, "OSHOOTINGG"},
        {FeatureSwitch::CHARACTER_TEST_MODE, 6, "OCHARTEST"},
        {FeatureSwitch::LUCKY_STAR_BOOST_ITEM, 7, "OLSBT"},
        {FeatureSwitch::IS_CALL_API_REQUEST, 8, "ISCLLAPI"},
        {FeatureSwitch::FOOD_MODE, 9, "FOOD_MODE"},
        {FeatureSwitch::CHARACTER_TEST_MODE2, 10, "OCHARTEST2"},
        {FeatureSwitch::FREE_PLAY_LANDSCAPE_MODE, 11, "OFPLMODE"},
        {FeatureSwitch::CUSTOM_MAP_OR_SONG, 12, "CUSTOMMOS"},
        {FeatureSwitch::CUSTON_SONG_OPTION_ENABLE, 13, "SONGOPTIONE"},
        {FeatureSwitch::CUSTOM_HEALTH_BAR_ENABLE, 14, "CHEALTHBARE"},
        {FeatureSwitch::CUSTOM_TOUCH_EFFECT_ENABLE, 15, "CTOUCHEFFE"},
        {FeatureSwitch::CUSTOM_COMBO_TEXT_ENABLE, 16, "CCOMBOTE"},
        {FeatureSwitch::ADJUST_LACENTY_ENABLE, 1000, "ALACENTYE"},
        {FeatureSwitch::SETTING_LANGUAGE_ENABLE, 1001, "SLANGUAGEE"},
        {FeatureSwitch::COUNT_DOWN_START_GAME_ENABLE, 1002, "COUNTDOWNSGE"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(static_cast<int>(row.id), row.value) << row.key;
        EXPECT_EQ(GameUtils::GetEnumDescription(row.id), row.key) << row.value;
    }
    // A value that is no member has the empty key.
    EXPECT_EQ(GameUtils::GetEnumDescription(static_cast<FeatureSwitch>(17)), "");
}

TEST_F(ObjectEnableTest, TheSwitchValueShowsOrHides) {
    // A positive number shows the object, zero or a negative one hides it. Text that is not a
    // number counts as no value, so the default decides, and an untouched controller is shown by
    // default.
    const struct {
        const char* remote;  // nullptr: no value
        bool shown;
    } cases[] = {{nullptr, true}, {"1", true}, {"7", true}, {"0", false}, {"-1", false}, {"x", true}, {"", true}};
    for (const auto& c : cases) {
        // Stored values outlast a row, so without clearing them a row that sets none would see
        // what was there before.
        PlayerPrefs::DeleteAll();
        if (c.remote) SetRemote(FeatureSwitch::CHALLENGE_MODE, c.remote);
        // Each row takes a new controller, since the switch is applied when a controller starts
        // and there is no configuration here to make it apply again.
        auto* controller = MakeController<ObjectEnableController>(FeatureSwitch::CHALLENGE_MODE);
        Frames(1);
        EXPECT_EQ(controller->gameObject()->activeSelf(), c.shown) << (c.remote ? c.remote : "none");
    }
}

TEST_F(ObjectEnableTest, TheDefaultCanComeFromAnIntSetting) {
    // defaultVariableName names a setting whose value replaces DEFAULT, but only if the setting
    // exists and is an int. Most rows with an int field pair DEFAULT with the opposite result: 1
    // with a field of 0 hides, 0 with MAX_HEALTH at 30 shows.
    const struct {
        const char* variable;
        int DEFAULT;
        bool shown;
    } cases[] = {
        {"CUSTOM_SONG_OPTION_ENABLE", 1, false},  // an int field holding 0
        {"CHARACTER_TEST_MODE_UNLOCK_WEEK", 1, false},  // -1
        {"MAX_HEALTH", 0, true},                   // 30
        {"NO_SUCH_FIELD", 1, true},                // no field: DEFAULT stays
        {"ADS_VOLUME", 1, true},                   // a float field: DEFAULT stays
        {"ADS_VOLUME", 0, false},
        {"CONTACT_URL", 0, false},                 // a text field: DEFAULT stays
    };
    for (const auto& c : cases) {
        auto* controller = MakeController<ObjectEnableController>(FeatureSwitch::NOTE_UP_MODE);
        // Both fields are set before the frame, because the default is looked up when the
        // controller starts.
        controller->DEFAULT = c.DEFAULT;
        controller->defaultVariableName = c.variable;
        Frames(1);
        EXPECT_EQ(controller->gameObject()->activeSelf(), c.shown) << c.variable;
    }
    // A remote value still wins over the replaced default.
    SetRemote(FeatureSwitch::NOTE_UP_MODE, "1");
    auto* controller = MakeController<ObjectEnableController>(FeatureSwitch::NOTE_UP_MODE);
    controller->defaultVariableName = "CUSTOM_SONG_OPTION_ENABLE";
    Frames(1);
    // The lookup has overwritten DEFAULT with the setting's 0, which alone would hide the object;
    // the remote 1 is what shows it.
    EXPECT_EQ(controller->DEFAULT, 0);
    EXPECT_TRUE(controller->gameObject()->activeSelf());
}

TEST_F(ObjectEnableTest, AGroupControllerShowsForItsValuesOnly) {
    // A group compares for equality, not for being above zero: with {2, 3} in the list a 1 hides
    // the object. A missing or unreadable value hides it here too, yet shows a group that lists 1,
    // as the test of later configurations relies on.
    const struct {
        const char* remote;
        bool shown;
    } cases[] = {{"2", true}, {"3", true}, {"1", false}, {"0", false}, {nullptr, false}, {"x", false}};
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.remote) SetRemote(FeatureSwitch::CUSTOM_MAP_OR_SONG, c.remote);
        auto* controller = MakeController<GroupObjectEnableController>(FeatureSwitch::CUSTOM_MAP_OR_SONG);
        controller->objectEnableConfigValues = {2, 3};
        Frames(1);
        EXPECT_EQ(controller->gameObject()->activeSelf(), c.shown) << (c.remote ? c.remote : "none");
    }
}

TEST_F(ObjectEnableTest, ConditionsAreAskedInOrderUntilTheFirstFalse) {
    FixedCondition* yes = MakeCondition(true);
    FixedCondition* no = MakeCondition(false);
    FixedCondition* never = MakeCondition(true);
    auto* controller = MakeController<ObjectEnableController>(FeatureSwitch::TARNWICK_MODE);
    // The middle condition is false, so the third must stay unasked. ShouldBeEnabled is called
    // directly and no frame runs, which keeps the counters exact.
    controller->othersObjectEnableCondition = {yes, no, never};
    EXPECT_FALSE(controller->ShouldBeEnabled());
    EXPECT_EQ(yes->asked, 1);
    EXPECT_EQ(no->asked, 1);
    EXPECT_EQ(never->asked, 0);

    // A switch that is off asks no condition.
    SetRemote(FeatureSwitch::TARNWICK_MODE, "0");
    EXPECT_FALSE(controller->ShouldBeEnabled());
    EXPECT_EQ(yes->asked, 1);

    // The manager has no switch of its own; its answer is whether the conditions in its list all
    // hold.
    auto* manager = GameObject::Create("Managed")->AddComponent<ObjectEnableManager>();
    EXPECT_TRUE(manager->ShouldBeEnabled());  // an empty list holds
    manager->objectEnables = {yes, no, never};
    // The frame starts the manager, which asks once more: yes goes from 1 to 2, and never stays at
    // 0 because the false one still comes before it.
    Frames(1);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_EQ(yes->asked, 2);
    EXPECT_EQ(never->asked, 0);
    // Without the false condition the manager reaches the last one and holds.
    manager->objectEnables = {yes, never};
    EXPECT_TRUE(manager->ShouldBeEnabled());
}

TEST_F(ObjectEnableTest, LaterConfigurationsReapplyTheControllersButNotTheManager) {
    // The service is available but not yet ready. The configuration object therefore exists when
    // the controllers start, so they can register with it, while its values come later.
    RemoteConfigService::SetAvailable(true);
    auto* config = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    auto* single = MakeController<ObjectEnableController>(FeatureSwitch::SHOOTING_GAME_MODE);
    auto* group = MakeController<GroupObjectEnableController>(FeatureSwitch::FOOD_MODE);
    // No value is set for FOOD_MODE yet, and the group is still shown at first because a missing
    // value acts as 1 here.
    group->objectEnableConfigValues = {1};
    FixedCondition* condition = MakeCondition(true);
    auto* manager = GameObject::Create("Managed")->AddComponent<ObjectEnableManager>();
    manager->objectEnables = {condition};
    Frames(1);
    EXPECT_TRUE(single->gameObject()->activeSelf());
    EXPECT_TRUE(group->gameObject()->activeSelf());
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    // Remembered as a baseline, so the check after the destruction does not depend on how many
    // listeners there are.
    const int listenersBefore = config->onRemoteConfigLoad.listenerCount();

    // The configuration arrives: both controllers hide, the manager keeps its first state.
    RemoteConfigService::SetValue("OSHOOTINGG", "0");
    // A 2 is a positive number and would show a plain controller, but this group lists only 1, so
    // it hides.
    RemoteConfigService::SetValue("FOOD_MODE", "2");
    // The manager would hide if it asked its condition again, so its staying active shows that it
    // does not follow the event.
    condition->answer = false;
    // Ready is set after the values, so they are in place when the next frame loads the
    // configuration and notifies the controllers.
    RemoteConfigService::SetReady(true);
    Frames(1);
    EXPECT_FALSE(single->gameObject()->activeSelf());
    EXPECT_FALSE(group->gameObject()->activeSelf());
    EXPECT_TRUE(manager->gameObject()->activeSelf());

    // Hidden controllers still listen: a later notification shows them again.
    RemoteConfigService::SetValue("OSHOOTINGG", "1");
    // The event is raised by hand and checked without a frame, so listeners must apply the new
    // value during Invoke. A controller that stopped listening when its object became inactive
    // could not come back.
    config->onRemoteConfigLoad.Invoke();
    EXPECT_TRUE(single->gameObject()->activeSelf());

    // A destroyed controller leaves the event and is not asked again.
    FixedCondition* counted = MakeCondition(true);
    // The switch is on at this point, so a controller that still listened would get as far as this
    // condition and raise its count.
    single->othersObjectEnableCondition = {counted};
    engine::Object::Destroy(single->gameObject());
    // The destruction gets a frame to complete before the listeners are counted. Exactly one is
    // gone; the group's stays.
    Frames(1);
    EXPECT_EQ(config->onRemoteConfigLoad.listenerCount(), listenersBefore - 1);
    config->onRemoteConfigLoad.Invoke();
    EXPECT_EQ(counted->asked, 0);
}

// Registration happens at the controller's start and is not tried again, so the configuration
// object has to exist before the controllers start if they are to follow it.
TEST_F(ObjectEnableTest, WithoutAConfigurationAControllerAppliesOnlyAtStart) {
    auto* controller = MakeController<ObjectEnableController>(FeatureSwitch::CHARACTER_TEST_MODE);
    Frames(1);
    EXPECT_TRUE(controller->gameObject()->activeSelf());
    // A configuration made later has no listener from it.
    auto* config = GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    // This value would hide the object if the controller applied its switch once more, so staying
    // active shows that nothing reached it.
    SetRemote(FeatureSwitch::CHARACTER_TEST_MODE, "0");
    Frames(2);
    // Checks that the configuration really finished loading; otherwise the missing reaction would
    // prove nothing.
    EXPECT_TRUE(config->isLoad);
    EXPECT_EQ(config->onRemoteConfigLoad.listenerCount(), 0);
    EXPECT_TRUE(controller->gameObject()->activeSelf());
}

TEST_F(ObjectEnableTest, TheGameModeConditionTestsTheLevelStatesMode) {
    auto* condition = GameObject::Create("Condition")->AddComponent<ObjectEnableByGameModeCondition>();
    // The expected answer is whether the mode is in the list, inverted by notInMode. With FreePlay
    // and Challenge listed and the level in Challenge, the mode is found, so the plain condition
    // holds and the inverted one does not. An empty list contains no mode, so only the inverted
    // form holds.
    const struct {
        std::vector<GameMode> modes;
        bool notInMode;
        bool withoutLevel;  // no level state: the mode is outside every list
        bool inChallenge;   // the level state in Challenge
    } cases[] = {
        {{}, false, false, false},
        {{}, true, true, true},
        {{GameMode::FreePlay}, false, false, false},
        {{GameMode::FreePlay}, true, true, true},
        {{GameMode::FreePlay, GameMode::Challenge}, false, false, true},
        {{GameMode::FreePlay, GameMode::Challenge}, true, true, false},
    };
    // This loop has to run before the LevelController is created below, since that is what gives
    // the condition a mode.
    for (const auto& c : cases) {
        condition->gameModes = c.modes;
        condition->notInMode = c.notInMode;
        EXPECT_EQ(condition->IsEnabled(), c.withoutLevel) << c.modes.size() << " " << c.notInMode;
    }
    auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    // Adding the component sets the shared instance right away, without a frame. The existing
    // condition then sees the level, so it looks the instance up on each call.
    ASSERT_EQ(LevelController::ins, level);
    level->gameMode = GameMode::Challenge;
    for (const auto& c : cases) {
        condition->gameModes = c.modes;
        condition->notInMode = c.notInMode;
        EXPECT_EQ(condition->IsEnabled(), c.inChallenge) << c.modes.size() << " " << c.notInMode;
    }
}

TEST_F(ObjectEnableTest, PrefabsCarryTheComponentsAndTheirReferences) {
    // Done before instantiating, so that the type names in the JSON can be resolved to components.
    app::RegisterAllTypes();
    const auto prefab = engine::Prefab::FromJson(nlohmann::json::parse(R"({
        "name": "ModeButtons",
        "components": [ { "type": "ObjectEnableByGameModeCondition", "gameModes": [3, "FreePlay", 99, "Nope"],
                          "notInMode": true } ],
        "children": [
          { "name": "Challenge", "components": [ { "type": "ObjectEnableController", "name": 3, "DEFAULT": 0,
              "defaultVariableName": "MAX_HEALTH",
              "othersObjectEnableCondition": [ { "ref": "", "component": "ObjectEnableByGameModeCondition" },
                                               { "ref": "Missing" } ] } ] },
          { "name": "Custom", "components": [ { "type": "GroupObjectEnableController", "name": 12,
              "objectEnableConfigValues": [2, 3], "note": "maps only" } ] },
          { "name": "Managed", "components": [ { "type": "ObjectEnableManager",
              "objectEnables": [ { "ref": "", "component": "ObjectEnableByGameModeCondition" } ] } ] }
        ] })"),
                                                 "test/ModeButtons");
    GameObject* root = engine::Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    auto* condition = root->GetComponent<ObjectEnableByGameModeCondition>();
    ASSERT_NE(condition, nullptr);
    // Modes may be given by number or by name, and 3 is Challenge. The unknown 99 and Nope are
    // dropped while the others keep their order, so four entries become two.
    EXPECT_EQ(condition->gameModes, (std::vector<GameMode>{GameMode::Challenge, GameMode::FreePlay}));
    EXPECT_TRUE(condition->notInMode);

    auto* single = root->GetComponentInChildren<ObjectEnableController>(true);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->name, FeatureSwitch::CHALLENGE_MODE);
    // Still the template's 0, because no frame has run; MAX_HEALTH replaces it only when the
    // controller starts.
    EXPECT_EQ(single->DEFAULT, 0);
    EXPECT_EQ(single->defaultVariableName, "MAX_HEALTH");
    // Two references were written, but the one to Missing finds no object and is left out instead
    // of remaining as an empty entry. The other leads to the condition on the root.
    ASSERT_EQ(single->othersObjectEnableCondition.size(), 1u);
    EXPECT_EQ(single->othersObjectEnableCondition[0].get(), condition);

    auto* group = root->GetComponentInChildren<GroupObjectEnableController>(true);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, FeatureSwitch::CUSTOM_MAP_OR_SONG);
    EXPECT_EQ(group->objectEnableConfigValues, (std::vector<int>{2, 3}));
    EXPECT_EQ(group->note, "maps only");

    // Its only condition is the one on the root that the challenge button also uses, so both
    // depend on the same inverted mode list.
    auto* manager = root->GetComponentInChildren<ObjectEnableManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->objectEnables.size(), 1u);

    // No level state: the mode is outside the list, so the inverted condition holds; the
    // default from MAX_HEALTH (30) shows the challenge button, the group hides without a value.
    Frames(1);
    EXPECT_TRUE(single->gameObject()->activeSelf());
    EXPECT_FALSE(group->gameObject()->activeSelf());
    EXPECT_TRUE(manager->gameObject()->activeSelf());
}

}  // namespace
