/*
 * Plays a timed grow-and-fade whenever the object is enabled, and counts the time itself to know
 * when to hand the object back. The tweens and the counter use the same `time`, so the return
 * comes once the effect has had its full length.
 */
#include "frame/ui/RoundRingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/animation/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

void RoundRingEffect::SetAlpha(float a) {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = a;
}

void RoundRingEffect::Awake() {
    transform()->setLocalScale({0, 0, 0});
    SetAlpha(1);
    elapsed_ = 0;
}

void RoundRingEffect::OnEnable() {
    elapsed_ = 0;
    // A reused ring may still have tweens from its last showing; they are ended before scale and
    // alpha are reset, so that they cannot overwrite the new start values.
    engine::KillTweensById(this);
    transform()->setLocalScale({0, 0, 0});
    SetAlpha(1);
    engine::Tweens::Scale(transform(), {7, 7, 7}, time)->SetId(this);
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) engine::Tweens::Fade(sprite, 0, time)->SetId(this);
}

void RoundRingEffect::Init(Pool* owner, engine::Color color) {
    pool = owner;
    // Replaces the whole colour, alpha included.
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

void RoundRingEffect::Update() {
    elapsed_ += engine::Time::deltaTime();
    // Without a pool the ring stays enabled after its time is up.
    if (elapsed_ > time && pool) pool->ReturnItem(gameObject(), false);
}
