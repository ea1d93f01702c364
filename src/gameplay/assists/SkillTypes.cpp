/*
 * Registers the loaders that fill the skill bar and its buttons from prefab JSON, together with
 * the skill assets.
 */
#include "gameplay/assists/SkillTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/assists/BaseSkill.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/assists/SkillItemController.h"

void RegisterSkillTypes() {
    // The initialiser of a function-local static runs once, on the first call, so calling this
    // again registers nothing twice.
    static const bool registered = [] {
        using namespace engine::fields;
        using nlohmann::json;
        RegisterSkillAssets();
        engine::FeatureRegistry::Component<SkillItemController>(
            "SkillItemController", [](SkillItemController& c, const json& j, engine::PrefabContext& ctx) {
                // The strings are the keys read from the JSON: a member can be renamed freely, but
                // a changed string no longer matches prefabs that use the old key.
                ReadRef(j, "icon", ctx, c.icon);
                ReadRef(j, "imgRefill", ctx, c.imgRefill);
                ReadRef(j, "countDown", ctx, c.countDown);
                ReadRef(j, "extraInfo", ctx, c.extraInfo);
                ReadRef(j, "button", ctx, c.button);
            });
        engine::FeatureRegistry::Component<SkillContainerController>(
            "SkillContainerController", [](SkillContainerController& c, const json& j, engine::PrefabContext& ctx) {
                ReadRef(j, "container", ctx, c.container);
                ReadRef(j, "itemPrefab", ctx, c.itemPrefab);
            });
        return true;
    }();
    (void)registered;
}
