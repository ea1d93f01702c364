// The two note-delay screens (the click test and the song check) and the debug seek bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioGenerator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/UIFormat.h"
#include "menus/MusicNoteUI.h"
#include "menus/SettingAdjustLatencyAudioController.h"
#include "frame/ui/SettingController.h"
#include "menus/SettingMusicDelayController.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "frame/audio/AudioManager2.h"
#include "songs/DebugMusicTimebar.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Screens are assembled from bare game objects, with every reference wired by hand, and then
// activated, which starts their logic. Tests step frames, call the handlers a button would call,
// and read back positions, labels, toasts and stored preferences. The music clock, the game clock
// and the selected audio output are shared state that the screens read while running, so tests set
// them before the call that depends on them. SetUp and TearDown clear the level singleton on both
// sides of a test.
class LatencyCalibrationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The mixer is a single shared object, so its state would otherwise carry over from one
        // test to the next.
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        // The selected output picks the preference a delay is kept under: empty gives
        // "timeNoteDelay", "bluetooth" gives "timeNoteDelaybluetooth".
        SettingController::CurrentAudioOutputDeviceSelected.clear();
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }

    // Parents first and then sets the local position, so y is a height relative to the parent.
    static Transform* Child(GameObject* parent, const std::string& name, float y = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->setLocalPosition({0, y, 0});
        return go->transform();
    }
    static engine::Text* Label(GameObject* parent, const std::string& name) {
        return Child(parent, name)->gameObject()->AddComponent<engine::Text>();
    }
    static engine::Button* ButtonIn(GameObject* parent, const std::string& name) {
        return Child(parent, name)->gameObject()->AddComponent<engine::Button>();
    }

    // The click test with its note starting 525 units up (1.5 s of fall), enabled.
    SettingAdjustLatencyAudioController* ClickTest(bool enable = true) {
        GameObject* root = GameObject::Create("AdjustLatency");
        // Kept inactive while it is wired: activation starts the test at once and needs the
        // transforms, labels and clip below.
        root->SetActive(false);
        auto* c = root->AddComponent<SettingAdjustLatencyAudioController>();
        c->defaultNoteTransform = Child(root, "Start", 525);
        c->noteTransform = Child(root, "Note");
        c->lineTransform = Child(root, "Line");
        c->lineTouchTransform = Child(root, "Marker");
        c->offsetTimeText = Label(root, "Offset");
        c->offsetTimeTouchText = Label(root, "TouchOffset");
        c->startButton = ButtonIn(root, "Start button");
        c->audioSource = root->AddComponent<engine::AudioSource>();
        c->clip = engine::AudioGenerator::Click("click");
        if (enable) root->SetActive(true);
        return c;
    }

    // A game scene's statics store over a game controller paused with a stage.
    GameController* PausedGame() {
        auto* statics = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
        auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
        game->mapData = GameObject::Create("Stage")->AddComponent<MapData>();
        statics->gameController = game;
        // One frame runs before the state is forced, so the game's start-up is not mixed with the
        // pause set by hand.
        Frames(1);
        game->gameState = GameState::PAUSE;
        // With the clock at zero nothing timed would move, which is what a calibration screen has
        // to overcome when opened over a pause.
        engine::Time::setTimeScale(0);
        return game;
    }

    static float Y(const engine::Ref<Transform>& t) { return t->localPosition().y; }
    static std::string LastToast() {
        // Reads the last entry of the active toasts. The placeholder keeps an empty pool from
        // being dereferenced and fails the comparison with a readable value.
        const auto& shown = ToastManager::Instance()->pool().activeObjects();
        return shown.empty() ? "<none>" : shown.back()->GetComponent<Toast>()->infoText;
    }

    // A level state over the packaged catalogue.
    static LevelController* PackagedLevel() {
        return GameObject::Create("LevelController")->AddComponent<LevelController>();
    }
    // A level state whose main catalogue holds the given songs.
    static LevelController* Level(std::vector<std::shared_ptr<Song>> songs) {
        GameObject* go = GameObject::Create("LevelController");
        // The catalogue is set while the object is inactive, so the level state wakes up with
        // these songs; PackagedLevel skips this and ends up with the packaged ones.
        go->SetActive(false);
        auto* level = go->AddComponent<LevelController>();
        level->songData = std::make_shared<SongData>();
        level->songData->listSong = std::move(songs);
        go->SetActive(true);
        return level;
    }
    // The id is what the catalogue is searched by, while fileId names the music to load; the two
    // can differ, as in the missing-file case below.
    static std::shared_ptr<Song> MakeSong(const std::string& id, const std::string& fileId) {
        auto song = std::make_shared<Song>();
        song->id = id;
        song->fileId = fileId;
        return song;
    }

    // The song check with every reference, not yet active.
    SettingMusicDelayController* SongCheck() {
        GameObject* root = GameObject::Create("MusicDelay");
        // Left inactive on return, so a test can add a log sink or store a delay before activation
        // starts the loading.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        auto* c = root->AddComponent<SettingMusicDelayController>();
        c->levelData = root->AddComponent<LevelData>();
        c->musicPlayer = root->AddComponent<MusicPlayer>();
        GameObject* viewport = Child(root, "Viewport")->gameObject();
        auto* viewportRect = viewport->AddComponent<engine::RectTransform>();
        viewportRect->sizeDelta = {400, 600};
        c->listNoteViewPortRect = viewportRect;
        GameObject* content = Child(viewport, "Content")->gameObject();
        c->listNoteContainer = content->AddComponent<engine::RectTransform>();
        c->listNoteScrollRect = viewport->AddComponent<engine::ScrollRect>();
        // The scroll rect and the screen share one container: the check moves it with the music,
        // and a hand may scroll it once the check has ended.
        c->listNoteScrollRect->content = c->listNoteContainer;
        GameObject* timeline = Child(content, "Timeline")->gameObject();
        c->timeLineRect = timeline->AddComponent<engine::RectTransform>();
        // Notes wait 500 units up and fall at 150 units a second, so a note is in motion for 500 /
        // 150, about 3.33 seconds.
        c->defaultNotePosition = Child(root, "Waiting", 500);
        GameObject* note = Child(root, "NoteTemplate")->gameObject();
        // Both templates stay inactive, so they are not themselves shown as a note or a dot.
        note->SetActive(false);
        note->AddComponent<MusicNoteUI>()->offsetTimeText = Label(note, "Text");
        c->musicNoteUITemplate = note;
        GameObject* dot = Child(root, "Dot")->gameObject();
        dot->SetActive(false);
        c->dotObjectTemplate = dot;
        c->offsetText = Label(root, "OffsetText");
        c->btnStart = ButtonIn(root, "Start");
        c->btnReplay = ButtonIn(root, "Replay");
        c->btnSave = ButtonIn(root, "Save");
        c->btnTouch = ButtonIn(root, "Touch");
        c->offsetTimeSlider = Child(root, "Slider")->gameObject()->AddComponent<engine::Slider>();
        c->currentOffsetTimeSliderText = Label(root, "SliderValue");
        c->minOffsetTimeSliderText = Label(root, "SliderMin");
        c->maxOffsetTimeSliderText = Label(root, "SliderMax");
        return c;
    }

    // Views at the given start times, put on the song check by hand, with a silent clip of
    // `length` seconds loaded as its music.
    std::vector<MusicNoteUI*> ViewsAt(SettingMusicDelayController* c, const std::vector<float>& starts, float length = 10) {
        // A tone at zero volume: only its length matters, since tests move the playback time to
        // where they need it.
        c->musicPlayer->LoadSongAudio(MakeSong("check", "check"),
                                      engine::AudioGenerator::Tone("silence", 440, length, 44100, 0.0f));
        // The catalogue has no check song, so nobody listens to the load: the test marks it.
        c->isMusicLoaded = true;
        std::vector<MusicNoteUI*> views;
        for (std::size_t i = 0; i < starts.size(); ++i) {
            GameObject* go = Child(c->gameObject(), "View")->gameObject();
            auto* view = go->AddComponent<MusicNoteUI>();
            view->offsetTimeText = Label(go, "Text");
            view->SetInfo(c, static_cast<int>(i), starts[i], {0, 500, 0});
            // Views enter the list in the order of `starts`, so an index in the returned vector is
            // the same note on the screen.
            c->noteViews.emplace_back(view);
            views.push_back(view);
        }
        return views;
    }
};

// ---------------------------------------------------------------- click test

TEST_F(LatencyCalibrationTest, EveryTwoSecondCycleClicksTheLeadTimeBeforeTheNoteCrossesTheLine) {
    SettingAdjustLatencyAudioController* c = ClickTest();
    EXPECT_FALSE(c->startButton->gameObject()->activeSelf());
    EXPECT_EQ(c->state, LatencyTestState::PLAYING);
    // With 1.5 s of fall and a lead of 0.225 s, the click is due 1.275 s into each cycle.
    EXPECT_FLOAT_EQ(c->soundLeadTime, 0.225f);
    EXPECT_FLOAT_EQ(c->noteTravelTime, 1.5f);
    std::vector<float> clickHeights, clickCycleTimes;
    int clicks = 0;
    // 365 frames are just over six seconds. Clicks fall near 1.275, 3.275 and 5.275 s; a fourth
    // would come at 7.275 s, so exactly three are expected.
    for (int frame = 0; frame < 60 * 6 + 5; ++frame) {
        Frames(1);
        // Comparing with the last seen count records each click once, in the frame in which it
        // sounded.
        if (c->clicksPlayed > clicks) {
            clicks = c->clicksPlayed;
            clickHeights.push_back(c->noteTransform->localPosition().y);
            clickCycleTimes.push_back(c->cycleTime);
            EXPECT_TRUE(c->audioSource->isPlaying());
        }
    }
    ASSERT_EQ(clickHeights.size(), 3u);
    for (std::size_t i = 0; i < clickHeights.size(); ++i) {
        // 0.225 s before the line is 78.75 units above it; one 60 fps frame is 5.83 units.
        EXPECT_LE(clickHeights[i], 350.0f * 0.225f + 1e-3f) << "cycle " << i;
        // The click can only fire on a frame, so the note may be up to one frame lower than the
        // ideal height: between 78.75 and about 72.92 units.
        EXPECT_GT(clickHeights[i], 350.0f * 0.225f - 350.0f / 60.0f - 1e-3f) << "cycle " << i;
        EXPECT_GT(clickCycleTimes[i], 1.275f) << "cycle " << i;
        // The same one-frame allowance expressed in time: at most 1.275 + 0.0167 s, plus a little
        // for float error.
        EXPECT_LE(clickCycleTimes[i], 1.275f + 1.0f / 60.0f + 1e-4f) << "cycle " << i;
    }
}

TEST_F(LatencyCalibrationTest, ATapPutsTheMarkerOnTheNearestTenMillisecondsHalvesToEven) {
    SettingAdjustLatencyAudioController* c = ClickTest();
    struct Case {
        float noteY, markerY;
        const char* text;
    };
    // At 350 units a second 3.5 units are 10 ms, and a note still above the line means an early,
    // negative tap. Height 1.75 is 5 ms, half a step, which goes to the even 0; 5.25 is 15 ms, one
    // and a half steps, which goes to 2, so 20 ms and a marker at 7. The first marker sits at 4
    // because 3.5 is itself rounded to an even whole unit.
    for (const Case& k : {Case{3.5f, 4, "-10ms"}, Case{1.75f, 0, "0ms"}, Case{5.25f, 7, "-20ms"}, Case{-7.0f, -7, "20ms"},
                          Case{0, 0, "0ms"}}) {
        c->noteTransform->setLocalPosition({0, k.noteY, 0});
        c->OnClickButtonTouchNote();
        EXPECT_FLOAT_EQ(Y(c->lineTouchTransform), k.markerY) << k.noteY;
        EXPECT_EQ(c->offsetTimeTouchText->text, k.text) << k.noteY;
    }
    // Taps are only feedback for the eye; the stored delay changes through the Done button.
    EXPECT_EQ(SettingController::GetTimeNoteDelay(""), 0) << "a tap stores nothing";
    // Outside a running test a tap does nothing.
    c->state = LatencyTestState::PREPARING;
    // Blanked first, so an ignored tap can be told from one that writes the same text again.
    c->offsetTimeTouchText->text = "";
    c->OnClickButtonTouchNote();
    EXPECT_EQ(c->offsetTimeTouchText->text, "");
}

TEST_F(LatencyCalibrationTest, TheOffsetStepsWithinTheLimitResetsPerOutputAndDoneStoresIt) {
    // Stored before the screen opens, since opening is when the delay of the selected output is
    // read.
    SettingController::SetTimeNoteDelay(1000, "bluetooth");
    SettingController::CurrentAudioOutputDeviceSelected = "bluetooth";
    SettingAdjustLatencyAudioController* c = ClickTest();
    EXPECT_EQ(c->offsetTimeText->text, "1000ms");
    // The line moves down for a positive delay: 1000 ms at 350 units a second is 350 units.
    EXPECT_FLOAT_EQ(Y(c->lineTransform), -350);
    // Until the first tap the marker is parked far out of view.
    EXPECT_FLOAT_EQ(Y(c->lineTouchTransform), 9999);
    c->InCreaseOffsetTime();
    // Already at the upper limit, so a step up changes nothing; the step down that follows takes
    // 10 ms off.
    EXPECT_FLOAT_EQ(c->currentOffset, 1000);
    c->DecreaseOffsetTime();
    EXPECT_EQ(c->offsetTimeText->text, "990ms");
    c->OnClickButtonResetOffsetTime();
    // Reset does not mean zero for every output: bluetooth goes to 400 ms, which puts the line at
    // -140.
    EXPECT_FLOAT_EQ(c->currentOffset, 400);
    EXPECT_FLOAT_EQ(Y(c->lineTransform), -140);
    // Switching the output while the screen is open shows that reset looks at the current
    // selection and not at the one it opened with.
    SettingController::CurrentAudioOutputDeviceSelected = "";
    c->OnClickButtonResetOffsetTime();
    EXPECT_FLOAT_EQ(c->currentOffset, 0);
    EXPECT_FLOAT_EQ(Y(c->lineTransform), 0);
    c->DecreaseOffsetTime();
    c->OnClickButtonDone();
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("timeNoteDelay", 0), -10);
    // Done writes only to the output selected at that moment. The steps and the reset made under
    // bluetooth were never stored, so its value is still 1000.
    EXPECT_FLOAT_EQ(SettingController::GetTimeNoteDelay("bluetooth"), 1000);
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

TEST_F(LatencyCalibrationTest, AStoredDelayBeyondTheLimitIsShownClamped) {
    SettingController::SetTimeNoteDelay(-2500, "");
    SettingAdjustLatencyAudioController* c = ClickTest();
    // Clamping applies to the negative side as well: -2500 becomes -1000, and the line stands 350
    // units above its zero place.
    EXPECT_FLOAT_EQ(c->currentOffset, -1000);
    EXPECT_FLOAT_EQ(Y(c->lineTransform), 350);
}

TEST_F(LatencyCalibrationTest, OverAPausedPlayEitherScreenHidesTheStageRunsTheClockAndRestoresBoth) {
    GameController* game = PausedGame();
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menuMusic");
    Frames(1);
    // Music must really be playing here, or the later check that it resumes would prove nothing.
    ASSERT_TRUE(audio->IsPlayingBGM());

    SettingAdjustLatencyAudioController* click = ClickTest();
    EXPECT_FALSE(game->mapData->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(audio->IsPlayingBGM());
    // The screen remembers that music was playing when it opened, and closing it brings the music
    // back.
    EXPECT_TRUE(click->wasBgmPlaying);
    const float before = Y(click->noteTransform);
    Frames(10);
    EXPECT_LT(Y(click->noteTransform), before) << "the test animates over the pause";
    // Closes by plain deactivation and not through Done, so the restoring has to hang on the
    // object being disabled.
    click->gameObject()->SetActive(false);
    EXPECT_TRUE(game->mapData->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(audio->IsPlayingBGM());

    // An empty catalogue is enough here: the song check has no tutorial to load, yet still has to
    // take over the pause and give it back.
    Level({});
    SettingMusicDelayController* check = SongCheck();
    check->gameObject()->SetActive(true);
    EXPECT_FALSE(game->mapData->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    check->OnClose();
    EXPECT_FALSE(check->gameObject()->activeSelf());
    EXPECT_TRUE(game->mapData->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);

    // A running (not paused) play is left alone.
    game->gameState = GameState::PLAYING;
    // The clock is set running to match the state, so the reopened screen finds an ordinary play
    // and must leave the stage visible.
    engine::Time::setTimeScale(1);
    click->gameObject()->SetActive(true);
    EXPECT_TRUE(game->mapData->gameObject()->activeSelf());
}

TEST_F(LatencyCalibrationTest, ClosingACalibrationScreenRefreshesTheSettingsScreensDelay) {
    auto* settings = GameObject::Create("Settings")->AddComponent<SettingController>();
    settings->txtDelayTime = Label(settings->gameObject(), "Delay");
    Frames(1);
    EXPECT_EQ(settings->txtDelayTime->text, "0ms");
    SettingAdjustLatencyAudioController* c = ClickTest();
    c->InCreaseOffsetTime();
    c->OnClickButtonDone();
    // The settings screen was neither closed nor reopened, so the new text has to come from the
    // calibration screen's closing.
    EXPECT_EQ(settings->txtDelayTime->text, "10ms");
}

// ---------------------------------------------------------------- song check

TEST_F(LatencyCalibrationTest, TheSongCheckLoadsTheTutorialBuildsItsTimelineAndPlays) {
    LevelController* level = PackagedLevel();
    ASSERT_TRUE(level->GetSong("tutorial")) << "the packaged catalogue has the tutorial";
    // Deliberately beyond the slider's range of -1000 to 1000, to see it limited on opening.
    SettingController::SetTimeNoteDelay(2000, "");
    SettingMusicDelayController* c = SongCheck();
    c->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(c->offsetTimeSlider->value(), 1000) << "the stored delay, within the slider";
    EXPECT_EQ(c->currentOffsetTimeSliderText->text, "1000ms");
    EXPECT_EQ(c->minOffsetTimeSliderText->text, "-1000ms");
    EXPECT_EQ(c->maxOffsetTimeSliderText->text, "1000ms");
    EXPECT_FALSE(c->listNoteScrollRect->enabled()) << "no hand scrolling before the end";
    // Loading takes several frames; the loop gives it up to 120 and stops as soon as it is done.
    for (int i = 0; i < 120 && !c->isMusicLoaded; ++i) Frames(1);
    ASSERT_TRUE(c->isMusicLoaded);
    EXPECT_TRUE(c->btnStart->gameObject()->activeSelf());
    const std::size_t notes = c->levelData->boxesOriginal.size();
    ASSERT_GT(notes, 0u);
    EXPECT_EQ(c->noteViews.size(), notes);
    const float length = c->musicPlayer->GetLength();
    // The timeline has a 200-unit lead-in and 150 units for each second, so a 10 s song would be
    // 1700 wide.
    EXPECT_FLOAT_EQ(c->timeLineRect->sizeDelta.x, 200 + length * 150);
    const MusicNoteUI* first = c->noteViews[0].get();
    // Notes use the same scale as the timeline: one starting at 2 s would stand at 200 + 300 =
    // 500.
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 200 + c->levelData->boxesOriginal[0].start_time * 150);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().y, 500);
    EXPECT_FLOAT_EQ(c->timeMoving, 500.0f / 150.0f);

    c->StartChecking();
    EXPECT_EQ(c->state, DelayCheckState::PLAYING);
    EXPECT_FALSE(c->btnStart->gameObject()->activeSelf());
    EXPECT_TRUE(c->btnTouch->gameObject()->activeSelf());
    RunFor(1.0);
    // The tolerance of 15 units is a tenth of a second of movement, leaving room for the start of
    // playback.
    EXPECT_NEAR(c->listNoteContainer->anchoredPosition().x, -150, 15) << "150 units a second to the left";
    // Skip to the end: the check stops and may be scrolled.
    c->musicPlayer->ChangeTime(length - 0.9f);
    Frames(2);
    EXPECT_EQ(c->state, DelayCheckState::PAUSE);
    EXPECT_TRUE(c->btnSave->gameObject()->activeSelf());
    EXPECT_FALSE(c->btnTouch->gameObject()->activeSelf());
    EXPECT_TRUE(c->listNoteScrollRect->enabled());

    c->OnReplay();
    // Replay returns to the waiting state and does not play by itself; the start button is shown
    // again and scrolling is locked once more.
    EXPECT_EQ(c->state, DelayCheckState::PREPARING);
    EXPECT_FLOAT_EQ(c->listNoteContainer->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(c->musicPlayer->GetTime(), 0);
    EXPECT_EQ(c->offsetText->text, "OffsetTime: 0ms");
    EXPECT_TRUE(c->btnStart->gameObject()->activeSelf());
    EXPECT_FALSE(c->btnSave->gameObject()->activeSelf());
    EXPECT_FALSE(c->listNoteScrollRect->enabled());
}

TEST_F(LatencyCalibrationTest, ATapMatchesTheNearestUntouchedNoteWithinASecondTheEarlierOfEquals) {
    Level({});
    SettingMusicDelayController* c = SongCheck();
    c->gameObject()->SetActive(true);
    Frames(1);
    std::vector<MusicNoteUI*> views = ViewsAt(c, {1.0f, 3.0f, 8.0f});
    // The state is forced without StartChecking, so the playback time a tap sees is the one set
    // just before it.
    c->state = DelayCheckState::PLAYING;
    auto tapAt = [&](float t) {
        c->musicPlayer->ChangeTime(t);
        c->HandleTouchInput();
    };
    tapAt(2.0f);  // 1 s from both: the bounds count, the earlier wins
    ASSERT_EQ(c->touchOffsets.size(), 1u);
    // The offset is the tap's time minus the note's: 2.0 - 1.0 gives +1000 ms, so late taps are
    // positive.
    EXPECT_FLOAT_EQ(c->touchOffsets[0], 1000);
    EXPECT_TRUE(views[0]->isTouched);
    EXPECT_EQ(views[0]->offsetTimeText->text, "1000ms");
    EXPECT_EQ(c->offsetText->text, "OffsetTime: 1000ms");
    tapAt(5.2f);  // 2.2 s and 2.8 s away
    // The nearest free note is more than a second off, so the tap is dropped and adds nothing to
    // the average.
    EXPECT_EQ(c->touchOffsets.size(), 1u);
    tapAt(6.8f);  // 1.2 s before the last
    EXPECT_EQ(c->touchOffsets.size(), 1u);
    tapAt(2.0f);  // the first is taken: the second
    ASSERT_EQ(c->touchOffsets.size(), 2u);
    // The same moment now meets the second note, 2.0 - 3.0, and the average of 1000 and -1000 is
    // zero.
    EXPECT_FLOAT_EQ(c->touchOffsets[1], -1000);
    EXPECT_EQ(c->offsetText->text, "OffsetTime: 0ms");
    tapAt(7.984375f);  // about 15.6 ms early
    // The tap time is exact in binary, 0.015625 s before 8.0, so the offset is -15.625 ms and
    // rounds down to -16.
    EXPECT_EQ(views[2]->offsetTimeText->text, "-16ms");
    EXPECT_EQ(c->offsetText->text, "OffsetTime: -6ms") << "(1000 - 1000 - 15.6) / 3 rounded down";
    // Outside PLAYING taps do nothing.
    views[2]->isTouched = false;
    // The note was just freed again, so the state alone can be what refuses the next tap.
    c->state = DelayCheckState::PAUSE;
    tapAt(8.0f);
    EXPECT_EQ(c->touchOffsets.size(), 3u);

    c->ApplyOffsetTimeToSlider();
    // The first two offsets cancel, leaving a third of the last one, about -5.21. The slider gets
    // this unrounded average, although the label shows -6.
    EXPECT_NEAR(c->offsetTimeSlider->value(), c->touchOffsets[2] / 3, 1e-3);
    EXPECT_LT(c->offsetTimeSlider->value(), -5.0f);
}

TEST_F(LatencyCalibrationTest, TheSliderMovesDueNotesAndSaveStoresItRoundedDown) {
    Level({});
    SettingMusicDelayController* c = SongCheck();
    c->gameObject()->SetActive(true);
    Frames(1);
    // The slider is wired by hand, so that setting its value runs the same handler a drag would.
    c->offsetTimeSlider->onValueChanged.AddListener([c](float) { c->OnOffsetTimeSliderChanged(); });
    std::vector<MusicNoteUI*> views = ViewsAt(c, {4.0f, 9.0f});
    c->timeMoving = 500.0f / 150.0f;
    // At 2 s the note at 4 s is 2 s away, inside the 3.33 s of fall, and has to move; the note at
    // 9 s is 7 s away and stays at its waiting height.
    c->musicPlayer->ChangeTime(2.0f);
    c->offsetTimeSlider->setValue(-12.7f);
    EXPECT_EQ(c->currentOffsetTimeSliderText->text, "-13ms");
    ASSERT_TRUE(views[0]->IsMoving());
    // The offset shifts the note's due time: 150 * (4 - 0.0127 - 2) is about 298.1 units above the
    // line.
    EXPECT_NEAR(views[0]->transform()->localPosition().y, 150 * (4.0f - 0.0127f - 2.0f), 1e-3);
    EXPECT_FALSE(views[1]->IsMoving());
    EXPECT_FLOAT_EQ(views[1]->transform()->localPosition().y, 500);

    // Chosen just before saving, because the output selected at that moment decides the preference
    // written.
    SettingController::CurrentAudioOutputDeviceSelected = "bluetooth";
    c->SaveOffsetTime();
    // Rounding down takes -12.7 to -13, the same number the label showed, and that whole number is
    // stored.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("timeNoteDelaybluetooth", 0), -13);
    EXPECT_EQ(LastToast(), "Successfully");
}

TEST_F(LatencyCalibrationTest, AMissingOrBrokenCheckSongKeepsTheStartButtonHidden) {
    // No "tutorial" in the catalogue.
    Level({MakeSong("other", "other")});
    SettingMusicDelayController* c = SongCheck();
    std::vector<std::string> errors;
    // Installed before activation, since the error is logged while the screen starts. It writes
    // into a local vector by reference, so it is removed before the test moves on.
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    });
    c->gameObject()->SetActive(true);
    Frames(30);
    engine::Debug::RemoveSink(sink);
    EXPECT_FALSE(c->btnStart->gameObject()->activeSelf());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("tutorial"), std::string::npos);
    c->StartChecking();
    // With no music loaded, starting is refused even when called directly, without the hidden
    // button.
    EXPECT_EQ(c->state, DelayCheckState::PREPARING);
    engine::Object::Destroy(c->gameObject());
    // The singleton has one slot, so the first level state is destroyed and a frame is stepped
    // before the second is created.
    engine::Object::Destroy(LevelController::ins->gameObject());
    Frames(1);

    // A tutorial whose music file is not there.
    Level({MakeSong("tutorial", "no-such-music")});
    // The song is found this time and its audio is what fails, which is reported to the player as
    // a toast.
    c = SongCheck();
    c->gameObject()->SetActive(true);
    Frames(30);
    EXPECT_FALSE(c->isMusicLoaded);
    EXPECT_FALSE(c->btnStart->gameObject()->activeSelf());
    EXPECT_EQ(LastToast(), "Failed");
}

// ---------------------------------------------------------------- debug seek bar

TEST_F(LatencyCalibrationTest, TheDebugBarSeeksThePlayOnReleaseAndDoesNotFollowPlayback) {
    LevelController* level = PackagedLevel();
    // The song is chosen before the game controller exists, so the controller finds it when it
    // starts.
    level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
    auto* statics = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
    GameObject* musicObject = GameObject::Create("MusicController");
    auto* music = musicObject->AddComponent<MusicController>();
    music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
    game->musicController = music;
    statics->gameController = game;
    // Start-up spans several frames; the loop allows three seconds and the assertion after it
    // reports a play that never began.
    for (int i = 0; i < 180 && !game->isPlaying(); ++i) Frames(1);
    ASSERT_TRUE(game->isPlaying());

    GameObject* bar = GameObject::Create("DebugBar");
    auto* timebar = bar->AddComponent<DebugMusicTimebar>();
    timebar->sliderTime = Child(bar, "Slider")->gameObject()->AddComponent<engine::Slider>();
    timebar->txtTime = Label(bar, "Time");
    timebar->txtTimeLeft = Label(bar, "Left");
    Frames(1);
    RunFor(1.0);
    // A second of music has passed by now, so a bar that followed playback would no longer be at
    // zero.
    EXPECT_FLOAT_EQ(timebar->sliderTime->value(), 0) << "the bar does not follow the music";
    EXPECT_EQ(timebar->txtTime->text, "");

    std::vector<std::string> lines;
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& line) { lines.push_back(line.text); });
    const std::shared_ptr<Song> song = game->song;
    ASSERT_TRUE(song);
    const float start = song->startTime;
    // An end time of zero or less stands for no cut, and the full length of the music counts
    // instead.
    const float end = song->endTime > 0 ? song->endTime : music->musicPlayer->GetLength();
    timebar->sliderTime->setValue(0.5f);
    // Time played is counted from the song's own start: for a song running from 10 to 70 s, half
    // the bar is 30 s played and a seek to 40 s.
    const float p = (end - start) * 0.5f;
    EXPECT_EQ(timebar->txtTime->text, MusicTimeBar::FormatPlayedTime(p));
    // The remaining time is rounded up to whole seconds, so 29.2 s left reads as 30.
    EXPECT_EQ(timebar->txtTimeLeft->text, UIFormat::FormatDurationClock(static_cast<int>(std::ceil(end - start - p))));
    // The labels have already changed while the slider moved; letting go is the step that seeks
    // the music.
    timebar->OnPointerUp();
    engine::Debug::RemoveSink(sink);
    EXPECT_NEAR(music->GetCurrentTimePlay(), start + p, 0.05);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "sliderTime value changed from 0 to 0.5"), lines.end());
    EXPECT_FLOAT_EQ(timebar->lastSliderValue, 0.5f);
    // Releasing at the same value changes nothing.
    music->SetTimePlayMusic(1.0f);
    timebar->OnPointerUp();
    EXPECT_NEAR(music->GetCurrentTimePlay(), 1.0f, 0.05);
}

}  // namespace
