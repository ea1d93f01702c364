#pragma once
// Named sorting layers in a fixed order: renderers draw layer by layer, back to front, and
// by sorting order inside a layer. The game's layers are fixed at build time; an unknown
// name sorts as "Default", as the host does.
#include <string>
#include <vector>

namespace engine {

class SpriteRenderer;

class SortingLayer {
public:
    // Back to front.
    static const std::vector<std::string>& layers();
    // Position of the layer in the draw order; that of "Default" for an unknown name.
    static int GetLayerValueFromName(const std::string& name);
    static bool Exists(const std::string& name);
    // Whether `a` draws before (under) `b`: by layer, then by sorting order.
    static bool DrawsBefore(const SpriteRenderer& a, const SpriteRenderer& b);
    static bool DrawsBefore(const std::string& layerA, int orderA, const std::string& layerB, int orderB);
};

}  // namespace engine
