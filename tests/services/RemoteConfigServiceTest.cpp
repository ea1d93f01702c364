// The stand-in configuration service's file source, and RemoteConfig settling on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>
#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/RemoteConfigFixture.h"

namespace {

using RemoteConfigServiceTest = remoteconfigtest::RemoteConfigFixture;

TEST_F(RemoteConfigServiceTest, AReadableFileIsAvailableAndReadyWithItsValuesAsText) {
    // The file has to be in place before the first query, because that query reads it and the
    // result is kept.
    WriteConfigFile(R"({"SDWEEKSRT": "213", "MAXHEL": 50, "OBOXT": 2.25, "ISCLLAPI": true,
                 "CSDISU": "https://chat.example.invalid/x", "LIST": [1], "OBJ": {"a": 1}, "NONE": null})");
    // The capture must start before the first query too, as the lines about skipped members are
    // logged while the file is being read.
    engine::LogCapture log;
    EXPECT_TRUE(RemoteConfigService::IsAvailable());
    EXPECT_TRUE(RemoteConfigService::IsReady());
    // Whatever its JSON type, a text, number or boolean is handed out as text: 50 becomes "50" and
    // true becomes "true". Parsing is left to the getters of RemoteConfig.
    EXPECT_EQ(RemoteConfigService::GetValue("SDWEEKSRT"), "213");
    EXPECT_EQ(RemoteConfigService::GetValue("MAXHEL"), "50");
    EXPECT_EQ(RemoteConfigService::GetValue("OBOXT"), "2.25");
    EXPECT_EQ(RemoteConfigService::GetValue("ISCLLAPI"), "true");
    EXPECT_EQ(RemoteConfigService::GetValue("CSDISU"), "https://chat.example.invalid/x");
    // Members of other kinds are skipped, each with a plain log line.
    for (const char* skipped : {"LIST", "OBJ", "NONE"}) {
        // A skipped member reads as nullopt, which is not the same as an empty text: an empty live
        // value is a value of its own.
        EXPECT_EQ(RemoteConfigService::GetValue(skipped), std::nullopt) << skipped;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Log, std::string("\"") + skipped + "\"")) << skipped;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    // Read once: a later change of the file is not seen in this run.
    WriteConfigFile(R"({"SDWEEKSRT": "999"})");
    EXPECT_EQ(RemoteConfigService::GetValue("SDWEEKSRT"), "213");
}

TEST_F(RemoteConfigServiceTest, RemoteConfigSettlesOnTheFileAtCreation) {
    WriteConfigFile(R"({"MAXHEL": "55", "TBTAVIDEO": 12})");
    // The file makes the service ready before the component exists, so the settings are already
    // filled when AddComponent returns. The quoted "55" and the bare number 12 both end up as
    // integers. Only the event and isLoad wait for the first frame, which gives the listener time
    // to register.
    auto* config = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    EXPECT_EQ(GameSettings::MAX_HEALTH, 55);
    EXPECT_EQ(GameSettings::INTERSTITIAL_GAP_MAIN_SECONDS, 12);
    int raised = 0;
    config->onRemoteConfigLoad.AddListener([&] { ++raised; });
    Frames(1);
    EXPECT_TRUE(config->isLoad);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("MAXHEL"), "55");
}

TEST_F(RemoteConfigServiceTest, FilesThatAreNoJsonObjectLogOneErrorAndCountAsNone) {
    // In turn: an array, an object cut off midway, a text, a number and an empty file. The first,
    // third and fourth are valid JSON but not an object, so they are refused as well.
    for (const char* text : {"[1]", "{\"MAXHEL\": ", "\"text\"", "42", ""}) {
        // Without this reset the service would keep its result from the previous text and never
        // read the new file. The store is emptied for the same reason, so that the HasKey check
        // speaks for this pass alone.
        RemoteConfigService::Reset();
        engine::PlayerPrefs::DeleteAll();
        WriteConfigFile(text);
        engine::LogCapture log;
        auto* object = engine::GameObject::Create("RemoteConfig");
        auto* config = object->AddComponent<RemoteConfig>();
        Frames(3);
        EXPECT_FALSE(RemoteConfigService::IsAvailable()) << text;
        EXPECT_TRUE(config->isLoad) << text;  // as with no file: settled in the first frame
        EXPECT_EQ(GameSettings::MAX_HEALTH, 30) << text;
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("MAXHEL")) << text;
        // One error after three frames and a further query shows that a failed read is remembered
        // and not tried again on each call.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, RemoteConfigService::FILE_NAME)) << text;
        // A second RemoteConfig removes itself while another one lives, so this one must be gone
        // before the next pass creates its own.
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(RemoteConfigServiceTest, NoFileMeansNoServiceAndTheControlSurfaceStillWorks) {
    EXPECT_FALSE(RemoteConfigService::IsAvailable());
    EXPECT_FALSE(RemoteConfigService::IsReady());
    RemoteConfigService::SetAvailable(true);
    RemoteConfigService::SetValue("MAXHEL", "70");
    // Availability and readiness are separate states: a service switched on by hand, even with a
    // value set, is not ready until SetReady says so.
    EXPECT_FALSE(RemoteConfigService::IsReady());
    RemoteConfigService::SetReady(true);
    EXPECT_TRUE(RemoteConfigService::IsReady());
    EXPECT_EQ(RemoteConfigService::GetValue("MAXHEL"), "70");
}

TEST_F(RemoteConfigServiceTest, TheControlSurfaceLiesOverTheFile) {
    WriteConfigFile(R"({"MAXHEL": "55", "NUMREVIVAL": "4"})");
    // Values set by hand win key by key and don't replace the file as a whole: MAXHEL gives 66
    // instead of 55, while NUMREVIVAL still gives the file's 4. The file also makes the service
    // ready without a call to SetAvailable.
    RemoteConfigService::SetValue("MAXHEL", "66");
    EXPECT_TRUE(RemoteConfigService::IsReady());
    EXPECT_EQ(RemoteConfigService::GetValue("MAXHEL"), "66");
    EXPECT_EQ(RemoteConfigService::GetValue("NUMREVIVAL"), "4");
    // Readiness set by hand likewise wins over the readiness that the file brings.
    RemoteConfigService::SetReady(false);
    EXPECT_FALSE(RemoteConfigService::IsReady());
}

TEST_F(RemoteConfigServiceTest, TheAppConfigurationHoldsJsonValuesAndAFetchReportsItsOrigin) {
    WriteConfigFile(R"({"banner": {"list": [{"adsId": "a"}]}, "LIST": [1, 2], "TEXT": "{\"x\":1}", "MAXHEL": 50})");
    // Objects and arrays come back as compact JSON, so "[1, 2]" loses its space. A text member
    // that holds JSON comes back unescaped, as the JSON itself. For anything else the caller's
    // default is returned.
    EXPECT_EQ(RemoteConfigService::GetJson("banner", "{}"), R"({"list":[{"adsId":"a"}]})");
    EXPECT_EQ(RemoteConfigService::GetJson("LIST", "{}"), "[1,2]");
    EXPECT_EQ(RemoteConfigService::GetJson("TEXT", "{}"), R"({"x":1})");
    EXPECT_EQ(RemoteConfigService::GetJson("MAXHEL", "{}"), "{}");  // a number is no JSON value here
    EXPECT_EQ(RemoteConfigService::GetJson("none", "{}"), "{}");
    // The banner list stays out of the remote values.
    EXPECT_EQ(RemoteConfigService::GetValue("banner"), std::nullopt);

    std::vector<RemoteConfigService::ConfigOrigin> heard;
    // AddFetchCompleted returns an id, which is the handle for removing the handler later. No
    // frames are run in this test, so the origins are recorded during the FetchConfigs calls
    // themselves.
    const int first = RemoteConfigService::AddFetchCompleted([&](auto origin) { heard.push_back(origin); });
    RemoteConfigService::AddFetchCompleted([](auto) { throw std::runtime_error("handler fault"); });
    RemoteConfigService::SetEnvironmentId("env");
    engine::LogCapture log;
    RemoteConfigService::FetchConfigs({{{"isTester", false}}, {{"gameId", "g.Android"}}});
    EXPECT_TRUE(log.Contains("handler fault"));  // logged; the other handlers still hear
    RemoteConfigService::SetFetchOrigin(RemoteConfigService::ConfigOrigin::Cached);
    RemoteConfigService::FetchConfigs({});
    RemoteConfigService::RemoveFetchCompleted(first);
    // The recording handler is gone by now, so this third fetch is counted but leaves the list at
    // two entries.
    RemoteConfigService::FetchConfigs({});
    EXPECT_EQ(heard, (std::vector<RemoteConfigService::ConfigOrigin>{RemoteConfigService::ConfigOrigin::Remote,
                                                                      RemoteConfigService::ConfigOrigin::Cached}));
    EXPECT_EQ(RemoteConfigService::fetchCount(), 3);
    EXPECT_EQ(RemoteConfigService::environmentId(), "env");

    // Without a service a fetch answers from the cache.
    RemoteConfigService::Reset();
    std::filesystem::remove(dataDir() + "/" + RemoteConfigService::FILE_NAME);
    heard.clear();
    RemoteConfigService::AddFetchCompleted([&](auto origin) { heard.push_back(origin); });
    RemoteConfigService::FetchConfigs({});
    EXPECT_EQ(heard, (std::vector<RemoteConfigService::ConfigOrigin>{RemoteConfigService::ConfigOrigin::Cached}));
}

}  // namespace
