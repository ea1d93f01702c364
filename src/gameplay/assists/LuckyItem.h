#pragma once
// LuckyItem: one lucky item of the game scene, the base of the items the player can tap. Once
// initialised it is out (`isStarted`); a tap activates it, and it then grants its info's score
// share and protections for `timeActivating` seconds of real time (pausing the game or slowing
// it down does not stretch that). The frame after its time ran out it stops being activated and
// `OnFinishActivating` runs.
//
// Lifecycle: `Init` puts it out, `OnActivate` starts its active time, `End` takes it in.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "frame/core/SharedRandom.h"
#include "gameplay/assists/LuckyItemInfo.h"

class LuckyItem : public engine::Component {
public:
    // Half-width and half-height of the tap box around the item.
    float offsetTouchX = 2.0f;
    float offsetTouchY = 2.0f;
    LuckyItemInfo info;
    bool isStarted = false;
    bool isActivated = false;
    // The real-time clock (seconds since start-up, unscaled, running while paused) at activation.
    float activatedAt = 0.0f;
    // The item's own random numbers (its lanes), seeded by its controller each time it is put
    // out, so that one item's draws do not depend on when other items or the game draw theirs.
    SharedRandom::Generator random;

    // Takes the item in: no longer out, its object deactivated.
    virtual void End();
    // The active time ran out. Nothing in the base.
    virtual void OnFinishActivating() {}
    // Puts the item out with that info, not yet activated.
    virtual void Init(const LuckyItemInfo& itemInfo);
    void Update() override;
    // A tap activated the item: its active time starts now (once).
    virtual void OnActivate();
    // Activated and still within its active time.
    virtual bool IsActivating() const;

    // Whether a point lies in the tap box around the item's world position (bounds included).
    bool IsTouched(engine::Vector3 point) const;
    // The same test against the place the item had `age` seconds of real time before this
    // frame's clock, so that a touch is tested where the item was when it happened.
    bool IsTouchedAt(engine::Vector3 point, float age) const;
    // The item's world position `age` seconds before this frame's clock: where it is, for an
    // item that does not move by itself.
    virtual engine::Vector3 PositionAtAge(float age) const;

    float ScoreBoostRate() const { return info.scoreBoostRate; }
    bool IsNotLoseHpWhenTouchWrong() const { return info.isNotLoseHpWhenTouchWrong; }
    bool IsNoteLoseHpWhenMissNote() const { return info.isNotLoseHPWhenMissNote; }
};
