/*
 * Ties component type names to loaders that fill the matching component from its prefab JSON. A
 * loader is handed an existing component and copies keys into its fields, passing the prefab
 * context along where a field holds references or events. The key strings are part of the data
 * format, so renaming a C++ field must leave its string as it is.
 */
#include "app/TriggerTypes.h"

#include <nlohmann/json.hpp>

#include "engine/Animator.h"
#include "engine/Prefab.h"
#include "engine/PrefabFields.h"
#include "frame/DoTrigger.h"
#include "frame/LogicTrigger.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/stage/AnimationTriggers.h"
#include "gameplay/stage/InGameAnimationControl.h"

namespace app {
namespace {

using namespace engine::fields;
using nlohmann::json;

// Shared by the AnimationTrigger and AnimationTick registrations, so a key added here is read for
// both.
void LoadAnimationTrigger(AnimationTrigger& t, const json& j, engine::PrefabContext& ctx) {
    ReadRefList(j, "animators", ctx, t.animators);
    Read(j, "triggerName", t.triggerName);
}

}  // namespace

void RegisterTriggerTypes() {
    // A function-local static is initialised once, even when threads race, so a repeated call
    // registers nothing again. If a registration throws, the next call starts over from the first
    // one.
    static const bool registered = [] {
        engine::ComponentRegistry::Register<TimeMusicTrigger>(
            "TimeMusicTrigger", [](TimeMusicTrigger& t, const json& j, engine::PrefabContext& ctx) {
                Read(j, "timeTrigger", t.timeTrigger);
                ReadRefList(j, "listTrigger", ctx, t.listTrigger);
                Read(j, "numTriggerRandom", t.numTriggerRandom);
            });
        engine::ComponentRegistry::Register<LogicTrigger>(
            "LogicTrigger", [](LogicTrigger& t, const json& j, engine::PrefabContext& ctx) {
                ReadEvent(j, "OnTrigger", ctx, t.OnTrigger);
                ReadEvent(j, "OnStart", ctx, t.OnStart);
                ReadEvent(j, "OnEnableEvent", ctx, t.OnEnableEvent);
                ReadEvent(j, "OnDisableEvent", ctx, t.OnDisableEvent);
                ReadEvent(j, "OnDestroyEvent", ctx, t.OnDestroyEvent);
            });
        engine::ComponentRegistry::Register<AnimationTrigger>("AnimationTrigger", LoadAnimationTrigger);
        engine::ComponentRegistry::Register<AnimationTick>(
            "AnimationTick", [](AnimationTick& t, const json& j, engine::PrefabContext& ctx) {
                // Relies on AnimationTick converting to AnimationTrigger&; keys only the tick has
                // belong beside this call.
                LoadAnimationTrigger(t, j, ctx);
            });
        engine::ComponentRegistry::Register<ButtonTrigger>(
            "ButtonTrigger", [](ButtonTrigger& t, const json& j, engine::PrefabContext& ctx) {
                ReadRefList(j, "listTrigger", ctx, t.listTrigger);
                Read(j, "key", t.key);
            });
        engine::ComponentRegistry::Register<InGameAnimationControl>(
            "InGameAnimationControl", [](InGameAnimationControl& c, const json& j, engine::PrefabContext&) {
                Read(j, "canIgnore", c.canIgnore);
                Read(j, "isPlayed", c.isPlayed);
            });
        return true;
    }();
    (void)registered;
}

}  // namespace app
