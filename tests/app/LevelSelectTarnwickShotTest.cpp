// The ball-hopping song list as a player reaches it, drawn in the window: mode select's
// hopping button opens "LevelSelectTarnwick" with a row per song: the unlocked rows in blue
// with their play button and the mode's high score, the locked rows in grey with the ad button
// and the ads still needed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/HighScore.h"
#include "modes/hopping/TarnwickSongUI.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

using LevelSelectTarnwickShotTest = scenetest::GameWindowShotTest;

// Looks a part up by its slash-separated path below the row. A path that matches nothing gives
// null, so a caller has to check the result before it reads the part's state.
const engine::GameObject* RowPart(const Tarnwick::TarnwickSongUI* row, const char* path) {
    const engine::Transform* t = row->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

TEST_F(LevelSelectTarnwickShotTest, TheHoppingButtonOpensTheListWithItsUnlockedAndLockedRows) {
    // Both settings are in place before mode select is entered. The ad count of 3 is what the
    // second row's remaining number is worked out from.
    GameSettings::TARNWICK_MODE_UNLOCK_WEEK = -1;
    GameSettings::ADS_TO_UNLOCK_SONG = 3;
    ASSERT_TRUE(EnterModeSelect());
    LevelController* level = LevelController::ins;
    ASSERT_NE(level, nullptr);
    // The list the mode's screen shows: the first song is unlocked with a high score in this
    // mode, the second needs its ads.
    level->SetGameMode(GameMode::TarnwickFreePlay);
    // Null entries are dropped so that index i here lines up with the row object named "Song" + i;
    // the songID check below relies on that match.
    std::vector<std::shared_ptr<Song>> songs;
    for (const auto& song : level->listSong)
        if (song) songs.push_back(song);
    ASSERT_GE(songs.size(), 2u);
    // Progress is stored per mode and song, so these writes have to name the same mode that the
    // list is opened in.
    PlayerProgressStore::SetSongUnlock(GameMode::TarnwickFreePlay, songs[0]->id, 1);
    PlayerProgressStore::UpdateHighScore(GameMode::TarnwickFreePlay, songs[0]->id, 4321);
    // The lock is set on the song object as well as in the store, so that the two agree when the
    // row is built.
    songs[1]->unlock = false;
    songs[1]->IsOnline = false;
    songs[1]->unlockType = SongUnlockType::BY_ADS;
    PlayerProgressStore::SetSongUnlock(GameMode::TarnwickFreePlay, songs[1]->id, 0);
    // One ad of the three is already watched, which leaves 3 - 1 = 2 and the text "x2" on the row.
    PlayerProgressStore::SetSongAdsWatched(GameMode::TarnwickFreePlay, songs[1]->id, 1);

    Press("TarnwickButton");
    // The wait gives up after 600 frames without failing by itself; the assertion after it reports
    // a scene that never opened.
    for (int i = 0; i < 600 && SceneManager::GetActiveScene().name != "LevelSelectTarnwick"; ++i) Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name, SceneController::SCENE_LEVEL_SELECT_TARNWICK());
    RunFor(1.0);
    EXPECT_EQ(level->gameMode, GameMode::TarnwickFreePlay);
    std::vector<Tarnwick::TarnwickSongUI*> rows;
    // Looks at seven rows at most. At least two songs were asserted above, so rows[0] and rows[1]
    // exist for the checks below.
    for (std::size_t i = 0; i < songs.size() && rows.size() < 7; ++i) {
        engine::GameObject* go = engine::GameObject::Find("Song" + std::to_string(i));
        ASSERT_NE(go, nullptr) << i;
        rows.push_back(go->GetComponent<Tarnwick::TarnwickSongUI>());
        ASSERT_NE(rows.back(), nullptr);
        EXPECT_EQ(rows.back()->songID, songs[i]->id);
    }

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/level-select-tarnwick.png", 4, picture));
    const engine::Color32 unlockedRow{41, 77, 107, 255}, lockedRow{51, 51, 61, 255}, button{56, 82, 148, 255};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Tarnwick::TarnwickSongUI* row = rows[i];
        const bool unlocked = i == 0;
        const engine::Rect r = RectOf(row);
        // A quarter of the row's area is enough, as its texts and button are drawn over the
        // background.
        EXPECT_GT(Count(picture, r, unlocked ? unlockedRow : lockedRow, 10), Area(r) / 4) << "the row's colour";
        EXPECT_GT(Count(picture, RectOf(RowPart(row, "Name")), Light), 20) << "the song name";
        const engine::GameObject* play = RowPart(row, "UnlockGroup/PlayButton");
        const engine::GameObject* ad = RowPart(row, "AdButton");
        ASSERT_TRUE(play && ad);
        EXPECT_EQ(play->activeInHierarchy(), unlocked);
        EXPECT_EQ(ad->activeInHierarchy(), !unlocked);
        // Both buttons are matched against one colour, so the active flags above tell which of
        // them is shown and the pixels only that it was drawn.
        const engine::GameObject* shown = unlocked ? play : ad;
        EXPECT_GT(Count(picture, RectOf(shown), button, 10), Area(RectOf(shown)) / 3) << "its button";
    }
    const engine::GameObject* score = RowPart(rows[0], SongUI::HIGH_SCORE_PATH);
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(score->activeInHierarchy());
    // Searches for the number within the text, so a label around it does not matter; 4321 is
    // expected with a thousands separator.
    EXPECT_NE(score->GetComponent<engine::Text>()->text.find("4,321"), std::string::npos);
    EXPECT_GT(Count(picture, RectOf(score), Light), 20) << "the high score";
    EXPECT_EQ(rows[1]->numAdsRemainText->text, "x2");
    EXPECT_GT(Count(picture, RectOf(rows[1]->numAdsRemainText.get()), Light), 5) << "the ads left";
    ASSERT_NE(engine::GameObject::Find("BackButton"), nullptr);
    EXPECT_GT(Count(picture, RectOf(engine::GameObject::Find("BackButton")), button, 10), 500) << "the back button";
}

}  // namespace
