// The streamed-video music player: giving up a video that is not ready in time, playing one
// that becomes ready, its clock counted from the song's start in the video; and the time bar.
#include "songs/SiteVideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "songs/TestStage.h"
#include "songs/MusicTimeBar.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SiteVideoPlayerTest : public testsupport::EngineTest {
protected:
    VideoPlayer* video = nullptr;
    VideoSitePlayer* site = nullptr;
    SiteVideoPlayer* player = nullptr;
    songtest::TestStage* map = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* loadingError = nullptr;
    int completed = 0;
    int errors = 0;
    float savedTimeout = 0;

    void SetUp() override {
        EngineTest::SetUp();
        Mixer::Get().Reset();
        // The timeout is a global setting, so the old value is saved here and put back in
        // TearDown; otherwise the five seconds would carry over into other tests.
        savedTimeout = GameSettings::VIDEO_LOAD_TIMEOUT;
        GameSettings::VIDEO_LOAD_TIMEOUT = 5.0f;

        GameObject* stage = GameObject::Create("VideoStage");
        video = stage->AddComponent<VideoPlayer>();
        video->playOnAwake = false;
        site = stage->AddComponent<VideoSitePlayer>();
        site->siteVideoUrl = "https://video.example/watch?v=song";
        loadingPanel = GameObject::Create("LoadingPanel");
        GameObject* spinner = GameObject::Create("Spinner");
        // Only the spinner is handed to the site player, but the tests expect the panel above it
        // to be hidden after a timeout, so the nesting matters.
        spinner->transform()->SetParent(loadingPanel->transform(), false);
        site->loadingIndicator = spinner;
        player = stage->AddComponent<SiteVideoPlayer>();
        loadingError = GameObject::Create("LoadingError");
        // Hidden at first, so that finding it active proves the video was given up.
        loadingError->SetActive(false);
        player->gLoadingError = loadingError;
        // Counters instead of flags, so that a second report for the same load shows up.
        player->onLoadMusicCompleted.AddListener([this] { ++completed; });
        player->onLoadMusicError.AddListener([this] { ++errors; });

        map = GameObject::Create("Map")->AddComponent<songtest::TestStage>();
        map->videoPlayer = video;
    }

    void TearDown() override {
        GameSettings::VIDEO_LOAD_TIMEOUT = savedTimeout;
        EngineTest::TearDown();
    }

    static std::shared_ptr<Song> NewSong() {
        auto song = std::make_shared<Song>();
        song->id = song->fileId = "streamed";
        // Without a vocal track, the instrumental is the only audio of the song that a test has to
        // supply.
        song->hasVocal = false;
        return song;
    }
};

TEST_F(SiteVideoPlayerTest, VideoThatNeverGetsReadyIsGivenUpAfterTheTimeout) {
    player->LoadSongAudio(NewSong(), map);
    // Just short of the 5 s timeout. The next 0.2 s bring the total to 5.1 s and cross it.
    RunFor(4.9);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(loadingPanel->activeSelf());
    RunFor(0.2);

    // Giving up is reported as a completed load and not as an error, so whoever waits for
    // completion can go on without the video.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(loadingError->activeSelf());
    EXPECT_FALSE(loadingPanel->activeSelf());
    // Longer than another whole timeout, so a timer that was still running or had been restarted
    // would report again.
    RunFor(6.0);
    EXPECT_EQ(completed, 1);
}

TEST_F(SiteVideoPlayerTest, GivenUpVideoLetsTheSongsAudioPlayAfterASeek) {
    map->isSiteVideoOnly = true;  // the song's own audio is the clock
    // 20 s of sound leave ample room for the seek to 3 s and the second played after it.
    map->musicInst = AudioGenerator::Tone("inst", 440, 20.0);
    player->LoadSongAudio(NewSong(), map);
    RunFor(5.1);
    ASSERT_EQ(completed, 1);

    // The controller skips to the song's start and plays: a video that was given up reports no
    // seek, and the play must not wait for one.
    player->ChangeTime(3.0f);
    player->Play();
    RunFor(1.0);
    EXPECT_TRUE(player->instSource->isPlaying());
    // The seek to 3 s plus 1 s of play gives 4 s. The tolerance allows for time advancing in whole
    // frames.
    EXPECT_NEAR(player->GetTime(), 4.0, 0.1);
}

TEST_F(SiteVideoPlayerTest, VideoThatGetsReadyCompletesThePlayAndIsItsClock) {
    // Resolving and preparing take 0.75 s even one after the other, so the video is ready within
    // the first second, far from the 5 s timeout.
    site->standIn.resolveDelay = 0.5f;
    video->standIn.prepareDelay = 0.25f;
    video->standIn.length = 200;
    player->startTime = 12;

    player->LoadSongAudio(NewSong(), map);
    RunFor(1.0);
    ASSERT_EQ(completed, 1);
    EXPECT_TRUE(player->isSiteVideoReadyToStart);
    EXPECT_FALSE(site->loadingIndicator->activeSelf());
    EXPECT_DOUBLE_EQ(video->time(), 12.0) << "ready rewinds to the song's start in the video";
    // The song starts 12 s into a video of 200 s, which leaves 188 s.
    EXPECT_FLOAT_EQ(player->GetLength(), 188.0f);

    // Times given to the player count from the song's start: 5 s in the song is 12 + 5 = 17 s in
    // the video.
    player->ChangeTime(5.0f);
    EXPECT_DOUBLE_EQ(video->time(), 17.0);
    player->Play();
    RunFor(1.0);
    EXPECT_TRUE(video->isPlaying());
    // One second of play moves the video from 17 s to about 18 s, and taking off the start of 12 s
    // gives 6 s.
    EXPECT_NEAR(player->GetTime(), 6.0, 0.1);

    RunFor(5.0);  // past the timeout: nothing is given up
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(loadingError->activeSelf());
}

struct LengthCase {
    int startTime, endTime;
    double videoLength;
    float expected;
};

// GoogleTest finds this through the namespace of LengthCase, so it has to stay beside the struct.
// It makes a failing case readable in place of a dump of its bytes.
void PrintTo(const LengthCase& c, std::ostream* os) {
    *os << "start " << c.startTime << ", end " << c.endTime << ", video " << c.videoLength << " s";
}

class SiteVideoLengthTest : public SiteVideoPlayerTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SiteVideoLengthTest, LengthIsThePartOfTheVideoThatIsTheSong) {
    const LengthCase& c = GetParam();
    // No song is loaded in this test, so the video that GetLength measures is set by hand.
    player->videoPlayer = video;
    video->standIn.length = c.videoLength;
    player->startTime = c.startTime;
    player->endTime = c.endTime;
    EXPECT_FLOAT_EQ(player->GetLength(), c.expected);
}

// An end of 0 means the end of the video: 200 - 12 = 188. An end inside the video cuts it: 100 -
// 10 = 90. An end of 300 lies past the video and is limited to its length: 200 - 5 = 195.
INSTANTIATE_TEST_SUITE_P(Parts, SiteVideoLengthTest,
                         ::testing::Values(LengthCase{12, 0, 200, 188}, LengthCase{10, 100, 200, 90},
                                           LengthCase{5, 300, 200, 195}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // needs unique names; the first case becomes "Start12End0".
                             return "Start" + std::to_string(info.param.startTime) + "End" +
                                    std::to_string(info.param.endTime);
                         });

class MusicTimeBarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Mixer::Get().Reset();
    }
};

TEST_F(MusicTimeBarTest, ShowsPlayedTimeInTenthsTimeLeftAndProgress) {
    auto* player = GameObject::Create("Music")->AddComponent<MusicPlayer>();
    player->LoadSongAudio(std::make_shared<Song>(), AudioGenerator::Tone("song", 440, 20.0));
    GameObject* hud = GameObject::Create("TimeBar");
    auto* bar = hud->AddComponent<MusicTimeBar>();
    bar->sliderTime = GameObject::Create("Slider")->AddComponent<Slider>();
    bar->txtTimeLeft = GameObject::Create("Left")->AddComponent<Text>();
    bar->txtTime = GameObject::Create("Played")->AddComponent<Text>();

    player->ChangeTime(12.37f);
    // Two zeros select the whole song, so progress is measured against the full 20 s.
    bar->Refresh(*player, 0, 0);
    EXPECT_EQ(bar->txtTime->text, "12.3");
    EXPECT_EQ(bar->txtTimeLeft->text, "08");  // 7.63 s left, rounded up
    EXPECT_NEAR(bar->sliderTime->value(), 12.37 / 20.0, 1e-4);

    // Played time now counts from 2 s: 12.37 - 2 = 10.37, cut to 10.3. Time left counts to 15 s:
    // 2.63 s, rounded up to 3 and padded to two digits. Progress is 10.37 of the 13 s in the
    // range.
    bar->Refresh(*player, 2, 15);  // the play runs from 2 s to 15 s
    EXPECT_EQ(bar->txtTime->text, "10.3");
    EXPECT_EQ(bar->txtTimeLeft->text, "03");
    EXPECT_NEAR(bar->sliderTime->value(), 10.37 / 13.0, 1e-4);
}

// Rounding would turn 12.37 into 12.4 and 59.99 into 60. The value 0.7f is stored slightly below
// 0.7, so widening it to double before cutting would give 0.6. A whole number of seconds is shown
// without a decimal.
TEST(MusicTimeBarFormat, PlayedTimeIsTruncatedToTenths) {
    EXPECT_EQ(MusicTimeBar::FormatPlayedTime(12.37f), "12.3");
    EXPECT_EQ(MusicTimeBar::FormatPlayedTime(0.7f), "0.7");
    EXPECT_EQ(MusicTimeBar::FormatPlayedTime(4.0f), "4");
    EXPECT_EQ(MusicTimeBar::FormatPlayedTime(59.99f), "59.9");
}

}  // namespace
