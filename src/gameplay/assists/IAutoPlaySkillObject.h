#pragma once
// What the auto-play skill switches on and off: the game controller implements it.
class IAutoPlaySkillObject {
public:
    virtual ~IAutoPlaySkillObject() = default;
    virtual void AutoPlay() = 0;
    virtual void StopAutoPlay() = 0;
};
