#include "engine/core/LayerMask.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The stage sits on "Map" so that the stage camera can draw it apart from the play field.
constexpr std::array<std::pair<int, const char*>, 6> kLayers{{{0, "Default"},
                                                              {1, "TransparentFX"},
                                                              {2, "Ignore Raycast"},
                                                              {4, "Water"},
                                                              {5, "UI"},
                                                              {8, "Map"}}};

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const auto& [layer, text] : kLayers)
        if (name == text) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [number, text] : kLayers)
        if (number == layer) return text;
    return {};
}

}  // namespace engine
