// The ball-hopping mode as a player reaches it: its mode button opens its song list, a song
// loads "TarnwickGame", and the track's platforms are drawn in the lane columns.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "frame/ui/RoundRingEffect.h"
#include "modes/hopping/TarnwickGameUI.h"
#include "engine/ui/UI.h"
#include "modes/hopping/Platform.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/ListSongController.h"
#include "menus/ModeSelectController.h"
#include "menus/SongUI.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "modes/hopping/CameraFollow.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Player.h"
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
    static const engine::Camera* TrackCamera() {
        for (const engine::Camera* c : engine::FindObjectsOfType<engine::Camera>())
            if (!c->orthographic && c->isActiveAndEnabled()) return c;
        return nullptr;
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

    // Past the countdown (its numbers cover the track), the track is drawn by the perspective
    // camera that follows the ball; both hold still while the window takes its picture.
    for (int i = 0; i < 900 && GameController::THIS && GameController::THIS->gameState != GameState::PLAYING; ++i)
        Frames(1);
    Frames(30);
    const engine::Camera* camera = TrackCamera();
    ASSERT_NE(camera, nullptr);
    if (auto* follow = camera->GetComponent<Tarnwick::CameraFollow>()) follow->setEnabled(false);
    if (manager->player) manager->player->setEnabled(false);
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/track.png", 3, picture));
    int drawn = 0;
    for (const auto& ref : track->placedPlatforms) {
        const engine::GameObject* platform = ref.get();
        if (!platform || !platform->activeInHierarchy()) continue;
        const auto* plate = platform->GetComponentInChildren<engine::SpriteRenderer>(false);
        ASSERT_NE(plate, nullptr);
        // A point of the plate near its left edge, beside the icon and the ball.
        const float halfWidth = plate->sprite->boundsSize().x / 2;
        const engine::Vector3 world = plate->transform()->TransformPoint({-halfWidth * 0.85f, 0.0f, 0.0f});
        const engine::Vector3 at = camera->WorldToScreenPoint(world);
        const engine::Vector3 right =
            camera->WorldToScreenPoint(plate->transform()->TransformPoint({halfWidth, 0.0f, 0.0f}));
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Left out: plates behind the camera or off the screen, those under the health bar and the
        // score line, and those too far to be more than a few pixels wide (nearer ones cover them).
        if (at.z <= camera->nearClipPlane || x < 5 || x >= picture.width() - 5 || y < 100 || y >= 780) continue;
        if (right.x - at.x < 30.0f) continue;
        // A swinging plate moves on while the window runs; a plate right behind another in its
        // lane is covered by it.
        if (platform->CompareTag(Tarnwick::LevelGenerator::MOVING_TAG)) continue;
        bool covered = false;
        for (const auto& other : track->placedPlatforms)
            if (other && other.get() != platform && other->activeInHierarchy()) {
                const engine::Vector3 a = other->transform()->position(), b = platform->transform()->position();
                covered = covered || (a.z < b.z && b.z - a.z < 6.0f && std::abs(a.x - b.x) < 2.5f);
            }
        if (covered) continue;
        // The platform the ball stands on lies under the ball.
        if (const auto* manager = Tarnwick::TarnwickGameManager::ins.get();
            manager && manager->player && manager->player->currentPlatform &&
            manager->player->currentPlatform->gameObject() == platform)
            continue;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // The plate's own colour at one of a few points across its left half, or a few pixels
        // from them (in perspective an icon or a neighbour may cover one of them).
        const engine::Color32 expected = plate->sprite->texture->GetPixel(0, 0);
        bool seen = false;
        for (float share : {0.85f, 0.7f, 0.55f, 0.4f}) {
            const engine::Vector3 q =
                camera->WorldToScreenPoint(plate->transform()->TransformPoint({-halfWidth * share, 0.0f, 0.0f}));
            for (int dy = -4; dy <= 4 && !seen; ++dy)
                for (int dx = -4; dx <= 4 && !seen; ++dx) {
                    const int px = std::clamp(static_cast<int>(q.x) + dx, 0, picture.width() - 1);
                    const int py = std::clamp(picture.height() - 1 - static_cast<int>(q.y) + dy, 0, picture.height() - 1);
                    seen = Near(picture.GetPixel(px, py), expected);
                }
        }
        EXPECT_TRUE(seen) << "plate at " << x << "," << y;
        // Its lane column: x -4, -2, 0, 2 or 4 in the world.
        const float worldX = platform->transform()->position().x;
        bool inLane = false;
        for (float lane : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) inLane = inLane || std::abs(worldX - lane) < 1e-3f;
        EXPECT_TRUE(inLane || platform->CompareTag(Tarnwick::LevelGenerator::MOVING_TAG)) << worldX;
        ++drawn;
    }
    EXPECT_GE(drawn, 1) << "platforms near enough to show their plates";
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

TEST_F(HoppingSceneTest, MidPlayTheBallHangsOverTheTrackInFrontOfItsPlatforms) {
    auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    level->PrepareStartGame(GameMode::TarnwickFreePlay, "sunrise", false);
    SceneManager::LoadScene(SceneController::SCENE_GAME_TARNWICK());
    const Tarnwick::Player* ball = nullptr;
    // Running, past a landing, and high in a hop.
    for (int i = 0; i < 1200; ++i) {
        Frames(1);
        const Tarnwick::TarnwickGameManager* manager = Tarnwick::TarnwickGameManager::ins.get();
        ball = manager ? manager->player.get() : nullptr;
        if (ball && ball->isMoving && ball->nextPlatform && ball->landings + ball->missedLandings > 0 &&
            ball->jumpingPart->localPosition().y > 2.0f)
            break;
    }
    ASSERT_NE(ball, nullptr);
    ASSERT_TRUE(ball->isMoving);
    ASSERT_TRUE(ball->nextPlatform);
    const engine::Camera* camera = TrackCamera();
    ASSERT_NE(camera, nullptr);
    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/hop.png", 1, picture));
    const engine::Vector3 at = camera->WorldToScreenPoint(ball->jumpingPart->position());
    ASSERT_GT(at.z, camera->nearClipPlane);
    const engine::Color32 p = picture.GetPixel(static_cast<int>(at.x), picture.height() - 1 - static_cast<int>(at.y));
    EXPECT_TRUE(Near(p, engine::Color32{255, 245, 250, 255})) << int(p.r) << " " << int(p.g) << " " << int(p.b);
    // The ball is drawn over the ground below it, which lies lower on the screen.
    const engine::Vector3 below = camera->WorldToScreenPoint({ball->jumpingPart->position().x, 0.0f,
                                                              ball->jumpingPart->position().z});
    EXPECT_LT(below.y, at.y - 20);
    // The road in the theme's colour under the track.
    const engine::Color theme = Tarnwick::TarnwickGameManager::ins->gameTheme->currentGameColor;
    const engine::Color32 road = picture.GetPixel(270, picture.height() - 40);
    EXPECT_TRUE(Near(road, engine::Color32{static_cast<std::uint8_t>(theme.r * 255), static_cast<std::uint8_t>(theme.g * 255),
                                           static_cast<std::uint8_t>(theme.b * 255), 255}, 20))
        << int(road.r) << " " << int(road.g) << " " << int(road.b);

    // The mode's HUD over the track: the score of the play, and the progress bar filled from its
    // left end as far as the song has played.
    const Tarnwick::TarnwickGameManager* manager = Tarnwick::TarnwickGameManager::ins.get();
    const Tarnwick::GameUI* hud = manager->gameUI.get();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->scoreText && hud->progressStar);
    EXPECT_EQ(hud->scoreText->text, std::to_string(GameController::THIS->score));
    EXPECT_FALSE(hud->loadingTextObj->activeSelf()) << "the loading text went with the start";
    const engine::Rect bar = engine::UILayout::ScreenRect(hud->progressStar.get());
    ASSERT_GT(bar.width, 4.0f) << "the song has begun";
    const int barY = picture.height() - 1 - static_cast<int>(bar.y + bar.height / 2);
    const engine::Color32 filled = picture.GetPixel(static_cast<int>(bar.x + 2), barY);
    const engine::Color c = hud->progressStar->GetComponent<engine::Image>()->color;
    const engine::Color32 fill{static_cast<std::uint8_t>(c.r * 255), static_cast<std::uint8_t>(c.g * 255),
                               static_cast<std::uint8_t>(c.b * 255), 255};
    EXPECT_TRUE(Near(filled, fill)) << int(filled.r) << " " << int(filled.g) << " " << int(filled.b);
    const int pastX = static_cast<int>(bar.x + bar.width + 8);
    ASSERT_LT(pastX, picture.width());
    EXPECT_FALSE(Near(picture.GetPixel(pastX, barY), fill)) << "the bar ends where the song is";
    // The ball came down once: a ring of the theme's colour went out from the scene's pool.
    if (ball->landings > 0) {
        ASSERT_TRUE(manager->roundRingPool);
        bool ring = false;
        for (const RoundRingEffect* r : engine::FindObjectsOfType<RoundRingEffect>())
            ring = ring || (r->isActiveAndEnabled() && r->pool.get() == manager->roundRingPool.get());
        EXPECT_TRUE(ring);
    }
}

}  // namespace
