#include "engine/core/LayerMask.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// The stage sits on "Map" so that the stage camera can draw it apart from the play field.
// The ball-hopping track's ground plane and platforms have layers of their own, so that the
// ball's ray and landing test see only them.
constexpr std::array<std::pair<int, const char*>, 8> kLayers{{{0, "Default"},
                                                              {1, "TransparentFX"},
                                                              {2, "Ignore Raycast"},
                                                              {4, "Water"},
                                                              {5, "UI"},
                                                              {8, "Map"},
                                                              {9, "Ground"},
                                                              {10, "Platform"}}};

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    for (const auto& [layer, text] : kLayers)
        if (name == text) return layer;
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& name : names)
        if (const int layer = NameToLayer(name); layer >= 0 && layer < 32) mask |= 1 << layer;
    return mask;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [number, text] : kLayers)
        if (number == layer) return text;
    return {};
}

}  // namespace engine
