/*
 * Runs the small stage effects: after-images of a subject, pinning to a screen edge, repeated
 * shaking, and a particle and sound start. The components share no state with one another; each
 * works from its own fields when the engine calls it. The timed effects hand their work to tweens,
 * which go on after the method has returned, so their callbacks and ids must cope with a component
 * or object that is destroyed first.
 */
#include "gameplay/stage/StageEffects.h"

#include <cstdint>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "frame/audio/AudioManager2.h"

// ---------------------------------------------------------------- EchoFX

void EchoFX::Update() {
    timer += engine::Time::deltaTime();
    // The timer restarts from 0 and drops the overshoot, so the real gap is a whole number of
    // frames: with 0.02 s frames and a gap of 0.05 the timer reaches 0.06 before an echo appears.
    // A long frame still gives one echo.
    if (timer > timeBtwSpawns) {
        Spawn();
        timer = 0;
    }
}

engine::GameObject* EchoFX::Spawn() {
    engine::GameObject* source = subject.get();
    if (!source) return nullptr;
    auto* sourceRenderer = source->GetComponent<engine::SpriteRenderer>();
    // Get is called only when the pool has a free object; otherwise a new copy is made below.
    engine::GameObject* echo = echoPool.freeObjects().empty() ? nullptr : echoPool.Get();
    if (!echo) {
        echo = engine::Instantiate(source, source->transform()->parent());
        if (!echo) return nullptr;
        // A copy is an echo, not a second trail maker.
        if (auto* copied = echo->GetComponent<EchoFX>()) engine::Object::Destroy(copied);
        // Set once for a new copy; an echo from the pool keeps the order it got here.
        if (auto* renderer = echo->GetComponent<engine::SpriteRenderer>(); renderer && sourceRenderer)
            renderer->sortingOrder = sourceRenderer->sortingOrder - 1;
        echo->SetActive(true);
        echoPool.AddActiveObject(echo);
    }
    // From here on new and reused echoes are treated alike, since a reused one still has the
    // position, sprite and faded alpha of its last use.
    echo->transform()->setPosition(source->transform()->position());
    echo->transform()->setLocalScale(source->transform()->localScale());
    if (auto* renderer = echo->GetComponent<engine::SpriteRenderer>()) {
        renderer->color = {colorChange.r / 255.0f, colorChange.g / 255.0f, colorChange.b / 255.0f,
                           colorChange.a / 255.0f};
        if (sourceRenderer) renderer->sprite = sourceRenderer->sprite;
        // The callback holds its own pool copy and a Ref to the echo instead of this component,
        // which may be destroyed before the fade ends. If the echo itself has gone, the Ref yields
        // null and nothing is released.
        SceneObjectPool pool = echoPool;
        engine::Ref<engine::GameObject> held(echo);
        engine::Tweens::Fade(renderer, 0.0f, timeExist)->OnComplete([pool, held]() mutable {
            if (engine::GameObject* done = held.get()) pool.Release(done, false);
        });
    }
    return echo;
}

// ---------------------------------------------------------------- WorldObjectPositionController

void WorldObjectPositionController::Awake() { PinTo(engine::Camera::main()); }

void WorldObjectPositionController::PinTo(const engine::Camera* camera) {
    if (!camera || anchor == WorldAnchor::MIDDLE_CENTER) return;
    // The enum counts row by row, three to a row, so division and remainder split it:
    // BOTTOM_CENTER is 7, which gives column 1 and row 2. Reordering WorldAnchor breaks this.
    const int index = static_cast<int>(anchor);
    const int column = index % 3;  // 0 left, 1 centre, 2 right
    const int row = index / 3;     // 0 top, 1 middle, 2 bottom
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector3 screen{column == 0 ? 0.0f : (column == 1 ? w / 2 : w),
                                 row == 0 ? h : (row == 1 ? h / 2 : 0.0f), 0.0f};
    // The offset is taken off in world units, so a positive x moves the object left of the anchor
    // point and a positive y moves it below.
    const engine::Vector3 world = camera->ScreenToWorldPoint(screen) - offsetPosition;
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    if (column != 1) p.x = world.x;
    if (row != 1) p.y = world.y;
    t->setPosition(p);
}

// ---------------------------------------------------------------- ShakeRandom

void ShakeRandom::Start() {
    // Drawn once, before the sequence is built, so the loops share one pause: with a pause of 4
    // and a shake of 1, a loop lasts 5 seconds.
    timeRandom = engine::Random::Range(minTime, maxTime);
    engine::Sequence::Create()
        ->AppendInterval(timeRandom)
        ->Append(engine::Tweens::ShakeRotation(transform(), timeShake, strengthRotate, 10, 90, true,
                                               static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 30)))
                     ->SetId(this))
        ->SetLoops(1000)
        ->SetId(this)
        ->SetLink(gameObject());
}

// The link covers the end of the game object; killing by id also covers the removal of this
// component alone, when the shake would otherwise go on.
void ShakeRandom::OnDestroy() { engine::KillTweensById(this); }

// ---------------------------------------------------------------- PlayOnEnable

void PlayOnEnable::OnEnable() {
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->Play();
    if (!soundFx.empty())
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(soundFx);
}
