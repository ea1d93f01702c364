#pragma once
// What the healing skill needs of the health bar: refill a share of the full health.
#include "gameplay/assists/ISkillObject.h"

class IHealingSkillObject : public virtual ISkillObject {
public:
    // Adds `percent` per cent of the full health.
    virtual void RefillHealth(int percent) = 0;
};
