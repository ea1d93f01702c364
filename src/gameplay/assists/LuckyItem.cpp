/*
 * Runs an item's active time off two flags and a start time: OnActivate stamps the clock,
 * IsActivating compares against it, and Update clears the flag once the time is over.
 */
#include "gameplay/assists/LuckyItem.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void LuckyItem::End() {
    isStarted = false;
    gameObject()->SetActive(false);
}

void LuckyItem::Init(const LuckyItemInfo& itemInfo) {
    info = itemInfo;
    isStarted = true;
    isActivated = false;
}

void LuckyItem::Update() {
    if (isActivated && !IsActivating()) {
        // Cleared before the callback, so that OnFinishActivating already sees the item as
        // inactive.
        isActivated = false;
        OnFinishActivating();
    }
}

void LuckyItem::OnActivate() {
    if (isActivated) return;
    isActivated = true;
    activatedAt = engine::Time::realtimeSinceStartup();
}

bool LuckyItem::IsActivating() const {
    // The end is exclusive: activated at 12.0 for 5 seconds, it is active up to but not at 17.0.
    return isActivated && engine::Time::realtimeSinceStartup() < activatedAt + info.timeActivating;
}

bool LuckyItem::IsTouched(engine::Vector3 point) const { return IsTouchedAt(point, 0.0f); }

bool LuckyItem::IsTouchedAt(engine::Vector3 point, float age) const {
    const engine::Vector3 p = PositionAtAge(age);
    return std::fabs(point.x - p.x) <= offsetTouchX && std::fabs(point.y - p.y) <= offsetTouchY;
}

engine::Vector3 LuckyItem::PositionAtAge(float /*age*/) const { return transform()->position(); }
