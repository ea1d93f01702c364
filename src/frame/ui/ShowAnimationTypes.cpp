/*
 * Tells the engine's FeatureRegistry how to fill the three animation components from prefab JSON.
 * Both entrance components go through one shared loader, and each registration adds the fields
 * that only its own type has.
 */
#include "frame/ui/ShowAnimationTypes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/PrefabFields.h"
#include "frame/ui/ShowAnimation.h"
#include "frame/ui/ShowAnimationTranform.h"

namespace {

using nlohmann::json;
using namespace engine::fields;

const std::vector<std::string>& ShowAnimTypeNames() {
    // Listed in the order of the ShowAnimType values 0 to 7; a new type has to be added at the
    // same place in both.
    static const std::vector<std::string> names = {"ZOOM_IN",          "ZOOM_OUT",       "SHAKE",
                                                   "MOVE_FROM_BOTTOM", "MOVE_FROM_TOP",  "MOVE_FROM_LEFT",
                                                   "MOVE_FROM_RIGHT",  "FADE"};
    return names;
}

// The fields both entrance components share.
template <class T>
void LoadEntrance(T& a, const json& j) {
    ReadEnum(j, "showAnimType", a.showAnimType, ShowAnimTypeNames());
    Read(j, "timeAnim", a.timeAnim);
    Read(j, "maxZoom", a.maxZoom);
    Read(j, "minZoom", a.minZoom);
    Read(j, "maxWidth", a.maxWidth);
    Read(j, "maxHeight", a.maxHeight);
}

}  // namespace

void RegisterShowAnimationTypes() {
    // The static initialiser runs once, so repeated calls register nothing again.
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<ShowAnimation>("ShowAnimation", [](ShowAnimation& a, const json& j, engine::PrefabContext&) {
            LoadEntrance(a, j);
            Read(j, "delayTime", a.delayTime);
        });
        FeatureRegistry::Component<ShowAnimationTranform>(
            "ShowAnimationTranform", [](ShowAnimationTranform& a, const json& j, engine::PrefabContext&) { LoadEntrance(a, j); });
        // The phase is not read here, because OnEnable draws a new one each time.
        FeatureRegistry::Component<MovingLopUI>("MovingLopUI", [](MovingLopUI& m, const json& j, engine::PrefabContext&) {
            Read(j, "range", m.range);
            Read(j, "speed", m.speed);
        });
        return true;
    }();
    (void)registered;
}
