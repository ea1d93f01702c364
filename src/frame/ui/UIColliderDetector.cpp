/*
 * Keeps a detector in the manager's list while it is enabled, and answers the two calls the
 * manager makes in its fixed step: ReactsTo to filter by id, and Fire.
 */
#include "frame/ui/UIColliderDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "frame/ui/UIColliderDetectorManager.h"

void UIColliderDetector::Start() { boxCollider = GetComponent<engine::BoxCollider2D>(); }

void UIColliderDetector::OnEnable() { UIColliderDetectorManager::Instance()->RegistorDetector(this); }

void UIColliderDetector::OnDisable() {
    // Leaving (a scene closing) makes no manager.
    if (UIColliderDetectorManager* manager = UIColliderDetectorManager::Current()) manager->UnRegistorDetector(this);
}

bool UIColliderDetector::ReactsTo(const std::string& id) const {
    return std::find(otherIDs.begin(), otherIDs.end(), id) != otherIDs.end();
}

void UIColliderDetector::Fire() {
    const auto list = triggers;  // a trigger may change the list
    // A trigger destroyed by an earlier one resolves to null here and is skipped.
    for (auto& t : list)
        if (DoTrigger* trigger = t.get()) trigger->Trigger();
}
