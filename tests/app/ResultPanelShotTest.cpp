// The result scene as the window draws it on a virtual display once the song result panel has
// written its summary: the VICTORY label in its yellow, the summary's lines and the Home,
// Replay and Next buttons of a won free-play song.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/DataTransaction.h"
#include "progression/GameResultSceneController.h"
#include "progression/RiloGameResult.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/WindowShot.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/AchievementStore.h"
#include "progression/Achievement.h"

namespace {

using engine::Color32;
using engine::GameObject;

class ResultPanelShotTest : public testsupport::WindowShotTest {};

TEST_F(ResultPanelShotTest, TheVictoryLabelTheSummaryAndTheWaysOnAreDrawn) {
    app::RegisterAll();
    // A profile that has collected every achievement: no notification or reward popup covers
    // the panel while it writes its lines.
    for (const auto& achievement : AchievementCollection::Load()->AllAchievements())
        engine::PlayerPrefs::SetInt(std::string(AchievementStore::COLLECTED_KEY_PREFIX) + achievement->Id(), 1);
    auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->id = "sunrise";
    song->songName = "Sunrise";
    song->singer = "Fourlane Band";
    song->unlock = true;
    auto next = std::make_shared<Song>();
    next->id = "pulse";
    next->songName = "Pulse";
    next->unlock = true;
    level->listSong = {song, next};
    level->currentSongId = 0;
    level->gameMode = GameMode::FreePlay;
    level->currentScore = 372;
    DataTransaction& data = *DataTransaction::Instance();
    data.gameResult = PlayOutcome::WIN;
    data.matchRecorder = std::make_shared<PlayResult>();
    data.topPercent = 1;
    data.perfectCount = 23;
    data.gameAccuracy = 100;
    data.coinBonus = 0;
    engine::Object::Destroy(camera->gameObject());
    engine::SceneManager::LoadScene(SceneController::SCENE_GAME_RESULT());
    RiloGameResult* panel = nullptr;
    for (int i = 0; i < 600 && !(panel && panel->isShown); ++i) {
        Frames(1);
        panel = engine::FindObjectOfType<RiloGameResult>(true);
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isShown);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->gameResultText->text, "<color=#FBEF73>VICTORY</color>");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/result.png", 3, picture));
    // The label's letters in #FBEF73.
    const engine::Rect label = RectOf(panel->gameResultText.get());
    EXPECT_GT(Count(picture, label, Color32{251, 239, 115, 255}, 16), 300);
    EXPECT_EQ(Count(picture, label, Color32{255, 19, 0, 255}, 16), 0) << "not the LOSE red";
    // The summary: light letters and the high score's yellow.
    const engine::Rect summary = RectOf(panel->txtResult.get());
    EXPECT_GT(Count(picture, summary, Light), 300);
    EXPECT_GT(Count(picture, summary, Color32{251, 239, 115, 255}, 16), 50);
    for (GameObject* button : {panel->btnHome.get(), panel->btnReplay.get(), panel->btnNext.get()}) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->name());
        EXPECT_TRUE(button->activeInHierarchy());
        const engine::Rect r = RectOf(button);
        EXPECT_GT(Count(picture, r, Light), 20) << "its label";
    }
    EXPECT_FALSE(panel->btnUnlockAndNext->activeInHierarchy());
}

}  // namespace
