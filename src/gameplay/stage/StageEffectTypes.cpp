/*
 * Lets prefab templates fill the stage effect components from JSON. The registering function gives
 * the feature registry one loader for each component type, and a loader copies the template's keys
 * into the public fields that the component later reads in its lifecycle calls. Colours go through
 * a local reader that turns numbers into bytes.
 */
#include "gameplay/stage/StageEffectTypes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/stage/StageEffects.h"

namespace {

using nlohmann::json;
using namespace engine::fields;

// "colorChange": [r, g, b, a] with 0..255 a channel (a may be left out: 255); values out of
// range are clamped.
void ReadColor32(const json& j, const char* key, engine::Color32& field) {
    // An absent key, a value that is no array or fewer than three entries leaves the field
    // untouched.
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() < 3) return;
    // Starts from the field's own r, g and b, so an entry that is not a number keeps that channel,
    // while alpha starts at 255 whatever the field held.
    std::uint8_t channels[4] = {field.r, field.g, field.b, 255};
    // Entries past the fourth are ignored. The clamp comes before the narrowing cast, which drops
    // the fraction: [300, -5, 12.7] gives 255, 0, 12 and alpha 255.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, it->size()); ++i)
        if ((*it)[i].is_number()) channels[i] = static_cast<std::uint8_t>(std::clamp((*it)[i].get<double>(), 0.0, 255.0));
    field = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

void RegisterStageEffectTypes() {
    // The static initialiser runs the registrations on the first call; later calls find it done
    // and register nothing again.
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<EchoFX>("EchoFX", [](EchoFX& e, const json& j, engine::PrefabContext& ctx) {
            ReadRef(j, "subject", ctx, e.subject);
            Read(j, "timeBtwSpawns", e.timeBtwSpawns);
            Read(j, "timeExist", e.timeExist);
            ReadColor32(j, "colorChange", e.colorChange);
        });
        FeatureRegistry::Component<WorldObjectPositionController>(
            "WorldObjectPositionController", [](WorldObjectPositionController& w, const json& j, engine::PrefabContext&) {
                // The names stand in the order of the WorldAnchor values, BOTTOM_LEFT at index 6
                // for example; a change to the enum needs the same change here.
                ReadEnum(j, "anchor", w.anchor,
                         {"TOP_LEFT", "TOP_CENTER", "TOP_RIGHT", "MIDDLE_LEFT", "MIDDLE_CENTER", "MIDDLE_RIGHT",
                          "BOTTOM_LEFT", "BOTTOM_CENTER", "BOTTOM_RIGHT"});
                ReadVector3(j, "offsetPosition", w.offsetPosition);
            });
        FeatureRegistry::Component<ShakeRandom>("ShakeRandom", [](ShakeRandom& s, const json& j, engine::PrefabContext&) {
            Read(j, "minTime", s.minTime);
            Read(j, "maxTime", s.maxTime);
            Read(j, "timeShake", s.timeShake);
            ReadVector3(j, "strengthRotate", s.strengthRotate);
        });
        FeatureRegistry::Component<PlayOnEnable>("PlayOnEnable", [](PlayOnEnable& p, const json& j, engine::PrefabContext&) {
            Read(j, "soundFx", p.soundFx);
        });
        return true;
    }();
    (void)registered;
}
