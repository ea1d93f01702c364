/*
 * Joins the animator's state to a skeleton and works out the box its renderer covers.
 * SkeletonAnimator owns the skeleton and copies the Animator's state and time into it;
 * SkeletonMeshRenderer holds no skeleton and asks the bridge on the same object for it at every
 * call. The bounds methods build on one another, and the registration at the end fills both
 * components from template data.
 */
#include "engine/animation/Skeleton.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"

namespace engine {

Animator* SkeletonAnimator::animator() const { return gameObject() ? gameObject()->GetComponent<Animator>() : nullptr; }

void SkeletonAnimator::Follow() {
    const Animator* a = animator();
    if (!a || !skeleton_) return;
    skeleton_->animationName = a->currentState();
    skeleton_->animationTime = a->normalizedTime();
}

const Skeleton* SkeletonMeshRenderer::skeleton() const {
    const GameObject* go = gameObject();
    const SkeletonAnimator* bridge = go ? go->GetComponent<SkeletonAnimator>() : nullptr;
    return bridge ? bridge->GetSkeleton() : nullptr;
}

// Both sides must be above zero, so a flat or negative box counts as no mesh.
bool SkeletonMeshRenderer::hasMesh() const {
    const Skeleton* s = skeleton();
    return s && s->size.x > 0.0f && s->size.y > 0.0f;
}

Vector2 SkeletonMeshRenderer::boundsSize() const {
    const Transform* t = transform();
    if (!t || !hasMesh()) return {};
    const Vector3 scale = t->lossyScale();
    const Vector2 size = skeleton()->size;
    // The size drops the sign of the scale, so a mirrored object still has a positive box: 2 by 3
    // at scale (-1.5, 1) gives 3 by 3.
    return {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
}

Vector3 SkeletonMeshRenderer::boundsCenter() const {
    const Transform* t = transform();
    if (!t) return {};
    const Vector3 origin = t->position();
    if (!hasMesh()) return origin;
    const Skeleton* s = skeleton();
    const Vector3 scale = t->lossyScale();
    // The middle of the box in the object's own units, the pivot being the origin.
    const float x = (0.5f - s->pivot.x) * s->size.x * scale.x;
    // Here the sign of the scale stays, so a mirrored box moves to the other side of the pivot. On
    // x, pivot 0, size 2 and scale -1 put the centre 1 to the left of the origin. Rotation is not
    // taken into account.
    const float y = (0.5f - s->pivot.y) * s->size.y * scale.y;
    return {origin.x + x, origin.y + y, origin.z};
}

Rect SkeletonMeshRenderer::bounds() const {
    const Vector3 c = boundsCenter();
    const Vector2 s = boundsSize();
    // From centre to lowest corner: centre (1, 2) with size (2, 4) starts at (0, 0).
    return {c.x - s.x / 2.0f, c.y - s.y / 2.0f, s.x, s.y};
}

}  // namespace engine

namespace engine {

void RegisterSkeletonTypes() {
    static const bool registered = [] {
        using nlohmann::json;
        using namespace fields;
        ComponentRegistry::Register<SkeletonAnimator>(
            "SkeletonAnimator", [](SkeletonAnimator& bridge, const json& j, PrefabContext&) {
                Skeleton& s = *bridge.GetSkeleton();
                ReadVector2(j, "size", s.size);
                ReadVector2(j, "pivot", s.pivot);
                // The skeleton keeps four separate floats, so the colour is read through a local
                // that starts as the current tint.
                Color tint = s.GetColor();
                ReadColor(j, "color", tint);
                s.SetColor(tint);
            });
        ComponentRegistry::Register<SkeletonMeshRenderer>(
            "SkeletonMeshRenderer", [](SkeletonMeshRenderer& r, const json& j, PrefabContext&) {
                Read(j, "sortingLayerName", r.sortingLayerName);
                Read(j, "sortingOrder", r.sortingOrder);
            });
        return true;
    }();
    (void)registered;
}

}  // namespace engine
