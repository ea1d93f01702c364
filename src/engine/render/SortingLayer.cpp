#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"

namespace engine {

const std::vector<std::string>& SortingLayer::layers() {
    // The stage's background, the default layer, the map, the characters, the notes, the
    // hit effects and the lucky items above them, then what draws over the whole stage.
    static const std::vector<std::string> names = {"Background", "Default", "Map",       "Character",
                                                   "Note",       "Effect",  "LuckyStar", "Foreground"};
    return names;
}

bool SortingLayer::Exists(const std::string& name) {
    const auto& l = layers();
    return std::find(l.begin(), l.end(), name) != l.end();
}

int SortingLayer::GetLayerValueFromName(const std::string& name) {
    const auto& l = layers();
    auto it = std::find(l.begin(), l.end(), name);
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}

bool SortingLayer::DrawsBefore(const std::string& layerA, int orderA, const std::string& layerB, int orderB) {
    const int a = GetLayerValueFromName(layerA), b = GetLayerValueFromName(layerB);
    return a != b ? a < b : orderA < orderB;
}

bool SortingLayer::DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b) {
    return DrawsBefore(a.sortingLayerName, a.sortingOrder, b.sortingLayerName, b.sortingOrder);
}

}  // namespace engine
