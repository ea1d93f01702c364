#pragma once
// What the auto-play skill switches on and off: the game controller implements it.
#include "gameplay/assists/ISkillObject.h"

class IAutoPlaySkillObject : public virtual ISkillObject {
public:
    virtual void AutoPlay() = 0;
    virtual void StopAutoPlay() = 0;
};
