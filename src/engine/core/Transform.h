#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Every GameObject has exactly one, as its first component.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;
    // Finds a child by name, or by a path of names separated by '/'. Inactive children count.
    Transform* Find(const std::string& path) const;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        WorldChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) {
        localRotation_ = q;
        WorldChanged();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        WorldChanged();
    }

    // World values: computed from the parent's on the first read after this transform or one
    // above it changed, then read from the cache until the next change.
    Vector3 position() const { return world().position; }
    void setPosition(Vector3 p);
    Quaternion rotation() const { return world().rotation; }
    void setRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const { return world().scale; }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Translate(Vector3 delta) {
        localPosition_ += delta;
        WorldChanged();
    }

protected:
    Transform(const Transform& other);

private:
    friend class World;
    friend class GameObject;
    // The world position, rotation and scale, as composed from the parent's:
    // position = parent position + parent rotation * (parent scale * local position).
    struct WorldPose {
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{1, 1, 1};
    };
    const WorldPose& world() const {
        if (worldStale_) ComposeWorld();
        return world_;
    }
    void ComposeWorld() const;
    // Composes this one from its parent's fresh values.
    void ComposeFromParent() const;
    // Called on every change of the local values or of the parent. A stale transform has only
    // stale descendants (a fresh one is composed from a fresh parent), so the marking stops at
    // the first one already stale: a hierarchy that moves every frame and is read once a frame
    // costs one mark and one composition per transform read.
    void WorldChanged() {
        if (!worldStale_) MarkSubtreeStale();
    }
    void MarkSubtreeStale();
    // Leaves the parent without any of the checks and scene moves of SetParent (the world
    // detaches an object it is destroying).
    void DetachFromParent();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable WorldPose world_{};
    mutable bool worldStale_ = true;
};

}  // namespace engine
