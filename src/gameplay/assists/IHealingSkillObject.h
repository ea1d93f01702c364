#pragma once
// What the healing skill needs of the health bar: refill a share of the full health.
class IHealingSkillObject {
public:
    virtual ~IHealingSkillObject() = default;
    // Adds `percent` per cent of the full health.
    virtual void RefillHealth(int percent) = 0;
};
