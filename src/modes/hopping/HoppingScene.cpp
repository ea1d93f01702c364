#include "modes/hopping/HoppingScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frame/core/Pool.h"
#include "frame/ui/MovingLoop.h"
#include "frame/ui/ScreenParts.h"
#include "gameplay/GameScenes.h"
#include "gameplay/assists/PreGameOverController.h"
#include "gameplay/screens/GameHud.h"
#include "modes/hopping/CameraShake.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/SoundKit.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/MusicPlayer.h"

namespace Tarnwick {

namespace {

// The camera shows the five lanes (x -4 to 4) across the portrait screen.
constexpr float kCameraSize = 8.0f;

std::shared_ptr<engine::Sprite> SolidSprite(int w, int h, engine::Color32 c, engine::Vector2 pivot = {0.5f, 0.5f}) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, c);
    return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot);
}

// A platform template: the plate (sprite and material), the icon child, the view that shows
// them up the screen. `moving` platforms swing sideways and carry the tag "Moving".
engine::GameObject* PlatformTemplate(const std::string& name, engine::Transform* parent, bool moving, bool back,
                                     LevelGenerator* generator) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform()->SetParent(parent, false);
    auto* platform = root->AddComponent<Platform>();
    engine::GameObject* view = engine::GameObject::Create("View");
    view->transform()->SetParent(root->transform(), false);
    auto* plate = view->AddComponent<engine::SpriteRenderer>();
    if (back) {
        plate->sprite = SolidSprite(100, 12, engine::Color32{40, 44, 70, 255});
        plate->sortingOrder = 0;
    } else {
        plate->sprite = SolidSprite(140, 50, moving ? engine::Color32{230, 170, 60, 255} : engine::Color32{90, 200, 230, 255});
        plate->sortingOrder = 2;
    }
    auto* mesh = root->AddComponent<engine::MeshRenderer>();
    mesh->material->SetColor(engine::Material::COLOR, {1, 1, 1, 0});
    platform->meshRenderer = mesh;
    if (!back) {
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(view->transform(), false);
        auto* iconRenderer = icon->AddComponent<engine::SpriteRenderer>();
        iconRenderer->sortingOrder = 3;
        platform->sprite = iconRenderer;
        const engine::Color32 colours[4] = {{200, 80, 220, 255}, {80, 200, 255, 255}, {90, 230, 90, 255}, {240, 70, 70, 255}};
        for (const engine::Color32& c : colours) platform->noteSprites.push_back(SolidSprite(36, 36, c));
        icon->SetActive(false);
    }
    auto* shown = root->AddComponent<PlatformView>();
    shown->view = view->transform();
    shown->generator = generator;
    if (moving) {
        root->setTag(LevelGenerator::MOVING_TAG);
        root->AddComponent<MovingLoop>();
    }
    root->SetActive(false);
    return root;
}

// The packaged template of a platform kind, instantiated hidden under `parent`; the built-in one
// when the build has none.
engine::GameObject* TemplateOf(const char* resource, const std::string& name, engine::Transform* parent, bool moving,
                               bool back, LevelGenerator* generator) {
    if (const auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource))
        if (engine::GameObject* made = engine::Instantiate(*prefab, parent)) {
            if (made->GetComponent<Platform>()) {
                made->SetActive(false);
                if (auto* shown = made->GetComponent<PlatformView>()) shown->generator = generator;
                return made;
            }
            engine::Debug::LogWarning(std::string(resource) + " holds no platform; the built-in one is used");
            engine::Object::Destroy(made);
        }
    return PlatformTemplate(name, parent, moving, back, generator);
}

Pool* MakePool(const std::string& name, engine::Transform* parent, engine::GameObject* templ) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    auto* pool = object->AddComponent<Pool>();
    pool->prefab = templ;
    pool->Fill();
    return pool;
}

// The scene's camera effects: the main camera shakes on request (CameraShake::Instance()).
void AddCameraEffects(engine::Camera* mainCamera) {
    // Added while the camera is held inactive, so the shake wakes with its camera set.
    engine::GameObject* camera = mainCamera->gameObject();
    camera->SetActive(false);
    camera->AddComponent<CameraShake>()->camTransform = mainCamera->transform();
    camera->SetActive(true);
}

// The sound switch: the music plays through the sound manager's "Music" mixer group, whose
// "Music Volume" the stored "Sound" setting turns on or off. The manager lives across scenes:
// a later play routes through the first one's mixer.
void RouteMusicThroughMixer(engine::GameObject* musicObject, MusicController* music) {
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    musicObject->AddComponent<MusicMixerRoute>()->music = music;
}

}  // namespace

void PlatformView::LateUpdate() {
    engine::Transform* shown = view.get();
    if (!shown) return;
    const LevelGenerator* track = generator.get();
    const float ballZ = track ? track->BallZ() : 0.0f;
    const float ahead = transform()->position().z - ballZ;
    shown->setLocalPosition({0.0f, kBallY + ahead * kScreenPerUnit - transform()->position().y, 0.0f});
}

void BuildTarnwickGameScene(const engine::Scene&) { BuildTarnwickGameSceneWith(nullptr); }

TarnwickGameController* BuildTarnwickGameSceneWith(TarnwickGameController* (*addController)(engine::GameObject*)) {
    auto* mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    mainCamera->orthographicSize = kCameraSize;
    AddCameraEffects(mainCamera);
    auto* mapCamera = engine::GameObject::Create("Map Camera")->AddComponent<engine::Camera>();
    mapCamera->orthographicSize = kCameraSize;
    engine::GameObject::Create("EventHandler")->AddComponent<Rilo::EventHandler>();
    engine::GameObject::Create("PreGameOverController")->AddComponent<PreGameOverController>();
    auto* statics = engine::GameObject::Create("GameStatic")->AddComponent<GameStatic>();
    engine::GameObject* gameObject = engine::GameObject::Create("GameController");
    TarnwickGameController* game =
        addController ? addController(gameObject) : gameObject->AddComponent<TarnwickGameController>();
    game->mainCamera = mainCamera;
    game->mapCamera = mapCamera;

    engine::GameObject* field = engine::GameObject::Create("PlayField");
    game->background = engine::GameObject::Create("Background")->transform();
    game->background->SetParent(field->transform(), false);
    engine::GameObject* container = engine::GameObject::Create("BoxsContainer");
    container->transform()->SetParent(field->transform(), false);
    game->boxsContainer = container;
    game->bottom1Transform = engine::GameObject::Create("Bottom1")->transform();
    game->topTransform = engine::GameObject::Create("Top")->transform();

    engine::GameObject* musicObject = engine::GameObject::Create("MusicController");
    auto* music = musicObject->AddComponent<TarnwickMusicController>();
    musicObject->AddComponent<TarnwickLevelData>();
    music->musicPlayer = musicObject->AddComponent<MusicPlayer>();
    RouteMusicThroughMixer(musicObject, music);
    game->musicController = music;
    statics->gameController = game;

    engine::GameObject* track = engine::GameObject::Create("LevelGenerator");
    auto* generator = track->AddComponent<LevelGenerator>();
    generator->gameController = game;
    engine::GameObject* templates = engine::GameObject::Create("PlatformTemplates");
    templates->transform()->SetParent(track->transform(), false);
    generator->platformPool =
        MakePool("PlatformPool", track->transform(),
                 TemplateOf("Prefabs/TarnwickPlatform", "Platform", templates->transform(), false, false, generator));
    generator->movingPlatformPool =
        MakePool("MovingPlatformPool", track->transform(),
                 TemplateOf("Prefabs/TarnwickMovingPlatform", "MovingPlatform", templates->transform(), true, false,
                            generator));
    generator->platformBackPool =
        MakePool("PlatformBackPool", track->transform(),
                 TemplateOf("Prefabs/TarnwickPlatformBack", "PlatformBack", templates->transform(), false, true,
                            generator));

    auto* manager = engine::GameObject::Create("TarnwickGameManager")->AddComponent<TarnwickGameManager>();
    manager->levelGenerator = generator;
    manager->gameController = game;

    game->healthBar = CreateHealthBar();
    CreateGameHud(*game);
    CreateCommonPopup();
    return game;
}

}  // namespace Tarnwick
