/*
 * Plays a skeleton figure through the ordinary character calls. Awake finds the animator and the
 * mesh renderer, and Start then takes the skeleton from its bridge and tints it. Poses are
 * animator triggers named by direction, and the tint goes straight to the skeleton: singing,
 * starting a hold and idling restore the stored colour that a miss replaced. While a named
 * animation plays, all pose calls return early and change neither trigger nor tint.
 */
#include "gameplay/stage/SkeletalCharacter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/UIFormat.h"

namespace {

engine::Color ToColor(const RiloColor& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// ---------------------------------------------------------------- creation and first frame

void SkeletalCharacter::Awake() {
    // A colour already present, such as one copied from another character, is kept. Without a
    // colour object TintSkeletonWithColor does nothing.
    if (!color) color = std::make_shared<RiloColor>();
    if (!animator) FetchAnimator();
    meshRenderer = GetComponent<engine::SkeletonMeshRenderer>();
}

void SkeletalCharacter::Start() {
    skeletonAnimator = GetComponent<engine::SkeletonAnimator>();
    engine::SkeletonAnimator* bridge = skeletonAnimator.get();
    skeleton = bridge ? bridge->SharedSkeleton() : nullptr;
    // Relies on Awake having found the mesh renderer; it is not looked up again here.
    if (engine::SkeletonMeshRenderer* mesh = meshRenderer.get()) mesh->setEnabled(GameSettings::SHOW_CHARACTER_LEVEL > 0);
    TintSkeletonWithColor();
}

// Caches the skeleton on first use, so colour and alpha can be set before Start has run. The const
// overload cannot store it and asks the bridge each time until the cache is filled.
engine::Skeleton* SkeletalCharacter::Skel() {
    if (!skeleton)
        if (engine::SkeletonAnimator* bridge = GetComponent<engine::SkeletonAnimator>()) skeleton = bridge->SharedSkeleton();
    return skeleton.get();
}

const engine::Skeleton* SkeletalCharacter::Skel() const {
    if (skeleton) return skeleton.get();
    const engine::SkeletonAnimator* bridge = GetComponent<engine::SkeletonAnimator>();
    return bridge ? bridge->GetSkeleton() : nullptr;
}

void SkeletalCharacter::TintSkeleton(engine::Color c) {
    if (engine::Skeleton* s = Skel()) s->SetColor(c);
}

void SkeletalCharacter::TintSkeletonWithColor() {
    if (color) TintSkeleton(ToColor(*color));
}

// ---------------------------------------------------------------- poses

bool SkeletalCharacter::TriggerWithFallback(const std::string& name, int direction) {
    engine::Animator* a = animator.get();
    const std::string trigger = name + std::to_string(MapDirection(direction));
    if (UIFormat::HasAnimatorParameter(trigger, a)) {
        a->SetTrigger(trigger);
        return true;
    }
    // Directions up to 3 have no second name to try. For 6 the fallback uses 6 & 3 = 2, so if
    // MapDirection leaves numbers unchanged, a missing "Sing6" becomes "Sing2".
    if (direction <= 3) return false;
    const std::string fallback = name + std::to_string(MapDirection(direction & 3));
    if (!UIFormat::HasAnimatorParameter(fallback, a)) return false;
    a->SetTrigger(fallback);
    return true;
}

void SkeletalCharacter::Sing(int direction) {
    if (isPlayingNamedAnimation) return;
    engine::Debug::Log("Call Sing :: " + std::to_string(direction));
    // The held-note state stays as it is: a skeleton never re-triggers a held pose.
    TriggerWithFallback("Sing", direction);
    TintSkeletonWithColor();
}

void SkeletalCharacter::SingLongStart(int direction) {
    if (isPlayingNamedAnimation) return;
    // The reset comes before the new trigger is set, since the reverse order could wipe out the
    // new one.
    ResetLongNoteTriggers();
    TriggerWithFallback("SingLongStart", direction);
    TintSkeletonWithColor();
}

void SkeletalCharacter::SingLongEnd(int direction) {
    // The tint is left alone here, so a miss colour shown during the hold lasts until the next
    // sing, hold start or idle.
    if (isPlayingNamedAnimation) return;
    ResetLongNoteTriggers();
    TriggerWithFallback("SingLongEnd", direction);
}

void SkeletalCharacter::MissNote(int direction) {
    if (isPlayingNamedAnimation) return;
    // There is no fallback to the lower four directions: when the trigger is absent no pose plays,
    // but the miss tint is still applied.
    const std::string trigger = "MissNote" + std::to_string(MapDirection(direction));
    if (UIFormat::HasAnimatorParameter(trigger, animator.get())) animator->SetTrigger(trigger);
    // The miss colour with its own alpha: a faded figure shows its miss at full strength.
    TintSkeleton(colorChangeWhenMiss);
}

void SkeletalCharacter::Idle(int bpm) {
    if (isPlayingNamedAnimation) return;
    if (UIFormat::HasAnimatorParameter("Idle", animator.get())) animator->SetTrigger("Idle");
    UpdateIdleSpeed(static_cast<float>(bpm));
    TintSkeletonWithColor();
}

// ---------------------------------------------------------------- colour and drawing order

void SkeletalCharacter::SetColor(const RiloColor& newColor) {
    // A new object replaces the old one instead of being written into, so another holder of the
    // old colour is not recoloured.
    color = std::make_shared<RiloColor>(newColor);
    TintSkeleton(ToColor(newColor));
}

float SkeletalCharacter::GetAlpha() const {
    const engine::Skeleton* s = Skel();
    return s ? s->A() : 1.0f;
}

void SkeletalCharacter::SetAlpha(float alpha) {
    // Only the skeleton's alpha changes; the stored colour keeps its own, which the next tint from
    // it applies again.
    if (engine::Skeleton* s = Skel()) s->SetA(alpha);
}

int SkeletalCharacter::GetSortingOrder() const {
    const engine::SkeletonMeshRenderer* mesh = meshRenderer.get();
    return mesh ? mesh->sortingOrder : 0;
}

void SkeletalCharacter::SetSortingOrder(int order) {
    // Looked up here as well, so an order given before Awake still reaches the mesh.
    if (!meshRenderer) meshRenderer = GetComponent<engine::SkeletonMeshRenderer>();
    if (engine::SkeletonMeshRenderer* mesh = meshRenderer.get()) mesh->sortingOrder = order;
}

// ---------------------------------------------------------------- points

engine::Vector3 SkeletalCharacter::GetCenterPosition() const {
    const engine::SkeletonMeshRenderer* mesh = meshRenderer.get();
    return mesh ? mesh->boundsCenter() : transform()->position();
}

engine::Vector3 SkeletalCharacter::GetLeftPosition() const {
    // Without a mesh the camera offset is not applied either, so left, right and centre fall on
    // the same point.
    if (!meshRenderer) return transform()->position();
    return GetCenterPosition() - engine::Vector3{offsetShowCam, 0.0f, 0.0f};
}

engine::Vector3 SkeletalCharacter::GetRightPosition() const {
    if (!meshRenderer) return transform()->position();
    return GetCenterPosition() + engine::Vector3{offsetShowCam, 0.0f, 0.0f};
}

engine::Vector3 SkeletalCharacter::GetBottomPosition() const {
    const engine::SkeletonMeshRenderer* mesh = meshRenderer.get();
    if (!mesh) return transform()->position();
    // A centre at y 1 with bounds 4 high gives a bottom at y -1.
    return GetCenterPosition() - engine::Vector3{0.0f, mesh->boundsSize().y / 2.0f, 0.0f};
}
