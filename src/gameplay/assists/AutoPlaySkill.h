#pragma once
// AutoPlaySkill: the character skill that plays the player's notes by itself for a while.
// TRIGGERED_AUTO_PLAY is its switch: while it is set, player boxes are touched at the perfect
// line like the opponent's. The game controller's AutoPlay sets it and StopAutoPlay clears it.
#include <string>

#include "gameplay/assists/BaseSkill.h"
#include "gameplay/assists/IAutoPlaySkillObject.h"

class AutoPlaySkill : public BaseSkill, public IActiveSkill {
public:
    static inline bool TRIGGERED_AUTO_PLAY = false;

    std::string skillName = "Auto Play";
    int refillTimeInSeconds = 30;
    int autoPlayInSeconds = 5;
    SkillTarget<IAutoPlaySkillObject> targetObject;

    std::string Name() const override { return skillName; }
    std::string Information() const override;
    int RefillTimeInSeconds() const override { return refillTimeInSeconds; }
    int EffectionDuration() const override { return autoPlayInSeconds; }
    void SetTarget(ISkillObject* target) override;
    void Activate() override;
    void Deactivate() override;
};
