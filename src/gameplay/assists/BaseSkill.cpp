/*
 * Builds skills from JSON assets and carries out their actions. Once RegisterSkillAssets has run,
 * loading a .json resource as ISkill parses the file and hands it to SkillFromJson, which picks
 * the class by "type" and fills its fields. An active skill needs a successful SetTarget before
 * Activate has any effect; the target is fetched again through SkillTarget on every call, so one
 * that was destroyed in between turns the call into a no-op.
 */
#include "gameplay/assists/BaseSkill.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "frame/core/JsonFields.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/IncreaseCoinSkill.h"

namespace {

// Replaces each occurrence of the token. The search resumes behind the inserted value, so a value
// that contains the token is not expanded again. The token must not be empty: it would match at
// every position and the loop would not end.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// Fills {0} and {1}; a pattern without {1} simply ignores the second number. With 50 and 30 the
// healing text reads "Restore 50% HP. Refill in 30 seconds."
std::string Format(const std::string& pattern, int first, int second = 0) {
    return Replace(Replace(pattern, "{0}", std::to_string(first)), "{1}", std::to_string(second));
}

const char* YesNo(bool value) { return value ? "true" : "false"; }

}  // namespace

std::string BaseSkill::TypeNameOf(const void* object, const std::type_info& type) {
    if (!object) return "(none)";
    int status = 0;
    // Given no buffer, the demangler allocates one with malloc, so it must be released with free,
    // after the text was copied into name. On failure the raw type name is used, and freeing null
    // is harmless.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

// ---------------------------------------------------------------- auto play

std::string AutoPlaySkill::Information() const {
    return Format("Auto play game in {0} seconds. Refill in {1} seconds.", autoPlayInSeconds, refillTimeInSeconds);
}

void AutoPlaySkill::SetTarget(ISkillObject* target) {
    // ISkillObject is a virtual base, so only dynamic_cast can go down from it. Null or an object
    // of another kind gives null, and the earlier target is then kept.
    auto* autoPlay = dynamic_cast<IAutoPlaySkillObject*>(target);
    engine::Debug::Log(std::string("targetObject is IAutoPlaySkillObject: ") + YesNo(autoPlay != nullptr));
    if (autoPlay) targetObject.Set(autoPlay);
}

void AutoPlaySkill::Activate() {
    IAutoPlaySkillObject* target = targetObject.get();
    if (!target) return;
    engine::Debug::Log("TARGET OBJECT: " + TypeNameOf(*target));
    target->AutoPlay();
}

void AutoPlaySkill::Deactivate() {
    // Checked anew, because the target may have been destroyed since Activate.
    if (IAutoPlaySkillObject* target = targetObject.get()) target->StopAutoPlay();
}

// ---------------------------------------------------------------- healing

std::string HealingSkill::Information() const {
    return Format("Restore {0}% HP. Refill in {1} seconds.", refillRate, refillTimeInSeconds);
}

void HealingSkill::SetTarget(ISkillObject* target) {
    auto* healing = dynamic_cast<IHealingSkillObject*>(target);
    if (!healing) return;
    engine::Debug::Log("targetObject is IHealingSkillObject healingSkillObject: true");
    targetObject.Set(healing);
}

void HealingSkill::Activate() {
    IHealingSkillObject* target = targetObject.get();
    if (!target) return;
    engine::Debug::Log("TARGET OBJECT: " + TypeNameOf(*target));
    // Passes a percentage, not health points: the default of 50 asks for half of the full health.
    // The effect is immediate, hence the empty Deactivate.
    target->RefillHealth(refillRate);
}

// ---------------------------------------------------------------- coin bonus

std::string IncreaseCoinSkill::Information() const {
    return Format("Earn x{0} more coins at the end of the game.", xTimes);
}

// ---------------------------------------------------------------- assets

namespace {

// Each field has its own try block, so one unusable value costs only a warning and the remaining
// fields are still read.
template <class T>
void ReadSkillField(const nlohmann::json& j, const char* key, T& field, const std::string& name) {
    try {
        JsonFields::Read(j, key, field);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Skill " + name + ": \"" + key + "\" is not usable (" + e.what() + "); kept " +
                                  "its default");
    }
}

}  // namespace

std::shared_ptr<ISkill> SkillFromJson(const nlohmann::json& j, const std::string& name) {
    // Needed before j.value below, which throws on anything but an object.
    if (!j.is_object()) {
        engine::Debug::LogError("Skill " + name + " is not a JSON object; left out");
        return nullptr;
    }
    // A missing "type" ends in the last branch and is reported as unknown.
    const std::string type = j.value("type", std::string());
    std::shared_ptr<BaseSkill> skill;
    if (type == "AutoPlaySkill") {
        // The concrete pointer is needed while filling fields that BaseSkill does not have; it is
        // handed over to skill afterwards.
        auto s = std::make_shared<AutoPlaySkill>();
        ReadSkillField(j, "skillName", s->skillName, name);
        ReadSkillField(j, "refillTimeInSeconds", s->refillTimeInSeconds, name);
        ReadSkillField(j, "autoPlayInSeconds", s->autoPlayInSeconds, name);
        skill = s;
    } else if (type == "HealingSkill") {
        auto s = std::make_shared<HealingSkill>();
        ReadSkillField(j, "skillName", s->skillName, name);
        ReadSkillField(j, "refillTimeInSeconds", s->refillTimeInSeconds, name);
        ReadSkillField(j, "refillRate", s->refillRate, name);
        skill = s;
    } else if (type == "IncreaseCoinSkill") {
        auto s = std::make_shared<IncreaseCoinSkill>();
        ReadSkillField(j, "skillName", s->skillName, name);
        ReadSkillField(j, "xTimes", s->xTimes, name);
        skill = s;
    } else {
        engine::Debug::LogError("Skill " + name + " has an unknown type \"" + type + "\"; left out");
        return nullptr;
    }
    // The icon belongs to BaseSkill, so one read after the branches serves all three types.
    std::string iconPath;
    ReadSkillField(j, "icon", iconPath, name);
    if (!iconPath.empty()) skill->icon = engine::Resources::TryLoad<engine::Sprite>(iconPath);
    return skill;
}

void RegisterSkillAssets() {
    // A function-local static is initialised once, so repeated calls do not register the loader
    // again.
    static const bool registered = [] {
        engine::Resources::RegisterType<ISkill>(
            {".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<ISkill> {
                std::ifstream in(file, std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                // With exceptions switched off, bad text yields a discarded value instead of a
                // throw. A file that could not be opened gives empty text and ends up in the same
                // branch.
                const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
                if (j.is_discarded()) {
                    engine::Debug::LogError("Skill " + path + " is not JSON; left out");
                    return nullptr;
                }
                return SkillFromJson(j, path);
            });
        return true;
    }();
    (void)registered;
}
