/*
 * Builds the ball-hopping scene in code: cameras, controllers, music, platform pools, the ball
 * with its road, and the HUD. The build function creates the objects in dependency order and wires
 * them by setting fields, with the generator and the manager as the meeting points for the later
 * steps. Platforms start as hidden templates, packaged or built in, from which pools make copies;
 * the ball step then lays templates and copies flat on the track. Two flat cameras and one
 * perspective camera split the layers between them. The small view components at the end keep
 * sprites placed and turned after each frame's updates.
 */
#include "modes/hopping/HoppingScene.h"

#include <memory>
#include <string>
#include <vector>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/hopping/CameraFollow.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/Player.h"
#include "songs/LevelController.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "frame/core/Pool.h"
#include "frame/ui/MovingLoop.h"
#include "frame/ui/RoundRingEffect.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "frame/ui/UIUtils.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "modes/hopping/TarnwickGameUI.h"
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
    // The root carries the platform's logic and its place on the track, while the sprites hang
    // under the "View" child. PlatformView can so move, turn and stretch the picture without
    // touching the root that the generator places.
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
    // The material starts as white with zero alpha. The plain template's one is what BuildBall
    // later hands to the theme as a platform material.
    auto* mesh = root->AddComponent<engine::MeshRenderer>();
    mesh->material->SetColor(engine::Material::COLOR, {1, 1, 1, 0});
    platform->meshRenderer = mesh;
    // Back plates carry no icon, so their platform gets neither an icon renderer nor note sprites.
    if (!back) {
        engine::GameObject* icon = engine::GameObject::Create("Icon");
        icon->transform()->SetParent(view->transform(), false);
        auto* iconRenderer = icon->AddComponent<engine::SpriteRenderer>();
        iconRenderer->sortingOrder = 3;
        platform->sprite = iconRenderer;
        // Four icons, matching the four values HopTileNode::Direction can return (0 to 3); their
        // order in the list is their index.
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
    // The template stays inactive because it is a pattern for the pool's copies and not a platform
    // on the track.
    root->SetActive(false);
    return root;
}

// The packaged template of a platform kind, instantiated hidden under `parent`; the built-in one
// when the build has none.
engine::GameObject* TemplateOf(const char* resource, const std::string& name, engine::Transform* parent, bool moving,
                               bool back, LevelGenerator* generator) {
    // Three cases fall through to the built-in template: the resource doesn't load, instantiating
    // it gives nothing, or the result has no Platform on its root.
    if (const auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource))
        if (engine::GameObject* made = engine::Instantiate(*prefab, parent)) {
            if (made->GetComponent<Platform>()) {
                made->SetActive(false);
                // A packaged prefab can't refer to an object of this scene, so the generator is
                // filled in here. It has to happen before the pool copies the template.
                if (auto* shown = made->GetComponent<PlatformView>()) shown->generator = generator;
                return made;
            }
            engine::Debug::LogWarning(std::string(resource) + " holds no platform; the built-in one is used");
            // The rejected instance would otherwise stay in the scene under the templates.
            engine::Object::Destroy(made);
        }
    return PlatformTemplate(name, parent, moving, back, generator);
}

Pool* MakePool(const std::string& name, engine::Transform* parent, engine::GameObject* templ) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    auto* pool = object->AddComponent<Pool>();
    // The template must be set before Fill, which makes its copies from the template as it is at
    // this moment. A later change to the template doesn't reach those copies, which is why
    // MakeLandable treats both.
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
    // Activating the object wakes the shake, and its OnEnable stores the camera's current local
    // position as the rest position. Code that moves this camera later must expect the end of a
    // shake to put it back here, unless the component is enabled again at the new place.
    camera->SetActive(true);
}

// The sound switch: the music plays through the sound manager's "Music" mixer group, whose
// "Music Volume" the stored "Sound" setting turns on or off. The manager lives across scenes:
// a later play routes through the first one's mixer.
void RouteMusicThroughMixer(engine::GameObject* musicObject, MusicController* music) {
    engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    musicObject->AddComponent<MusicMixerRoute>()->music = music;
}

// ---- the ball, its camera and the theme

void SetLayerRecursively(engine::GameObject* object, int layer) {
    if (!object) return;
    // A layer belongs to one object and isn't inherited, so a child left out would be drawn by the
    // wrong camera.
    object->layer = layer;
    for (engine::Transform* child : object->transform()->children()) SetLayerRecursively(child->gameObject(), layer);
}

// The flat plates are made as long and as wide as what the ball lands on.
constexpr float kPlateWiden = 1.3f;
// The flat view's y scale runs along the track. At 100 pixels a unit, the 140 by 50 plate becomes
// 1.82 wide and 1.8 long, which matches the 1.8 by 1.8 box in MakeLandable. Change these factors
// and that box together, or the ball will land beside what the player sees.
constexpr float kPlateLengthen = 3.6f;

// A disc of the colour on a clear square.
std::shared_ptr<engine::Sprite> DiscSprite(int size, engine::Color32 c) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres and keeps the disc symmetric: at size 100
            // the first column lies at -49.5 and the last at 49.5.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            texture->SetPixel(x, y, dx * dx + dy * dy <= r * r ? c : engine::Color32{0, 0, 0, 0});
        }
    return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(size), static_cast<float>(size)});
}

// A ring of the colour on a clear square: the band between `inner` and the edge (shares of the
// half size).
std::shared_ptr<engine::Sprite> RingSprite(int size, float inner, engine::Color32 c) {
    auto texture = std::make_shared<engine::Texture2D>(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Squared distances spare a square root. With size 64 and inner 0.8 the radius is 32,
            // so pixels between 25.6 and 32 from the centre are coloured.
            const float d2 = dx * dx + dy * dy;
            texture->SetPixel(x, y, d2 <= r * r && d2 >= inner * inner * r * r ? c : engine::Color32{0, 0, 0, 0});
        }
    return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(size), static_cast<float>(size)});
}

// The rings a landing sends out around the ball: a pool under the runner, so that each ring
// grows where the ball came down and runs on with it, drawn by the track camera.
Pool* MakeRingPool(engine::Transform* runner, int layer) {
    engine::GameObject* object = engine::GameObject::Create("RoundRingPool");
    object->transform()->SetParent(runner, false);
    engine::GameObject* templ = engine::GameObject::Create("RoundRing");
    templ->transform()->SetParent(object->transform(), false);
    // Set on the template before the pool is filled, so the copies are made with the track layer
    // already on them.
    templ->layer = layer;
    auto* look = templ->AddComponent<engine::SpriteRenderer>();
    look->sprite = RingSprite(64, 0.8f, engine::Color32{255, 255, 255, 255});
    // Rings are drawn over the plates (2) and their icons (3) but under the ball (5).
    look->sortingOrder = 4;
    templ->AddComponent<RoundRingEffect>();
    templ->SetActive(false);
    auto* pool = object->AddComponent<Pool>();
    pool->prefab = templ;
    pool->Fill();
    return pool;
}

// A platform template lies on the track and is something the ball can land on.
void MakeLandable(Pool* pool, bool collider) {
    // Changes the pool's template and its queued copies in the same way, so platforms made before
    // and after this call look and collide alike. Call it once for a pool and before platforms are
    // taken out: the view scale is multiplied, so a second call would widen by 1.69 instead of
    // 1.3, and copies already in use aren't in the queue and would be missed.
    engine::GameObject* templ = pool ? pool->prefab.get() : nullptr;
    if (!templ) return;
    SetLayerRecursively(templ, engine::LayerMask::NameToLayer(PLATFORM_LAYER));
    if (auto* shown = templ->GetComponent<PlatformView>()) {
        shown->flat = true;
        if (engine::Transform* view = shown->view.get()) {
            const engine::Vector3 s = view->localScale();
            view->setLocalScale({s.x * kPlateWiden, s.y * kPlateLengthen, s.z});
        }
    }
    // A packaged platform that brings its own collider keeps it.
    if (collider && !templ->GetComponent<engine::Collider>()) {
        auto* box = templ->AddComponent<engine::BoxCollider>();
        box->size = {1.8f, 0.2f, 1.8f};
        // With a height of 0.2 and the centre at -0.1 the top face lies at 0, so the ball lands
        // level with the platform's origin.
        box->center = {0.0f, -0.1f, 0.0f};
    }
    // The copies the pool already holds were made before: the pool is filled again from the template.
    for (engine::GameObject* copy : pool->QueuedItems()) {
        SetLayerRecursively(copy, templ->layer);
        if (auto* shown = copy->GetComponent<PlatformView>()) {
            shown->flat = true;
            if (engine::Transform* view = shown->view.get()) {
                const engine::Vector3 s = view->localScale();
                view->setLocalScale({s.x * kPlateWiden, s.y * kPlateLengthen, s.z});
            }
        }
        if (collider && !copy->GetComponent<engine::Collider>()) {
            auto* box = copy->AddComponent<engine::BoxCollider>();
            box->size = {1.8f, 0.2f, 1.8f};
            box->center = {0.0f, -0.1f, 0.0f};
        }
    }
}

// Builds the runner with the ball as its child and the ball's picture as a child of the ball. The
// track camera and the generator follow the runner, the player script gets the ball as its jumping
// part, and the separate picture lets Billboard cancel rotation without disturbing the physics
// body. The function then fills the manager's player, ring pool and theme, so the generator's
// pools must exist before it is called.
void BuildBall(TarnwickGameController& game, LevelGenerator& generator, TarnwickGameManager& manager,
               engine::Camera& mainCamera, engine::Camera& mapCamera) {
    const int ground = engine::LayerMask::NameToLayer(GROUND_LAYER);
    const int plates = engine::LayerMask::NameToLayer(PLATFORM_LAYER);
    // The same mask is used inverted for the flat cameras and as it is for the track camera, so an
    // object is drawn by one side or the other and not twice.
    const int trackMask = engine::LayerMask::GetMask({GROUND_LAYER, PLATFORM_LAYER});
    // The flat cameras leave the track to the track camera.
    mainCamera.cullingMask = ~trackMask;
    mapCamera.cullingMask = ~trackMask;

    engine::GameObject* runner = engine::GameObject::Create("Player");
    runner->transform()->setPosition({0.0f, Player::LANDING_POINT_HEIGHT, 0.0f});
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->setTag("Player");
    ball->transform()->SetParent(runner->transform(), false);
    ball->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    ball->AddComponent<engine::Rigidbody>();
    engine::GameObject* look = engine::GameObject::Create("BallView");
    look->transform()->SetParent(ball->transform(), false);
    look->layer = plates;
    auto* sphere = look->AddComponent<engine::SpriteRenderer>();
    sphere->sprite = DiscSprite(100, engine::Color32{255, 245, 250, 255});
    sphere->sortingOrder = 5;
    look->AddComponent<Billboard>();
    std::vector<engine::Ref<engine::GameObject>> roads;
    engine::GameObject* floor = engine::GameObject::Create("Ground");
    floor->transform()->SetParent(runner->transform(), false);
    // The runner stands at LANDING_POINT_HEIGHT, so this puts the box's centre at world height
    // -0.05. With a thickness of 0.1 its top face is at 0.
    floor->transform()->setLocalPosition({0.0f, -Player::LANDING_POINT_HEIGHT - 0.05f, 0.0f});
    floor->layer = ground;
    auto* floorBox = floor->AddComponent<engine::BoxCollider>();
    floorBox->size = {200.0f, 0.1f, 400.0f};
    // The road under the track runs with the ball and takes the theme's colour: pieces of 10
    // units, so that those behind the camera drop out alone.
    auto roadSprite = SolidSprite(10, 10, engine::Color32{255, 255, 255, 255});
    for (int piece = 0; piece < 20; ++piece) {
        engine::GameObject* road = engine::GameObject::Create("Road");
        road->transform()->SetParent(runner->transform(), false);
        // The centres run from -5 to 185 in steps of 10, so the road reaches from 10 units behind
        // the runner to 190 ahead. At world height -0.3 it lies below the top of the ground box.
        road->transform()->setLocalPosition({0.0f, -Player::LANDING_POINT_HEIGHT - 0.3f, -5.0f + 10.0f * piece});
        // Lays the upright sprite flat, which turns its y axis into the length of the track.
        road->transform()->setLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        road->transform()->setLocalScale({120.0f, 100.0f, 1.0f});
        road->layer = ground;
        auto* roadLook = road->AddComponent<engine::SpriteRenderer>();
        roadLook->sprite = roadSprite;
        // A dull start colour, shown until the first theme tints the road.
        roadLook->color = {0.25f, 0.25f, 0.35f, 1.0f};
        roadLook->sortingOrder = -5;
        roads.emplace_back(road);
    }
    engine::GameObject* hit = engine::GameObject::Create("HitEffect");
    auto* hitEffect = hit->AddComponent<engine::ParticleSystem>();
    hitEffect->main.playOnAwake = false;
    hit->layer = plates;

    // The runner is already active, so the component may wake inside this call, before the fields
    // below are set. Code in Player that needs them has to run later than Awake.
    auto* player = runner->AddComponent<Player>();
    player->gameController = &game;
    player->jumpingPart = ball->transform();
    player->ballBody = ball->GetComponent<engine::Rigidbody>();
    player->hitEffect = hitEffect;
    player->groundLayer = engine::LayerMask::GetMask({GROUND_LAYER});
    player->platformLayer = engine::LayerMask::GetMask({PLATFORM_LAYER});
    player->levelGenerator = &generator;
    // Without a level controller the player's own default for bot steering stays.
    if (const LevelController* level = LevelController::ins) player->botSteering = level->isBotPlay;
    generator.player = runner->transform();
    manager.player = player;
    manager.roundRingPool = MakeRingPool(runner->transform(), plates);
    MakeLandable(generator.platformPool.get(), true);
    MakeLandable(generator.movingPlatformPool.get(), true);
    // Back plates get the layer and the flat view but no collider, so the ball can't land on them.
    MakeLandable(generator.platformBackPool.get(), false);

    engine::GameObject* eye = engine::GameObject::Create("Track Camera");
    auto* track = eye->AddComponent<engine::Camera>();
    track->orthographic = false;
    track->fieldOfView = TrackCamera::FIELD_OF_VIEW;
    track->cullingMask = trackMask;
    track->depth = 1;
    // The camera takes its place before the follower starts, because its distance to the runner at
    // that time becomes the fixed offset.
    eye->transform()->setPosition({0.0f, TrackCamera::HEIGHT, -TrackCamera::BACK});
    eye->transform()->setRotation(engine::Quaternion::Euler(TrackCamera::PITCH, 0.0f, 0.0f));
    auto* follow = eye->AddComponent<CameraFollow>();
    // Given after the component has woken, so CameraFollow measures its offset on the first
    // LateUpdate. With both objects where this function put them, that is (0, HEIGHT -
    // LANDING_POINT_HEIGHT, -BACK).
    follow->target = runner->transform();
    player->mainCamera = track;

    auto* theme = engine::GameObject::Create("GameTheme")->AddComponent<GameTheme>();
    // Only the plain platform template is looked at here; the moving and back templates aren't
    // handed to the theme. A packaged template without a mesh renderer on its root adds no
    // material.
    auto* plateMaterial = generator.platformPool && generator.platformPool->prefab
                              ? generator.platformPool->prefab->GetComponent<engine::MeshRenderer>()
                              : nullptr;
    if (plateMaterial && plateMaterial->material) theme->platformShaderList.push_back(plateMaterial->material);
    // The road pieces go in as background objects, so SetTheme tweens their sprites to the theme
    // colour with its own alpha. The theme's road material list isn't filled here, so roadAlpha
    // plays no part for them.
    theme->bgList = roads;
    manager.gameTheme = theme;
}


// ---- the mode's HUD

// The HUD's canvas is laid out for a screen 1242 units wide, where the progress bar's full
// width (1165) leaves a margin on each side.
constexpr engine::Vector2 kHudReference{1242.0f, 2208.0f};
// Measured from the top edge, as TopRect anchors there, so more negative means lower on the
// screen.
constexpr float kProgressY = -420.0f;
constexpr float kProgressHeight = 34.0f;
constexpr engine::Color kProgressBack{0.1f, 0.1f, 0.16f, 0.7f};
constexpr engine::Color kProgressFill{1.0f, 0.86f, 0.3f, 1.0f};
constexpr engine::Color kStarColour{1.0f, 0.93f, 0.35f, 1.0f};
// World place of the landing's judgement text (seen by the main camera, above the track).
constexpr float kJudgementY = 2.2f;
constexpr const char* kJudgementTextPrefab = "Prefabs/JudgementText";

// Makes a rectangle anchored to the middle of the canvas's top edge: x counts from the centre and
// y is negative downwards. The position is set last because it is relative to the anchors and the
// pivot.
engine::RectTransform* TopRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 at, engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* go = screenparts::CreateRect(name, parent, size, {0, 0});
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = pivot;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(at);
    return rect;
}

engine::Image* Fill(engine::RectTransform* rect, engine::Color colour) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->color = colour;
    // The picture must not catch touches, or it would block input meant for what lies beneath it.
    image->raycastTarget = false;
    return image;
}

void BuildHud(TarnwickGameManager& manager) {
    engine::GameObject* root = UIUtils::CreateStretched("TarnwickHud");
    // One below the common HUD's canvas, so that one is drawn over this one.
    root->AddComponent<engine::Canvas>()->sortingOrder = gamehud::kHudCanvasOrder - 1;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kHudReference;
    // Zero scales by width alone, so the canvas is 1242 units wide on any screen and just its
    // height varies. A 1080 by 2400 screen gives a height of 2760 units, and the bar still fits.
    scaler->matchWidthOrHeight = 0.0f;
    auto* ui = root->AddComponent<GameUI>();
    engine::Transform* hud = root->transform();

    // The bar fills from its left end; the stars stand where they are won, at its quarters.
    const float width = ui->progressWidth;
    Fill(TopRect("ProgressBack", hud, {width, kProgressHeight}, {0.0f, kProgressY}), kProgressBack);
    // The pivot at the left end and a starting width of 0 let the bar grow to the right when its
    // width is raised; a centred pivot would make it grow both ways.
    engine::RectTransform* bar = TopRect("ProgressStar", hud, {0.0f, kProgressHeight}, {-width / 2, kProgressY}, {0.0f, 0.5f});
    Fill(bar, kProgressFill);
    ui->progressStar = bar;
    engine::Ref<engine::GameObject>* stars[3] = {&ui->star1, &ui->star2, &ui->star3};
    for (int i = 0; i < 3; ++i) {
        // At a width of 1165 the stars stand at -291.25, 0 and 291.25, so the third is reached at
        // three quarters of the bar and not at its end.
        engine::RectTransform* star = TopRect("Star" + std::to_string(i + 1), hud, {64.0f, 64.0f},
                                              {-width / 2 + width * static_cast<float>(i + 1) / 4.0f, kProgressY});
        Fill(star, kStarColour);
        star->gameObject()->SetActive(false);
        *stars[i] = star->gameObject();
    }

    engine::RectTransform* score = TopRect("Score", hud, {600.0f, 140.0f}, {0.0f, kProgressY - 120.0f});
    engine::Text* scoreText = screenparts::AddLabel(score->gameObject(), "0");
    scoreText->fontSize = 110;
    scoreText->raycastTarget = false;
    ui->scoreText = scoreText;

    // Half the reference height puts the text in the middle of a 2208 unit canvas. On a taller one
    // it stands above the middle, since the distance is counted from the top.
    engine::RectTransform* loading = TopRect("LoadingText", hud, {900.0f, 120.0f}, {0.0f, -kHudReference.y / 2});
    screenparts::AddLabel(loading->gameObject(), "Loading...")->fontSize = 72;
    ui->loadingTextObj = loading->gameObject();

    // The landing's judgement: the packaged judgement text, over the track.
    if (const auto prefab = engine::Resources::TryLoad<engine::Prefab>(kJudgementTextPrefab)) {
        // A world object rather than a child of the canvas, so the judgement is placed in world
        // units and isn't scaled with the HUD.
        engine::GameObject* holder = engine::GameObject::Create("HudJudgement");
        holder->transform()->setPosition({0.0f, kJudgementY, 0.0f});
        if (engine::GameObject* text = engine::Instantiate(*prefab, holder->transform())) {
            // The prefab may have been saved inactive, so it is switched on explicitly.
            text->SetActive(true);
            ui->scoreBonusText = text->GetComponent<TextScoreBonusEffect>();
            // The HUD works on without the effect: a prefab lacking it is logged, and when the
            // prefab itself isn't found the field simply stays unset.
            if (!ui->scoreBonusText)
                engine::Debug::LogWarning(std::string(kJudgementTextPrefab) + " holds no TextScoreBonusEffect");
        }
    }
    // Comes after loadingTextObj is set, since that is the object to show.
    ui->ShowLoadingText();
    manager.gameUI = ui;
}

}  // namespace

// Finds the height, in the touch camera's world units, of the screen row where the perspective
// track and the flat touch view have the same horizontal scale. On that row a finger's x in the
// touch camera matches the same x on the ground plane at height 0; above it the track looks
// narrower and below it wider.
float TrackCamera::TouchRow() {
    constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
    const float t = std::tan(FIELD_OF_VIEW * 0.5f * kDegToRad);
    const float s = std::sin(PITCH * kDegToRad), c = std::cos(PITCH * kDegToRad);
    // With half-angle tangent t, the ray at screen share n meets the ground at depth HEIGHT / (s -
    // n*t*c), where the view's half height is that depth times t. Setting this equal to
    // TOUCH_CAMERA_SIZE and solving for n * TOUCH_CAMERA_SIZE gives the quotient. The pitch must
    // stay short of 90 degrees and the field of view above 0, or the divisor vanishes.
    return (TOUCH_CAMERA_SIZE * s - HEIGHT * t) / (t * c);
}

// Done after the frame's updates, so a turn the parent ball made in them doesn't show on the disc.
void Billboard::LateUpdate() {
    // Faces the camera that draws it: no turn of its own in the world.
    transform()->setRotation(engine::Quaternion::identity());
}

void PlatformView::LateUpdate() {
    engine::Transform* shown = view.get();
    if (!shown) return;
    // MakeLandable sets this for the templates and the pooled copies. The place and turn are
    // written again each frame, so changes other code makes to the view's position or rotation
    // don't last; its scale is left alone.
    if (flat) {
        shown->setLocalPosition({0.0f, 0.0f, 0.0f});
        shown->setLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        return;
    }
    const LevelGenerator* track = generator.get();
    // Without a generator the ball counts as standing at z 0.
    const float ballZ = track ? track->BallZ() : 0.0f;
    const float ahead = transform()->position().z - ballZ;
    // Distance along the track becomes height on the screen: a platform level with the ball sits
    // at kBallY, and one 10 units ahead sits 10 * kScreenPerUnit from there. The platform's own
    // height is subtracted because the position is local to it and would otherwise be added twice.
    shown->setLocalPosition({0.0f, kBallY + ahead * kScreenPerUnit - transform()->position().y, 0.0f});
}

// Passing null chooses the standard controller; the returned pointer isn't needed by the scene
// loader.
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
    // A caller can supply a function that adds its own kind of controller to the object. It must
    // return a valid one, as the fields are set on it straight away.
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
    // Can't be done where GameStatic is created, because the controller didn't exist yet.
    statics->gameController = game;

    engine::GameObject* track = engine::GameObject::Create("LevelGenerator");
    auto* generator = track->AddComponent<LevelGenerator>();
    generator->gameController = game;
    engine::GameObject* templates = engine::GameObject::Create("PlatformTemplates");
    templates->transform()->SetParent(track->transform(), false);
    // The template is built as an argument, so it is complete and inactive before MakePool starts
    // copying it. The generator must already exist, since the platform views keep a reference to
    // it.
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

    // Created before the ball and the HUD, which both store what they build in its fields.
    auto* manager = engine::GameObject::Create("TarnwickGameManager")->AddComponent<TarnwickGameManager>();
    manager->levelGenerator = generator;
    manager->gameController = game;

    // Has to follow the three pools: MakeLandable silently skips a missing pool, which would leave
    // platforms upright, on the wrong layer and without a collider.
    BuildBall(*game, *generator, *manager, *mainCamera, *mapCamera);
    BuildHud(*manager);

    game->healthBar = CreateHealthBar();
    CreateGameHud(*game);
    CreateCommonPopup();
    return game;
}

}  // namespace Tarnwick
