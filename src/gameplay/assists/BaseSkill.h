#pragma once
// BaseSkill and the skill assets a character resource can name:
// - AutoPlaySkill: the game hits the player's notes by itself for autoPlayInSeconds, then the
//   button refills over refillTimeInSeconds (AutoPlaySkill.h).
// - HealingSkill: restores refillRate per cent of the health at once.
// - IncreaseCoinSkill: a passive skill; a won play pays its coins xTimes over
//   (IncreaseCoinSkill.h).
//
// Skill assets are packaged JSON files ({"type": "AutoPlaySkill" | "HealingSkill" |
// "IncreaseCoinSkill", the fields by name, "icon": a packaged sprite path}) loaded with
// engine::Resources::Load<ISkill>(path) and cached, so every scene shares one object per file:
// a skill keeps its target across scenes until a new one is set. A target that is an engine
// object is only used while it lives.
#include <memory>
#include <string>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "gameplay/assists/IHealingSkillObject.h"
#include "gameplay/assists/ISkill.h"
#include "gameplay/assists/ISkillObject.h"

class BaseSkill : public virtual ISkill {
public:
    std::shared_ptr<engine::Sprite> icon;

    std::shared_ptr<engine::Sprite> Icon() const override { return icon; }

    // The type name of a skill or a target, for log lines ("AutoPlaySkill", "HealthBar").
    static std::string TypeNameOf(const void* object, const std::type_info& type);
    template <class T>
    static std::string TypeNameOf(const T& object) {
        return TypeNameOf(&object, typeid(object));
    }
};

// A skill's target: the object as the skill's interface, and whether it still lives.
template <class T>
class SkillTarget {
public:
    void Set(T* target) {
        target_ = target;
        auto* object = dynamic_cast<engine::Object*>(target);
        tracked_ = object != nullptr;
        alive_ = object ? object->weak_from_this() : std::weak_ptr<engine::Object>();
    }
    // None once an engine object target was destroyed.
    T* get() const {
        if (!target_) return nullptr;
        if (tracked_) {
            const std::shared_ptr<engine::Object> object = alive_.lock();
            if (!object || object->isDestroyed()) return nullptr;
        }
        return target_;
    }

private:
    T* target_ = nullptr;
    bool tracked_ = false;
    std::weak_ptr<engine::Object> alive_;
};

class HealingSkill : public BaseSkill, public IActiveSkill {
public:
    std::string skillName = "Healing";
    int refillTimeInSeconds = 30;
    // Per cent of the full health.
    int refillRate = 50;
    SkillTarget<IHealingSkillObject> targetObject;

    std::string Name() const override { return skillName; }
    std::string Information() const override;
    int RefillTimeInSeconds() const override { return refillTimeInSeconds; }
    int EffectionDuration() const override { return -1; }
    void SetTarget(ISkillObject* target) override;
    void Activate() override;
    void Deactivate() override {}
};

// The skill assets' loader (a ".json" resource of type ISkill); RegisterStageTypes' block for
// skills calls it once.
void RegisterSkillAssets();
// A skill from its asset's JSON; none (logged) for an unknown or missing "type".
std::shared_ptr<ISkill> SkillFromJson(const nlohmann::json& j, const std::string& name);
