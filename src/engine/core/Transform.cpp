/*
 * Keeps the parent and child links of the hierarchy and derives world poses from local ones. Only
 * local values are authoritative: a change marks the transform and everything below it stale, and
 * the next world read composes the stale ancestors from the top down and caches the results. World
 * setters convert their argument into the parent's space and store it as a local value. A stale
 * transform must have only stale descendants, since both marking and composing stop early on the
 * strength of that.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Copies the local pose only. The copy starts without parent or children and with a stale cache,
// so it never appears in the original's child list unless it is attached.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Taken out before the clamp, so the index refers to the list without this transform: for A,
    // B, C, moving A to 5 clamps to 2 and gives B, C, A.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, which is how SetParent also refuses to make an object
// its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Goes down one level for each path part and takes the first live child with that name. There is
// no backtracking: if two children are called "a" and only the second has a "b", "a/b" finds
// nothing.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (auto* c : cur->children_)
            if (!c->isDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("Cannot make an object a child of its own descendant: " + gameObject()->name());
        return;
    }
    // Read before the links change, because afterwards the same calls would compose against the
    // new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    WorldChanged();
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        if (parent_) {
            // Divides the parent's scale out of each axis: world scale 2 under a parent of scale 4
            // becomes local 0.5. An axis on which the parent is 0 cannot be undone and gets 0.
            Vector3 ps = parent_->lossyScale();
            setLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            setLocalScale(worldScale);
        }
    }
    GameObject* go = gameObject();
    // The subtree joins the new parent's scene, while an object that becomes a root stays in its
    // own. A root has no parent to switch it off, so its parent side counts as active.
    int scene = parent_ ? parent_->gameObject()->sceneHandle() : go->sceneHandle();
    World::Get().MoveToScene(go, scene);
    bool parentActive = !parent_ || parent_->gameObject()->activeInHierarchy();
    go->UpdateActiveInHierarchy(parentActive);
}

// Reads the parent's cached pose directly, without checking it, so the parent must be fresh before
// this is called.
void Transform::ComposeFromParent() const {
    if (parent_) {
        const WorldPose& p = parent_->world_;
        world_.position = p.position + p.rotation * Vector3::Scale(p.scale, localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = Vector3::Scale(p.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    worldStale_ = false;
}

void Transform::ComposeWorld() const {
    if (!parent_ || !parent_->worldStale_) {
        ComposeFromParent();
        return;
    }
    // Stale ancestors are composed first, from the highest down; iterative, so that a deep
    // chain cannot run out of stack. The list is kept between calls (transforms live on the
    // main thread), so a frame of moving hierarchies allocates nothing.
    static std::vector<const Transform*> chain;
    chain.clear();
    // Collected from this transform upwards and composed in reverse, so each parent is fresh
    // before its child reads it.
    for (const Transform* t = this; t && t->worldStale_; t = t->parent_) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->ComposeFromParent();
}

void Transform::MarkSubtreeStale() {
    worldStale_ = true;
    // Iterative, as above, with a list kept between calls. A child already stale has only
    // stale descendants: skipped whole.
    static std::vector<Transform*> pending;
    pending.clear();
    for (Transform* c : children_)
        if (!c->worldStale_) pending.push_back(c);
    while (!pending.empty()) {
        Transform* t = pending.back();
        pending.pop_back();
        t->worldStale_ = true;
        for (Transform* c : t->children_)
            if (!c->worldStale_) pending.push_back(c);
    }
}

// The local values stay as they are, so the world pose changes unless the parent's was the
// identity.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
    WorldChanged();
}

void Transform::setRotation(Quaternion q) {
    // The inverse of the parent's rotation cancels it when the world rotation is composed again.
    localRotation_ = parent_ ? parent_->rotation().Inverse() * q : q;
    WorldChanged();
}

void Transform::setPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    WorldChanged();
}

// Scales, rotates, then moves: with position (10, 0, 0), no rotation and scale 2, the local point
// (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const WorldPose& w = world();
    return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

// Undoes TransformPoint in reverse order: move, rotation, scale. An axis with scale 0 has lost its
// information and returns 0 instead of dividing by zero.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const WorldPose& w = this->world();
    Vector3 v = w.rotation.Inverse() * (world - w.position);
    Vector3 s = w.scale;
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

}  // namespace engine
