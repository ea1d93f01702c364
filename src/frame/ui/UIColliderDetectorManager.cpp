/*
 * Holds the registered detectors and compares their boxes pair by pair in each fixed step. A
 * contact fires when it begins, because the other detector is then remembered in otherColliders
 * until the two part.
 */
#include "frame/ui/UIColliderDetectorManager.h"

#include <algorithm>

#include "frame/ui/UIColliderDetector.h"

void UIColliderDetectorManager::RegistorDetector(UIColliderDetector* detector) {
    if (!detector) return;
    if (std::none_of(detectors.begin(), detectors.end(), [detector](const auto& d) { return d.raw() == detector; }))
        detectors.emplace_back(detector);
}

void UIColliderDetectorManager::UnRegistorDetector(UIColliderDetector* detector) {
    // Also sweeps out entries whose detector has gone.
    std::erase_if(detectors, [detector](const engine::Ref<UIColliderDetector>& d) { return d.raw() == detector || !d; });
}

void UIColliderDetectorManager::FixedUpdate() {
    std::erase_if(detectors, [](const engine::Ref<UIColliderDetector>& d) { return !d; });
    // Copied: a trigger may enable or disable detectors.
    const auto list = detectors;
    // A detector that registers while this loop runs takes part from the next step on.
    for (auto& aRef : list) {
        UIColliderDetector* a = aRef.get();
        if (!a || a->triggers.empty() || !a->boxCollider) continue;
        for (auto& bRef : list) {
            UIColliderDetector* b = bRef.get();
            // Reactions go one way: a fires only if it lists b's id, and b's reaction to a is
            // tested when the loops reach them in swapped roles.
            if (!b || b == a || !b->boxCollider || !a->ReactsTo(b->myID)) continue;
            // Either component may have gone while an earlier trigger ran.
            if (!a->boxCollider || !b->boxCollider) continue;
            const bool overlapping = a->boxCollider->bounds().Overlaps(b->boxCollider->bounds());
            auto listed = std::find_if(a->otherColliders.begin(), a->otherColliders.end(),
                                       [b](const auto& r) { return r.raw() == b; });
            if (overlapping) {
                // This contact has already fired. An overlap lasting steps 1 to 3 fires in step 1
                // only; parting in step 4 removes the entry, so the next touch fires again.
                if (listed != a->otherColliders.end()) continue;
                a->Fire();
                a->otherColliders.emplace_back(b);
            } else if (listed != a->otherColliders.end()) {
                a->otherColliders.erase(listed);
            }
        }
    }
}
