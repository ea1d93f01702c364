// The slow-motion scene between the health running out and the lose animations: what reports
// the cause (a missed tile, a wrong tap that cost health, a stage event's health change), the
// four sequences with their moves, pulses and waits on game time under slow motion, the ghost
// tile of a wrong tap on its lane, and the lose animations following once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "frame/core/SharedRandom.h"
#include "frame/ui/ImageAnimate.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/AnimationTool.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"
#include "support/SceneObjects.h"

using engine::GameObject;

namespace {

using namespace testsupport::playfield;
constexpr double kFrame = 1.0 / 60.0;
// Moves and waits are checked to within three frames of 60 a second: the tweens start on the
// frame after the one they are made in, and a routine resumes on the frame after its wait.
constexpr double kSlack = 3 * kFrame;

// A controller whose song clock the test sets; the load only ties the bar's death to the play.
class OverGame : public GameController {
public:
    double clock = 0.0;
    double SongClock() const override { return clock; }
    void PlayTouchAnimMiss(int, bool) override {}
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override {
        if (HealthBar* bar = healthBar.get()) bar->onDie.AddListener([this] { PreGameOver(); });
        isGameLoaded = true;
        co_return;
    }
};

// The stage's main player: records each miss animation with its lane and moment.
class MissRecorder : public Character {
public:
    struct Miss {
        int lane;
        double at;
    };
    std::vector<Miss> misses;
    void MissNote(int direction) override { misses.push_back({direction, engine::Time::state().unscaledTime}); }
};

// One frame as the test saw it after the frame ran.
struct Sample {
    double at = 0;
    float timeScale = 1;
    bool hasTile = false;
    engine::Vector3 position{};
    float scale = 0;
    int finished = 0;
};

class PreGameOverTest : public testsupport::PlayFieldTest<OverGame> {
protected:
    PreGameOverController* pre = nullptr;
    HealthBar* bar = nullptr;
    MapData* map = nullptr;
    MissRecorder* player = nullptr;
    LevelController* level = nullptr;
    int finished = 0;

    void SetUp() override {
        PlayFieldTest::SetUp();
        level = GameObject::Create("level")->AddComponent<LevelController>();
        LevelController::ins = level;
        level->gameMode = GameMode::FreePlay;
        level->gameDifficultMode = Difficulty::normal;
        pre = GameObject::Create("pre game over")->AddComponent<PreGameOverController>();
        map = GameObject::Create("map")->AddComponent<MapData>();
        player = GameObject::Create("player")->AddComponent<MissRecorder>();
        map->myPlayer = player;
        game->mapData = map;
        bar = GameObject::Create("health")->AddComponent<HealthBar>();
        bar->MAX_HEALTH = 30;
        game->healthBar = bar;
        GameObject::Create("statics")->AddComponent<GameStatic>()->gameController = game;
        // Both tile templates carry an icon, so the copies' sorting orders can be read.
        for (GameObject* tile : {game->boxSquarePrefab.get(), game->boxSquareLongPrefab.get()}) {
            auto* icon = testsupport::Child(tile, "icon")->AddComponent<engine::SpriteRenderer>();
            icon->sortingOrder = 7;
            tile->GetComponent<BoxBase>()->icon = icon;
        }
        game->gameState = GameState::PLAYING;
        game->leadInTime = 100.0f;
        game->currentTimeMusic = 0.0f;
        Frames(1);
        game->ChangeSpeed(kBase);
        bar->currentHealth = 1;
        game->damageReceivedWhenMissNote = 5.0f;
        game->damageReceivedWhenPressWrongNote = 5.0f;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        PlayFieldTest::TearDown();
    }

    // A player tile of a note on that lane, placed just past the line.
    BoxBase* Box(int lane, bool rising = false, float length = 0.0f) {
        BoxBaseData note;
        note.start_time = 1.0f;
        note.note_id = lane;
        note.mustHitSection = true;
        note.length = length;
        const float size = std::max(GameSettings::DEFAULT_BOX_SIZE, length * game->boxSpeed);
        game->clock = 1.0;
        BoxBase* box = game->SpawnBox(note, 1.0f, length, size, true, lane, false, true, "", 0);
        box->isNoteDownToUp = rising;
        box->transform()->setPosition({kLaneX[lane], kTapY - 0.8f, 0.0f});
        return box;
    }

    static float IconOrder(GameObject* tile) {
        const BoxBase* box = tile ? tile->GetComponent<BoxBase>() : nullptr;
        return box && box->icon ? static_cast<float>(box->icon->sortingOrder) : NAN;
    }

    // Runs frames for that many seconds of real time, sampling the shown tile after each.
    std::vector<Sample> Run(double seconds, const std::function<int()>& finishes) {
        std::vector<Sample> samples;
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            Frames(1, kFrame);
            Sample s;
            s.at = engine::Time::state().unscaledTime;
            s.timeScale = engine::Time::timeScale();
            if (GameObject* tile = pre->shownTile()) {
                s.hasTile = true;
                s.position = tile->transform()->position();
                s.scale = tile->transform()->localScale().x;
            }
            s.finished = finishes();
            samples.push_back(s);
        }
        return samples;
    }
    std::vector<Sample> RunToLoseScreen(double seconds) {
        return Run(seconds, [this] { return game->gameOverShownCount; });
    }

    // The moment of the first sample that holds, or none.
    static std::optional<double> First(const std::vector<Sample>& samples, const std::function<bool(const Sample&)>& p,
                                       double after = -1e9) {
        for (const Sample& s : samples)
            if (s.at > after && p(s)) return s.at;
        return std::nullopt;
    }
    // The pulse's peaks: local highs of the tile's scale above the pulse's midpoint, before the burst.
    static int Peaks(const std::vector<Sample>& samples, float base) {
        int peaks = 0;
        for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
            const Sample &a = samples[i - 1], &b = samples[i], &c = samples[i + 1];
            if (!a.hasTile || !b.hasTile || !c.hasTile) continue;
            if (b.scale > base * 1.31f) break;
            if (b.scale > base * 1.15f && b.scale >= a.scale && b.scale > c.scale) ++peaks;
        }
        return peaks;
    }
};

// ------------------------------------------------------------------ a missed note

struct MissedCase {
    const char* name;
    bool rising;
    float belowLine;  // where the copy's move ends, under the perfect line
};

class MissedNoteSequenceTest : public PreGameOverTest, public ::testing::WithParamInterface<MissedCase> {};

// The missed tile's copy moves to its place in 0.2 s of game time, pulses five times (1.5 s),
// bursts (0.2 s) and goes; 1 s later the lose animations run, once. Under slow motion that is
// 0.4 s, 3 s and 0.4 s of real time, then the 1 s at normal speed.
TEST_P(MissedNoteSequenceTest, TheCopyMovesPulsesFiveTimesBurstsAndTheLoseScreenFollowsOnce) {
    const MissedCase& c = GetParam();
    BoxBase* box = Box(1, c.rising);
    const engine::Vector3 boxAt = box->transform()->position();
    box->TriggerMiss();
    EXPECT_EQ(bar->currentHealth, 0.0f);
    EXPECT_EQ(pre->gameOverReason, GameOverReason::MISS_NOTE);
    EXPECT_EQ(pre->missNoteTarget.get(), box);
    EXPECT_FALSE(pre->isRunning()) << "the sequence waits a frame";
    EXPECT_EQ(game->gameOverShownCount, 0);
    const std::size_t missesBefore = player->misses.size();

    const std::vector<Sample> s = RunToLoseScreen(7.0);
    const auto start = First(s, [](const Sample& x) { return x.timeScale == 0.5f; });
    ASSERT_TRUE(start);
    EXPECT_LE(*start - s.front().at, kFrame + 1e-9) << "one frame after the health ran out";
    const auto copied = First(s, [](const Sample& x) { return x.hasTile; });
    ASSERT_TRUE(copied);
    // The copy starts where the tile was; the tile itself stays.
    const Sample& firstCopy = *std::find_if(s.begin(), s.end(), [](const Sample& x) { return x.hasTile; });
    EXPECT_NEAR(firstCopy.position.x, boxAt.x, 1e-4);
    EXPECT_NEAR(box->transform()->position().y, boxAt.y, 1e-4);

    const float stopY = kTapY - c.belowLine;
    const auto moved = First(s, [&](const Sample& x) { return x.hasTile && std::fabs(x.position.y - stopY) < 1e-4f; });
    ASSERT_TRUE(moved) << "the copy reaches y " << stopY;
    EXPECT_NEAR(*moved - *start, 0.4, kSlack);
    const float base = firstCopy.scale;
    const auto bursting = First(s, [&](const Sample& x) { return x.hasTile && x.scale > base * 1.31f; });
    ASSERT_TRUE(bursting);
    // The burst starts from the tile's own scale, where the last pulse left it.
    std::optional<double> burst;
    for (const Sample& x : s)
        if (x.at < *bursting && x.hasTile && std::fabs(x.scale - base) < 1e-4f) burst = x.at;
    ASSERT_TRUE(burst);
    EXPECT_NEAR(*burst - *moved, 3.0, kSlack) << "five pulse pairs of 0.3 s of game time";
    EXPECT_EQ(Peaks(s, base), 5);
    const auto gone = First(s, [](const Sample& x) { return !x.hasTile; }, *copied);
    ASSERT_TRUE(gone);
    EXPECT_NEAR(*gone - *burst, 0.4, kSlack);
    const auto normal = First(s, [](const Sample& x) { return x.timeScale == 1.0f; }, *start);
    ASSERT_TRUE(normal);
    EXPECT_NEAR(*normal, *gone, kSlack) << "slow motion ends with the pulse";
    const auto shown = First(s, [](const Sample& x) { return x.finished > 0; });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - *gone, 1.0, kSlack);
    EXPECT_EQ(s.back().finished, 1) << "the lose animations run once";
    EXPECT_FALSE(pre->isRunning());

    // Two miss animations on the tile's lane: when the move ends and when the pulse has gone.
    ASSERT_EQ(player->misses.size(), missesBefore + 2);
    EXPECT_EQ(player->misses[missesBefore].lane, 1);
    EXPECT_NEAR(player->misses[missesBefore].at, *moved, kSlack);
    EXPECT_EQ(player->misses[missesBefore + 1].lane, 1);
    EXPECT_NEAR(player->misses[missesBefore + 1].at, *gone, kSlack);
}

INSTANTIATE_TEST_SUITE_P(Directions, MissedNoteSequenceTest,
                         ::testing::Values(MissedCase{"Falling", false, 1.5f}, MissedCase{"Rising", true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreGameOverTest, TheCopyDrawsAHundredOrdersAboveTheTileItCopies) {
    BoxBase* box = Box(2);
    const int order = box->icon->sortingOrder;
    box->TriggerMiss();
    Frames(3, kFrame);
    ASSERT_NE(pre->shownTile(), nullptr);
    EXPECT_NE(pre->shownTile(), box->gameObject());
    EXPECT_EQ(IconOrder(pre->shownTile()), static_cast<float>(order + PreGameOverController::SORTING_RAISE));
    EXPECT_EQ(box->icon->sortingOrder, order) << "the tile keeps its own order";
    EXPECT_EQ(pre->shownTile()->transform()->parent(), box->transform()->parent()) << "under the tile's own parent";
}

// A miss reported without a tile (the mode's own miss step): nothing is shown, no miss
// animation plays, and the lose animations follow 1 s after the sequence starts.
TEST_F(PreGameOverTest, WithoutAMissedTileTheSameWaitsPassWithNothingShown) {
    game->MissNote(0, 5, "");
    EXPECT_EQ(pre->gameOverReason, GameOverReason::MISS_NOTE);
    EXPECT_FALSE(pre->missNoteTarget);
    const std::size_t missesBefore = player->misses.size();
    const std::vector<Sample> s = RunToLoseScreen(3.0);
    EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](const Sample& x) { return x.hasTile; }));
    const auto shown = First(s, [](const Sample& x) { return x.finished > 0; });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - s.front().at, 1.0, kSlack);
    EXPECT_EQ(s.back().finished, 1);
    EXPECT_EQ(s.back().timeScale, 1.0f);
    EXPECT_EQ(player->misses.size(), missesBefore);
}

// ------------------------------------------------------------------ a wrong tap

TEST_F(PreGameOverTest, AWrongTapOnLaneTwoShowsTheGhostTileAtThatLanesAnchorOnTheLine) {
    // Each lane's touch effect: the ghost tile shows the first picture of its lane's.
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    for (int lane = 0; lane < 4; ++lane) {
        GameObject* effect = GameObject::Create("effect" + std::to_string(lane));
        effect->SetActive(false);
        auto* animate = effect->AddComponent<ImageAnimate>();
        auto picture = std::make_shared<engine::Sprite>();
        picture->name = "splash" + std::to_string(lane);
        animate->spriteList = {picture};
        pictures.push_back(picture);
        game->listTouchEffect.emplace_back(animate);
    }
    const int templateOrder = game->boxSquarePrefab->GetComponent<BoxBase>()->icon->sortingOrder;
    game->MissPressButton(2, false);
    EXPECT_EQ(pre->gameOverReason, GameOverReason::WRONG_NOTE);
    EXPECT_EQ(pre->wrongTouchedLane, 2);
    Frames(1, kFrame);
    ASSERT_TRUE(pre->isRunning());
    const double started = engine::Time::state().unscaledTime;
    Frames(1, kFrame);
    GameObject* ghost = pre->shownTile();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->activeSelf());
    EXPECT_NEAR(ghost->transform()->position().x, game->defaulBoxPos[2]->position().x, 1e-4);
    EXPECT_NEAR(ghost->transform()->position().y, kTapY, 1e-4);
    const BoxBase* tile = ghost->GetComponent<BoxBase>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->lane, 2);
    EXPECT_FALSE(tile->isOpponent);
    EXPECT_TRUE(tile->isShowNote);
    EXPECT_EQ(tile->noteId, -1);
    EXPECT_EQ(tile->icon->sprite, pictures[2]);
    EXPECT_GE(tile->icon->sortingOrder, templateOrder + PreGameOverController::SORTING_RAISE);
    ASSERT_FALSE(player->misses.empty());
    EXPECT_EQ(player->misses.back().lane, 2);
    // With the miss animation the sound plays as an effect, quietly.
    const AudioManager2* audio = AudioManager2::Instance();
    EXPECT_TRUE(std::any_of(audio->audioSourcesSFX.begin(), audio->audioSourcesSFX.end(), [](engine::AudioSource* a) {
        return a->volume() == PreGameOverController::SOUND_VOLUME && a->isPlaying();
    }));

    // No move: the pulse (3 s) and the burst (0.4 s) from the start, then 1 s.
    const std::vector<Sample> s = RunToLoseScreen(6.0);
    const auto gone = First(s, [](const Sample& x) { return !x.hasTile; });
    ASSERT_TRUE(gone);
    EXPECT_NEAR(*gone - started, 3.4, kSlack);
    const auto shown = First(s, [](const Sample& x) { return x.finished > 0; });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - *gone, 1.0, kSlack);
    EXPECT_EQ(s.back().finished, 1);
    EXPECT_EQ(player->misses.back().lane, 2);
}

// Only a wrong tap that costs health reports itself: a tap the ghost-tap boost forgives
// leaves the last cause in place.
TEST_F(PreGameOverTest, AForgivenWrongTapReportsNothing) {
    bar->currentHealth = 20;
    Box(3)->TriggerMiss();
    pre->wrongTouchedLane = 0;
    BoostState::SetActive(BoostType::GhostTap, true);
    game->MissPressButton(3, false);
    EXPECT_EQ(pre->gameOverReason, GameOverReason::MISS_NOTE);
    EXPECT_EQ(pre->wrongTouchedLane, 0);
    BoostState::SetActive(BoostType::GhostTap, false);
    game->MissPressButton(3, false);
    EXPECT_EQ(pre->gameOverReason, GameOverReason::WRONG_NOTE);
    EXPECT_EQ(pre->wrongTouchedLane, 3);
}

// ------------------------------------------------------------------ a stage event

struct StageHealthCase {
    const char* name;
    std::function<void(AnimationTool&)> act;
};

class StageHealthTest : public PreGameOverTest, public ::testing::WithParamInterface<StageHealthCase> {};

// A note missed earlier does not make the stage's blow a missed note: the generic sequence
// plays, its miss animation on a lane drawn from the shared random numbers, 1 s of game time
// in slow motion (2 s of real time), then 0.5 s more.
TEST_P(StageHealthTest, HealthEmptiedByAStageEventPlaysTheGenericSequenceEvenAfterMisses) {
    bar->currentHealth = 20;
    game->heroDamageReceivedRatio = 1.0f;
    Box(1)->TriggerMiss();
    ASSERT_EQ(pre->gameOverReason, GameOverReason::MISS_NOTE);
    ASSERT_TRUE(pre->missNoteTarget);
    Frames(1, kFrame);
    ASSERT_GT(bar->currentHealth, 0.0f);
    const std::size_t missesBefore = player->misses.size();
    SharedRandom::SetSeed(1234);
    const int expectedLane = SharedRandom::Next(4);
    SharedRandom::SetSeed(1234);

    auto* tool = GameObject::Create("animated")->AddComponent<AnimationTool>();
    GetParam().act(*tool);
    EXPECT_EQ(bar->currentHealth, 0.0f);
    EXPECT_EQ(pre->gameOverReason, GameOverReason::NONE);

    const std::vector<Sample> s = RunToLoseScreen(4.0);
    EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](const Sample& x) { return x.hasTile; }));
    const auto start = First(s, [](const Sample& x) { return x.timeScale == 0.5f; });
    ASSERT_TRUE(start);
    const auto normal = First(s, [](const Sample& x) { return x.timeScale == 1.0f; }, *start);
    ASSERT_TRUE(normal);
    EXPECT_NEAR(*normal - *start, 2.0, kSlack);
    const auto shown = First(s, [](const Sample& x) { return x.finished > 0; });
    ASSERT_TRUE(shown);
    EXPECT_NEAR(*shown - *normal, 0.5, kSlack);
    EXPECT_EQ(s.back().finished, 1);
    ASSERT_EQ(player->misses.size(), missesBefore + 1);
    EXPECT_EQ(player->misses.back().lane, expectedLane);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, StageHealthTest,
    ::testing::Values(StageHealthCase{"ChangeHeroHealth", [](AnimationTool& t) { t.ChangeHeroHealth(-50.0f); }},
                      StageHealthCase{"ChangeHeroHealthPercent",
                                      [](AnimationTool& t) { t.ChangeHeroHealthPercent(-1.0f); }},
                      StageHealthCase{"ChangeMainPlayerHealth", [](AnimationTool& t) { t.ChangeMainPlayerHealth(-50); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ a harmful note

struct HurtCase {
    const char* name;
    float length;  // 0: a tap tile
    bool iconShown;
};

class HurtNoteTest : public PreGameOverTest, public ::testing::WithParamInterface<HurtCase> {};

// Nothing in play reports a harmful note yet; the sequence is driven by its reason and tile.
TEST_P(HurtNoteTest, TheTouchedNotesCopyPulsesUnderTheControllerWhereTheTileWas) {
    const HurtCase& c = GetParam();
    BoxBase* box = Box(3, false, c.length);
    box->icon->gameObject()->SetActive(false);
    const engine::Vector3 at = box->transform()->position();
    pre->gameOverReason = GameOverReason::HURT_NOTE;
    pre->touchNoteTarget = box;
    game->gameState = GameState::GAME_OVER;
    const double started = engine::Time::state().unscaledTime;
    pre->PreGameOver([this] { ++finished; });
    GameObject* copy = pre->shownTile();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), game->transform());
    EXPECT_NEAR(copy->transform()->position().x, at.x, 1e-4);
    EXPECT_NEAR(copy->transform()->position().y, at.y, 1e-4);
    EXPECT_EQ(copy->GetComponent<BoxBase>()->icon->gameObject()->activeSelf(), c.iconShown);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    ASSERT_EQ(player->misses.size(), 1u);
    EXPECT_EQ(player->misses[0].lane, 3);

    const std::vector<Sample> s = Run(6.0, [this] { return finished; });
    const auto gone = First(s, [](const Sample& x) { return !x.hasTile; });
    ASSERT_TRUE(gone);
    EXPECT_NEAR(*gone - started, 3.4, kSlack);
    const auto done = First(s, [](const Sample& x) { return x.finished > 0; });
    ASSERT_TRUE(done);
    EXPECT_NEAR(*done - *gone, 1.0, kSlack);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->misses.size(), 2u);
    EXPECT_TRUE(box->gameObject()->activeSelf()) << "the touched tile itself stays";
}

INSTANTIATE_TEST_SUITE_P(Tiles, HurtNoteTest,
                         ::testing::Values(HurtCase{"Tap", 0.0f, true}, HurtCase{"Long", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ which sequence, once

struct ReasonCase {
    const char* name;
    GameOverReason reason;
    double length;  // real seconds from the call to onFinish with a target for every reason
};

class ReasonTest : public PreGameOverTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(ReasonTest, EachReasonPlaysItsSequenceAndFinishesOnce) {
    const ReasonCase& c = GetParam();
    BoxBase* box = Box(0);
    pre->missNoteTarget = box;
    pre->touchNoteTarget = box;
    pre->wrongTouchedLane = 1;
    pre->gameOverReason = c.reason;
    game->gameState = GameState::GAME_OVER;
    const double from = engine::Time::state().unscaledTime;
    pre->PreGameOver([this] { ++finished; });
    const std::vector<Sample> s = Run(c.length + 2.0, [this] { return finished; });
    const auto done = First(s, [](const Sample& x) { return x.finished > 0; });
    ASSERT_TRUE(done);
    EXPECT_NEAR(*done - from, c.length, kSlack);
    EXPECT_EQ(s.back().finished, 1);
    EXPECT_EQ(s.back().timeScale, 1.0f);
    EXPECT_EQ(pre->shownTile(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, ReasonTest,
    ::testing::Values(ReasonCase{"MissNote", GameOverReason::MISS_NOTE, 0.4 + 3.4 + 1.0},
                      ReasonCase{"WrongNote", GameOverReason::WRONG_NOTE, 3.4 + 1.0},
                      ReasonCase{"HurtNote", GameOverReason::HURT_NOTE, 3.4 + 1.0},
                      ReasonCase{"None", GameOverReason::NONE, 2.0 + 0.5},
                      ReasonCase{"OpDamage", GameOverReason::OP_DAMAGE, 2.0 + 0.5},
                      ReasonCase{"OutOfRange", static_cast<GameOverReason>(9), 2.0 + 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

// A second call while a sequence runs starts afresh: the first copy goes, and only the second
// call's onFinish runs, once.
TEST_F(PreGameOverTest, ACallDuringASequenceReplacesItAndOnlyTheNewOneFinishes) {
    pre->missNoteTarget = Box(0);
    pre->gameOverReason = GameOverReason::MISS_NOTE;
    game->gameState = GameState::GAME_OVER;
    int first = 0;
    pre->PreGameOver([&first] { ++first; });
    Frames(30, kFrame);
    GameObject* firstCopy = pre->shownTile();
    ASSERT_NE(firstCopy, nullptr);
    pre->gameOverReason = GameOverReason::NONE;
    pre->PreGameOver([this] { ++finished; });
    Frames(1, kFrame);
    EXPECT_EQ(pre->shownTile(), nullptr);
    RunFor(4.0, kFrame);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// Without the sound or the tile template the sequences still end, each gap logged once.
TEST_F(PreGameOverTest, AMissingSoundOrTileTemplateIsLoggedOnceAndTheSequenceGoesOn) {
    testsupport::TempDir empty;
    const std::string original = engine::Application::streamingAssetsPath();
    engine::Application::SetStreamingAssetsPath(empty.path());
    std::vector<std::string> warnings;
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& l) {
        if (l.level == engine::LogLevel::Warning) warnings.push_back(l.text);
    });
    game->boxSquarePrefab = nullptr;
    game->gameState = GameState::GAME_OVER;
    for (int i = 0; i < 2; ++i) {
        pre->gameOverReason = GameOverReason::WRONG_NOTE;
        pre->wrongTouchedLane = 1;
        pre->PreGameOver([this] { ++finished; });
        RunFor(2.0, kFrame);
    }
    engine::Debug::RemoveSink(sink);
    engine::Application::SetStreamingAssetsPath(original);
    EXPECT_EQ(finished, 2);
    auto count = [&](const std::string& what) {
        return std::count_if(warnings.begin(), warnings.end(),
                             [&](const std::string& w) { return w.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("missnote1"), 1);
    EXPECT_EQ(count("tile template"), 1);
    ASSERT_GE(player->misses.size(), 4u) << "the miss animations still play";
    EXPECT_EQ(player->misses.back().lane, 1);
}

// With the controller in the scene the lose animations wait for its sequence; it starts one
// frame after the health ran out.
TEST_F(PreGameOverTest, TheLoseAnimationsWaitForTheSequence) {
    game->MissPressButton(1, false);
    EXPECT_EQ(game->gameState, GameState::GAME_OVER);
    EXPECT_EQ(game->gameOverShownCount, 0);
    EXPECT_FALSE(pre->isRunning());
    Frames(1, kFrame);
    EXPECT_TRUE(pre->isRunning());
    EXPECT_EQ(game->gameOverShownCount, 0);
    RunFor(6.0, kFrame);
    EXPECT_EQ(game->gameOverShownCount, 1);
}

}  // namespace
