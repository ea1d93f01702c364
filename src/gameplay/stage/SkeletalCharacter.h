#pragma once
// SkeletalCharacter: a stage character whose figure is a skeleton (engine/animation/Skeleton.h)
// instead of a sprite. The character's animator still takes every trigger and state; the
// skeleton's animator bridge makes the skeleton follow it. Tint, fade, drawing order and the
// points the camera and effects use go through the skeleton and its mesh renderer:
//   - the tint is set at once, never tweened; a miss tints with the miss colour and its own alpha;
//   - alpha is the skeleton's alpha; the sorting order is the mesh renderer's;
//   - centre, left, right and bottom points come from the mesh renderer's bounds.
// A held long note is not timed here: the held pose is triggered once and not re-triggered.
// A character without its skeleton parts is tolerated: it draws nothing, reads alpha 1 and
// order 0, and its points are the object's position.
#include <memory>

#include "engine/animation/Skeleton.h"
#include "engine/core/Object.h"
#include "gameplay/stage/Character.h"

class SkeletalCharacter : public Character {
public:
    engine::Ref<engine::SkeletonAnimator> skeletonAnimator;
    std::shared_ptr<engine::Skeleton> skeleton;
    engine::Ref<engine::SkeletonMeshRenderer> meshRenderer;

    SkeletalCharacter() = default;
    // A scene copy takes the character's fields; its skeleton parts are found on its own object.
    SkeletalCharacter(const SkeletalCharacter& other) : Character(other) {}

    void SetColor(const RiloColor& newColor) override;
    engine::Vector3 GetCenterPosition() const override;
    float GetAlpha() const override;
    void SingLongStart(int direction) override;
    int GetSortingOrder() const override;
    void Sing(int direction) override;
    void MissNote(int direction) override;
    void SetAlpha(float alpha) override;
    engine::Vector3 GetLeftPosition() const override;
    void SetSortingOrder(int order) override;
    void Idle(int bpm) override;
    engine::Vector3 GetBottomPosition() const override;
    // The creation step: a white tint when none is set, and the object's mesh renderer.
    void Awake() override;
    engine::Vector3 GetRightPosition() const override;
    void SingLongEnd(int direction) override;
    // The first frame: the bridge and its skeleton, the mesh drawn only while the stage
    // characters are shown (SHOW_CHARACTER_LEVEL above 0), the skeleton tinted.
    void Start() override;

private:
    // The skeleton, taken from the bridge on the object when the first frame has not come yet.
    engine::Skeleton* Skel();
    const engine::Skeleton* Skel() const;
    void TintSkeleton(engine::Color c);
    void TintSkeletonWithColor();
    // Sets "<name>" + the mapped direction when present, else for directions 4..7 the same
    // with the direction & 3. True when one was set.
    bool TriggerWithFallback(const std::string& name, int direction);
};

