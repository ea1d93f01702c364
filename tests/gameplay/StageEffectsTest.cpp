// The stage's self-contained effects: the echo trail, pinning to a screen edge, the random
// shake and the play-on-enable effect.
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/Sequence.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "gameplay/stage/StageEffects.h"
#include "support/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "frame/ui/ShowAnimation.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "songs/MusicTimeBar.h"
#include "support/PlayField.h"

using namespace engine;

namespace {

// The fixture keeps no state of its own. Each test builds its objects from nothing and moves time
// on with Frames, so the durations below are frame counts at 60 frames a second.
class StageEffectsTest : public testsupport::EngineTest {};

// A sprite figure under a stage root, with the trail maker on it.
EchoFX* MakeTrail(float gap, float life) {
    // The figure needs a parent, because its echoes are spawned beside it and the first test
    // counts them among this root's children.
    auto* root = GameObject::Create("stage");
    auto* figure = GameObject::Create("figure");
    figure->transform()->SetParent(root->transform(), false);
    // Place and scale differ from a new object's defaults, so an echo that failed to copy them
    // from the subject would show up in the comparisons.
    figure->transform()->setLocalPosition({1, 2, 0});
    figure->transform()->setLocalScale({2, 2, 1});
    auto* renderer = figure->AddComponent<SpriteRenderer>();
    renderer->sortingOrder = 5;
    auto* echo = figure->AddComponent<EchoFX>();
    echo->subject = figure;
    echo->timeBtwSpawns = gap;
    echo->timeExist = life;
    // Colour bytes that convert to exact channels on the echo's renderer: 0 / 255 = 0 for green
    // and 51 / 255 = 0.2 for blue.
    echo->colorChange = {255, 0, 51, 255};
    return echo;
}

}  // namespace

TEST_F(StageEffectsTest, AGapOfZeroSpawnsOneEchoAFrameBelowTheSubject) {
    EchoFX* echo = MakeTrail(0.0f, 10.0f);
    Transform* root = echo->transform()->parent();
    // With a life of 10 s no echo returns to the pool within four frames, so the number of active
    // ones equals the number of frames run. A gap of zero must still give one echo per frame,
    // neither none nor an endless run.
    for (int frame = 1; frame <= 4; ++frame) {
        Frames(1);
        EXPECT_EQ(static_cast<int>(echo->echoPool.activeObjects().size()), frame);
    }
    EXPECT_EQ(root->childCount(), 5);  // the figure and its four echoes
    GameObject* first = echo->echoPool.activeObjects().front().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->position(), echo->transform()->position());
    EXPECT_EQ(first->transform()->localScale(), (Vector3{2, 2, 1}));
    auto* renderer = first->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->sortingOrder, 4);
    EXPECT_FLOAT_EQ(renderer->color.g, 0.0f);
    EXPECT_FLOAT_EQ(renderer->color.b, 0.2f);
    EXPECT_LT(renderer->color.a, 1.0f);  // fading
    EXPECT_EQ(first->GetComponent<EchoFX>(), nullptr) << "an echo makes no trail of its own";
}

TEST_F(StageEffectsTest, EchoesFadeOutAndAreReused) {
    // The gap is longer than the life, so the first echo is gone before a second is due. After 30
    // frames, 0.5 s, it lies in the free list.
    EchoFX* echo = MakeTrail(0.25f, 0.2f);
    Frames(20);  // one echo at ~0.27 s, gone by ~0.47 s
    Frames(10);
    ASSERT_FALSE(echo->echoPool.freeObjects().empty());
    GameObject* faded = echo->echoPool.freeObjects().front().get();
    EXPECT_FALSE(faded->activeSelf());
    EXPECT_FLOAT_EQ(faded->GetComponent<SpriteRenderer>()->color.a, 0.0f);
    // Called directly, without waiting for the gap. The pool must hand back the faded object, and
    // its alpha must be raised from 0 to 1 again, or a reused echo would stay invisible.
    GameObject* again = echo->Spawn();
    EXPECT_EQ(again, faded);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->GetComponent<SpriteRenderer>()->color.a, 1.0f);
}

TEST_F(StageEffectsTest, PinningMovesOnlyTheAnchoredAxesOntoTheScreenEdge) {
    // The size is set before any point is converted, since the view's width follows from it: 10
    // units high at size 5, so 10 x 540 / 960 = 5.625 wide.
    Screen::SetSize(540, 960);
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    const Vector3 topRight = camera->ScreenToWorldPoint({540, 960, 0});
    const Vector3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    // Each object starts at (0.5, 0.25, 3), so those numbers in the expected column mark an axis
    // the anchor leaves alone. The offset is subtracted from the edge: -1 at the left edge gives
    // left + 1, while the 9 of MIDDLE_RIGHT has no effect on y.
    const struct {
        WorldAnchor anchor;
        Vector3 offset;
        Vector3 expected;
    } cases[] = {
        {WorldAnchor::TOP_CENTER, {0, 1, 0}, {0.5f, topRight.y - 1, 3}},
        {WorldAnchor::BOTTOM_LEFT, {-1, -2, 0}, {bottomLeft.x + 1, bottomLeft.y + 2, 3}},
        {WorldAnchor::MIDDLE_RIGHT, {0.5f, 9, 0}, {topRight.x - 0.5f, 0.25f, 3}},
        {WorldAnchor::MIDDLE_CENTER, {4, 4, 4}, {0.5f, 0.25f, 3}},
    };
    for (const auto& c : cases) {
        auto* go = GameObject::Create("pinned");
        // Kept inactive while it is set up, because pinning happens on waking and needs the anchor
        // and the offset by then.
        go->SetActive(false);
        go->transform()->setPosition({0.5f, 0.25f, 3});
        auto* pin = go->AddComponent<WorldObjectPositionController>();
        pin->anchor = c.anchor;
        pin->offsetPosition = c.offset;
        go->SetActive(true);  // wakes: pins once
        const Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << static_cast<int>(c.anchor);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
    // The expected values come from the same camera as the pinned ones, so this separate check
    // makes sure that they aren't all collapsed near zero.
    EXPECT_GT(topRight.y, 4.9f);  // the camera does show a screen's worth of world
}

TEST_F(StageEffectsTest, ShakeRandomWaitsItsPauseShakesAndStopsWhenDestroyed) {
    auto* go = GameObject::Create("sign");
    auto* shake = go->AddComponent<ShakeRandom>();
    shake->minTime = 0.5f;
    shake->maxTime = 1.0f;
    shake->timeShake = 0.5f;
    Frames(1);
    EXPECT_GE(shake->timeRandom, 0.5f);
    EXPECT_LE(shake->timeRandom, 1.0f);
    // 26 frames in all are about 0.43 s, less than the shortest pause of 0.5 s, so the sign must
    // be still whatever pause was drawn.
    Frames(25);  // within the pause
    EXPECT_EQ(go->transform()->localEulerAngles(), (Vector3{0, 0, 0}));
    bool moved = false;
    // Up to 60 more frames reach about 1.43 s, past the longest pause of 1 s. The loop ends at the
    // first turned frame, so the component is destroyed below in the middle of a shake.
    for (int frame = 0; frame < 60 && !moved; ++frame) {
        Frames(1);
        moved = go->transform()->localEulerAngles() != Vector3{0, 0, 0};
    }
    EXPECT_TRUE(moved);
    Object::DestroyImmediate(shake);
    // The component itself is the id of its tweens. Killing by that id finds none if the
    // destruction has already ended them.
    EXPECT_EQ(KillTweensById(shake), 0) << "its tweens went with it";
}

TEST_F(StageEffectsTest, PlayOnEnablePlaysTheOwnParticlesEachTime) {
    auto* go = GameObject::Create("burst");
    go->SetActive(false);
    auto* particles = go->AddComponent<ParticleSystem>();
    // With playing on awake switched off, only the enable effect can start the particles.
    particles->main.playOnAwake = false;
    go->AddComponent<PlayOnEnable>();
    EXPECT_FALSE(particles->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
    // Stopped before the object is enabled again, so that the last check can't pass on the first
    // run of particles.
    particles->Stop(true, true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(particles->isPlaying());
}

// ------------------------------------------------------------------ a stage's own bar


namespace {

class StageBarSwapTest : public testsupport::PlayFieldTest<> {};

// A time bar at `at` with an entrance of the given type; shown (woken) or kept as a template.
MusicTimeBar* MakeBar(const char* name, Transform* parent, Vector2 at, ShowAnimType type, bool shown) {
    auto* go = GameObject::Create(name);
    // Inactive until position and entrance type are set, because the entrance takes the authored
    // position as its rest place when it wakes and then moves the bar to its hidden one.
    go->SetActive(false);
    if (parent) go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>()->setAnchoredPosition(at);
    go->AddComponent<ShowAnimation>()->showAnimType = type;
    auto* bar = go->AddComponent<MusicTimeBar>();
    go->SetActive(shown);
    return bar;
}

}  // namespace

TEST_F(StageBarSwapTest, AStagesTimeBarTakesTheRestPlaceOfTheInterfaceEntranceItReplaces) {
    auto* hud = GameObject::Create("hud");
    MusicTimeBar* old = MakeBar("SceneTimeBar", hud->transform(), {30, -50}, ShowAnimType::MOVE_FROM_LEFT, true);
    // Woken: the scene's bar sits at its hidden place, far to the left.
    ASSERT_FLOAT_EQ(old->GetComponent<RectTransform>()->anchoredPosition().x, -2970.0f);
    game->timeBar = old;
    MapData* map = GameObject::Create("stage")->AddComponent<MapData>();
    game->mapData = map;
    // Position and entrance type both differ from the old bar's, so the checks below can tell
    // taking them over from keeping the template's own.
    MusicTimeBar* custom = MakeBar("StageTimeBar", nullptr, {0, 0}, ShowAnimType::FADE, false);
    map->timeBarCustom = custom->gameObject();
    // At this moment the old bar stands at x = 30 - 3000 = -2970. Copying its current position
    // would leave the new bar off the screen, so the rest place has to come from its entrance.
    game->ReplaceTimeBar();
    GameObject* fresh = nullptr;
    for (int i = 0; i < hud->transform()->childCount(); ++i)
        if (GameObject* child = hud->transform()->GetChild(i)->gameObject(); child != old->gameObject()) fresh = child;
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{30, -50}));
    auto* show = fresh->GetComponent<ShowAnimation>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->DefaultPosition(), (Vector2{30, -50}));
    EXPECT_EQ(show->showAnimType, ShowAnimType::MOVE_FROM_LEFT);
    // Shown, it slides in to that place.
    fresh->SetActive(true);
    // 40 frames are about 0.67 s, enough for the entrance to finish and leave the bar exactly at
    // its rest place.
    Frames(40);
    EXPECT_EQ(fresh->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{30, -50}));
}
