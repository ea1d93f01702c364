// The music player: where a song's music files come from, when completion and errors are
// reported, clips from the stage's map data or from the caller, and releasing loaded clips.
#include "songs/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Application.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Mixer.h"
#include "songs/TestStage.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Fixture that plays songs from temporary folders and counts the player's two events. The assets
// folder stands in for the packaged files, dataDir() holds downloaded ones, and scratch takes the
// WAV files that are only input for the encoder.
class MusicPlayerTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;
    testsupport::TempDir scratch;
    int completed = 0;
    int errors = 0;
    // Runs inside the completion event, so a test can look at the player at that very moment and
    // not just after the frames have run.
    std::function<void()> onCompleted;

    void SetUp() override {
        EngineTest::SetUp();
        // The mixer is shared by the whole process, so state from an earlier test would otherwise
        // carry over.
        Mixer::Get().Reset();
        Application::SetStreamingAssetsPath(assets.path());
    }

    void TearDown() override {
        Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }

    // The shell returns 0 when the encoder is found. Tests that need real MP3 files skip
    // themselves otherwise.
    static bool HaveLame() { return std::system("command -v lame >/dev/null 2>&1") == 0; }

    // Encodes a tone of `seconds` as "<folder>/MusicData/<fileId>.mp3".
    void WriteMp3(const std::string& folder, const std::string& fileId, double seconds) {
        const std::string wav = scratch / (fileId + ".wav");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(AudioClip::WriteWav(wav, *AudioGenerator::Tone(fileId, 440, seconds, 44100)));
        fs::create_directories(folder + "/MusicData");
        const std::string mp3 = folder + "/MusicData/" + fileId + ".mp3";
        const std::string cmd = "lame --quiet -m m -b 64 '" + wav + "' '" + mp3 + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    static void WriteBytes(const std::string& folder, const std::string& fileId, const std::string& bytes) {
        fs::create_directories(folder + "/MusicData");
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before a player can open it.
        std::ofstream(folder + "/MusicData/" + fileId + ".mp3", std::ios::binary) << bytes;
    }

    MusicPlayer* NewPlayer() {
        auto* player = GameObject::Create("Music")->AddComponent<MusicPlayer>();
        // The listeners are attached before any load starts, which matters for a caller's clip:
        // its completion is raised inside LoadSongAudio itself.
        player->onLoadMusicCompleted.AddListener([this] {
            ++completed;
            if (onCompleted) onCompleted();
        });
        player->onLoadMusicError.AddListener([this] { ++errors; });
        return player;
    }

    static std::shared_ptr<Song> NewSong(const std::string& fileId, bool hasVocal) {
        auto song = std::make_shared<Song>();
        song->id = fileId;
        song->fileId = fileId;
        song->hasVocal = hasVocal;
        return song;
    }
};

TEST_F(MusicPlayerTest, VocalSongCompletesOnceWhenItsSecondClipArrives) {
    if (!HaveLame()) GTEST_SKIP() << "lame is needed to encode the test's MP3 files";
    WriteMp3(assets.path(), "duet_Inst", 1.0);
    WriteMp3(assets.path(), "duet_Voices", 1.0);
    MusicPlayer* player = NewPlayer();
    bool bothClipsAtCompletion = false;
    onCompleted = [&] { bothClipsAtCompletion = player->instSource->clip() && player->voiceSource->clip(); };

    // The cast picks the overload that takes a stage. With a null stage the clips come from files,
    // here duet_Inst and duet_Voices, because the song has vocals.
    player->LoadSongAudio(NewSong("duet", true), static_cast<SongStage*>(nullptr));
    EXPECT_EQ(completed, 0) << "the files arrive on a later frame";
    RunFor(1.0);

    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(bothClipsAtCompletion) << "the first clip alone must not report completion";
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(player->isLoadCompleted);
    EXPECT_TRUE(player->ownsClips);
    // MP3 stores whole frames of 1152 samples, about 26 ms at 44.1 kHz, so the decoded clip can be
    // longer than the tone. 0.06 s leaves room for roughly two frames.
    EXPECT_NEAR(player->GetLength(), 1.0, 0.06);
}

TEST_F(MusicPlayerTest, DownloadedCopyWinsOverThePackagedOne) {
    if (!HaveLame()) GTEST_SKIP() << "lame is needed to encode the test's MP3 files";
    WriteMp3(assets.path(), "solo", 1.0);
    EXPECT_EQ(MusicPlayer::GetMusicFileAddress("solo"), "file://" + assets.path() + "/MusicData/solo.mp3");

    // The downloaded copy lasts 2 seconds against 1 for the packaged one, so the length measured
    // below tells which file was loaded.
    WriteMp3(dataDir(), "solo", 2.0);
    EXPECT_EQ(MusicPlayer::GetMusicFileAddress("solo"), "file://" + dataDir() + "/MusicData/solo.mp3");

    MusicPlayer* player = NewPlayer();
    player->LoadSongAudio(NewSong("solo", false), static_cast<SongStage*>(nullptr));
    RunFor(0.5);
    ASSERT_EQ(completed, 1);
    EXPECT_NEAR(player->GetLength(), 2.0, 0.06);
}

struct FailureCase {
    const char* name;
    const char* fileId;
    bool hasVocal;
    // Files to write: the instrument (or whole-song) file and the vocal file.
    enum Content { None, Good, Garbage } inst, voices;
};

// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class MusicPlayerFailureTest : public MusicPlayerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MusicPlayerFailureTest, RaisesTheErrorOnceAndNeverCompletes) {
    const FailureCase& c = GetParam();
    if (!HaveLame()) GTEST_SKIP() << "lame is needed to encode the test's MP3 files";
    const std::string key = c.fileId;
    auto write = [&](const std::string& fileId, FailureCase::Content content) {
        if (content == FailureCase::Good) WriteMp3(assets.path(), fileId, 0.5);
        // The file exists and has content, but no byte of it is 0xFF, with which an MPEG frame
        // header starts. The error therefore comes from decoding and not from a missing file.
        if (content == FailureCase::Garbage)
            WriteBytes(assets.path(), fileId, std::string(4096, '\x5a') + "this is no MPEG audio");
    };
    // A song with vocals is split into two files with suffixes; one without has a single file
    // under its bare id, and the voices column is ignored.
    write(c.hasVocal ? key + "_Inst" : key, c.inst);
    if (c.hasVocal) write(key + "_Voices", c.voices);

    MusicPlayer* player = NewPlayer();
    player->LoadSongAudio(NewSong(key, c.hasVocal), static_cast<SongStage*>(nullptr));
    RunFor(1.0);

    // One load gives one error, even when both tracks are missing. In the cases with a good
    // instrument file, that clip arriving must not count as completion.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(player->isLoadCompleted);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, MusicPlayerFailureTest,
    ::testing::Values(FailureCase{"Missing", "gone", false, FailureCase::None, FailureCase::None},
                      FailureCase{"Undecodable", "noise", false, FailureCase::Garbage, FailureCase::None},
                      FailureCase{"UnsafeFileId", "../../etc/x", false, FailureCase::None, FailureCase::None},
                      FailureCase{"VocalTrackMissing", "half", true, FailureCase::Good, FailureCase::None},
                      FailureCase{"VocalTrackUndecodable", "cracked", true, FailureCase::Good, FailureCase::Garbage},
                      FailureCase{"BothTracksMissing", "void", true, FailureCase::None, FailureCase::None}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(MusicPlayerTest, MapClipsCompleteAfterOnePhysicsStepAndAreNotDisposed) {
    auto* map = GameObject::Create("Stage")->AddComponent<songtest::TestStage>();
    map->musicInst = AudioGenerator::Tone("inst", 440, 2.0);
    map->musicVoice = AudioGenerator::Tone("voice", 660, 2.0);
    MusicPlayer* player = NewPlayer();

    player->LoadSongAudio(NewSong("stage", true), map);
    EXPECT_EQ(completed, 0);
    // Clips from a stage are at hand at once, yet completion is not raised within the call; it
    // needs frames to run first.
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(player->voiceSource->clip(), map->musicVoice);

    // Dispose leaves clips it did not load: the source keeps the stage's clip and the samples stay
    // in memory.
    player->Dispose();
    EXPECT_EQ(player->instSource->clip(), map->musicInst) << "the stage's clips belong to the stage";
    EXPECT_TRUE(map->musicInst->hasData());
}

TEST_F(MusicPlayerTest, CallersClipIsTheWholeSongAndCompletesAtOnce) {
    MusicPlayer* player = NewPlayer();
    auto song = NewSong("custom", true);
    // The clip is taken as the complete mix, so the player clears hasVocal on the caller's own
    // Song object. The voice source then stays silent during Play.
    player->LoadSongAudio(song, AudioGenerator::Tone("custom", 440, 3.0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(song->hasVocal);
    EXPECT_NEAR(player->GetLength(), 3.0, 1e-3);

    player->Play();
    RunFor(1.0);
    EXPECT_NEAR(player->GetTime(), 1.0, 1e-3);
    EXPECT_FALSE(player->voiceSource->isPlaying());
}

TEST_F(MusicPlayerTest, DisposeReleasesTheClipsLoadedFromFiles) {
    if (!HaveLame()) GTEST_SKIP() << "lame is needed to encode the test's MP3 files";
    WriteMp3(assets.path(), "pair_Inst", 0.5);
    WriteMp3(assets.path(), "pair_Voices", 0.5);
    MusicPlayer* player = NewPlayer();
    player->LoadSongAudio(NewSong("pair", true), static_cast<SongStage*>(nullptr));
    RunFor(0.5);
    ASSERT_EQ(completed, 1);
    // This extra reference keeps the clip object alive past Dispose. That hasData() turns false
    // shows the samples are released explicitly, not merely when the last owner goes.
    std::shared_ptr<AudioClip> inst = player->instSource->clip();
    // Playback is started so that Dispose also has to stop a running source.
    player->Play();

    player->Dispose();
    EXPECT_FALSE(player->instSource->clip());
    EXPECT_FALSE(player->voiceSource->clip());
    EXPECT_FALSE(player->instSource->isPlaying());
    EXPECT_FALSE(inst->hasData());
}

}  // namespace
