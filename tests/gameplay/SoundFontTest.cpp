// Sound-font and instrument tones: pitch from the key, holding and fading, the piano range and
// the notes that cannot be played.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Resources.h"
#include "gameplay/stage/Character.h"
#include "songs/PianoSoundController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Samples per second of every test clip. Region bounds are in samples, so kRate / 2 means half a
// second into the clip.
constexpr int kRate = 48000;
// One frame in seconds, used as slack where a check lies close to a change.
constexpr double kFrame = 1.0 / 60.0;

// Makes a region for a single key: lowest, highest and centre key are the same. With the loop
// bounds left at 0 the region has no loop.
SFZItem Region(int key, int offset, int end, int loopStart = 0, int loopEnd = 0) {
    SFZItem r;
    r.key = key;
    r.lokey = r.hikey = key;
    r.offset = offset;
    r.end = end;
    r.loop_start = loopStart;
    r.loop_end = loopEnd;
    return r;
}

// Sets just the key and the length in seconds; a length of 0 stands for a tap.
BoxBaseData Note(int midi, float length) {
    BoxBaseData n;
    n.midi = midi;
    n.length = length;
    return n;
}

// Gives each test its own folder of short tones and reads the result from the voices that the
// sound controller takes out of its pool.
class SoundFontTest : public testsupport::EngineTest {
public:
    testsupport::TempDir assets;
    PianoSoundController* piano = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The mixer is shared by the whole process, so channels left from an earlier test would
        // spoil the count of playing channels.
        Mixer::Get().Reset();
        // Points the asset path at the temporary folder, so that loading "Audio/font" finds the
        // font.wav written below.
        Application::SetStreamingAssetsPath(assets.path());
        std::filesystem::create_directories(assets / "Audio");
        WriteTone("font", 2.0);
        WriteTone("lane", 1.0);
        WriteTone("fallback", 1.0);
        WriteTone("piano21", 1.0);
        piano = PianoSoundController::Instance();
    }

    void TearDown() override {
        // Drops the loaded clips while the path is still set. Clips that stayed loaded could be
        // handed to the next test, which writes its own files under the same names.
        Resources::UnloadAll();
        Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }

    // Returns void because a fatal assertion needs that; it leaves this helper and not the caller,
    // but the failure is still recorded for the test.
    void WriteTone(const std::string& name, double seconds) {
        auto clip = AudioGenerator::Tone(name, 440, seconds, kRate);
        ASSERT_TRUE(AudioClip::WriteWav(assets / ("Audio/" + name + ".wav"), *clip));
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return Resources::Load<AudioClip>("Audio/" + name);
    }

    // Fills in the regions directly, so the text asset is left empty and just has to be there.
    // Passing no regions gives a font that has data but nothing to play.
    Character* Singer(std::vector<SFZItem> regions, int offsetKey = 0) {
        auto* character = GameObject::Create("Singer")->AddComponent<Character>();
        character->SoundFontData = std::make_shared<SoundFontData>();
        character->SoundFontData->offsetKey = offsetKey;
        character->SoundFontData->Items = std::move(regions);
        character->SoundFontClip = Clip("font");
        character->SoundFontTextAsset = std::make_shared<TextAsset>();
        character->forceVoice = true;
        return character;
    }

    // The pool adds a voice at the back when it is taken, so the last one belongs to the latest
    // note. Gives null when no voice is in use.
    GameObject* LatestVoice() const {
        const auto& inUse = piano->soundPool.activeObjects();
        return inUse.empty() ? nullptr : inUse.back().get();
    }
    AudioSource* LatestSource() const {
        GameObject* voice = LatestVoice();
        return voice ? voice->GetComponent<AudioSource>() : nullptr;
    }
    // Compares by address: a returned voice is the same object waiting for its next use, not a
    // destroyed one.
    bool IsFree(GameObject* voice) const {
        for (const auto& ref : piano->soundPool.freeObjects())
            if (ref.get() == voice) return true;
        return false;
    }
};

TEST_F(SoundFontTest, KeyIsFoldedIntoOneOctaveOfTheRegionCentre) {
    struct Case {
        int midi;
        int offsetKey;
        int foldedSemitones;
    };
    // The distance from the centre loses whole octaves: 19 becomes 7 and 13 becomes 1. Exact
    // octaves stop at one octave and not at 0, so 12 stays 12 and -24 becomes -12. The key offset
    // is added before folding, so 60 + 19 gives 7 again.
    const Case cases[] = {
        {60 + 19, 0, 7}, {60 + 12, 0, 12}, {60 + 13, 0, 1}, {60 - 24, 0, -12}, {60, 19, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("midi " + std::to_string(c.midi) + " offsetKey " + std::to_string(c.offsetKey));
        // One region centred on key 60, starting half a second into the clip.
        Character* singer = Singer({Region(60, kRate / 2, kRate)}, c.offsetKey);
        piano->PlaySoundFont(Note(c.midi, 0.5f), singer);
        AudioSource* source = LatestSource();
        ASSERT_NE(source, nullptr);
        // Twelve semitones double the speed: 7 gives about 1.498, 12 gives 2.0 and -12 gives 0.5.
        EXPECT_NEAR(source->pitch(), std::pow(2.0, c.foldedSemitones / 12.0), 1e-5);
        EXPECT_TRUE(source->isPlaying());
        // No frame has run yet, so the time is still the region's start of kRate / 2 samples,
        // which is 0.5 s.
        EXPECT_NEAR(source->time(), 0.5, 1e-4);
        EXPECT_EQ(source->clip(), singer->SoundFontClip);
    }
}

TEST_F(SoundFontTest, TapNoteThroughAFontIsHeldForTheMinimumLengthThenFadedAndReturned) {
    Character* singer = Singer({Region(60, 0, kRate)});
    // A singer with a font sends the note to the font, so the lane number 0 picks no instrument
    // here.
    piano->PlaySound(Note(60, 0.0f), singer, 0);
    GameObject* voice = LatestVoice();
    ASSERT_NE(voice, nullptr);
    AudioSource* source = voice->GetComponent<AudioSource>();

    // Stops two frames before the hold ends, where the volume must still be full although the
    // note's length is 0.
    RunFor(piano->minLength - 2 * kFrame);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FALSE(IsFree(voice));

    // Now about 1.5 times minLength after the start, in the middle of a fade that itself takes
    // about minLength.
    RunFor(piano->minLength / 2 + 2 * kFrame);
    EXPECT_LT(source->volume(), 1.0f);
    EXPECT_GT(source->volume(), 0.0f);

    // Three frames past twice minLength, when the fade is over and the voice is back in the pool.
    RunFor(piano->minLength / 2 + 3 * kFrame);
    EXPECT_TRUE(IsFree(voice));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundFontTest, LaneInstrumentIsPitchedFromTheLaneKeyAndATapFadesAtOnce) {
    // One clip for each of the four lanes; with no singer given, the lane number picks from this
    // list.
    piano->customInstruments = {Clip("lane"), Clip("lane"), Clip("lane"), Clip("lane")};
    // Lane 1 sounds unpitched at key 50.
    piano->PlaySound(Note(62, 0.0f), nullptr, 1);
    AudioSource* source = LatestSource();
    ASSERT_NE(source, nullptr);
    // Key 62 is twelve semitones above the lane's 50, so the clip plays at twice its speed.
    EXPECT_NEAR(source->pitch(), 2.0, 1e-5);
    EXPECT_EQ(source->clip(), piano->customInstruments[1]);

    // Three frames are enough to hear the fade begin: a lane tap has no minimum hold, unlike a tap
    // through a font.
    Frames(3);
    EXPECT_LT(source->volume(), 1.0f);
}

TEST_F(SoundFontTest, SetInstOffsetsTakesFourValuesOnlyElseTheDefaults) {
    piano->SetInstOffsets({1, 2, 3, 4});
    EXPECT_EQ(piano->InstOffsets, (std::vector<int>{1, 2, 3, 4}));
    // A list of the wrong size is not padded or cut. All four values go back to the defaults, and
    // the 1, 2, 3, 4 from before are not kept either.
    piano->SetInstOffsets({48, 50, 52});
    EXPECT_EQ(piano->InstOffsets, (std::vector<int>{60, 62, 64, 66}));
}

TEST_F(SoundFontTest, LongNoteLoopsInsideItsRegionUntilItsLengthThenFades) {
    // Region 0.25..0.75 s with a loop 0.375..0.625 s; the note is far longer than the region.
    Character* singer = Singer({Region(60, kRate / 4, kRate * 3 / 4, kRate * 3 / 8, kRate * 5 / 8)});
    const float length = 1.5f;
    piano->PlaySoundFont(Note(60, length), singer);
    AudioSource* source = LatestSource();
    ASSERT_NE(source, nullptr);

    int jumpsBack = 0;
    double last = source->time();
    // Ends two frames before the note does, so the volume must be full at every step.
    for (double t = 0; t < length - 2 * kFrame; t += kFrame) {
        Frames(1);
        const double now = source->time();
        EXPECT_GE(now, 0.25 - 1e-3);
        // Playback may run past the region's end by up to one frame before it is set back.
        EXPECT_LE(now, 0.75 + kFrame);
        if (now < last) ++jumpsBack;
        last = now;
        EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "at " << t;
    }
    // Tells the inner loop from a repeat of the whole region. The loop is 0.25 s long and first
    // ends 0.375 s into the note, giving about five jumps in 1.5 s; repeating the region of 0.5 s
    // would give just two.
    EXPECT_GE(jumpsBack, 3);
    // Four frames lead from just before the note's end to about two frames after it, enough for
    // the fade to start.
    RunFor(4 * kFrame);
    EXPECT_LT(source->volume(), 1.0f);
}

TEST_F(SoundFontTest, PianoIdsOutsideTheRangeWarnAndPlayTheFallbackInstrument) {
    piano->Instrument1 = Clip("fallback");
    // The first entry belongs to id 21, the lowest id with a sample of its own, so 20 is just
    // outside the range.
    piano->listPianoNotes = {Clip("piano21")};
    LogCapture log;

    piano->playSound(20, 0.5f, true, 0.8f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PLAY UNWANT NOTE ID 20"));
    AudioSource* fallback = LatestSource();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->clip(), piano->Instrument1);
    // The fallback counts its pitch from key 105: 20 - 105 = -85 semitones, about 0.0074 of the
    // normal speed.
    EXPECT_NEAR(fallback->pitch(), std::pow(2.0, (20 - 105) / 12.0), 1e-6);
    // The soft flag is not passed on.
    EXPECT_FLOAT_EQ(fallback->volume(), 0.8f);

    // The warning for id 20 would otherwise still be found by the next check.
    log.Clear();
    piano->playSound(21, 0.5f, false, 0.8f);
    EXPECT_FALSE(log.Contains("PLAY UNWANT NOTE ID"));
    AudioSource* sample = LatestSource();
    EXPECT_EQ(sample->clip(), piano->listPianoNotes[0]);
    // A piano sample was made for its own key, so it is played without any change of pitch.
    EXPECT_FLOAT_EQ(sample->pitch(), 1.0f);
}

TEST_F(SoundFontTest, NotesThatCannotBePlayedAreSkippedWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(SoundFontTest&)> play;
    };
    const Case cases[] = {
        {"lane 4", [](SoundFontTest& t) { t.piano->PlaySound(Note(60, 0.5f), nullptr, 4); }},
        {"lane -1", [](SoundFontTest& t) { t.piano->PlaySound(Note(60, 0.5f), nullptr, -1); }},
        {"font without regions", [](SoundFontTest& t) { t.piano->PlaySoundFont(Note(60, 0.5f), t.Singer({})); }},
        {"clip without samples",
         [](SoundFontTest& t) {
             Character* singer = t.Singer({Region(60, 0, kRate)});
             // A clip that exists but holds no samples, which a test for null alone would let
             // through.
             singer->SoundFontClip = AudioClip::Create("empty", 0, 1, kRate);
             t.piano->PlaySound(Note(60, 0.5f), singer, 0);
         }},
        {"no clip at all, straight to the font player",
         [](SoundFontTest& t) {
             Character* singer = t.Singer({Region(60, 0, kRate)});
             singer->SoundFontClip = nullptr;
             t.piano->PlaySoundFont(Note(60, 0.5f), singer);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.play(*this);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not played"));
        // Checked before any frame runs: the note has to be turned down before a voice is taken,
        // or that voice would have to be handed back.
        EXPECT_TRUE(piano->soundPool.activeObjects().empty());
        Frames(5);
        // A few frames later there is still no channel in the mixer, so nothing was started with a
        // delay.
        EXPECT_EQ(Mixer::Get().playingChannelCount(), 0);
    }
}

TEST_F(SoundFontTest, StopSoundSilencesAtOnceAndAReusedVoiceIsNotCutShortByItsOldTone) {
    Character* singer = Singer({Region(60, 0, kRate)});
    piano->PlaySoundFont(Note(60, 0.3f), singer);
    GameObject* voice = LatestVoice();
    ASSERT_NE(voice, nullptr);
    // About 0.1 s into a note of 0.3 s, so the first tone is stopped while its own ending is still
    // to come.
    Frames(6);

    piano->StopSound();
    EXPECT_TRUE(piano->soundPool.activeObjects().empty());
    EXPECT_TRUE(IsFree(voice));
    EXPECT_FALSE(voice->GetComponent<AudioSource>()->isPlaying());

    // Take every free voice so the stopped one is certainly playing again.
    const std::size_t free = piano->soundPool.freeObjects().size();
    for (std::size_t i = 0; i < free; ++i) piano->PlaySoundFont(Note(60, 1.0f), singer);
    AudioSource* source = voice->GetComponent<AudioSource>();
    ASSERT_TRUE(source->isPlaying());

    // Well past where the first tone would have faded and returned its voice.
    RunFor(0.6);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FALSE(IsFree(voice));
}

}  // namespace
