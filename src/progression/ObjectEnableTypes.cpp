/*
 * Makes the object enable components available to prefabs by type name, each with a loader that
 * copies JSON fields into the component. The loaders are tolerant: a field that is absent or of
 * the wrong JSON type leaves the member at its current value. Lists are replaced as a whole, and
 * entries that cannot be used are dropped one by one. The group controller's loader builds on the
 * plain controller's, and the condition lists share one reader.
 */
#include "progression/ObjectEnableTypes.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "frame/core/GameMode.h"
#include "progression/GroupObjectEnableController.h"
#include "progression/ObjectEnableByGameModeCondition.h"
#include "progression/ObjectEnableController.h"
#include "progression/ObjectEnableManager.h"

namespace {

using nlohmann::json;

// A list of condition references; entries that name no condition of the prefab are logged and
// left out.
void ReadConditions(const json& j, const char* key, engine::PrefabContext& ctx,
                    std::vector<engine::Ref<BaseObjectEnableCondition>>& out) {
    const auto it = j.find(key);
    // Returning before `clear` keeps the existing list when the key is missing or no array; an
    // empty array does empty it.
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (const json& entry : *it) {
        if (BaseObjectEnableCondition* condition = ctx.Resolve<BaseObjectEnableCondition>(entry))
            out.emplace_back(condition);
        else
            engine::Debug::LogWarning("Prefab " + ctx.prefabPath() + ": " + key + " names no condition: " +
                                      entry.dump());
    }
}

// Entries that are not integers are dropped without a log line: [1, "2", 3.0, 4] gives 1 and 4,
// since 3.0 is stored as a floating-point number. Positions in `out` can therefore differ from
// those in the JSON.
void ReadInts(const json& j, const char* key, std::vector<int>& out) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (const json& v : *it)
        if (v.is_number_integer()) out.push_back(v.get<int>());
}

// Also fills the inherited part of a group controller. The `DEFAULT` read here may still be
// replaced when the controller starts, if `defaultVariableName` names an int setting.
void LoadController(ObjectEnableController& c, const json& j, engine::PrefabContext& ctx) {
    if (const auto it = j.find("name"); it != j.end() && it->is_number_integer())
        c.name = static_cast<FeatureSwitch>(it->get<int32_t>());
    if (const auto it = j.find("DEFAULT"); it != j.end() && it->is_number_integer()) c.DEFAULT = it->get<int>();
    if (const auto it = j.find("defaultVariableName"); it != j.end() && it->is_string())
        c.defaultVariableName = it->get<std::string>();
    ReadConditions(j, "othersObjectEnableCondition", ctx, c.othersObjectEnableCondition);
}

void LoadGroupController(GroupObjectEnableController& c, const json& j, engine::PrefabContext& ctx) {
    // The shared fields come from the plain controller's loader, so a field added there reaches
    // both types.
    LoadController(c, j, ctx);
    ReadInts(j, "objectEnableConfigValues", c.objectEnableConfigValues);
    if (const auto it = j.find("note"); it != j.end() && it->is_string()) c.note = it->get<std::string>();
}

void LoadManager(ObjectEnableManager& m, const json& j, engine::PrefabContext& ctx) {
    ReadConditions(j, "objectEnables", ctx, m.objectEnables);
}

// Modes by value (as scene data stores them) or by name ("FreePlay").
void LoadGameModeCondition(ObjectEnableByGameModeCondition& c, const json& j, engine::PrefabContext& ctx) {
    if (const auto it = j.find("gameModes"); it != j.end() && it->is_array()) {
        c.gameModes.clear();
        // The range test reads the number as 64 bits before narrowing it. Read as 32 bits,
        // 4294967296 would wrap to 0 and pass as a valid mode. Valid numbers run from 0 to
        // `GameModeCount` - 1.
        for (const json& v : *it) {
            std::optional<GameMode> mode;
            if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < GameModeCount)
                mode = static_cast<GameMode>(v.get<int32_t>());
            else if (v.is_string())
                mode = GameModeFromString(v.get<std::string>());
            // `mode` is still empty after a number out of range, an unknown name or another JSON
            // type. Such an entry is logged and skipped, and the rest of the list still counts.
            if (mode)
                c.gameModes.push_back(*mode);
            else
                engine::Debug::LogWarning("Prefab " + ctx.prefabPath() + ": no game mode " + v.dump());
        }
    }
    if (const auto it = j.find("notInMode"); it != j.end() && it->is_boolean()) c.notInMode = it->get<bool>();
}

}  // namespace

void RegisterObjectEnableTypes() {
    // The initialiser runs once, on the first call, so repeated calls do not register the types
    // again.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<ObjectEnableController>("ObjectEnableController", LoadController);
        engine::FeatureRegistry::Component<GroupObjectEnableController>("GroupObjectEnableController",
                                                                         LoadGroupController);
        engine::FeatureRegistry::Component<ObjectEnableManager>("ObjectEnableManager", LoadManager);
        engine::FeatureRegistry::Component<ObjectEnableByGameModeCondition>("ObjectEnableByGameModeCondition",
                                                                             LoadGameModeCondition);
        return true;
    }();
    (void)registered;
}

