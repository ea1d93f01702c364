// The music controller: a packaged song from its load to its end (chart and audio, the start
// of the game, the play's range, beat ticks, the last second, the pause at the end), the note
// hand-out and its seeks, the pool and star sums, singing voice notes, and music that cannot
// be loaded.
#include "songs/MusicController.h"

#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "engine/core/World.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "frame/core/GameSettings.h"
#include "frame/core/IBeatTickReceiver.h"
#include "gameplay/stage/Character.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

namespace {

// Length of one test frame in seconds. The timing checks allow an event to come up to one frame
// late, so this value is their tolerance and not only a step size.
constexpr float kFrame = 1.0f / 60.0f;
// The play's lead of the beat: music offset plus chart offset.
const float kBeatLead = 0.05f + 0.175f;

// A game controller that counts the skips the music controller asks for.
class CountingGame : public GameController {
public:
    std::vector<float> skips;
    // Records the request and then passes it on, so the base class still performs the real skip
    // and the play moves as it would without the counter.
    void SkipTime(float seconds) override {
        skips.push_back(seconds);
        GameController::SkipTime(seconds);
    }
};

// A beat listener that records the music time of every tick.
class BeatRecorder : public engine::Component, public IBeatTickReceiver {
public:
    // Must be set before the first tick, because calling an empty std::function throws. BuildPlay
    // points it at the music controller's play time.
    std::function<float()> clock;
    std::vector<float> ticks;
    // Ignores the beat number and keeps the music time read during the call, so a test can compare
    // each tick with the moment the beat was due.
    void Tick(int) override { ticks.push_back(clock()); }
};

// A character that records what it sings.
class SingingCharacter : public Character {
public:
    std::vector<float> sung;
    // Keeps the length as the caller passes it, after any capping, and doesn't call the base
    // class. The recorded values therefore show what the music controller decided.
    void Sing(const BoxBaseData& note) override { sung.push_back(note.length); }
};

// Reads the file anew on each call. A file that can't be opened makes the parse throw, which fails
// the test at this point rather than at a later comparison.
nlohmann::json Manifest() {
    std::ifstream in(engine::Application::streamingAssetsPath() + "/DemoManifest.json");
    return nlohmann::json::parse(in);
}

// Returns a reference into the manifest passed in, so the caller must keep that object alive in a
// named variable. A temporary manifest would leave the reference dangling.
const nlohmann::json& ManifestSong(const nlohmann::json& manifest, const std::string& id) {
    for (const auto& song : manifest.at("songs"))
        if (song.at("id") == id) return song;
    throw std::runtime_error("no song " + id + " in the manifest");
}

// Gives -1 for a difficulty the song doesn't have. No chart size can equal that, so the comparison
// fails instead of passing by chance.
int ManifestNotes(const nlohmann::json& song, const std::string& difficulty) {
    for (const auto& chart : song.at("charts"))
        if (chart.at("difficulty") == difficulty) return chart.at("notes").get<int>();
    return -1;
}

// With only a start time this is a plain tap: no tag, zero length, not skipped. Fields not set
// here keep the defaults of BoxBaseData.
BoxBaseData Note(float start, std::string tag = {}, float length = 0.0f, bool skip = false) {
    BoxBaseData note;
    note.start_time = start;
    note.note_tag = std::move(tag);
    note.length = length;
    note.isSkip = skip;
    return note;
}

// Shared ground for every suite in the file. SetUp provides only the level controller; game,
// music, player and beats stay null until BuildPlay runs, and tests that need just a chart use
// ControllerWithNotes instead.
class MusicControllerTest : public testsupport::EngineTest {
protected:
    LevelController* level = nullptr;
    CountingGame* game = nullptr;
    MusicController* music = nullptr;
    MusicPlayer* player = nullptr;
    BeatRecorder* beats = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        // The instance pointer is static and outlives a test, so it is cleared before the new
        // level controller is added. Otherwise that component could meet the previous test's
        // value.
        LevelController::ins = nullptr;
        level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    }

    void TearDown() override {
        EngineTest::TearDown();
        // Cleared after the base teardown, so whatever runs during that teardown can't leave a
        // value behind for the next test.
        LevelController::ins = nullptr;
    }

    // The pieces of the game scene, with the game controller held back until the test has
    // set it up: its Start loads the song on the next frame.
    void BuildPlay(const std::string& songId = Song::TutorialId) {
        // The song is chosen before the game controller exists, since that controller's Start
        // loads it. Everything below is wired up without running a frame, so a test can still
        // change the level, the map or the song after BuildPlay returns.
        level->PrepareStartGame(GameMode::FreePlay, songId, false);
        engine::GameObject* gameObject = engine::GameObject::Create("GameController");
        game = gameObject->AddComponent<CountingGame>();
        engine::GameObject* musicObject = engine::GameObject::Create("MusicController");
        music = musicObject->AddComponent<MusicController>();
        player = musicObject->AddComponent<MusicPlayer>();
        music->musicPlayer = player;
        game->musicController = music;
        beats = engine::GameObject::Create("Beats")->AddComponent<BeatRecorder>();
        // Captures the fixture, not the controller: the member is read at each tick, so after a
        // second BuildPlay the clock follows the newer music controller.
        beats->clock = [this] { return music->GetCurrentTimePlay(); };
        music->listTick.push_back(beats->gameObject());
    }

    // Runs frames until the condition holds; false when it still does not after `seconds`.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // Seconds are counted as 60 frames each, so 4.0 allows 240 frames. The condition is tested
        // before every frame, which means no frame runs if it already holds, and tests can use it
        // as a probe that looks at the state once per frame.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        // One more look, because the last frame of the loop may have met the condition.
        return done();
    }

    bool Playing() const { return game->isPlaying(); }

    // A controller without a scene or music, over a chart built in the test.
    MusicController* ControllerWithNotes(std::vector<BoxBaseData> notes) {
        engine::GameObject* object = engine::GameObject::Create("Notes");
        auto* controller = object->AddComponent<MusicController>();
        auto* chart = object->AddComponent<LevelData>();
        // The chart now owns the notes. Tests compare returned pointers with addresses inside this
        // vector, so it must not grow or be replaced once a test has taken them.
        chart->boxes = std::move(notes);
        controller->levelData = chart;
        return controller;
    }
};

// Follows one play in order: the first frame loads the chart, a later one brings the audio and
// starts the game, then the song runs to its end. Expected counts and lengths come from the
// manifest and from a separately decoded clip, not from the controller itself.
TEST_F(MusicControllerTest, TutorialPlaysFromLoadToEnd) {
    const nlohmann::json manifest = Manifest();
    const nlohmann::json& tutorial = ManifestSong(manifest, "tutorial");
    const auto clip = engine::AudioClip::LoadFromFile(engine::Application::streamingAssetsPath() +
                                                      "/MusicData/tutorial.mp3");
    ASSERT_TRUE(clip);
    BuildPlay();

    Frames(1);
    ASSERT_TRUE(music->levelData);
    EXPECT_EQ(static_cast<int>(music->levelData->boxes.size()), ManifestNotes(tutorial, "normal"));
    EXPECT_EQ(music->bpm, 120);
    EXPECT_FLOAT_EQ(music->timePerBeat, 0.5f);
    EXPECT_FALSE(music->CanStartGame()) << "the music file arrives on a later frame";
    EXPECT_EQ(game->startGameCount, 0);
    EXPECT_EQ(music->limitRound, 10);
    // A value that can't be mistaken for the starting one. The check for 0 further down then
    // proves that the end of the load resets it.
    music->nextTickBeat = 3;

    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 4.0));
    EXPECT_EQ(game->startGameCount, 1);
    EXPECT_TRUE(music->CanStartGame());
    EXPECT_FLOAT_EQ(music->GetTotalTimePlay(), clip->length());
    EXPECT_NEAR(music->GetTotalTimePlay(), tutorial.at("lengthMs").get<double>() / 1000.0, 1e-3);
    EXPECT_TRUE(game->skips.empty());
    EXPECT_EQ(music->nextTickBeat, 0) << "the load-completed step starts the beat count again";

    ASSERT_TRUE(RunUntil([&] { return game->songEnded; }, 30.0));
    EXPECT_EQ(game->startGameCount, 1);
    EXPECT_EQ(game->notesHandedOut, ManifestNotes(tutorial, "normal"));

    // Beats on the music clock: beat k ticks on the first frame past k beats plus the lead.
    std::vector<float> musicTicks;
    // Beat 0 is due at 0.225 s and beat 19 at 9.725 s, while beat 20 would come at 10.225 s. The
    // window from 0.1 to 10 s therefore holds exactly twenty ticks and drops any that come before
    // the lead has passed.
    for (float t : beats->ticks)
        if (t >= 0.1f && t < 10.0f) musicTicks.push_back(t);
    ASSERT_EQ(musicTicks.size(), 20u) << "beats 0..19 of 0.5 s fall before 10 s with the lead";
    for (std::size_t k = 0; k < musicTicks.size(); ++k) {
        // For beat 3 this is 1.5 + 0.225 = 1.725 s, so its tick must come after 1.725 s and no
        // later than about 1.743 s: one frame plus a millisecond for rounding.
        const float due = 0.5f * static_cast<float>(k) + kBeatLead;
        EXPECT_GT(musicTicks[k], due) << "beat " << k;
        EXPECT_LE(musicTicks[k], due + kFrame + 1e-3f) << "beat " << k;
    }
}

// The custom fields are the whole seconds set on the level; start, end and skips are the expected
// result. A negative end stands for the full length of the music, which is known only once the
// clip has loaded.
struct RangeCase {
    const char* name;
    int startCustom;
    int endCustom;
    float start;
    float end;
    int skips;
};

// Makes googletest print the case's name instead of the raw bytes of the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class MusicControllerRangeTest : public MusicControllerTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(MusicControllerRangeTest, ClampsThePlayToTheMusic) {
    const RangeCase& c = GetParam();
    // Both limits are set before BuildPlay, so they are in place when the song loads on the first
    // frame.
    level->startTimeCustom = c.startCustom;
    level->endTimeCustom = c.endCustom;
    BuildPlay();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 4.0));

    EXPECT_FLOAT_EQ(music->currentSong->startTime, c.start);
    EXPECT_FLOAT_EQ(music->currentSong->endTime, c.end < 0 ? music->GetTotalTimePlay() : c.end);
    // A start of 30 s lies beyond the music, so it falls back to 0 and nothing is skipped. A start
    // of 5 s lies inside it and asks for exactly one skip.
    EXPECT_EQ(static_cast<int>(game->skips.size()), c.skips);
    EXPECT_NEAR(music->GetCurrentTimePlay(), c.start, 0.1);
    if (c.skips > 0) {
        // Notes before the start are not handed out.
        EXPECT_EQ(music->levelData->boxes[0].isGenerate, true);
        // After a skip to 5 s the hand-out stands at the first note later than 5 s. The index is
        // used unchecked, so the chart needs a note after the start.
        EXPECT_GT(music->levelData->boxes[static_cast<std::size_t>(music->currentNoteIndex)].start_time, c.start);
    }
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ranges, MusicControllerRangeTest,
    ::testing::Values(RangeCase{"start_beyond_the_music", 30, 0, 0.0f, 0.0f, 0},
                      // -1: the music's length.
                      RangeCase{"end_beyond_the_music", 0, 90, 0.0f, -1.0f, 0},
                      RangeCase{"start_and_end_inside", 5, 20, 5.0f, 20.0f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, NotesStopInTheLastSecondAndTheSongEndsPaused) {
    level->endTimeCustom = 20;
    BuildPlay();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 4.0));
    // Music time is reckoned in double; the frame's delta time is a float.
    const double limit = 20.0 - 2.0 * static_cast<double>(static_cast<float>(kFrame)) - 0.1;

    // A negative time means the stop hasn't been seen yet, so only the first frame that refuses
    // notes is recorded. The play is already running here, so a refusal can't come from a game
    // that hasn't started.
    double stoppedAt = -1.0;
    int handedOutAtStop = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (stoppedAt < 0 && !music->CanGenerateNextNote()) {
                stoppedAt = music->GetCurrentTimePlayAsDouble();
                handedOutAtStop = game->notesHandedOut;
            }
            return game->songEnded;
        },
        25.0));
    // With an end at 20 s the limit is 20 - 0.0333 - 0.1 = 19.867 s. Notes must stop just after
    // 18.867 s and the song must end just after 19.867 s, each within one frame.
    EXPECT_GT(stoppedAt, limit - 1.0f);
    EXPECT_LE(stoppedAt, limit - 1.0f + kFrame + 1e-3f);
    EXPECT_GE(game->songEndTime, limit - 1e-4f);
    EXPECT_LE(game->songEndTime, limit + kFrame + 1e-3f);
    EXPECT_EQ(game->notesHandedOut, handedOutAtStop) << "no note is handed out in the last second";

    EXPECT_FALSE(player->instSource->isPlaying());
    // Half a second of frames must leave the play time unchanged, which shows that the clock
    // stands still as well as the sound.
    const float pausedAt = music->GetCurrentTimePlay();
    Frames(30);
    EXPECT_FLOAT_EQ(music->GetCurrentTimePlay(), pausedAt);
}

// Each call returns at most one due note and marks it as generated, so two notes at 1 s need two
// calls. The third call gives null because the next note is due at 2 s.
TEST_F(MusicControllerTest, HandsOutSimultaneousNotesOneACallSkippedOnesIncluded) {
    MusicController* controller = ControllerWithNotes({Note(1.0f), Note(1.0f, {}, 0.0f, true), Note(2.0f)});
    std::vector<BoxBaseData>& notes = controller->levelData->boxes;

    EXPECT_EQ(controller->GetNextNote(0.9f), nullptr);
    EXPECT_EQ(controller->GetNextNote(1.0f), &notes[0]);
    BoxBaseData* skipped = controller->GetNextNote(1.0f);
    // A skipped note is still returned, with its flag set, so it is for the caller to decide what
    // to do with it.
    ASSERT_EQ(skipped, &notes[1]);
    EXPECT_TRUE(skipped->isSkip);
    EXPECT_TRUE(skipped->isGenerate);
    EXPECT_EQ(controller->GetNextNote(1.0f), nullptr);
    EXPECT_EQ(controller->GetNextNote(5.0f), &notes[2]);
    EXPECT_EQ(controller->GetNextNote(5.0f), nullptr) << "the end of the list";
}

TEST_F(MusicControllerTest, SeeksMoveTheHandOut) {
    MusicController* controller = ControllerWithNotes({Note(1.0f), Note(2.0f), Note(3.0f), Note(4.0f)});
    std::vector<BoxBaseData>& notes = controller->levelData->boxes;
    // Reads the flags through a reference at every call, so each comparison sees the notes as the
    // latest seek left them.
    auto generated = [&] {
        std::vector<bool> flags;
        for (const auto& n : notes) flags.push_back(n.isGenerate);
        return flags;
    };
    // Calls until null, as every call gives a single note. The notes at 1 s and 2 s go out and the
    // index stops at 2.
    while (controller->GetNextNote(2.0f)) {
    }
    ASSERT_EQ(controller->currentNoteIndex, 2);

    // A seek backwards also clears the flags from the new position on. The note at 2 s loses its
    // mark and can be handed out again, while the one at 1 s keeps it.
    controller->DebugSeekNoteToTime(1.5f);
    EXPECT_EQ(controller->currentNoteIndex, 1);
    EXPECT_EQ(generated(), (std::vector<bool>{true, false, false, false}));

    // The target time is inclusive: the note at exactly 3 s is marked and passed, and the index
    // moves to 3.
    controller->SkipNoteToTime(3.0f);
    EXPECT_EQ(controller->currentNoteIndex, 3);
    EXPECT_EQ(generated(), (std::vector<bool>{true, true, true, false}));

    // A note handed out already is passed over.
    notes[3].isGenerate = true;
    controller->SkipNoteToTime(10.0f);
    // The index now equals the size of the list, which is the position past the last note; asking
    // for another note there gives null.
    EXPECT_EQ(controller->currentNoteIndex, 4);
    EXPECT_EQ(controller->GetNextNote(10.0f), nullptr);

    controller->DebugSeekNoteToTime(0.0f);
    EXPECT_EQ(controller->currentNoteIndex, 0);
    EXPECT_EQ(generated(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(controller->GetNextNote(1.0f), &notes[0]);
}

TEST_F(MusicControllerTest, FindsNotesBySideAfterATime) {
    std::vector<BoxBaseData> notes = {Note(1.0f), Note(2.0f), Note(3.0f), Note(4.0f)};
    // The flag alone decides the side, so the notes alternate: opponent at 1 s, player at 2 s,
    // opponent at 3 s, player at 4 s.
    notes[1].mustHitSection = notes[3].mustHitSection = true;  // the player's
    MusicController* controller = ControllerWithNotes(notes);
    const std::vector<BoxBaseData>& list = controller->levelData->boxes;

    // The second argument picks the side: 0 takes either, 1 the opponent's, 2 the player's, and 3
    // matches no note.
    EXPECT_EQ(controller->GetNoteByTime(1.0f, 0), &list[1]) << "strictly later";
    EXPECT_EQ(controller->GetNoteByTime(1.0f, 1), &list[2]);
    EXPECT_EQ(controller->GetNoteByTime(1.0f, 2), &list[1]);
    EXPECT_EQ(controller->GetNoteByTime(1.0f, 3), nullptr);
    EXPECT_EQ(controller->GetNoteByTime(4.0f, 0), nullptr);
    // The player's note at 2 s, then the opponent's first note after it.
    EXPECT_EQ(controller->GetNextNoteSwap(0.5f, 2), &list[2]);
    // From the opponent's side: its first note after 0 s is at 1 s, and the player's first note
    // after that is at 2 s.
    EXPECT_EQ(controller->GetNextNoteSwap(0.0f, 1), &list[1]);
    EXPECT_EQ(controller->GetNextNoteSwap(2.5f, 2), nullptr) << "no opponent's note after 4 s";
}

TEST_F(MusicControllerTest, ANewTempoRestartsTheBeatCount) {
    MusicController* controller = ControllerWithNotes({});
    controller->bpm = 120;
    controller->timePerBeat = 0.5f;
    controller->beatIndex = 7;
    // Neither a tempo of zero nor the current tempo counts as a change, so the beat count stays at
    // 7.
    controller->ChangeBPM(0);
    controller->ChangeBPM(120);
    EXPECT_EQ(controller->beatIndex, 7);
    controller->ChangeBPM(100);
    EXPECT_EQ(controller->bpm, 100);
    EXPECT_EQ(controller->beatIndex, 0);
    EXPECT_FLOAT_EQ(controller->timePerBeat, 0.5f);
}

// In longFilter, 0 selects taps, 1 held notes and -1 both; another value selects nothing. The
// window is the largest gap, in seconds, that still joins two notes into one run.
struct MaxNoteCase {
    const char* tag;
    int longFilter;
    float window;
    int expected;
};

void PrintTo(const MaxNoteCase& c, std::ostream* os) {
    *os << c.tag << " filter " << c.longFilter << " window " << c.window;
}

class MusicControllerMaxNoteTest : public MusicControllerTest, public ::testing::WithParamInterface<MaxNoteCase> {};

TEST_P(MusicControllerMaxNoteTest, SizesThePoolOfATag) {
    const MaxNoteCase& c = GetParam();
    // Taps of the tag at 1.0, 1.2, 1.4 and 3.0 s, a plain note among them, then two held notes
    // of the tag, the second starting 0.3 s after the first one's end.
    MusicController* controller =
        ControllerWithNotes({Note(1.0f, "Hey"), Note(1.1f), Note(1.2f, "Hey"), Note(1.4f, "Hey"), Note(3.0f, "Hey"),
                             Note(5.0f, "Hey", 1.0f), Note(6.3f, "Hey", 0.5f)});
    // The result is the longest run plus one, and never below 2 in these cases. The untagged note
    // at 1.1 s doesn't break the run of taps, but the gap from 1.4 to 3.0 s does. For held notes
    // the gap counts from the end: 6.3 - (5.0 + 1.0) = 0.3 s is inside 0.5 s, so the two form a
    // run and give 3.
    EXPECT_EQ(controller->GetMaxNoteByTag(c.tag, c.longFilter, c.window), c.expected)
        << c.tag << " filter " << c.longFilter << " window " << c.window;
}

INSTANTIATE_TEST_SUITE_P(Tags, MusicControllerMaxNoteTest,
                         ::testing::Values(MaxNoteCase{"Hey", 0, 0.5f, 4},   // run of three taps, plus one
                                           MaxNoteCase{"Hey", 1, 0.5f, 3},   // the two held notes
                                           MaxNoteCase{"Hey", -1, 0.5f, 4},  // any note
                                           MaxNoteCase{"Hey", -1, 0.1f, 2},  // no note follows closely
                                           MaxNoteCase{"Missing", -1, 0.5f, 2},
                                           MaxNoteCase{"Hey", 5, 0.5f, 2}));  // a filter that takes none

struct StarCase {
    float musicTime;
    int stars;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.musicTime << " s of 100 s"; }

class MusicControllerStarTest : public MusicControllerTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(MusicControllerStarTest, CountsStarsByTheMusicPlayed) {
    const StarCase& c = GetParam();
    engine::GameObject* object = engine::GameObject::Create("Music");
    auto* controller = object->AddComponent<MusicController>();
    auto* musicPlayer = object->AddComponent<MusicPlayer>();
    controller->musicPlayer = musicPlayer;
    // 100 s of silence.
    musicPlayer->instSource->setClip(engine::AudioClip::Create("silence", 100 * 1000, 1, 1000));
    // No song is loaded here, so the total is set by hand to match the clip. With 100 s, a time in
    // seconds is also its share in percent.
    controller->totalTimePlay = 100.0f;
    controller->SetTimePlayMusic(c.musicTime);
    // Stops the case early if the player didn't take the requested time, since the star count
    // would then say nothing about it.
    ASSERT_FLOAT_EQ(controller->GetCurrentTimePlay(), c.musicTime);
    // The argument is 0 in every case, so only the music time can change the result. The expected
    // values fit a share raised by one point and compared strictly with 30, 60 and 99: 59 s counts
    // as 60 and earns one star, 60 s counts as 61 and earns two.
    EXPECT_EQ(controller->GetGameStarByNotePass(0), c.stars) << "at " << c.musicTime << " s of 100 s";
}

INSTANTIATE_TEST_SUITE_P(Shares, MusicControllerStarTest,
                         ::testing::Values(StarCase{59.0f, 1},  // 60 % is not above 60
                                           StarCase{60.0f, 2}, StarCase{29.0f, 0}, StarCase{29.5f, 1},
                                           StarCase{98.0f, 2}, StarCase{98.5f, 3}, StarCase{0.0f, 0}));

TEST_F(MusicControllerTest, CharactersSingTheVoiceNotesThatFallDue) {
    BuildPlay();
    auto* map = engine::GameObject::Create("Stage")->AddComponent<MapData>();
    auto voiceChart = std::make_shared<engine::TextAsset>();
    voiceChart->name = "voice";
    // The tutorial's own chart serves as the voice chart. Only its format and a length of at least
    // three notes matter, as the test rewrites the sides and times after loading.
    voiceChart->text = engine::Resources::Load<engine::TextAsset>("Level/tutorial")->text;
    map->voiceData = voiceChart;
    map->voiceBpmMaxTime = 2.0f;
    auto* hero = engine::GameObject::Create("Hero")->AddComponent<SingingCharacter>();
    auto* op = engine::GameObject::Create("Op")->AddComponent<SingingCharacter>();
    for (SingingCharacter* c : {hero, op}) {
        c->SoundFontData = std::make_shared<SoundFontData>();
        c->SoundFontData->Items.push_back(SFZItem{});
        c->SoundFontClip = engine::AudioClip::Create("voice", 1, 1, 48000);
        c->SoundFontTextAsset = std::make_shared<engine::TextAsset>();
        // A chosen character whose voice the player left on.
        c->characterResource = std::make_shared<SelectedCharacter>();
    }
    map->myPlayer = hero;
    map->opPlayer = op;
    // The map is attached before the first frame, so the voice chart is there when the song loads.
    game->mapData = map;

    Frames(1);
    ASSERT_TRUE(music->voiceData);
    // Three syllables: the player's alone (held far longer than the cap), both, and the
    // opponent's alone, which comes too late to be sung before the check below.
    std::vector<BoxBaseData>& voice = music->voiceData->boxes;
    ASSERT_GE(voice.size(), 3u);
    // Clears the sides the chart gave to every note, so that only the syllables set below can make
    // a character sing.
    for (BoxBaseData& n : voice) n.isHeroVoice = n.isOpVoice = false;
    voice[0].start_time = 0.5f;
    voice[0].length = 5.0f;
    voice[0].isHeroVoice = true;
    voice[1].start_time = 1.0f;
    // A negative length is sung as 0, which is why both characters record 0.0 for this syllable.
    voice[1].length = -1.0f;
    voice[1].isHeroVoice = voice[1].isOpVoice = true;
    // Pushes the remaining notes far beyond the check and keeps the start times in ascending
    // order.
    for (std::size_t i = 2; i < voice.size(); ++i) voice[i].start_time = 100.0f;

    ASSERT_TRUE(RunUntil([&] { return Playing() && music->GetCurrentTimePlay() > 1.5f; }, 4.0));
    // The cap is two beats of 0.5 s.
    EXPECT_EQ(hero->sung, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(op->sung, (std::vector<float>{0.0f}));
    EXPECT_TRUE(voice[0].isGenerate);
    EXPECT_FLOAT_EQ(player->voiceSource->volume(), 0.0f) << "a syllable of one side mutes the recorded vocal";
}

enum class BrokenMusic { Missing, Undecodable };

class MusicControllerLoadErrorTest : public MusicControllerTest, public ::testing::WithParamInterface<BrokenMusic> {};

TEST_P(MusicControllerLoadErrorTest, ReportsTheFailureOnceAndNeverStarts) {
    // Works on a copy, so changing the file id doesn't alter the song held by the level
    // controller.
    std::shared_ptr<Song> song = std::make_shared<Song>(*level->GetSong(Song::TutorialId));
    if (GetParam() == BrokenMusic::Missing) {
        song->fileId = "tutorial-without-music";
    } else {
        // A downloaded copy wins over the packaged one.
        std::filesystem::create_directories(dataDir() + "/MusicData");
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before the load begins.
        std::ofstream(dataDir() + "/MusicData/tutorial.mp3", std::ios::binary)
            << std::string(4096, '\x5a') << "this is no MPEG audio";
    }
    // Capturing starts before the scene is built, so no message from the load can escape the
    // count.
    engine::LogCapture log;
    BuildPlay();
    // Replaces the song before the first frame, while the game controller hasn't yet started its
    // load.
    game->song = song;

    // Two seconds of frames give a repeated attempt or report the time to show up; the counts of 1
    // below rely on that.
    Frames(120);
    EXPECT_TRUE(music->musicLoadFailed);
    EXPECT_TRUE(game->musicLoadFailed);
    EXPECT_FALSE(music->CanStartGame());
    EXPECT_EQ(game->startGameCount, 0);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(log.CountStartingWith(MusicController::LOAD_ERROR_TEXT), 1);
    int toasts = 0;
    for (auto* text : engine::FindObjectsOfType<engine::Text>())
        toasts += text->text == GameController::MUSIC_LOAD_FAILED_TEXT ? 1 : 0;
    EXPECT_EQ(toasts, 1) << "one toast tells the player";
}

INSTANTIATE_TEST_SUITE_P(Files, MusicControllerLoadErrorTest,
                         ::testing::Values(BrokenMusic::Missing, BrokenMusic::Undecodable),
                         [](const auto& info) {
                             return std::string(info.param == BrokenMusic::Missing ? "Missing" : "Undecodable");
                         });

}  // namespace

// The two controllers hold each other by Ref: whichever goes first, the other reads none.
TEST_F(MusicControllerTest, GameAndMusicControllersReadNoneOnceTheOtherIsGone) {
    BuildPlay();
    // No frame has run, so the link to the game is made by hand here instead of waiting for the
    // load.
    music->Init(LevelController::ins->GetCurrentSong(), game);
    ASSERT_EQ(music->gameController.get(), game);
    // Destroys at once rather than at the end of a frame, so the reference can be checked on the
    // next line. From here on the fixture's game pointer must not be used until BuildPlay sets it
    // again.
    engine::Object::DestroyImmediate(game->gameObject());
    EXPECT_EQ(music->gameController.get(), nullptr);
    Frames(2);  // the music controller runs on without its game
    // The error path normally tells the game as well; without one it must still finish and set its
    // own flag.
    music->OnMusicLoadError();
    EXPECT_TRUE(music->musicLoadFailed);

    // Builds a second pair and overwrites the fixture's pointers, to try the opposite order of
    // destruction.
    BuildPlay();
    ASSERT_EQ(game->musicController.get(), music);
    engine::Object::DestroyImmediate(music->gameObject());
    EXPECT_EQ(game->musicController.get(), nullptr);
    // With no music controller to ask, the game reports a play time of 0.
    EXPECT_FLOAT_EQ(game->GetCurrentTimePlay(), 0.0f);
    Frames(2);
}
