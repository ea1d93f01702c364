// The audio manager: stored volumes, the effect pools, background music, the menu resume and
// clip names that lead nowhere.
#include "frame/audio/AudioManager2.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Each test gets its own temporary folder holding four playable clips and one broken file. Music
// clips last five seconds and the effect and voice clips one, so an effect can end within a test
// while the music still runs.
class AudioManager2Test : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;

    void SetUp() override {
        EngineTest::SetUp();
        Mixer::Get().Reset();
        Application::SetStreamingAssetsPath(assets.path());
        std::filesystem::create_directories(assets / "Audio");
        WriteClip("menu", 5.0);
        WriteClip("battle", 5.0);
        WriteClip("hit", 1.0);
        WriteClip("voice", 1.0);
        // Plain text under a .wav name: the file exists but cannot be decoded, a different failure
        // from a name with no file.
        std::ofstream(assets / "Audio/broken.wav") << "not a sound at all";
    }

    void TearDown() override {
        // The next test writes clips with the same names into another folder, so the ones loaded
        // here must not outlive this test.
        Resources::UnloadAll();
        Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }

    // The length is passed in samples: 1.0 second at 8000 gives 8000, and 5.0 gives 40000. A
    // failed ASSERT in here ends only this helper, not the test that called it.
    void WriteClip(const std::string& name, double seconds) {
        const int rate = 8000;
        auto clip = AudioClip::Create(name, static_cast<int>(seconds * rate), 1, rate);
        ASSERT_TRUE(AudioClip::WriteWav(assets / ("Audio/" + name + ".wav"), *clip));
    }

    static void LoadScene(const std::string& name) {
        // The name may already be registered, so the empty builder is added only when it is not.
        if (!SceneManager::HasScene(name)) SceneManager::RegisterScene(name, [](const Scene&) {});
        SceneManager::LoadScene(name);
    }
};

TEST_F(AudioManager2Test, FirstStartStoresTheDefaultVolumes) {
    // The defaults can only be seen being written if nothing is stored yet. Fetching the instance
    // is enough to write them; no frame has to run.
    ASSERT_FALSE(PlayerPrefs::HasKey("MUSIC_VOLUME_KEY"));
    AudioManager2* audio = AudioManager2::Instance();
    ASSERT_NE(audio, nullptr);
    // The fallback of -1 matches no default, so a key that was never written fails here.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MUSIC_VOLUME_KEY", -1), 0.3f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SFX_VOLUME_KEY", -1), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VOICES_VOLUME_KEY", -1), 0.5f);
    EXPECT_FLOAT_EQ(audio->bgmSource->volume(), 0.3f);
    EXPECT_FALSE(audio->IsMute());
}

TEST_F(AudioManager2Test, StoredVolumesAreKeptOverTheDefaults) {
    // The value has to be stored before the first Instance() call, which is where the manager
    // takes up its volumes.
    PlayerPrefs::SetFloat("MUSIC_VOLUME_KEY", 0.8f);
    AudioManager2* audio = AudioManager2::Instance();
    EXPECT_FLOAT_EQ(audio->bgmSource->volume(), 0.8f);
    audio->Mute(true);
    EXPECT_TRUE(audio->IsMute());
    // Muting writes through to the store: the 0.8 set above is replaced by 0.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MUSIC_VOLUME_KEY", -1), 0.0f);
}

TEST_F(AudioManager2Test, LoopSwitchReadsTrueOnlyWhenAbsentOrOne) {
    struct Case {
        bool store;
        float value;
        bool expected;
    };
    // The 0.5 case separates a test for one from a test for non-zero: it must read false. In the
    // first case the 0 is never stored and only labels a failure.
    for (const Case& c : {Case{false, 0, true}, Case{true, 1, true}, Case{true, 0, false}, Case{true, 0.5f, false}}) {
        // Clears what the previous case stored, without which the absent case would depend on the
        // order of the table.
        PlayerPrefs::DeleteKey("BGM_ISLOOP_KEY");
        if (c.store) PlayerPrefs::SetFloat("BGM_ISLOOP_KEY", c.value);
        EXPECT_EQ(AudioManager2::bgmISLOOP(), c.expected) << c.value;
    }
}

TEST_F(AudioManager2Test, SeventhEffectInOneFrameReusesTheFirstPoolSource) {
    AudioManager2* audio = AudioManager2::Instance();
    // No frame runs between the plays, so no source becomes free and each play adds one until the
    // limit of six. A volume of -1 asks for the stored effect volume, here 0.5.
    for (int i = 0; i < 6; ++i) audio->PlaySFX("hit", "", -1);
    ASSERT_EQ(audio->audioSourcesSFX.size(), 6u);
    // The odd volume marks the source that was taken: 0.1 must show up at index 0, while the other
    // five still read 0.5.
    audio->PlaySFX("hit", "", 0.1f);
    ASSERT_EQ(audio->audioSourcesSFX.size(), 6u);
    EXPECT_FLOAT_EQ(audio->audioSourcesSFX[0]->volume(), 0.1f);
    EXPECT_TRUE(audio->audioSourcesSFX[0]->isPlaying());
    for (size_t i = 1; i < 6; ++i) EXPECT_FLOAT_EQ(audio->audioSourcesSFX[i]->volume(), 0.5f) << i;

    // Once the effects have ended the pool's sources are taken again, in pool order.
    Frames(90);
    audio->PlaySFX("hit", "", -1);
    EXPECT_EQ(audio->audioSourcesSFX.size(), 6u);
    EXPECT_TRUE(audio->audioSourcesSFX[0]->isPlaying());
    EXPECT_FALSE(audio->audioSourcesSFX[1]->isPlaying());
}

TEST_F(AudioManager2Test, EffectsWithSfxSwitchedOffAreSilentUnlessGivenAVolume) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->EffectOn(false);
    audio->PlaySFX("hit", "", -1);
    EXPECT_FLOAT_EQ(audio->audioSourcesSFX[0]->volume(), 0.0f);
    // An explicit volume is used as given even though effects are off. The silent effect still
    // occupies its source, so this one lands at index 1.
    audio->PlaySFX("hit", "", 0.1f);
    ASSERT_EQ(audio->audioSourcesSFX.size(), 2u);
    EXPECT_FLOAT_EQ(audio->audioSourcesSFX[1]->volume(), 0.1f);
}

TEST_F(AudioManager2Test, VoiceLimitLeavesTheSfxLimitAlone) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->SetAudioSourceVoiceMax(2);
    // Four voices against a limit of two leave two sources. The four effects below then get four
    // sources, which a limit shared with the voices would have prevented.
    for (int i = 0; i < 4; ++i) audio->PlayVoiceClip("voice");
    EXPECT_EQ(audio->audioSourcesVoices.size(), 2u);
    EXPECT_EQ(audio->maxSfxSources, 6);
    for (int i = 0; i < 4; ++i) audio->PlaySFX("hit", "", -1);
    EXPECT_EQ(audio->audioSourcesSFX.size(), 4u);
}

TEST_F(AudioManager2Test, PlayingTheMusicThatAlreadyPlaysDoesNotRestartIt) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menu");
    Frames(5);
    // Five frames in, the volume must still be below about 0.09, which is 30 percent of the 0.3 it
    // climbs to.
    EXPECT_LT(audio->bgmSource->volume(), 0.3f * 0.3f + 1e-4f);  // fading in
    Frames(115);
    ASSERT_TRUE(audio->IsPlayingBGM());
    EXPECT_FLOAT_EQ(audio->bgmSource->volume(), 0.3f);
    EXPECT_TRUE(audio->bgmSource->loop());
    // The position is well past the start, so a restart would show as a drop below it, and a new
    // fade as a volume under 0.3.
    const float before = audio->bgmSource->time();
    ASSERT_GT(before, 1.5f);

    audio->PlayBGMusic("menu");
    Frames(1);
    EXPECT_GT(audio->bgmSource->time(), before);
    EXPECT_FLOAT_EQ(audio->bgmSource->volume(), 0.3f);
}

TEST_F(AudioManager2Test, MissingBackgroundMusicIsReportedAndSilent) {
    AudioManager2* audio = AudioManager2::Instance();
    LogCapture log;
    audio->PlayBGMusic("x");
    EXPECT_TRUE(log.Contains("Not found BGMusic: x"));
    Frames(30);
    EXPECT_FALSE(audio->IsPlayingBGM());
    // A name that was not found must not be remembered as the last music either.
    EXPECT_EQ(audio->lastBgmClip, nullptr);
}

TEST_F(AudioManager2Test, NamesOutsideTheAudioFolderOrUndecodableFilesAreNotFound) {
    // A copy of a real clip one folder up, which a climbing name would otherwise reach.
    WriteClip("menu", 1.0);
    std::filesystem::copy_file(assets / "Audio/menu.wav", assets / "outside.wav");
    AudioManager2* audio = AudioManager2::Instance();
    for (const std::string name : {"../outside", "..", "sub/menu", "sub\\menu", "nothing", "broken"}) {
        // A fresh capture for each name keeps the count of three below from including lines of
        // earlier names.
        LogCapture log;
        audio->PlayBGMusic(name);
        audio->PlaySFX(name, "", -1);
        audio->PlayVoiceClip(name);
        EXPECT_TRUE(log.Contains("Not found BGMusic: " + name)) << name;
        // One line each from the music, effect and voice calls, so none of the three fails without
        // a report.
        EXPECT_EQ(log.CountStartingWith("Not found"), 3) << name;
        Frames(2);
        EXPECT_FALSE(audio->IsPlayingBGM()) << name;
        // Counts channels in the mixer itself, which also catches a sound started by the effect or
        // voice call.
        EXPECT_EQ(Mixer::Get().playingChannelCount(), 0) << name;
    }
}

TEST_F(AudioManager2Test, MenuSceneResumesTheLastMusicAfterOneSecondWhenNothingPlays) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menu");
    Frames(30);
    auto menu = audio->GetBgmClip();
    ASSERT_NE(menu, nullptr);
    // Stopping ends playback but must not forget the clip, since the scene load below has to bring
    // the same one back.
    audio->StopBGM();

    LoadScene(SceneController::SCENE_MODE_SELECT());
    // Fifty-five frames end just short of the one-second wait and the next ten pass it, so both a
    // resume that comes too early and a missing one are caught.
    Frames(55);
    EXPECT_FALSE(audio->IsPlayingBGM());
    Frames(10);
    EXPECT_TRUE(audio->IsPlayingBGM());
    EXPECT_EQ(audio->GetBgmClip(), menu);
    EXPECT_FLOAT_EQ(audio->bgmSource->volume(), 0.3f);
}

TEST_F(AudioManager2Test, MenuSceneLeavesOtherMusicPlaying) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menu");
    Frames(30);
    auto battle = AudioManager2::LoadClip(AudioKind::Background, "battle");
    ASSERT_NE(battle, nullptr);
    // The temporary call plays the clip without recording it as the last music. The current and
    // the remembered clip therefore differ, and a wrong resume would visibly swap battle for menu.
    audio->PlayBGMusicTemp(battle, false);
    EXPECT_EQ(audio->GetBgmClip(), battle);
    EXPECT_NE(audio->lastBgmClip, battle);

    LoadScene(SceneController::SCENE_LEVEL_SELECT());
    // Runs past the one-second wait, so a resume would have happened by now.
    Frames(90);
    EXPECT_EQ(audio->GetBgmClip(), battle);
}

TEST_F(AudioManager2Test, OtherScenesDoNotResumeTheMusic) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menu");
    Frames(30);
    audio->StopBGM();
    LoadScene(SceneController::SCENE_GAME());
    Frames(120);
    EXPECT_FALSE(audio->IsPlayingBGM());
}

TEST_F(AudioManager2Test, RangeLoopKeepsThePositionInsideTheSection) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic(AudioManager2::LoadClip(AudioKind::Background, "menu"), false);
    audio->StartCoroutine(audio->SetRangeBGMMusic(true, 1.0f, 2.0f));
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        ASSERT_TRUE(audio->IsPlayingBGM()) << i;
        // Checked from the first frame on, so playback must jump to 1.0 straight away instead of
        // playing up to it. The upper bound leaves 0.05 seconds because a frame can carry the
        // position slightly past the end before it wraps.
        ASSERT_GE(audio->bgmSource->time(), 1.0f - 1e-3f) << i;
        ASSERT_LE(audio->bgmSource->time(), 2.0f + 0.05f) << i;
    }
}

TEST_F(AudioManager2Test, RangeWithoutLoopStopsAndClearsTheClipAtTheSectionEnd) {
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic(AudioManager2::LoadClip(AudioKind::Background, "menu"), false);
    audio->StartCoroutine(audio->SetRangeBGMMusic(false, 1.0f, 2.0f));
    // The loop switch is already off before any frame has run.
    EXPECT_FALSE(AudioManager2::bgmISLOOP());
    Frames(30);
    EXPECT_TRUE(audio->IsPlayingBGM());
    // Thirty frames stay inside the one-second section and seventy go beyond it. At the end the
    // clip is cleared as well as stopped.
    Frames(40);
    EXPECT_FALSE(audio->IsPlayingBGM());
    EXPECT_EQ(audio->GetBgmClip(), nullptr);
}

}  // namespace
