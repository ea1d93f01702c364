#pragma once
// Render layers by name: the host's fixed layers (0 to 5) and the game's own. A camera's
// culling, when it has one, reads an object's `layer` number; game code names layers.
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
public:
    // The layer number of a name, or -1 for a name that is no layer.
    static int NameToLayer(const std::string& name);
    // The bit mask of the named layers (a bit per layer number); names that are no layer add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    // The name of a layer number, or "" for a number without a layer.
    static std::string LayerToName(int layer);
};

}  // namespace engine
