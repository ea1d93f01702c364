#pragma once
// The least skeletal 2D runtime: a skeleton (a figure's rest box, its tint and the animation it
// shows), the animator bridge that makes the skeleton follow the object's animation controller,
// and the renderer of its mesh.
//
// Skeleton: the figure's rest box in the object's own units (`size`, with `pivot` the point of
// the box, 0..1 on each axis, that sits at the object's position), its tint (r, g, b, a: one
// colour over the whole figure) and the animation it shows with its normalised time.
//
// SkeletonAnimator: the bridge. Each frame, after the animators have run, the skeleton takes the
// current state and normalised time of the Animator on the same object, so every trigger or
// state played on that controller shows on the skeleton. Without an Animator the skeleton keeps
// the pose it has.
//
// SkeletonMeshRenderer: the mesh renderer of a skeleton. Its mesh is the skeleton of the
// SkeletonAnimator on the same object; it is drawn (by the scene renderer, among the sprites by
// sorting layer and order) as its bounds filled with the skeleton's tint. Without a bridge, a
// skeleton or a box of some size there is no mesh: the bounds are a point at the object's
// position and nothing is drawn.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {

class Animator;

class Skeleton {
public:
    Vector2 size{1.0f, 1.0f};
    Vector2 pivot{0.5f, 0.5f};
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    std::string animationName;
    float animationTime = 0.0f;

    Color GetColor() const { return {r, g, b, a}; }
    void SetColor(Color c) {
        r = c.r;
        g = c.g;
        b = c.b;
        a = c.a;
    }
    float A() const { return a; }
    void SetA(float alpha) { a = alpha; }
};

class SkeletonAnimator : public Component {
public:
    SkeletonAnimator() : skeleton_(std::make_shared<Skeleton>()) {}
    // A copy of the bridge has a skeleton of its own, as instantiated objects do.
    SkeletonAnimator(const SkeletonAnimator& other)
        : Component(other), skeleton_(std::make_shared<Skeleton>(*other.skeleton_)) {}

    Skeleton* GetSkeleton() const { return skeleton_.get(); }
    // The same skeleton, kept alive by whoever holds it.
    const std::shared_ptr<Skeleton>& SharedSkeleton() const { return skeleton_; }
    // The Animator on the same object, found when first needed; may be none.
    Animator* animator() const;

    // Takes the animator's current state and time.
    void Follow();
    void LateUpdate() override { Follow(); }

private:
    std::shared_ptr<Skeleton> skeleton_;
};

class SkeletonMeshRenderer : public MeshRenderer {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The skeleton this renderer draws: that of the bridge on the same object; may be none.
    const Skeleton* skeleton() const;
    // Whether there is a mesh to draw (a skeleton whose box has some size).
    bool hasMesh() const;
    // World-space box of the mesh, axis aligned: the skeleton's box times the object's scale,
    // its pivot at the object's position. Without a mesh a point at the object's position.
    Vector3 boundsCenter() const;
    Vector2 boundsSize() const;
    Rect bounds() const;
};

// Template loaders: "SkeletonAnimator" ("size", "pivot", "color" of its skeleton) and
// "SkeletonMeshRenderer" ("sortingLayerName", "sortingOrder"). Runs once however often called.
void RegisterSkeletonTypes();

}  // namespace engine
