/*
 * Tells the prefab system how to fill the trigger components from JSON. Each registration pairs a
 * component name with a loader that copies the fields. The JSON keys equal the member names, and
 * both the names and the keys are what prefabs refer to, so a rename here has to be made in the
 * prefab data too.
 */
#include "gameplay/TriggerTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "frame/core/DoTrigger.h"
#include "gameplay/OnTapSprite.h"
#include "gameplay/TimeMusicTrigger.h"
#include "gameplay/stage/AnimationTriggers.h"
#include "gameplay/stage/InGameAnimationControl.h"

namespace {

using namespace engine::fields;
using nlohmann::json;

// Shared by AnimationTrigger and AnimationTick, so a field added here loads for both.
void LoadAnimationTrigger(AnimationTrigger& t, const json& j, engine::PrefabContext& ctx) {
    ReadRefList(j, "animators", ctx, t.animators);
    Read(j, "triggerName", t.triggerName);
}

}  // namespace

void RegisterTriggerTypes() {
    static const bool registered = [] {
        engine::FeatureRegistry::Component<TimeMusicTrigger>(
            "TimeMusicTrigger", [](TimeMusicTrigger& t, const json& j, engine::PrefabContext& ctx) {
                // isTriggered is not read, so a loaded trigger starts with its default of false
                // and can fire.
                Read(j, "timeTrigger", t.timeTrigger);
                // References are read through the prefab context, while plain values need just the
                // JSON.
                ReadRefList(j, "listTrigger", ctx, t.listTrigger);
                Read(j, "numTriggerRandom", t.numTriggerRandom);
            });
        engine::FeatureRegistry::Component<AnimationTrigger>("AnimationTrigger", LoadAnimationTrigger);
        // The lambda gives the registry a loader typed for AnimationTick and passes the object on
        // as an AnimationTrigger.
        engine::FeatureRegistry::Component<AnimationTick>(
            "AnimationTick", [](AnimationTick& t, const json& j, engine::PrefabContext& ctx) {
                LoadAnimationTrigger(t, j, ctx);
            });
        engine::FeatureRegistry::Component<ButtonTrigger>(
            "ButtonTrigger", [](ButtonTrigger& t, const json& j, engine::PrefabContext& ctx) {
                ReadRefList(j, "listTrigger", ctx, t.listTrigger);
                Read(j, "key", t.key);
            });
        engine::FeatureRegistry::Component<OnTapSprite>(
            "OnTapSprite", [](OnTapSprite& t, const json& j, engine::PrefabContext& ctx) {
                ReadEvent(j, "onTap", ctx, t.onTap);
                ReadEvent(j, "onTapUp", ctx, t.onTapUp);
                ReadRef(j, "messageObject", ctx, t.messageObject);
                Read(j, "isPreventTouchNoteBehide", t.isPreventTouchNoteBehide);
                Read(j, "ignoreWhenPauseGame", t.ignoreWhenPauseGame);
                Read(j, "ignoreWhenGameOver", t.ignoreWhenGameOver);
            });
        // The context stays unnamed because both fields are plain values with no references to
        // resolve.
        engine::FeatureRegistry::Component<InGameAnimationControl>(
            "InGameAnimationControl", [](InGameAnimationControl& c, const json& j, engine::PrefabContext&) {
                Read(j, "canIgnore", c.canIgnore);
                Read(j, "isPlayed", c.isPlayed);
            });
        return true;
    }();
    (void)registered;
}

