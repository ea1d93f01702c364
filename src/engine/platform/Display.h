#pragma once
// The display's supported modes, as the host reports them. The headless front end has no
// display: it reports a settable list, by default one 1080 x 1920 mode at 60 Hz. The window
// front end may replace the list with what the video driver reports.
#include <vector>

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;  // Hz
    bool operator==(const Resolution&) const = default;
};

class Display {
public:
    static std::vector<Resolution> resolutions();
    static void SetResolutions(std::vector<Resolution> modes);
    // The refresh rates of the modes, in their order; setting them gives one mode of the
    // default size per rate.
    static std::vector<int> refreshRates();
    static void SetRefreshRates(const std::vector<int>& rates);
    // Back to the default single 60 Hz mode.
    static void Reset();
};

}  // namespace engine
