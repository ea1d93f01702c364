#pragma once
// ISkill: a skill a character brings into a play: its name, its icon and the description the
// player reads. IActiveSkill is one the player triggers from a button in the skill bar;
// IExtraInfoSkill carries a short badge text for its button.
#include <memory>
#include <string>

namespace engine {
class Sprite;
}
class ISkillObject;

class ISkill {
public:
    virtual ~ISkill() = default;
    virtual std::string Name() const = 0;
    virtual std::shared_ptr<engine::Sprite> Icon() const = 0;
    virtual std::string Information() const = 0;
};

class IActiveSkill : public virtual ISkill {
public:
    // Seconds the button stays blocked once the effect is over.
    virtual int RefillTimeInSeconds() const = 0;
    // Seconds the effect lasts; -1 for an instant effect.
    virtual int EffectionDuration() const = 0;
    // Keeps the object as the skill's target only when it is of the kind the skill acts on.
    virtual void SetTarget(ISkillObject* target) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

class IExtraInfoSkill : public virtual ISkill {
public:
    virtual std::string ExtraInfo() const = 0;
};
