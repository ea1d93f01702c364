// The second character test simulator's own rules on hand-made objects: the excerpt it plays,
// the early tap that jumps the music, a pause taken while waiting, and the vocal track raised by
// the player's hits and lowered by the next opponent note after them. And the character test
// song cell: per-character unlocks by adverts and its high-score key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/FrameTypes.h"
#include "menus/RegisterMenus.h"
#include "modes/chartest/RegisterCharacterTestMode.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/chartest/CharacterSimulatorMusicController.h"
#include "modes/chartest/CharacterTestScreens.h"
#include "modes/chartest/CharacterTestSimulatorGameControllerV2.h"
#include "modes/chartest/CharacterTestSimulatorMusicControllerV2.h"
#include "modes/chartest/PlayerMoveController.h"
#include "songs/GameStatic.h"
#include "songs/LevelData.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

namespace {

using testsupport::EngineTest;

// The player flag goes straight into mustHitSection, while Box below takes an opponent flag and
// negates it, so true means opposite sides in the two helpers. A length of 0 makes a tap, a longer
// one a held note.
BoxBaseData Note(float start, bool player, float length = 0.0f) {
    BoxBaseData note;
    note.start_time = start;
    note.mustHitSection = player;
    note.length = length;
    return note;
}

// The game controller sits on its own object, while the clock, the MusicPlayer and both audio
// sources share a second one. SetUp wires them by hand, so a rule can be called directly with no
// scene, chart or frame loop behind it.
class SecondSimulatorTest : public EngineTest {
protected:
    // The controller on a simulated clock (the music controller's clock is all these rules read).
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("game");
        game = object->AddComponent<CharacterTestSimulatorGameControllerV2>();
        clock = engine::GameObject::Create("music")->AddComponent<CharacterSimulatorMusicController>();
        player = clock->gameObject()->AddComponent<MusicPlayer>();
        clock->musicPlayer = player;
        // The vocal and the instrumental get separate sources, so a test can see one volume change
        // while the other stays as it was.
        player->voiceSource = clock->gameObject()->AddComponent<engine::AudioSource>();
        player->instSource = clock->gameObject()->AddComponent<engine::AudioSource>();
        game->musicController = clock;
    }
    // The start time is written both on the box and in its note data, and the two must agree,
    // since a rule may read either. The same holds for the side: isOpponent on the box is the
    // negation of mustHitSection in the data.
    BoxBase* Box(float start, bool opponent, float length = 0.0f) {
        auto* box = engine::GameObject::Create("box")->AddComponent<BoxBase>();
        box->noteStartTime = start;
        box->isOpponent = opponent;
        box->boxBaseData = std::make_shared<BoxBaseData>(Note(start, !opponent, length));
        return box;
    }
    CharacterTestSimulatorGameControllerV2* game = nullptr;
    CharacterSimulatorMusicController* clock = nullptr;
    MusicPlayer* player = nullptr;
};

TEST_F(SecondSimulatorTest, TheExcerptStartsAtAnOpponentNoteAndEndsAtTheNextNoteAfterItsLength) {
    struct Case {
        const char* what;
        std::vector<BoxBaseData> notes;
        // Here length is that of the whole music, not of the excerpt. The candidate start is
        // passed in as drawn instead of being picked at random, which makes the results
        // repeatable.
        float length, drawn;
        float start, end;
    };
    // In the first case the start is the opponent note at 3 and the end is the full 30, although a
    // note follows at 5. In the third, a draw of 20 skips the player note at 20, starts at 25 and
    // ends at the note at 72. In the last, the next note at 58 lies past the music, so the end is
    // cut to 57.
    const Case cases[] = {
        {"a short song starts at its first opponent note", {Note(1, true), Note(3, false), Note(5, true)}, 30, 0, 3, 30},
        {"a short song without opponent notes starts at 0", {Note(1, true), Note(4, true)}, 30, 0, 0, 30},
        {"a long song: the draw, moved to the next opponent note", {Note(20, true), Note(25, false), Note(72, true)},
         100, 20, 25, 72},
        {"the end never passes the music", {Note(10, false), Note(58, true)}, 57, 5, 10, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* object = engine::GameObject::Create("music2");
        auto* music = object->AddComponent<CharacterTestSimulatorMusicControllerV2>();
        auto* chart = object->AddComponent<LevelData>();
        chart->boxes = c.notes;
        music->levelData = chart;
        const auto e = music->PickExcerpt(c.length, c.drawn);
        EXPECT_FLOAT_EQ(e.start, c.start);
        EXPECT_FLOAT_EQ(e.end, c.end);
        // Destroyed at once, so the next case does not share the scene with this controller and
        // chart.
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(SecondSimulatorTest, OnlyATapMoreThanTheLeadEarlyJumpsTheMusicToItsNote) {
    struct Case {
        double clockAt;
        bool jumps;
    };
    // The lead is 0.4 s: a tap 0.5 s early jumps, 0.3 s and exactly 0.4 s do not.
    for (const Case& c : {Case{9.5, true}, Case{9.7, false}, Case{9.5 + 0.1, false}, Case{10.5, false}}) {
        SCOPED_TRACE(c.clockAt);
        BoxBase* box = Box(10.0f, false);
        clock->simulatedTime = c.clockAt;
        // The lead-in time starts 1.6 s ahead of the clock, and a jump has to shift both by the
        // same amount. With the clock at 9.5 it is 11.1; the jump adds 0.5 to each, giving 10.0
        // and 11.6. If only the clock moved, tiles and music would drift apart.
        game->SetLeadInTime(c.clockAt + 1.6);
        // One controller serves all the cases and its jump counter keeps growing, so each case
        // checks the difference.
        const int before = game->jumps;
        game->JumpToEarlyNote(box);
        EXPECT_EQ(game->jumps - before, c.jumps ? 1 : 0);
        EXPECT_DOUBLE_EQ(clock->simulatedTime, c.jumps ? 10.0 : c.clockAt);
        EXPECT_NEAR(game->LeadInSeconds(), (c.jumps ? 10.0 : c.clockAt) + 1.6, 1e-6) << "the tiles move with the music";
    }
}

TEST_F(SecondSimulatorTest, APauseTakenWhileWaitingResumesToWaiting) {
    // The waiting state is set directly instead of being reached by play, so the test covers only
    // what pausing remembers and restores.
    game->gameState = GameState::PAUSE_TUTORIAL;
    game->PauseGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    game->ResumeGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_FALSE(clock->isClockRunning) << "the music stays paused";
    // This second resume comes from waiting, not from PAUSE. If it went to playing, the wait would
    // end without the note being touched.
    game->ResumeGame();
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL) << "resume does nothing while waiting";
}

TEST_F(SecondSimulatorTest, AHitRaisesTheVocalUntilAnOpponentNoteAfterItsEnd) {
    GameSettings::CHARACTER_TEST_TIME_OFFSET = 0.0f;
    // The vocal begins silent, so the 1.0 expected after the first step can come only from the
    // hit.
    player->SetVolume(true, 0.0f);
    struct Step {
        float start;
        bool opponent;
        float length;
        float volume;
    };
    // The steps form one sequence and cannot be reordered: each relies on the voice end left by
    // the last hit. The first hit ends at 10 + 1 = 11, and only an opponent note strictly later
    // than that mutes, so 11.0 keeps the voice and 11.2 drops it.
    const Step steps[] = {
        {10.0f, false, 1.0f, 1.0f},  // the hit: voice until 11
        {10.5f, true, 0.0f, 1.0f},   // inside the held note
        {11.0f, true, 0.0f, 1.0f},   // at its end: not after it
        {11.2f, true, 0.0f, 0.0f},   // after it: muted
        {12.0f, false, 0.0f, 1.0f},  // the next hit
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.start);
        // Player and opponent notes go through the same handler; the box's side decides whether
        // the vocal is raised or may be lowered.
        game->HandleTouchSuccessNote(Box(s.start, s.opponent, s.length));
        EXPECT_FLOAT_EQ(player->voiceSource->volume(), s.volume);
    }
    // Five notes were handled, but only the two player hits, at 10 and 12, count as sounded.
    EXPECT_EQ(game->voicesSounded, 2);
    EXPECT_FLOAT_EQ(player->instSource->volume(), 1.0f) << "the instrumental is not touched by hits";
}

// ---------------------------------------------------------------- the joystick mover

class PlayerMoveTest : public EngineTest {};

TEST_F(PlayerMoveTest, TheLargerAxisMovesAWholeStepAFrameWithinTheCorners) {
    struct Case {
        float h, v, dx, dy;
    };
    // Both axes are divided by the larger absolute value, which keeps signs and proportions:
    // (-0.2, 0.8) over 0.8 gives (-0.25, 1). Equal axes both reach full size, and a centred stick
    // must give zero rather than divide by zero.
    const Case directions[] = {{0, 0, 0, 0},     {0.5f, 0.25f, 1, 0.5f}, {-0.2f, 0.8f, -0.25f, 1},
                               {0.3f, -0.3f, 1, -1}, {0, -0.1f, 0, -1}};
    for (const Case& c : directions) {
        const engine::Vector2 d = PlayerMoveController::Direction(c.h, c.v);
        EXPECT_FLOAT_EQ(d.x, c.dx) << c.h << ", " << c.v;
        EXPECT_FLOAT_EQ(d.y, c.dy) << c.h << ", " << c.v;
    }
    auto* mover = engine::GameObject::Create("mover")->AddComponent<PlayerMoveController>();
    auto* stick = engine::GameObject::Create("stick")->AddComponent<VirtualJoystick>();
    engine::GameObject* target = engine::GameObject::Create("target");
    // The target's z differs from that of both corners, so the later check on z shows that the
    // limits apply to x and y only.
    target->transform()->setPosition({0, 0, 3});
    engine::GameObject* low = engine::GameObject::Create("low");
    low->transform()->setPosition({-2, -1, 0});
    engine::GameObject* high = engine::GameObject::Create("high");
    high->transform()->setPosition({2, 1, 0});
    mover->inputControl = stick;
    mover->target = target->transform();
    mover->boundaryTransform1 = low->transform();
    mover->boundaryTransform2 = high->transform();
    mover->moveSpeed = 0.5f;
    // A stick at (0.4, 0.1) gives the direction (1, 0.25); times the speed 0.5, that is a step of
    // 0.5 in x and 0.125 in y.
    stick->horizontal = 0.4f;
    stick->vertical = 0.1f;
    Frames(1, 1.0 / 30.0);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 0.5f) << "a step a frame, whatever the frame time";
    EXPECT_FLOAT_EQ(target->transform()->position().y, 0.125f);
    // This frame is eight times shorter than the one before, yet x advances by the same 0.5. A
    // step scaled by frame time would fail here.
    Frames(1, 1.0 / 240.0);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 1.0f);
    // Two frames have brought the target to (1, 0.25). Ten more would take it to (6, 1.5), so both
    // axes have to be held at the upper corner.
    Frames(10);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 2.0f) << "kept within the corners";
    EXPECT_FLOAT_EQ(target->transform()->position().y, 1.0f);
    EXPECT_FLOAT_EQ(target->transform()->position().z, 3.0f);
    mover->canMove = false;
    // Three free frames at full left would bring x down to 0.5, so an unchanged 2.0 proves the
    // block.
    stick->horizontal = -1;
    Frames(3);
    EXPECT_FLOAT_EQ(target->transform()->position().x, 2.0f) << "it stays while it may not move";
}

// ---------------------------------------------------------------- the test song cell

class CharacterTestSongCellTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        cell = engine::GameObject::Create("cell")->AddComponent<CharacterTestSongUI>();
        lock = engine::GameObject::Create("lock");
        cell->iconLock = lock;
        CharacterData hero;
        hero.characterID = "hero";
        // The character is set before SetInfo is called, because the lock, the advert count and
        // the high-score key all depend on it.
        cell->SetCurrentCharacter(hero);
        song = std::make_shared<Song>();
        song->id = "s1";
        song->IsOnline = false;
        song->unlock = false;
    }
    CharacterTestSongUI* cell = nullptr;
    engine::GameObject* lock = nullptr;
    std::shared_ptr<Song> song;
};

TEST_F(CharacterTestSongCellTest, AnOfflineSongIsOpenWhileNoAdvertIsAsked) {
    GameSettings::ADS_TO_UNLOCK_SONG = 0;
    // The values handed in disagree with the result: nines and a false flag end open here, while
    // zeros and a true flag end locked below. The outcome therefore follows the advert setting,
    // not the arguments.
    cell->SetInfo("1", song, 0, 9, false, false, 9, nullptr);
    EXPECT_FALSE(lock->activeSelf()) << "unlocked";
    EXPECT_EQ(cell->totalNumAdsToUnlock, 0);
    GameSettings::ADS_TO_UNLOCK_SONG = 2;
    cell->SetInfo("1", song, 0, 0, false, true, 0, nullptr);
    EXPECT_TRUE(lock->activeSelf()) << "locked for this character, whatever the list says";
    EXPECT_EQ(cell->totalNumAdsToUnlock, 2);
    // The key joins character and song ids with an underscore, so each character has its own score
    // for one song.
    EXPECT_EQ(cell->HighScoreKey(), "hero_s1");
}

TEST_F(CharacterTestSongCellTest, TheLastAdvertStoresTheUnlockOnceForTheCharacter) {
    GameSettings::ADS_TO_UNLOCK_SONG = 3;
    cell->SetInfo("1", song, 0, 0, false, false, 0, nullptr);
    engine::LogCapture log;
    // The return value is the number of adverts still to watch: 2, 1, then 0. The unlock is
    // written only when it reaches 0, so after two adverts the store and the lock must both still
    // say locked.
    EXPECT_EQ(cell->OnUnlockAdRewarded(), 2);
    EXPECT_EQ(cell->OnUnlockAdRewarded(), 1);
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlockedForCharacter("s1", "hero"));
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(cell->OnUnlockAdRewarded(), 0);
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlockedForCharacter("s1", "hero"));
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlockedForCharacter("s1", "other")) << "kept per character";
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatchedForCharacter("s1", "hero"), 3);
    EXPECT_EQ(GameStatic::getListLastSongsUnlock(), std::vector<std::string>{"s1"}) << "listed once";
    // A fresh cell for the same song and character reads the stored unlock.
    cell->SetInfo("1", song, 0, 0, false, false, 0, nullptr);
    // The refill passes the same arguments as the first, locked one, so the open lock has to come
    // from the stored unlock.
    EXPECT_FALSE(lock->activeSelf());
}

// Every component of that type name in a template tree, and every reference to one, becomes `type`.
void Retype(nlohmann::json& node, const std::string& from, const std::string& type) {
    if (node.is_object()) {
        // Only values under these two keys are replaced, and only on an exact match, so an object
        // that merely has the same text as its name keeps it.
        for (const char* key : {"type", "component"})
            if (const auto it = node.find(key); it != node.end() && *it == from) *it = type;
        for (auto& [key, child] : node.items()) Retype(child, from, type);
    } else if (node.is_array()) {
        for (auto& child : node) Retype(child, from, type);
    }
}

TEST_F(CharacterTestSongCellTest, ASongCellTemplateMadeATestRowReadsEveryCellFieldAndPlaysForItsCharacter) {
    // The types must be registered before the template is built, since components are created from
    // the type names in the tree.
    RegisterFrameTypes();
    RegisterMenusTypes();
    RegisterCharacterTestTypes();
    const auto packaged = engine::Resources::TryLoad<engine::Prefab>("Prefabs/SongUI");
    ASSERT_NE(packaged, nullptr);
    // The tree is copied, so the edits below do not reach the loaded prefab.
    nlohmann::json tree = packaged->root;
    Retype(tree, "SongUI", "CharacterTestSongUI");
    // This relies on the cell being the last component of the root; the mode is given as text and
    // checked as an enum value further down.
    tree["components"].back()["gameMode"] = "CharacterTest";
    const auto prefab = engine::Prefab::FromJson(tree, "Prefabs/CharacterTestSongUI");
    ASSERT_NE(prefab, nullptr);
    // Capturing starts before the instantiation, so a field or type the template cannot resolve
    // shows up as a failure with its own text.
    engine::LogCapture log;
    engine::GameObject* made = engine::Instantiate(*prefab);
    ASSERT_NE(made, nullptr);
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) ADD_FAILURE() << line;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    auto* row = made->GetComponent<CharacterTestSongUI>();
    ASSERT_NE(row, nullptr) << "the test row's type is known to templates";
    // These are asserted rather than expected because the lines below dereference several of them.
    ASSERT_TRUE(row->indexTxt && row->songNameTxt && row->singerTxt && row->favoriteStar && row->unlockGroup &&
                row->unlockButton && row->numAdsRemainText && row->iconLock && row->mainBackground);
    EXPECT_EQ(row->Stars.size(), 3u);
    EXPECT_EQ(row->backgroundColor.size(), 2u);
    EXPECT_EQ(row->gameMode, GameMode::CharacterTest);
    made->SetActive(true);
    Frames(1);

    // Filled for a character: locked until unlocked for that character, no favourite star.
    GameSettings::ADS_TO_UNLOCK_SONG = 2;
    CharacterData hero;
    hero.characterID = "hero";
    row->SetCurrentCharacter(hero);
    row->SetInfo("4", song, 0, 0, true, true, 0, nullptr);
    EXPECT_EQ(row->indexTxt->text, "4");
    EXPECT_TRUE(row->iconLock->activeSelf());
    EXPECT_EQ(row->numAdsRemainText->text, "x2");
    EXPECT_FALSE(row->favoriteStar->gameObject()->activeSelf());
    // The unlock is written straight to the store, with no adverts watched. The row shows it after
    // the next SetInfo, which reads the store again.
    PlayerProgressStore::SetSongUnlockForCharacter("s1", "hero", 1);
    row->SetInfo("4", song, 0, 0, false, false, 0, nullptr);
    EXPECT_FALSE(row->iconLock->activeSelf());
    engine::Object::Destroy(made);
    Frames(1);
}

}  // namespace
