#pragma once
// Quality levels of the engine. The names live here and nowhere else; the settings screen
// shows them and the game stores the chosen index. Level 2 is the default.
//
// What a level changes: how the window samples textures drawn at another size than their own
// ("Low" nearest pixel, "Medium" linear, "High" the best the renderer offers, which is linear
// or anisotropic). Headless nothing is drawn, so the level is only held.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static int count() { return static_cast<int>(names().size()); }
    static int GetQualityLevel();
    // A level outside 0..count-1 is clamped into it.
    static void SetQualityLevel(int level);
    // SDL's texture sampling hint of the current level: "nearest", "linear" or "best".
    static const char* textureFilterHint();
    // Back to the default level.
    static void Reset();

    static constexpr int DEFAULT_LEVEL = 2;
};

}  // namespace engine
