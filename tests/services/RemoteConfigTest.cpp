/*
 * Drives the RemoteConfig component and its static getters with a controllable service, the
 * key-value store and stepped frames. Values come from the service once it is ready and otherwise
 * from the store, pass through the getters into the fields of GameSettings, and live ones are
 * written back to the store for later runs. Tests of the component prepare the service and store
 * first, then create it, add a listener and step frames, because creation already reads the
 * settings. Tests of the getters need no component and call the static functions directly.
 * Settings, service and store are global state, so the order of the calls matters throughout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/RemoteConfigFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class RemoteConfigTest : public remoteconfigtest::RemoteConfigFixture {
protected:
    // The component awakes inside AddComponent, so cached values are already in the settings when
    // this returns, and a listener added afterwards misses the event raised on awakening. The
    // tests don't own the returned pointer; the object belongs to the engine.
    RemoteConfig* Create() { return GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>(); }
};

TEST_F(RemoteConfigTest, WithNoServiceItSettlesOnCachedValuesInItsFirstFrame) {
    // The store holds each value as text, numbers included, and the getters parse it on reading.
    // 45 and 7.5 are picked up as the fields' own types.
    PlayerPrefs::SetString("MAXHEL", "45");
    PlayerPrefs::SetString("DBSPEED", "7.5");
    PlayerPrefs::SetString("CSDISU", "https://chat.example.invalid/other");
    PlayerPrefs::SetString("NUMREVIVAL", "not a number");

    RemoteConfig* config = Create();
    // Copied when the component is made, before any frame.
    EXPECT_EQ(GameSettings::MAX_HEALTH, 45);
    EXPECT_FLOAT_EQ(GameSettings::DEFAULT_BOX_SPEED, 7.5f);
    EXPECT_EQ(GameSettings::CONTACT_URL, "https://chat.example.invalid/other");
    EXPECT_EQ(GameSettings::MAX_REVIVAL_COUNT, 2);  // unreadable: the default stays
    EXPECT_EQ(RemoteConfig::ins.get(), config);
    EXPECT_FALSE(config->isLoad);

    int raised = 0;
    // The listener reads a setting itself, to show that the values are in place before the event
    // is raised and handlers may rely on them.
    config->onRemoteConfigLoad.AddListener([&] {
        ++raised;
        EXPECT_EQ(GameSettings::MAX_HEALTH, 45);
    });
    Frames(1);
    EXPECT_TRUE(config->isLoad);
    EXPECT_EQ(raised, 1);
    // Ten more frames show that settling happens once and the event isn't raised again.
    Frames(10);
    EXPECT_EQ(raised, 1);
    // Nothing was fetched, so the cache is untouched.
    EXPECT_EQ(PlayerPrefs::GetString("MAXHEL"), "45");
}

TEST_F(RemoteConfigTest, FetchedValuesApplyOnceReadyAndAreCached) {
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetValue("MAXHEL", "60");
    RemoteConfigService::SetValue("OBOXT", "2.25");
    RemoteConfig* config = Create();
    int raised = 0;
    config->onRemoteConfigLoad.AddListener([&] { ++raised; });
    // While a service is available but not ready, the component waits: it neither settles nor
    // touches the settings, so the default of 30 stays although 60 is already set.
    Frames(3);
    EXPECT_FALSE(config->isLoad);
    EXPECT_EQ(GameSettings::MAX_HEALTH, 30);

    RemoteConfigService::SetReady(true);
    // Readiness is noticed while frames run, not inside SetReady, so frames have to pass before
    // the new values can be seen.
    Frames(2);
    EXPECT_TRUE(config->isLoad);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameSettings::MAX_HEALTH, 60);
    EXPECT_FLOAT_EQ(GameSettings::BOX_TOUCH_OFFSET, 2.25f);
    EXPECT_EQ(PlayerPrefs::GetString("MAXHEL"), "60");
}

TEST_F(RemoteConfigTest, MultiConfigMembersOverrideSingleKeys) {
    PlayerPrefs::SetString("MAXHEL", "45");
    // The combined value is a JSON object whose members come before the single keys, so MAXHEL
    // gives 50 and not 45. A key in neither place, such as NUMREVIVAL, gives the caller's default.
    PlayerPrefs::SetString("MULTI_CONFIG", R"({"MAXHEL": 50, "CSDISU": "https://m"})");
    EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 1), 50);
    EXPECT_EQ(RemoteConfig::GetRemoteString("CSDISU"), "https://m");
    EXPECT_EQ(RemoteConfig::GetRemoteInt("NUMREVIVAL", 2), 2);
    // Broken JSON drops only the combined value: the single key's 45 is used, not the default of
    // 1. The new text takes effect at once, without a reset.
    PlayerPrefs::SetString("MULTI_CONFIG", "{broken");
    EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 1), 45);
}

TEST_F(RemoteConfigTest, NumbersParseStrictlyWithTheDefaultOtherwise) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    // The whole text must be a number, with spaces allowed around it. "1.5" is no integer and
    // gives 7 instead of being cut to 1. 99999999999 is beyond the 32-bit limit of 2147483647, so
    // the integer getter gives its default, while a float can hold it, rounded.
    const Case cases[] = {{"12", 12, 12.0f}, {" -3 ", -3, -3.0f}, {"", 7, 0.5f}, {"1.5", 7, 1.5f},
                          {"abc", 7, 0.5f}, {"99999999999", 7, 99999999999.0f}};
    for (const Case& c : cases) {
        PlayerPrefs::SetString("K", c.text);
        EXPECT_EQ(RemoteConfig::GetRemoteInt("K", 7), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("K", 0.5f), c.asFloat) << c.text;
    }
}

TEST_F(RemoteConfigTest, ColoursParseAsWebColoursWithTheDefaultOtherwise) {
    const engine::Color fallback(0.1f, 0.2f, 0.3f, 0.4f);
    struct Case {
        const char* text;
        engine::Color expected;
    };
    // Hex digits are read in pairs: A0 is 160, DD is 221 and FF is 255, each divided by 255. Six
    // digits mean full opacity; an eighth pair-completing digit brings alpha, where 80 is 128. The
    // leading # is required, and two, five or seven digits are refused. Names may contain
    // capitals, as in "Navy", but must match in full, so "reddish" is not read as "red".
    const Case cases[] = {
        {"#A0DDFF", {160 / 255.0f, 221 / 255.0f, 1.0f, 1.0f}},
        {"#a0ddff80", {160 / 255.0f, 221 / 255.0f, 1.0f, 128 / 255.0f}},
        {"red", {1, 0, 0, 1}},
        {"Navy", {0, 0, 128 / 255.0f, 1}},
        {"", fallback},
        {"#12", fallback},
        {"#A0DDF", fallback},
        {"#A0DDFF8", fallback},
        {"A0DDFF", fallback},
        {"#GG0000", fallback},
        {"reddish", fallback},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("maColor", c.text);
        EXPECT_EQ(RemoteConfig::GetRemoteColor("maColor", fallback), c.expected) << c.text;
    }
}

TEST_F(RemoteConfigTest, TheColourKeyFillsItsColourField) {
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetReady(true);
    RemoteConfigService::SetValue("maColor", "#FF000080");
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(GameSettings::TAB_ACTIVE_COLOR, engine::Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(PlayerPrefs::GetString("maColor"), "#FF000080");
    // An unreadable value keeps the field's current colour.
    RemoteConfigService::SetValue("maColor", "blue-ish");
    RemoteConfig::LoadNewConfig();
    EXPECT_EQ(GameSettings::TAB_ACTIVE_COLOR, engine::Color(1, 0, 0, 128 / 255.0f));
}

TEST_F(RemoteConfigTest, AServiceThatNeverGetsReadyLeavesDefaultsAndAnEmptyStore) {
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetValue("MAXHEL", "60");
    RemoteConfig* config = Create();
    // A hundred frames without readiness bring no fallback to defaults as "loaded": isLoad stays
    // false for as long as the service is merely available.
    Frames(100);
    EXPECT_FALSE(config->isLoad);
    EXPECT_EQ(GameSettings::MAX_HEALTH, 30);
    EXPECT_EQ(GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 5);
    EXPECT_EQ(GameSettings::TOUCH_EFFECT_CLOUD_URL.empty(), false);
    // Nothing may be cached while waiting. An empty text stored here would count as an existing
    // entry in later runs.
    for (const RemoteKeyRow& row : RemoteConfig::KeyTable()) EXPECT_FALSE(PlayerPrefs::HasKey(row.key)) << row.key;
    EXPECT_FALSE(PlayerPrefs::HasKey(RemoteConfig::MULTI_CONFIG_KEY));
}

TEST_F(RemoteConfigTest, AwakesWhenItsObjectIsActivatedAndCachesLiveValuesForTheNextRun) {
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetValue("TBTAVIDEO", "30");
    GameObject* object = GameObject::Create("RemoteConfig");
    // Deactivating the object first holds back the awakening, which leaves room to add a listener
    // that hears the event raised by it. With Create() that event has already passed.
    object->SetActive(false);
    RemoteConfig* config = object->AddComponent<RemoteConfig>();
    int raised = 0;
    config->onRemoteConfigLoad.AddListener([&] { ++raised; });
    EXPECT_EQ(raised, 0);  // not awake while inactive
    object->SetActive(true);
    EXPECT_EQ(raised, 1);
    // The awakening copied from an empty store, so the default of 5 remains. The live 30 arrives
    // with the second event, once the service is ready.
    EXPECT_EQ(GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 5);
    Frames(1);
    RemoteConfigService::SetReady(true);
    Frames(1);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(config->isLoad);
    EXPECT_EQ(GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 30);
    EXPECT_EQ(PlayerPrefs::GetString("TBTAVIDEO"), "30");
    Frames(5);
    EXPECT_EQ(raised, 2);

    // The next run: the store reopened from its file, the settings back at their defaults and no
    // service at all. The cached value applies as soon as the component is created.
    ASSERT_TRUE(PlayerPrefs::Save());
    engine::Object::DestroyImmediate(object);
    PlayerPrefs::DiscardAndClose();
    GameSettings::ResetToDefaults();
    RemoteConfigService::Reset();
    // Confirms that the reset took effect; otherwise the 30 below could be left over from the
    // first run.
    EXPECT_EQ(GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 5);
    Create();
    EXPECT_EQ(GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 30);
}

TEST_F(RemoteConfigTest, LiveEmptyValuesAreCachedAndReadAsTheDefault) {
    PlayerPrefs::SetString("MAXHEL", "45");
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetReady(true);
    RemoteConfigService::SetValue("MAXHEL", "");
    RemoteConfigService::SetValue("maColor", "");
    // An empty live value counts as received. It replaces the cached 45, so the caller's 7 comes
    // back and the old number is gone from the store too.
    EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 7), 7);
    EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("MAXHEL", 0.5f), 0.5f);
    EXPECT_EQ(RemoteConfig::GetRemoteColor("maColor", engine::Color::black()), engine::Color::black());
    EXPECT_TRUE(PlayerPrefs::HasKey("MAXHEL"));
    // The "absent" default tells a stored empty text apart from a missing key.
    EXPECT_EQ(PlayerPrefs::GetString("MAXHEL", "absent"), "");
}

TEST_F(RemoteConfigTest, BadValuesGiveTheCallersDefault) {
    // About a million nines (1 << 20 = 1048576), too large for an int and for a float, so both
    // number getters must turn it down.
    const std::string huge(1 << 20, '9');
    struct Case {
        std::string value;
        std::string multi;
        int expected;
    };
    // One expected number serves both getters, as -1 is the default passed to each. A member found
    // in the combined value is final even when it can't be parsed: [1, 2] gives -1 and doesn't
    // fall back to the single key's 5. The 5 returns only when the combined value as a whole is no
    // JSON object, as with the last two.
    const Case cases[] = {
        {"12abc", "", -1},
        {huge, "", -1},
        {"", "", -1},
        {"-", "", -1},
        {"5", R"({"MAXHEL": [1, 2]})", -1},  // a member of another kind reads as its JSON text
        {"5", R"({"MAXHEL": ")" + huge + R"("})", -1},
        {"5", "{not json", 5},               // a combined value that is no JSON object is ignored
        {"5", R"([{"MAXHEL": 9}])", 5},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString("MAXHEL", c.value);
        PlayerPrefs::SetString(RemoteConfig::MULTI_CONFIG_KEY, c.multi);
        // The texts are cut short because a failure message would otherwise print the million
        // digits.
        const std::string label = c.value.substr(0, 12) + " / " + c.multi.substr(0, 20);
        EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", -1), c.expected) << label;
        EXPECT_FLOAT_EQ(RemoteConfig::GetRemoteFloat("MAXHEL", -1.0f), static_cast<float>(c.expected)) << label;
        // None of these texts is a colour, not even the plain "5", so the colour getter gives its
        // default in every case.
        EXPECT_EQ(RemoteConfig::GetRemoteColor("MAXHEL", engine::Color::clear()), engine::Color::clear()) << label;
    }
}

TEST_F(RemoteConfigTest, ALongKeyIsStillReadAndCached) {
    // This key is not a row of the key table, which shows that the getters take a key from outside
    // it as well. The cached 4 is served first; once the service is ready, the live 8 is returned
    // and replaces it in the store.
    const std::string key = "ABCDEFGHIJKLM";  // 13 characters
    PlayerPrefs::SetString(key, "4");
    EXPECT_EQ(RemoteConfig::GetRemoteInt(key, 1), 4);
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetReady(true);
    RemoteConfigService::SetValue(key, "8");
    EXPECT_EQ(RemoteConfig::GetRemoteInt(key, 1), 8);
    EXPECT_EQ(PlayerPrefs::GetString(key), "8");
}

TEST_F(RemoteConfigTest, DevelopmentModeOverridesApplyAndTheCombinedValueIsUnused) {
    PlayerPrefs::SetString("OBOXT", "1.75");
    PlayerPrefs::SetString("MAXHEL", "45");
    PlayerPrefs::SetString(RemoteConfig::MULTI_CONFIG_KEY, R"({"MAXHEL": 50})");

    // Off: the store serves, the combined value wins over the single key.
    EXPECT_EQ(RemoteConfig::GetRemoteString("OBOXT"), "1.75");
    EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 1), 50);
    EXPECT_FALSE(RemoteConfig::IsRemoteConfigsReady());

    // From here on development mode counts as ready even without a service, so the checks for the
    // normal mode had to come first. The fixture switches the mode off again after the test.
    engine::Application::SetEditorForTests(true);
    EXPECT_TRUE(RemoteConfig::IsRemoteConfigsReady());
    // The built-in development value of 2.5 wins over the cached 1.75, and LoadNewConfig carries
    // it into the field.
    EXPECT_EQ(RemoteConfig::GetRemoteString("OBOXT"), "2.5");
    RemoteConfig::LoadNewConfig();
    EXPECT_FLOAT_EQ(GameSettings::BOX_TOUCH_OFFSET, 2.5f);
    // "Ready" with no service: the single key reads its (absent) live value, the default, and
    // the stored combined value plays no part.
    EXPECT_EQ(GameSettings::MAX_HEALTH, 30);
    // The caller's 1 comes back, neither the 45 nor the 50 stored above. The text getter below
    // gives an empty text for an absent live value, not the "x" passed in.
    EXPECT_EQ(RemoteConfig::GetRemoteInt("MAXHEL", 1), 1);
    EXPECT_EQ(RemoteConfig::GetRemoteConfigsValueAsString(RemoteConfig::MULTI_CONFIG_KEY, "x"), "");
}

TEST_F(RemoteConfigTest, ASecondInstanceRemovesItself) {
    RemoteConfig* first = Create();
    Create();
    // The instances are counted after a frame has passed, by which time the second one has gone.
    // The static ins must still point to the first, so the newcomer may not replace it.
    Frames(1);
    EXPECT_EQ(RemoteConfig::ins.get(), first);
    EXPECT_EQ(engine::World::Get().FindObjectsOfType<RemoteConfig>().size(), 1u);
}

}  // namespace
