/*
 * Drives an intro controller through preload, play, finish, skip, load error and app pause, and a
 * separate listener through one start and one stop. Preload picks an intro whose "gameintro-" plus
 * url key is not set in PlayerPrefs, shows the container and hides the title; play marks the intro
 * seen and the finish restores both objects. The tests advance time with RunFor between these
 * calls, because the video becomes ready only after a delay. Seen marks live in PlayerPrefs, so
 * they link one preload to the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/VideoPlayer.h"
#include "songs/GameIntroController.h"
#include "frame/scenes/GameIntroDataConfig.h"
#include "frame/ui/VideoPlayerListener.h"
#include "services/VideoSitePlayer.h"
#include "songs/SiteVideoPlayer.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// An intro controller over a video-site player inside its container, with one object that
// hides while an intro is up.
class GameIntroTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        container = GameObject::Create("IntroContainer");
        GameObject* videoObject = GameObject::Create("IntroVideo");
        videoObject->transform()->SetParent(container->transform(), false);
        video = videoObject->AddComponent<engine::VideoPlayer>();
        video->playOnAwake = false;
        video->standIn.length = 30;
        site = videoObject->AddComponent<VideoSitePlayer>();
        // The delay leaves a gap in which a test can see the preload still pending; running one
        // second afterwards gets well past it.
        site->standIn.resolveDelay = 0.2f;
        player = videoObject->AddComponent<SiteVideoPlayer>();
        // Starts hidden, so finding the container active later shows that the preload opened it.
        container->SetActive(false);
        title = GameObject::Create("Title");

        intro = GameObject::Create("GameIntro")->AddComponent<GameIntroController>();
        intro->siteVideoPlayer = player;
        intro->gameIntroContainer = container;
        intro->objectsDisableWhenPlay.push_back(title);
    }
    void Configure(const std::string& json) {
        intro->gameIntroDataConfig = GameIntroDataConfig::FromJsonText(json, "test");
    }
    // List order matters: with neither url seen the first is chosen, and with only the first seen
    // the second is. The second plays from 5 to 15, ten seconds of the 30-second video.
    static constexpr const char* kTwoIntros =
        R"({"listGameIntroData": [{"url": "https://video.example/a", "startTime": 0, "endTime": 0},
                                  {"url": "https://video.example/b", "startTime": 5, "endTime": 15}]})";

    GameObject* container = nullptr;
    GameObject* title = nullptr;
    engine::VideoPlayer* video = nullptr;
    VideoSitePlayer* site = nullptr;
    SiteVideoPlayer* player = nullptr;
    GameIntroController* intro = nullptr;
};

TEST_F(GameIntroTest, NothingToShowWhenTheListIsEmptyAllSeenOrUnreadable) {
    for (const std::string& json :
         {std::string(R"({"listGameIntroData": []})"), std::string(kTwoIntros), std::string("{not json"),
          std::string(R"({"listGameIntroData": [{"url": 7}]})")}) {
        // Both marks matter only to the two-intro text; the other texts yield no intro whatever
        // has been seen.
        PlayerPrefs::SetInt("gameintro-https://video.example/a", 1);
        PlayerPrefs::SetInt("gameintro-https://video.example/b", 1);
        Configure(json);
        intro->PreloadGameIntro();
        EXPECT_FALSE(intro->HasGameIntroAvailable()) << json;
        // Having nothing to show counts as preloaded, so a caller waiting on this is not held up.
        EXPECT_TRUE(intro->IsPreloaded()) << json;
        EXPECT_FALSE(container->activeSelf()) << json;
        EXPECT_TRUE(title->activeSelf()) << json;
        intro->PlayGameIntro();  // nothing was chosen: nothing plays
        EXPECT_FALSE(intro->isPlaying) << json;
    }
    // Valid JSON with an array at the root still gives a config object, with an empty list, rather
    // than null.
    EXPECT_TRUE(GameIntroDataConfig::FromJsonText("[1, 2]", "test")->listGameIntroData.empty());
}

TEST_F(GameIntroTest, TheFirstUnseenIntroIsPreloadedAndMarkedSeenWhenItPlays) {
    PlayerPrefs::SetInt("gameintro-https://video.example/a", 1);
    Configure(kTwoIntros);
    intro->PreloadGameIntro();
    ASSERT_TRUE(intro->HasGameIntroAvailable());
    EXPECT_EQ(intro->currentIntro->url, "https://video.example/b");
    EXPECT_EQ(site->siteVideoUrl, "https://video.example/b");
    EXPECT_EQ(player->startTime, 5);
    EXPECT_EQ(player->endTime, 15);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_FALSE(title->activeSelf());
    EXPECT_FALSE(intro->IsPreloaded());
    RunFor(1.0);
    ASSERT_TRUE(intro->IsPreloaded());
    // Preloading alone does not mark the intro seen; the mark appears only after the play call.
    EXPECT_FALSE(PlayerPrefs::HasKey("gameintro-https://video.example/b"));

    intro->PlayGameIntro();
    EXPECT_TRUE(intro->isPlaying);
    EXPECT_EQ(PlayerPrefs::GetInt("gameintro-https://video.example/b", 0), 1);
    RunFor(9.0);
    EXPECT_TRUE(intro->isPlaying);  // ten seconds of video: 5 to 15
    // Brings the total to 10.5 seconds, just past the ten-second range.
    RunFor(1.5);
    EXPECT_FALSE(intro->isPlaying);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(title->activeSelf());

    // The next run has none left.
    intro->PreloadGameIntro();
    EXPECT_FALSE(intro->HasGameIntroAvailable());
}

TEST_F(GameIntroTest, SkipEndsTheIntroAtOnceAndStopsItsFinish) {
    Configure(kTwoIntros);
    intro->PreloadGameIntro();
    RunFor(1.0);
    intro->PlayGameIntro();
    RunFor(1.0);
    // Without this check, the later one that the routine has stopped could pass on a routine that
    // never ran.
    ASSERT_TRUE(intro->finishRoutine.IsRunning());
    intro->SkipGameIntro();
    EXPECT_FALSE(intro->isPlaying);
    EXPECT_FALSE(intro->finishRoutine.IsRunning());
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(title->activeSelf());

    // A finish left running would hide the object again when the video's time is up.
    title->SetActive(false);
    // Forty seconds outlasts the 30-second video. A finish sets the title active, so a title still
    // inactive shows that none ran.
    RunFor(40.0);
    EXPECT_FALSE(title->activeSelf());
}

TEST_F(GameIntroTest, AfterALoadErrorPlayDoesNothing) {
    site->standIn.loadError = "no such video";
    Configure(kTwoIntros);
    intro->PreloadGameIntro();
    RunFor(1.0);
    ASSERT_TRUE(player->isSiteVideoLoadError);
    intro->PlayGameIntro();
    EXPECT_FALSE(intro->isPlaying);
    // A failed load leaves the intro unseen, so a later preload can choose it again.
    EXPECT_FALSE(PlayerPrefs::HasKey("gameintro-https://video.example/a"));
    EXPECT_TRUE(container->activeSelf());  // as the preload left it
    EXPECT_FALSE(title->activeSelf());
}

TEST_F(GameIntroTest, PauseAndResumeFollowTheAppOnceTheVideoIsReady) {
    Configure(kTwoIntros);
    intro->PreloadGameIntro();
    intro->OnApplicationPause(false);  // not ready yet: nothing
    EXPECT_FALSE(intro->isPlaying);
    RunFor(1.0);
    // PlayGameIntro is not called in this test; the resume itself starts the video.
    intro->OnApplicationPause(false);  // resumed: plays, whether or not the intro had started
    RunFor(0.5);
    EXPECT_TRUE(video->isPlaying());
    intro->OnApplicationPause(true);
    RunFor(0.5);
    EXPECT_FALSE(video->isPlaying());
}

TEST_F(GameIntroTest, TheListenerTurnsStartAndEndIntoEvents) {
    GameObject* object = GameObject::Create("Listener");
    // Kept inactive until the player and both handlers are set, so the listener is first enabled
    // with them in place.
    object->SetActive(false);
    auto* listener = object->AddComponent<VideoPlayerListener>();
    listener->videoPlayer = video;
    int starts = 0, stops = 0;
    listener->OnVideoStart.AddListener([&] { ++starts; });
    listener->OnVideoStop.AddListener([&] { ++stops; });
    object->SetActive(true);
    // The video object is a child of the container, which the setup left inactive, so it could not
    // play until this.
    container->SetActive(true);
    video->standIn.length = 1;
    video->url = "file:///intro.mp4";
    Frames(1);
    video->Play();
    // Two seconds run past the one-second video, so its end is reached and a repeated event would
    // show in the counts.
    RunFor(2.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 1);
}

}  // namespace
