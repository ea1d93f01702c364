// The custom-song converter: a music file served locally is loaded, analysed for onsets and
// beats and becomes the custom clip; the character choice leads to a rewarded ad and, with its
// reward, to a free-play game of the stored song. Bad downloads give no clip.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/audio/RhythmAnalyzer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ToastManager.h"
#include "menus/CharacterSelect.h"
#include "menus/RhythmDataConverter.h"
#include "services/AdsManager.h"
#include "songs/LevelControllerFixture.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/LocalHttpServer.h"

using namespace engine;

namespace {

// Takes a packaged MP3 along the custom-song path: a local HTTP server delivers it, a coroutine
// turns the download into a clip, the analyser finds onsets and beats, and the character panel
// leads through a rewarded ad to the game scene. The song is read in binary mode so that its bytes
// stay unchanged. LoadFrom covers the download and ConvertedScreen goes on to the open panel,
// where tests take over. The work spans many frames, so tests step until a condition holds and
// then check the level state, the log and the recorded events.
std::string PackagedMp3() {
    std::ifstream in(std::string(FOURLANE_SOURCE_ASSETS_DIR) + "/MusicData/tutorial.mp3", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class MusicServer {
public:
    MusicServer() : mp3(PackagedMp3()) {
        http.server().Get("/song.mp3", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(mp3, "audio/mpeg");
        });
        // The request itself succeeds, so the loader has to reject this reply for what it carries,
        // not for its status.
        http.server().Get("/page.mp3", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>not music</html>", "text/html");
        });
        // Announces the whole file, sends half of it and drops the connection.
        http.server().Get("/cut.mp3", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(mp3.size(), "audio/mpeg", [this](size_t offset, size_t, httplib::DataSink& sink) {
                // The first call has offset 0 and writes half the file. The next call comes with a
                // non-zero offset, and returning false makes httplib end the transfer short of the
                // announced length.
                if (offset > 0) return false;
                sink.write(mp3.data(), mp3.size() / 2);
                return true;
            });
        });
        http.Start();
    }
    std::string Url(const std::string& path) const { return http.Url(path); }
    // Declared before http on purpose: members are destroyed in reverse order, so the bytes that
    // the handlers read outlive the server.
    const std::string mp3;

private:
    testsupport::LocalHttpServer http;
};

class RhythmDataConverterTest : public leveltest::LevelControllerTestBase {
protected:
    // The level state and the ads manager are created before any screen, since the converter
    // writes its clip and game mode to the one and asks the other for the ad.
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        level = Create(leveltest::MakeCatalogue({{"a", 0}, {"b", 0}, {"c", 1}}));
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        host = GameObject::Create("Host")->AddComponent<CharacterSelect>();
    }

    struct Load {
        // Kept apart from the clip because a failed load also calls back, with a null clip.
        // Waiting on the clip alone could not tell a failure from a load still running.
        bool called = false;
        std::shared_ptr<AudioClip> clip;
    };
    Load LoadFrom(const std::string& url) {
        Load load;
        host->StartCoroutine(RhythmDataConverter::LoadAudioClipRoutine(url, [&](std::shared_ptr<AudioClip> clip) {
            load.called = true;
            load.clip = std::move(clip);
        }));
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return load.called; }));
        return load;
    }

    RhythmDataConverter* MakeScreen() {
        auto* go = GameObject::Create("CustomSong");
        // Inactive while the analyser and the panel are attached, so the converter is not
        // activated before its references are set.
        go->SetActive(false);
        auto* converter = go->AddComponent<RhythmDataConverter>();
        converter->analyzer = go->AddComponent<RhythmAnalyzer>();
        auto* panel = GameObject::Create("CharacterPanel");
        panel->SetActive(false);
        select = panel->AddComponent<CharacterSelect>();
        auto* next = GameObject::Create("Next");
        // The panel and its next button both start hidden; finding them visible later shows that
        // the conversion opened them.
        next->SetActive(false);
        select->btnNext = next->AddComponent<Button>();
        converter->characterSelect = select;
        go->SetActive(true);
        return converter;
    }

    // Runs the conversion of a served song up to the open character panel.
    RhythmDataConverter* ConvertedScreen(MusicServer& server, LogCapture& log) {
        RhythmDataConverter* converter = MakeScreen();
        const Load load = LoadFrom(server.Url("/song.mp3"));
        EXPECT_TRUE(load.clip);
        converter->OnAudioClipLoaded(load.clip);
        // The end of the analysis is recognised by its log line, so the caller's capture must
        // already be running when this is called.
        EXPECT_TRUE(testsupport::StepFramesUntil([&] { return log.Contains("Onset count "); }, 30.0));
        return converter;
    }

    LevelController* level = nullptr;
    AdsManager* ads = nullptr;
    // Only lends its object to run the download coroutine. The panel under test is select, which
    // stays null until MakeScreen has run.
    CharacterSelect* host = nullptr;
    CharacterSelect* select = nullptr;
};

TEST_F(RhythmDataConverterTest, AServedSongIsAnalysedAndBecomesTheCustomClip) {
    MusicServer server;
    LogCapture log;
    RhythmDataConverter* converter = ConvertedScreen(server, log);
    ASSERT_TRUE(converter->rhythmData);
    const std::size_t onsets = converter->rhythmData->onsets.size();
    // The demo song is a beat track: the analysis finds its notes and a tempo.
    EXPECT_GT(onsets, 4u);
    EXPECT_FALSE(converter->rhythmData->beats.empty());
    EXPECT_GT(converter->rhythmData->bpm, 0.0f);
    // The logged number must be the size of the stored onset list, not merely some count.
    EXPECT_TRUE(log.Contains("Onset count " + std::to_string(onsets)));
    // Compares pointers: the level holds the same clip object as the converter, not a second copy.
    EXPECT_EQ(level->customAudioClip, converter->audioClip);
    EXPECT_TRUE(select->IsOpen());
    EXPECT_TRUE(select->btnNext->gameObject()->activeSelf());
    // The fade overlay of the analysis does not stay over the panel.
    RunFor(0.7);
    EXPECT_EQ(AlphaLoading::Current(), nullptr);
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_NE(std::find(events.begin(), events.end(), "DataConvert:end-load-data"), events.end());
}

TEST_F(RhythmDataConverterTest, WithoutARewardedAdTheGameDoesNotStart) {
    MusicServer server;
    LogCapture log;
    ConvertedScreen(server, log);
    // No ad was made ready in this test, so the click takes the refusal path. It goes through the
    // button's own event, which also proves that the button is connected. The panel closes even
    // though no game follows.
    select->btnNext->onClick.Invoke();
    EXPECT_FALSE(select->IsOpen());
    EXPECT_TRUE(log.Contains("No ads avaiable now"));
    Frames(1);
    bool toast = false;
    for (Text* t : ToastManager::Instance()->holder()->GetComponentsInChildren<Text>(false))
        toast = toast || t->text == "No ads or network is not available, please try again later";
    EXPECT_TRUE(toast);
    // Time passes before the events are read; otherwise a start that was merely delayed would go
    // unnoticed.
    RunFor(1.5);
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_EQ(std::find(events.begin(), events.end(), "DataConvert:start-game"), events.end());
}

TEST_F(RhythmDataConverterTest, ARewardStartsFreePlayWithTheStoredSong) {
    bool loaded = false;
    // The registered callback takes the place of the game scene's content and only records that
    // the scene was loaded.
    SceneManager::RegisterScene(SceneController::SCENE_GAME(), [&](const Scene&) { loaded = true; });
    PlayerPrefs::SetString("MAP-InUseCharacter", "c");
    // Starts in the other mode, so that FreePlay at the end is a change made by the converter.
    level->gameMode = GameMode::StoryMode;
    MusicServer server;
    LogCapture log;
    ConvertedScreen(server, log);
    // The ad is made ready before the click, and its ending grants the reward before it closes.
    // The reward is what lets the game start.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    select->OnClickNext();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return loaded; }));
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
    ASSERT_TRUE(level->GetCurrentSong());
    EXPECT_EQ(level->GetCurrentSong()->id, "c");
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_NE(std::find(events.begin(), events.end(), "DataConvert:start-game"), events.end());
}

TEST_F(RhythmDataConverterTest, WithoutAStoredSongARandomOneIsPickedAndStored) {
    bool loaded = false;
    SceneManager::RegisterScene(SceneController::SCENE_GAME(), [&](const Scene&) { loaded = true; });
    RhythmDataConverter* converter = MakeScreen();
    // Enters right after the ad, with no clip and no analysis, so just the choice of song is
    // tested.
    converter->OnRewardedAdDone();
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return loaded; }));
    const std::string stored = PlayerPrefs::GetString("MAP-InUseCharacter", "");
    // The pick is random, so each id of the catalogue is accepted. The next check ties it down:
    // the game must use the very id that was stored.
    EXPECT_TRUE(stored == "a" || stored == "b" || stored == "c") << stored;
    EXPECT_EQ(level->GetCurrentSong()->id, stored);
}

TEST_F(RhythmDataConverterTest, BadDownloadsGiveNoClip) {
    MusicServer server;
    for (const char* path : {"/missing.mp3", "/page.mp3", "/cut.mp3"}) {
        // A new capture for each address, so the error line of an earlier failure cannot satisfy
        // the check for a later one.
        LogCapture log;
        const Load load = LoadFrom(server.Url(path));
        EXPECT_FALSE(load.clip) << path;
        EXPECT_TRUE(log.Contains("File load error.\n")) << path;
    }
    LogCapture log;
    // Here the connection itself fails, so unlike the three paths above there is no HTTP reply at
    // all.
    const Load unreachable = LoadFrom("http://127.0.0.1:1/song.mp3");
    EXPECT_FALSE(unreachable.clip);
    EXPECT_TRUE(log.Contains("File load error.\n"));
    // A good download still works after four failures, so a failed load leaves nothing behind that
    // blocks the next.
    EXPECT_TRUE(LoadFrom(server.Url("/song.mp3")).clip);
}

TEST_F(RhythmDataConverterTest, AnAnalyserFailureIsLoggedAndTheConversionStops) {
    RhythmDataConverter* converter = MakeScreen();
    LogCapture log;
    converter->OnAudioClipLoaded(nullptr);
    // A failed analysis also counts as done. Waiting for the onset line, as ConvertedScreen does,
    // would not end here because the line is not written.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return converter->IsAnalysisDone(); }));
    // The extra frames let the converter react to the end of the analysis; a panel opened by
    // mistake would show up in them.
    Frames(2);
    EXPECT_TRUE(converter->analyzer->failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RhythmAnalyzer: the clip has no samples"));
    EXPECT_FALSE(log.Contains("Onset count"));
    EXPECT_FALSE(select->IsOpen());
    EXPECT_FALSE(level->customAudioClip);
}

TEST_F(RhythmDataConverterTest, WithoutLibaubioTheConversionStopsAndSaysWhy) {
    MusicServer server;
    RhythmDataConverter* converter = MakeScreen();
    // The clip is loaded before the library path is changed, so only the analysis runs with the
    // altered path.
    const Load load = LoadFrom(server.Url("/song.mp3"));
    ASSERT_TRUE(load.clip);
    const std::string library = RhythmAnalyzer::libraryPath();
    testsupport::TempDir dir;
    // Points into a temporary directory where no library is placed, which makes loading it fail on
    // machines that have libaubio as well.
    RhythmAnalyzer::setLibraryPath(dir / "libaubio.so.5");
    LogCapture log;
    converter->OnAudioClipLoaded(load.clip);
    const bool done = testsupport::StepFramesUntil([&] { return converter->IsAnalysisDone(); });
    // The path is static and would carry over to other tests. It is restored before the assertion
    // because a failing ASSERT leaves the test at once, but only after the wait, since the
    // analysis may look for the library in any of those frames.
    RhythmAnalyzer::setLibraryPath(library);
    ASSERT_TRUE(done);
    Frames(2);
    EXPECT_TRUE(converter->analyzer->failed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RhythmAnalyzer: beat analysis needs libaubio: "));
    EXPECT_FALSE(log.Contains("Onset count"));
    EXPECT_FALSE(select->IsOpen());
    EXPECT_FALSE(level->customAudioClip);
}

}  // namespace
