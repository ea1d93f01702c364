// The ball-hopping mode as a player reaches it: its mode button opens its song list, a song
// loads "TarnwickGame", and the track's platforms are drawn in the lane columns.
#include <gtest/gtest.h>

#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UILayout.h"
#include "frame/core/GameSettings.h"
#include "frame/core/Pool.h"
#include "frame/ui/MovingLoop.h"
#include "modes/hopping/Platform.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SongUI.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/SoundKit.h"
#include "modes/hopping/TarnwickSongUI.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "support/WindowShot.h"

using engine::SceneManager;

namespace {

engine::Vector2 Middle(const engine::GameObject* go) {
    const engine::Rect r = engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

bool Near(engine::Color32 p, engine::Color32 c, int tolerance = 14) {
    return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance;
}

class HoppingSceneTest : public scenetest::GameScenesTest {
protected:
    void TearDown() override {
        GameScenesTest::TearDown();
        GameSettings::ResetToDefaults();
    }
    // Mode select, with the ball-hopping mode open to every player.
    ModeSelectController* Enter() {
        GameSettings::TARNWICK_MODE_UNLOCK_WEEK = -1;
        PlayerProgressStore::SetGamePlayCount(1);
        if (!StartAtHome()) return nullptr;
        Click("TapToPlay");
        RunFor(1.0);
        CloseLoginBonus();
        return ModeSelectController::ins.get();
    }
    bool RunUntilScene(const std::string& name) {
        for (int i = 0; i < 600 && SceneManager::GetActiveScene().name != name; ++i) Frames(1);
        return SceneManager::GetActiveScene().name == name;
    }
};

TEST_F(HoppingSceneTest, TheModeButtonOpensItsSongListSceneAndARowsPlayLoadsTheMode) {
    ModeSelectController* screen = Enter();
    ASSERT_NE(screen, nullptr);
    Click("TarnwickButton");
    ASSERT_TRUE(RunUntilScene(SceneController::SCENE_LEVEL_SELECT_TARNWICK()));
    Frames(2);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::TarnwickFreePlay);
    // Back goes to mode select, with no sub-screen open; the button opens the list again.
    Click("BackButton");
    ASSERT_TRUE(RunUntilScene(SceneController::SCENE_MODE_SELECT()));
    Frames(2);
    ASSERT_NE(ModeSelectController::ins.get(), nullptr);
    EXPECT_TRUE(ModeSelectController::ins->currentSubScene.empty());
    Click("TarnwickButton");
    ASSERT_TRUE(RunUntilScene(SceneController::SCENE_LEVEL_SELECT_TARNWICK()));
    Frames(2);
    auto rows = engine::FindObjectsOfType<Tarnwick::TarnwickSongUI>();
    ASSERT_FALSE(rows.empty());
    engine::Transform* play = nullptr;
    for (Tarnwick::TarnwickSongUI* row : rows)
        if (engine::Transform* button = row->transform()->Find("UnlockGroup/PlayButton");
            button && button->gameObject()->activeInHierarchy()) {
            play = button;
            break;
        }
    ASSERT_NE(play, nullptr) << "an unlocked row shows its play button";
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    engine::Input::InjectTap(0, Middle(play->gameObject()), now + 0.01, now + 0.05);
    ASSERT_TRUE(RunUntilScene(SceneController::SCENE_GAME_TARNWICK()));
    Frames(2);
    auto* game = dynamic_cast<Tarnwick::TarnwickGameController*>(GameController::THIS.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::TarnwickFreePlay);
    // The music plays through the sound switch's mixer group, on while nothing is stored.
    Tarnwick::SoundManager* sound = Tarnwick::SoundManager::Instance();
    ASSERT_TRUE(sound && sound->musicGroup());
    ASSERT_TRUE(game->musicController && game->musicController->musicPlayer);
    ASSERT_TRUE(game->musicController->musicPlayer->instSource);
    EXPECT_EQ(game->musicController->musicPlayer->instSource->outputAudioMixerGroup(), sound->musicGroup());
    float db = 1;
    ASSERT_TRUE(sound->mainMixer->GetFloat(Tarnwick::SoundManager::MUSIC_VOLUME, db));
    EXPECT_EQ(db, 0.0f);
}

TEST_F(HoppingSceneTest, PlatformsAreDrawnInTheLaneColumns) {
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->PrepareStartGame(GameMode::TarnwickFreePlay, Song::TutorialId, false);
    SceneManager::LoadScene(SceneController::SCENE_GAME_TARNWICK());
    Frames(120);
    const Tarnwick::TarnwickGameManager* manager = Tarnwick::TarnwickGameManager::ins.get();
    ASSERT_NE(manager, nullptr);
    const Tarnwick::LevelGenerator* track = manager->levelGenerator.get();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->placedPlatforms.size(), static_cast<std::size_t>(track->platformsDrawn));

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/track.png", 3, picture));
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int drawn = 0;
    for (const auto& ref : track->placedPlatforms) {
        const engine::GameObject* platform = ref.get();
        if (!platform || !platform->activeInHierarchy()) continue;
        const auto* plate = platform->GetComponentInChildren<engine::SpriteRenderer>(false);
        ASSERT_NE(plate, nullptr);
        const engine::Vector3 at = camera->WorldToScreenPoint(plate->transform()->position());
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Left out: plates off the screen, and those under the health bar and the score line.
        if (x < 5 || x >= picture.width() - 5 || y < 100 || y >= 780) continue;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // The plate's own colour half way to its left edge, beside the icon.
        const engine::Color32 expected = plate->sprite->texture->GetPixel(0, 0);
        const engine::Color32 p = picture.GetPixel(x - 25, picture.height() - 1 - y);
        EXPECT_TRUE(Near(p, expected)) << int(p.r) << " " << int(p.g) << " " << int(p.b);
        // Its lane column: x -4, -2, 0, 2 or 4 in the world.
        const float worldX = platform->transform()->position().x;
        bool inLane = false;
        for (float lane : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) inLane = inLane || std::abs(worldX - lane) < 1e-3f;
        EXPECT_TRUE(inLane || platform->CompareTag(Tarnwick::LevelGenerator::MOVING_TAG)) << worldX;
        ++drawn;
    }
    EXPECT_GE(drawn, 2) << "several platforms are on the screen";
}

}  // namespace

namespace {

TEST_F(HoppingSceneTest, ThePackagedPlatformTemplatesFillThePools) {
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->PrepareStartGame(GameMode::TarnwickFreePlay, Song::TutorialId, false);
    SceneManager::LoadScene(SceneController::SCENE_GAME_TARNWICK());
    Frames(2);
    const Tarnwick::TarnwickGameManager* manager = Tarnwick::TarnwickGameManager::ins.get();
    ASSERT_NE(manager, nullptr);
    const Tarnwick::LevelGenerator* track = manager->levelGenerator.get();
    ASSERT_NE(track, nullptr);
    struct Case {
        const Pool* pool;
        const char* name;
        bool moving;
        bool icons;
    };
    const Case cases[] = {{track->platformPool.get(), "Platform", false, true},
                          {track->movingPlatformPool.get(), "MovingPlatform", true, true},
                          {track->platformBackPool.get(), "PlatformBack", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.pool, nullptr);
        const engine::GameObject* templ = c.pool->prefab.get();
        ASSERT_NE(templ, nullptr);
        EXPECT_EQ(templ->name(), c.name);
        const auto* platform = templ->GetComponent<Tarnwick::Platform>();
        ASSERT_NE(platform, nullptr);
        EXPECT_NE(platform->meshRenderer.get(), nullptr);
        EXPECT_EQ(templ->CompareTag(Tarnwick::LevelGenerator::MOVING_TAG), c.moving);
        EXPECT_EQ(templ->GetComponent<MovingLoop>() != nullptr, c.moving);
        ASSERT_EQ(platform->noteSprites.size(), c.icons ? 4u : 0u);
        for (const auto& icon : platform->noteSprites) EXPECT_TRUE(icon) << "an icon of the packaged sprites";
        EXPECT_EQ(platform->sprite.get() != nullptr, c.icons);
        // The pool woke with a hidden copy of its template (or the track took it already).
        EXPECT_GE(c.pool->queuedCount() + static_cast<int>(track->placedPlatforms.size()), 1);
    }
}

}  // namespace
