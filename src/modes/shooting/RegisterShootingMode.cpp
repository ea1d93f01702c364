/*
 * Connects the shooting mode to the engine's registry: component types by name, each with the
 * function that fills its fields from a template's JSON, and then the scenes. The loaders are
 * handed over as callbacks and are not called here. Types are registered once per process behind a
 * static, while the scenes follow the registry's Begin check and so are registered again after a
 * reset.
 */
#include "modes/shooting/RegisterShootingMode.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/FeatureRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "engine/scene/PrefabFields.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/SelectGunController.h"
#include "modes/shooting/ShootingScenes.h"
#include "modes/shooting/WeaponProperties.h"
#include "modes/shooting/WeaponSelect.h"
#include "modes/shooting/WeaponSelectCell.h"

namespace {

using nlohmann::json;

// GunController::Start reads initialSightX, gunLocalPosition and gunLocalRotation, so these fields
// have to be loaded before it runs. References to other objects go through ctx; plain values need
// only the JSON.
void LoadGun(GunController& g, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "gunSightTrans", ctx, g.gunSightTrans);
    ReadRef(j, "gunTrans", ctx, g.gunTrans);
    ReadRef(j, "gunShotEff", ctx, g.gunShotEff);
    ReadRef(j, "audioSource", ctx, g.audioSource);
    Read(j, "gunID", g.gunID);
    Read(j, "initialSightX", g.initialSightX);
    ReadVector3(j, "gunLocalPosition", g.gunLocalPosition);
    ReadVector3(j, "gunLocalRotation", g.gunLocalRotation);
    Read(j, "sightMaxX", g.sightMaxX);
    Read(j, "sightMinX", g.sightMinX);
}

// The context stays unnamed because this type holds no references to resolve.
void LoadPlayerProperty(PlayerProperty& p, const json& j, engine::PrefabContext&) {
    using namespace engine::fields;
    Read(j, "scale", p.scale);
    ReadVector3(j, "offsetPosition", p.offsetPosition);
}

void LoadWeaponProperty(WeaponProperty& p, const json& j, engine::PrefabContext&) {
    using namespace engine::fields;
    Read(j, "scale", p.scale);
    ReadVector3(j, "offsetPosition", p.offsetPosition);
    ReadVector3(j, "offsetRotation", p.offsetRotation);
    ReadVector3(j, "offsetScale", p.offsetScale);
    Read(j, "description", p.description);
}

void LoadWeaponCell(WeaponSelectCell& c, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "BGSelect", ctx, c.BGSelect);
    ReadRef(j, "weaponModel", ctx, c.weaponModel);
    ReadRef(j, "gLock", ctx, c.gLock);
    ReadRef(j, "gSelect", ctx, c.gSelect);
    ReadRef(j, "gInUse", ctx, c.gInUse);
    Read(j, "coin", c.coin);
}

void LoadWeaponSelect(WeaponSelect& w, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    // The list is replaced only when the key holds an array; otherwise the existing names stay. An
    // empty array empties the list, and [\"a\", 3, \"b\"] gives a and b, since entries that are
    // not strings are skipped.
    if (const auto it = j.find("listDefault"); it != j.end() && it->is_array()) {
        w.listDefault.clear();
        for (const json& name : *it)
            if (name.is_string()) w.listDefault.push_back(name.get<std::string>());
    }
    ReadRef(j, "tParentIcon", ctx, w.tParentIcon);
    ReadRef(j, "tWeaponShow", ctx, w.tWeaponShow);
    ReadRef(j, "gButtonUse", ctx, w.gButtonUse);
    ReadRef(j, "gButtonUnlockAds", ctx, w.gButtonUnlockAds);
    ReadRef(j, "gButtonUnlockCoin", ctx, w.gButtonUnlockCoin);
    ReadRef(j, "tCoinNumber", ctx, w.tCoinNumber);
    ReadRef(j, "tName", ctx, w.tName);
}

}  // namespace

void RegisterShootingTypes() {
    // The static's initialiser runs on the first call only, so both RegisterShootingMode and tests
    // may call this in any order.
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<GunController>("GunController", LoadGun);
        FeatureRegistry::Component<PlayerProperty>("PlayerProperty", LoadPlayerProperty);
        FeatureRegistry::Component<WeaponProperty>("WeaponProperty", LoadWeaponProperty);
        FeatureRegistry::Component<WeaponSelectCell>("WeaponSelectCell", LoadWeaponCell);
        FeatureRegistry::Component<WeaponSelect>("WeaponSelect", LoadWeaponSelect);
        // No loader here: CreateSelectGunPanel sets this component's fields in code.
        FeatureRegistry::Component<SelectGunController>("SelectGunController");
        return true;
    }();
    (void)registered;
}

void RegisterShootingMode() {
    // When Begin refuses, neither types nor scenes are touched.
    if (!engine::FeatureRegistry::Begin("modes/shooting")) return;
    RegisterShootingTypes();
    RegisterShootingScenes();
}
