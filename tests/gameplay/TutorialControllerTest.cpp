// The tutorial lesson on a hand-built play field: the four freezes, their markers and dialogues,
// the opponent tiles held back until the first touch, and what never starts a step.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "gameplay/assists/TutorialController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/screens/DialogTypes.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/SettingController.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using namespace testsupport::playfield;

// One tile to spawn, as Spawn takes it. The lane becomes the note id, and player false makes an
// opponent tile. A length above zero puts the tile in the long pool, which Longs reads, and zero
// puts it in the pool Taps reads. With the defaults, {1.0f} is a short player tile in lane 0.
struct Note {
    float start;
    bool player = true;
    float length = 0.0f;
    int lane = 0;
};

// Drives the controller mostly by calling Update by hand on tiles that Place has moved, so each
// check sees the outcome of one pass and no frame has shifted the tiles in between.
class TutorialTest : public testsupport::PlayFieldTest<> {
protected:
    testsupport::TempDir assets;
    TutorialController* tutorial = nullptr;

    void SetUp() override {
        PlayFieldTest::SetUp();
        RegisterDialogTypes();
        SettingController::isDisplayOpNote(true);
        // Resources are looked up in the fixture's own folder, so a test that does not call
        // PackageResources runs with no markers and no dialogues at all.
        engine::Application::SetStreamingAssetsPath(assets.path());
        // An output stream does not create directories, so the folder must exist before
        // PackageResources writes the dialogue texts into it.
        fs::create_directories(assets / "maps");
        game->songID = Song::TutorialId;
        tutorial = game->gameObject()->AddComponent<TutorialController>();
        Frames(1);  // starts it; the play is still PREPARING, so nothing moves
        game->gameState = GameState::PLAYING;
    }

    // Binary mode keeps the newline as one byte on every platform. The file is complete when the
    // temporary stream is destroyed at the end of the statement.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(assets / file, std::ios::binary) << text;
    }

    // The two markers and the three dialogues as packaged resources.
    void PackageResources() {
        // The name in the prefab equals the resource name. Count and the name checks in the tests
        // recognise a marker by that prefix.
        for (const char* marker : {TutorialController::HAND, TutorialController::WARNING})
            Write(std::string(marker) + ".prefab", std::string(R"({"name": ")") + marker + R"("})");
        for (const char* dialog : {TutorialController::LONG_NOTE_DIALOG, TutorialController::OPPONENT_DIALOG,
                                   TutorialController::WRONG_TAP_DIALOG}) {
            // The dialogue is packaged inactive, and its text id is its own name, which leads to
            // the matching text written under maps.
            Write(std::string(dialog) + ".prefab", std::string(R"({"name": ")") + dialog +
                                                       R"(", "active": false, "components": [{"type": "Dialog", )"
                                                       R"("dialogTextId": ")" + dialog + R"("}]})");
            Write(std::string("maps/") + dialog + ".txt", std::string(":rival:") + dialog + "\n");
        }
    }

    // Replaces the chart and spawns all of it in one call. Tiles of an earlier call stay on the
    // field, so after a second Spawn the lists from Taps and Longs can hold both old and new
    // tiles.
    void Spawn(const std::vector<Note>& notes) {
        chart->boxes.clear();
        for (const Note& n : notes) {
            BoxBaseData data;
            data.start_time = n.start;
            data.note_id = n.lane;
            data.mustHitSection = n.player;
            data.length = n.length;
            chart->boxes.push_back(data);
        }
        // The spawner stops once it has made numNote tiles: a second chart counts on from there.
        chart->numNote = game->generatedNoteCount + static_cast<int>(chart->boxes.size());
        // The new chart is read from its first entry, since the index still stands where the
        // earlier chart left it.
        music->currentNoteIndex = 0;
        // Far later than any start time used here (the largest is 3.0), so every note is due at
        // once.
        game->spawnClock = 1000.0f;
        game->SpawnDueNotes();
    }

    // Lists the tiles in the pool's own order, which the tests index into. References whose object
    // is gone are skipped, as are objects without a BoxBase. The optional must already hold a
    // pool, because it is dereferenced directly.
    std::vector<BoxBase*> Tiles(std::optional<SceneObjectPool>& pool) {
        std::vector<BoxBase*> tiles;
        for (const auto& ref : pool->activeObjects())
            if (GameObject* object = ref.get())
                if (auto* box = object->GetComponent<BoxBase>()) tiles.push_back(box);
        return tiles;
    }
    std::vector<BoxBase*> Taps() { return Tiles(game->boxSquarePool); }
    std::vector<BoxBase*> Longs() { return Tiles(game->boxSquareLongPool); }

    // Only the height changes. The x stays that of the lane, which is what the marker checks
    // compare against.
    static void Place(BoxBase* box, float y) {
        box->transform()->setPosition({box->transform()->position().x, y, 0});
    }
    // Past the line by more than half the late margin, and on the line.
    static float Late() { return kTapY - GameSettings::BOX_TOUCH_OFFSET * 0.5f - 0.1f; }
    static float OnLine() { return kTapY; }
    // Away from the line, where a tile starts no step.
    static float Far() { return kAnchorY; }

    // Matches by prefix, so a name that continues after the resource name still counts. Objects
    // already marked as destroyed are left out.
    int Count(const std::string& name) {
        int n = 0;
        for (GameObject* object : engine::World::Get().AllObjects())
            if (object && !object->isDestroyed() && object->name().find(name) == 0) ++n;
        return n;
    }

    // Copies the step names from the controller's class-wide list in the order shown. The exact
    // comparisons in the tests hold only if that list is empty when a test begins.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& s : TutorialController::ShownSteps) steps.push_back(s.step);
        return steps;
    }

    // Null when no dialogue is open, which the tests use to tell the tap step from the steps that
    // have one.
    Dialog* OpenDialog() const {
        GameObject* open = tutorial->openDialog();
        return open ? open->GetComponent<Dialog>() : nullptr;
    }
};

}  // namespace

TEST_F(TutorialTest, OpponentTilesWaitForTheFirstTouchThenTheFirstOnTheLineFreezesOnce) {
    PackageResources();
    EXPECT_EQ(GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL, 0) << "held at 0 from the start";
    Spawn({{1.0f, true}, {1.2f, false, 0.0f, 1}});
    // This holds both when the opponent tile was not made and when it was made hidden. The next
    // test shows that a hidden one can exist.
    for (BoxBase* box : Taps())
        EXPECT_FALSE(box->isOpponent && box->isShowNote) << "no opponent tile shows before the first touch";

    // The first tap step; a touch ends it and lets the opponent tiles come.
    Place(Taps().at(0), Late());
    tutorial->Update();
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_EQ(OpenDialog(), nullptr) << "the tap step has no dialogue";
    // The tap step ends with a touch on a tile, where the other steps end when their dialogue
    // does. The same call sets the switch that lets opponent tiles spawn visibly.
    tutorial->OnTouchBox(Taps().at(0));
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL, 1);
    EXPECT_EQ(tutorial->tutorialMarker.get(), nullptr);
    // The tile is still standing at the late height. Unless it is marked as touched, the next
    // Update would freeze the play for it again.
    Taps().at(0)->isTouched = true;

    Spawn({{2.0f, false, 0.0f, 2}, {2.5f, false, 0.0f, 3}});
    std::vector<BoxBase*> opponents;
    // The filter leaves out the player tile and any hidden opponent tile from the first chart, so
    // exactly the two new ones remain.
    for (BoxBase* box : Taps())
        if (box->isOpponent && box->isShowNote) opponents.push_back(box);
    ASSERT_EQ(opponents.size(), 2u) << "after the first touch the opponent tiles spawn";
    auto* icon = opponents[0]->gameObject()->AddComponent<engine::SpriteRenderer>();
    // An order different from the raised one, so that both the raising during the freeze and the
    // return to 7 can be seen.
    icon->sortingOrder = 7;
    opponents[0]->icon = icon;

    Place(opponents[0], Far());
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PLAYING) << "an opponent tile away from the line starts nothing";

    Place(opponents[0], OnLine());
    tutorial->Update();
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_TRUE(tutorial->isOpponentNoteShown);
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(tutorial->openDialog()->name().find(TutorialController::OPPONENT_DIALOG), 0u);
    EXPECT_EQ(icon->sortingOrder, TutorialController::RAISED_ICON_ORDER);
    ASSERT_NE(tutorial->tutorialMarker.get(), nullptr);
    EXPECT_EQ(tutorial->tutorialMarker->name().find(TutorialController::WARNING), 0u);
    // The marker takes its x from the tile and its y from the line.
    EXPECT_FLOAT_EQ(tutorial->tutorialMarker->transform()->position().x, opponents[0]->transform()->position().x);
    EXPECT_FLOAT_EQ(tutorial->tutorialMarker->transform()->position().y, kTapY);

    // Ending the dialogue is what resumes the play, restores the icon and removes the marker.
    OpenDialog()->End();
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(icon->sortingOrder, 7) << "the icon's order is put back";
    EXPECT_EQ(tutorial->tutorialMarker.get(), nullptr);

    // A second visible opponent tile that meets the same conditions, so only the step having been
    // shown already can hold it back.
    Place(opponents[1], OnLine());
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PLAYING) << "the opponent step runs once";
    EXPECT_EQ(Steps(), (std::vector<std::string>{"tap", "opponent"}));
}

TEST_F(TutorialTest, BeforeTheFirstTouchAnOpponentTileOnTheLineStartsNothing) {
    PackageResources();
    GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL = 1;  // let the spawner make one
    Spawn({{1.0f, false}});
    // Back to 0 before Update runs: the tile is visible and on the line, yet the lesson still
    // counts as being before the first touch.
    GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL = 0;
    ASSERT_EQ(Taps().size(), 1u);
    Place(Taps()[0], OnLine());
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_FALSE(tutorial->isOpponentNoteShown);

    // A tile spawned hidden while the opponent was held back never starts the step, even after
    // the first touch.
    Spawn({{3.0f, false, 0.0f, 1}});
    GameSettings::IS_OPPONENT_NOTE_IN_TUTORIAL = 1;
    BoxBase* hidden = nullptr;
    for (BoxBase* box : Taps())
        if (!box->isShowNote) hidden = box;
    ASSERT_NE(hidden, nullptr);
    // The visible tile is moved off the line, so that the hidden one is the only candidate in this
    // Update.
    Place(Taps()[0], Far());
    Place(hidden, OnLine());
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PLAYING);
}

// The tiles are in lanes 0, 1 and 3, so their x positions differ and the marker's x tells which
// tile it was placed for.
TEST_F(TutorialTest, SeveralLateTilesInOneFrameLeaveOneHandAtTheLastOne) {
    PackageResources();
    Spawn({{1.0f, true, 0.0f, 0}, {1.1f, true, 0.0f, 1}, {1.2f, true, 0.0f, 3}});
    ASSERT_EQ(Taps().size(), 3u);
    for (BoxBase* box : Taps()) Place(box, Late());
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    Frames(1);  // the replaced markers go at the end of the frame; a frozen play moves nothing
    EXPECT_EQ(Count(TutorialController::HAND), 1);
    ASSERT_NE(tutorial->tutorialMarker.get(), nullptr);
    // Every late tile places the hand in turn and replaces the one before it, so the last in pool
    // order keeps it.
    EXPECT_FLOAT_EQ(tutorial->tutorialMarker->transform()->position().x, Taps()[2]->transform()->position().x);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"tap"})) << "one freeze, however many tiles are late";

    // A late tile again after the touch freezes again.
    tutorial->OnTouchBox(Taps()[0]);
    // Two of the three tiles are now out of the way. The third is still late and untouched, which
    // is enough for a second freeze and a second "tap" entry.
    Taps()[0]->isTouched = true;
    Taps()[1]->isTouched = true;
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    Frames(1);
    EXPECT_EQ(Count(TutorialController::HAND), 1);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"tap", "tap"}));
}

// Nothing is packaged here and the step still freezes: it waits for a touch and not for a
// dialogue, so it does not resume by itself.
TEST_F(TutorialTest, TheTapStepWaitsForTilesPastHalfTheLateMargin) {
    Spawn({{1.0f}});
    BoxBase* box = Taps().at(0);
    const float half = GameSettings::BOX_TOUCH_OFFSET * 0.5f;
    struct Case {
        float y;
        bool touched;
        bool freezes;
    };
    // On the line, then 0.05 before and 0.05 after half the margin, then the late position again
    // with a touched tile. Only the untouched tile past the half may freeze.
    const Case cases[] = {
        {kTapY, false, false},
        {kTapY - half + 0.05f, false, false},
        {kTapY - half - 0.05f, false, true},
        {kTapY - half - 0.05f, true, false},
    };
    for (const Case& c : cases) {
        // The state is set again for each case, because a freeze left over from the case before
        // would keep Update from running any step.
        game->gameState = GameState::PLAYING;
        box->isTouched = c.touched;
        Place(box, c.y);
        tutorial->Update();
        EXPECT_EQ(game->gameState == GameState::PAUSE_TUTORIAL, c.freezes) << c.y << " touched " << c.touched;
    }
}

TEST_F(TutorialTest, OnlyAnUntouchedPlayerLongTileOnTheLineStartsTheLongStep) {
    PackageResources();
    Spawn({{1.0f, true, 1.0f, 0}, {3.0f, true, 1.0f, 2}});
    std::vector<BoxBase*> longs = Longs();
    ASSERT_EQ(longs.size(), 2u);
    // The touched tile is on the line and the untouched one is away from it, so each lacks one of
    // the two conditions.
    longs[0]->isTouched = true;
    Place(longs[0], OnLine());
    Place(longs[1], Far());
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PLAYING) << "a touched long tile never starts the step";
    EXPECT_FALSE(tutorial->isLongNoteShown);

    Place(longs[1], OnLine());
    tutorial->Update();
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_TRUE(tutorial->isLongNoteShown);
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(tutorial->openDialog()->name().find(TutorialController::LONG_NOTE_DIALOG), 0u);
    EXPECT_EQ(tutorial->tutorialMarker->name().find(TutorialController::HAND), 0u);
    EXPECT_FLOAT_EQ(tutorial->tutorialMarker->transform()->position().x, longs[1]->transform()->position().x);
    OpenDialog()->End();
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(tutorial->tutorialMarker.get(), nullptr);
    // The tile is still untouched and on the line. The step does not start again because it has
    // been shown.
    tutorial->Update();
    EXPECT_EQ(game->gameState, GameState::PLAYING) << "the long step runs once";
}

TEST_F(TutorialTest, OnlyTheFirstWrongTapWhilePlayingShowsItsDialogue) {
    PackageResources();
    game->gameState = GameState::PAUSE;
    // The flag must stay false here. If an ignored tap used it up, the dialogue would not come for
    // the first tap that counts.
    tutorial->OnMissOrWrongTap(nullptr);
    EXPECT_FALSE(tutorial->isWrongTapShown) << "outside PLAYING a wrong tap starts nothing";

    game->gameState = GameState::PLAYING;
    tutorial->OnMissOrWrongTap(nullptr);
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    ASSERT_NE(OpenDialog(), nullptr);
    EXPECT_EQ(tutorial->openDialog()->name().find(TutorialController::WRONG_TAP_DIALOG), 0u);
    EXPECT_EQ(tutorial->tutorialMarker->name().find(TutorialController::WARNING), 0u);
    // No tile belongs to this tap, as null is passed, so the marker stands at x 0 on the height of
    // the line.
    EXPECT_FLOAT_EQ(tutorial->tutorialMarker->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(tutorial->tutorialMarker->transform()->position().y, kTapY);
    OpenDialog()->End();
    EXPECT_EQ(game->gameState, GameState::PLAYING);

    tutorial->OnMissOrWrongTap(nullptr);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"wrong"}));
}

// Both a tap step and a long step are due, so the game state is the only thing that holds them
// back. PAUSE_TUTORIAL is among the states, which means a running freeze cannot start another one.
TEST_F(TutorialTest, NoStepRunsWhilePausedPreparingOrFrozen) {
    Spawn({{1.0f}, {2.0f, true, 1.0f}});
    Place(Taps().at(0), Late());
    Place(Longs().at(0), OnLine());
    for (GameState state : {GameState::PREPARING, GameState::PAUSE, GameState::PAUSE_TUTORIAL}) {
        game->gameState = state;
        tutorial->Update();
        EXPECT_EQ(game->gameState, state) << ToString(state);
    }
    EXPECT_TRUE(Steps().empty());
    EXPECT_FALSE(tutorial->isLongNoteShown);
}

TEST_F(TutorialTest, AMissingResourceIsLoggedAndThePlayGoesOn) {
    // Nothing packaged: no marker, no dialogue.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    Spawn({{2.0f, true, 1.0f}});
    Place(Longs().at(0), OnLine());
    tutorial->Update();
    // A wrong tap counts only while PLAYING. That its flag is set below therefore also shows that
    // the long step had already resumed the play.
    tutorial->OnMissOrWrongTap(nullptr);
    GameLog::SetEnabled(false);
    EXPECT_EQ(game->gameState, GameState::PLAYING) << "each step without its dialogue resumes at once";
    EXPECT_TRUE(tutorial->isLongNoteShown);
    EXPECT_TRUE(tutorial->isWrongTapShown);
    EXPECT_TRUE(log.Contains(TutorialController::LONG_NOTE_DIALOG));
    EXPECT_TRUE(log.Contains(TutorialController::WRONG_TAP_DIALOG));
    EXPECT_TRUE(log.Contains(TutorialController::HAND));
}

TEST_F(TutorialTest, TheGameAddsTheLessonOnlyToTheTutorialSongsStoryPlay) {
    struct Case {
        const char* song;
        GameMode mode;
        bool firstLaunch;
        bool added;
    };
    // The lesson needs the tutorial song, and with it either story mode or the first launch. The
    // second row has the song alone and the last row has the mode alone, and neither is enough.
    const Case cases[] = {
        {"tutorial", GameMode::StoryMode, false, true},
        {"tutorial", GameMode::FreePlay, false, false},
        {"tutorial", GameMode::FreePlay, true, true},
        {"pulse", GameMode::StoryMode, false, false},
    };
    auto* level = GameObject::Create("level")->AddComponent<LevelController>();
    LevelController::ins = level;
    for (const Case& c : cases) {
        auto* other = GameObject::Create("other")->AddComponent<GameController>();
        level->gameMode = c.mode;
        PlayerProgressStore::isPlayingTutorial = c.firstLaunch;
        other->songID = c.song;
        other->AddTutorialIfItsSong();
        EXPECT_EQ(other->GetComponent<TutorialController>() != nullptr, c.added) << c.song << " " << c.firstLaunch;
    }
    // The flag is static and would otherwise carry over into later tests in the same process.
    PlayerProgressStore::isPlayingTutorial = false;
}
