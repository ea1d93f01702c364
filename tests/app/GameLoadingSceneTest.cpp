// The loading sequence in the demo game scene with the packaged stages: where the song's stage
// comes from, the player's one-play choices of stage and song, and a song whose stage cannot
// be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameRegistration.h"
#include "app/GameScenesFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "frame/scenes/SceneController.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/MapData.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/Song.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"

using engine::PlayerPrefs;
using engine::SceneManager;

namespace {

// Plays songs through the game scene and checks what the loading left in it. A test first writes a
// choice into PlayerPrefs or hands the level controller a preloaded stage, then calls Play, which
// configures the level controller, loads the scene and drives the loading to its end. Play leaves
// the scene's controller in `game`, which StageName and the checks read, so they mean something
// only after Play has run.
class GameLoadingSceneTest : public scenetest::GameScenesTest {
protected:
    LevelController* level = nullptr;
    GameController* game = nullptr;

    void SetUp() override {
        GameScenesTest::SetUp();
        level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    }

    // Opens the game scene for the song and runs its loading sequence to the end (false when
    // it does not end within two seconds).
    bool Play(const std::string& songId, Difficulty difficulty = Difficulty::normal, GameMode mode = GameMode::FreePlay) {
        // The difficulty and the song go onto the level controller before the scene is requested,
        // because the loading picks the stage by them: the same preload serves on normal but not
        // on hard.
        level->gameDifficultMode = difficulty;
        level->PrepareStartGame(mode, songId, false);
        SceneManager::LoadScene(SceneController::SCENE_GAME());
        Frames(2);
        // Read again on each call, after the frames in which the scene comes up, so that a second
        // Play in one test doesn't keep the controller of the scene before it.
        game = GameController::THIS.get();
        if (!game) return false;
        return FinishLoading(*game);
    }
    // The stage in play: the packaged stage's name, as its template names its root.
    std::string StageName() const {
        // With no controller or no stage the name is an empty string, so a comparison with an
        // expected stage fails as an ordinary check instead of dereferencing null.
        const MapData* map = game ? game->mapData.get() : nullptr;
        return map ? map->gameObject()->name() : std::string();
    }
    // Stages in the scene, by name (the song's own stage must be gone once a chosen one plays); the timed
    // stages a stage's switching loader brought in belong to that stage and are left out.
    static std::vector<std::string> StagesInScene() {
        std::vector<std::string> timed;
        for (AllModLoader* loader : engine::FindObjectsOfType<AllModLoader>(true))
            for (const TimingMap& entry : loader->listMapId) timed.push_back(entry.mapId);
        // Names are not made unique: two stages called "drift" would give two entries, so a
        // comparison with a one-element list also catches a stage that was left over or brought in
        // twice.
        std::vector<std::string> names;
        for (MapData* map : engine::FindObjectsOfType<MapData>(true))
            if (std::find(timed.begin(), timed.end(), map->gameObject()->name()) == timed.end())
                names.push_back(map->gameObject()->name());
        return names;
    }
    // Checks against this clip compare pointers, not samples. They hold because loading the same
    // path twice gives the same clip object.
    static std::shared_ptr<engine::AudioClip> PackagedClip(const std::string& path) {
        return engine::Resources::Load<engine::AudioClip>(path);
    }
    // The whole text must match, not a part of it. Without a holder there is no toast to look
    // through, which counts as not shown.
    static bool ToastShows(const std::string& text) {
        engine::GameObject* holder = ToastManager::Instance()->holder();
        if (!holder) return false;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) return true;
        return false;
    }
};

TEST_F(GameLoadingSceneTest, ThePreloadedStageServesOnlyItsOwnSongOnNormal) {
    struct Case {
        const char* name;
        std::string preloadId;
        Difficulty difficulty;
        const char* stage;
    };
    // "drift" is preloaded (under an id that ends with "pulse" or not) while "pulse" is played.
    for (const Case& c : {Case{"its song on normal", "Bundles/pulse", Difficulty::normal, "drift"},
                          Case{"its song on hard", "Bundles/pulse", Difficulty::hard, "pulse"},
                          Case{"another song", "Bundles/pulse-2", Difficulty::normal, "pulse"}}) {
        SCOPED_TRACE(c.name);
        // The preloaded template is "drift" although its id speaks of "pulse". This mismatch is
        // what lets StageName tell which source was used. Both fields are set again in each pass
        // because a load empties them.
        level->mapPreload = engine::Resources::Load<engine::Prefab>("maps/drift");
        ASSERT_TRUE(level->mapPreload);
        level->mapPreloadId = c.preloadId;
        ASSERT_TRUE(Play("pulse", c.difficulty));
        EXPECT_EQ(StageName(), c.stage);
        EXPECT_EQ(game->mapData->transform()->parent(), game->background.get());
        // The preloaded stage serves one load at most.
        EXPECT_FALSE(level->mapPreload);
        EXPECT_TRUE(level->mapPreloadId.empty());
    }
}

TEST_F(GameLoadingSceneTest, AChosenStagePlaysTheSongsMusicForOnePlay) {
    PlayerPrefs::SetString(ProfileStore::MAP_KEY, "drift");
    ASSERT_TRUE(Play("sunrise"));
    EXPECT_EQ(StageName(), "drift");
    EXPECT_TRUE(game->isUseCustomMap);
    // It took over the song's music.
    ASSERT_TRUE(game->mapData->musicInst);
    // The check above that a clip exists is needed: if neither the stage nor the package had one,
    // two null pointers would compare equal here.
    EXPECT_EQ(game->mapData->musicInst, PackagedClip("MusicData/sunrise_Inst"));
    EXPECT_EQ(game->mapData->musicVoice, PackagedClip("MusicData/sunrise_Voices"));
    EXPECT_FALSE(PlayerPrefs::HasKey(ProfileStore::MAP_KEY)) << "a chosen stage serves one play";
    // Destroyed objects leave the scene as a frame runs, so the stages are listed one frame later.
    Frames(1);
    EXPECT_EQ(StagesInScene(), std::vector<std::string>{"drift"}) << "the song's own stage is gone";
}

TEST_F(GameLoadingSceneTest, TheDefaultChoicesMeanNoChoice) {
    // The keys do exist here and hold the default ids, so this covers a stored default, which must
    // load like an absent key.
    PlayerPrefs::SetString(ProfileStore::MAP_KEY, ProfileStore::DEFAULT_MAP);
    PlayerPrefs::SetString(ProfileStore::SONG_KEY, ProfileStore::DEFAULT_SONG);
    ASSERT_TRUE(Play("sunrise"));
    EXPECT_EQ(StageName(), "sunrise");
    EXPECT_FALSE(game->isUseCustomMap);
    ASSERT_TRUE(game->musicController->currentSong);
    EXPECT_EQ(game->musicController->currentSong->id, "sunrise");
}

TEST_F(GameLoadingSceneTest, AStageThatKeepsItsCharactersIgnoresAChosenStage) {
    // The song's stage, as preloaded, forbids changes.
    nlohmann::json stage = engine::Resources::Load<engine::Prefab>("maps/sunrise")->root;
    // `stage` is a JSON value of its own, so this edit doesn't reach the loaded template. A
    // component without a "type" reads as an empty string and is passed over.
    for (nlohmann::json& component : stage.at("components"))
        if (component.value("type", "") == "MapData") component["isAllowChangeCharacter"] = false;
    // The edited stage enters as a preload whose id fits the song on normal. Its name equals the
    // packaged stage's, so the cleared isAllowChangeCharacter flag below is what shows that the
    // edited one is in play.
    level->mapPreload = engine::Prefab::FromJson(stage, "maps/sunrise");
    level->mapPreloadId = "sunrise";
    PlayerPrefs::SetString(ProfileStore::MAP_KEY, "drift");
    ASSERT_TRUE(Play("sunrise"));
    EXPECT_EQ(StageName(), "sunrise");
    EXPECT_FALSE(game->mapData->isAllowChangeCharacter);
    EXPECT_FALSE(game->isUseCustomMap);
    EXPECT_FALSE(game->IsChosenMapInUse());
}

TEST_F(GameLoadingSceneTest, AChosenStageWithoutTemplateIsToldAndTheSongsOwnServes) {
    PlayerPrefs::SetString(ProfileStore::MAP_KEY, "no-such-stage");
    ASSERT_TRUE(Play("sunrise"));
    EXPECT_EQ(StageName(), "sunrise");
    EXPECT_FALSE(game->isUseCustomMap);
    // The expected text comes from the same translator lookup with the same fallback, so the check
    // doesn't depend on the current language.
    EXPECT_TRUE(ToastShows(TextTranslator::Instance()->GetCurrentLanguageText("text_3006", "Download failed")));
    EXPECT_FALSE(PlayerPrefs::HasKey(ProfileStore::MAP_KEY)) << "the choice is forgotten";
    EXPECT_EQ(game->mapData->musicInst, PackagedClip("MusicData/sunrise_Inst"));
}

TEST_F(GameLoadingSceneTest, AChosenSongBringsItsMusicOntoTheStageForOneFreePlay) {
    // "drift" is played with "sunrise" chosen: the stage follows the played song while the music
    // and the song record follow the choice.
    PlayerPrefs::SetString(ProfileStore::SONG_KEY, "sunrise");
    ASSERT_TRUE(Play("drift"));
    EXPECT_EQ(StageName(), "drift");
    EXPECT_EQ(game->mapData->musicInst, PackagedClip("MusicData/sunrise_Inst"));
    ASSERT_TRUE(game->musicController->currentSong);
    EXPECT_EQ(game->musicController->currentSong->id, "sunrise");
    EXPECT_FALSE(PlayerPrefs::HasKey(ProfileStore::SONG_KEY)) << "a chosen song serves one play";
    // The play's copy of the record, not the catalogue's.
    EXPECT_NE(game->musicController->currentSong, level->GetSong("sunrise"));
}

TEST_F(GameLoadingSceneTest, AStoryPlayKeepsItsOwnSongAndTheChoiceForLater) {
    // The chosen song differs from the played one, so a story play that used the choice would show
    // "echo" below. The key must also survive, unlike in a free play.
    PlayerPrefs::SetString(ProfileStore::SONG_KEY, "echo");
    ASSERT_TRUE(Play("sunrise", Difficulty::normal, GameMode::StoryMode));
    ASSERT_TRUE(game->musicController->currentSong);
    EXPECT_EQ(game->musicController->currentSong->id, "sunrise");
    EXPECT_EQ(game->mapData->musicInst, PackagedClip("MusicData/sunrise_Inst"));
    EXPECT_TRUE(PlayerPrefs::HasKey(ProfileStore::SONG_KEY));
}

TEST_F(GameLoadingSceneTest, ASongWithoutStageShowsTheFailurePopupAndNeverStarts) {
    auto song = std::make_shared<Song>();
    song->id = song->fileId = "stageless";
    song->songName = "Stageless";
    song->isIncludeInBuild = true;
    // Once in the list the song can be found by its id, so the load gets as far as looking for a
    // stage and fails there.
    level->listSong.push_back(song);
    EXPECT_FALSE(Play("stageless"));
    // Play also returns false when no controller came up. This tells that case from a load that
    // began and didn't finish.
    ASSERT_TRUE(game);
    // Two more seconds show that the load doesn't recover or start the play later, and give the
    // popup time to open.
    RunFor(2.0);
    EXPECT_FALSE(game->isGameLoaded);
    EXPECT_EQ(game->gameState, GameState::PREPARING);
    EXPECT_FALSE(game->mapData);
    ASSERT_TRUE(CommonPopup::ins);
    EXPECT_TRUE(CommonPopup::ins->IsOpen());
    const std::vector<std::string> events = testsupport::DesignEvents(dataDir());
    EXPECT_EQ(std::count(events.begin(), events.end(), "DownloadSongFail:stageless"), 1);
}

}  // namespace
