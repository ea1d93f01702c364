/*
 * Keeps the mode list in one shared static that the setters replace whole; the getters return
 * copies, which later changes do not touch.
 */
#include "engine/platform/Display.h"

namespace engine {

namespace {
constexpr Resolution kDefaultMode{1080, 1920, 60};

std::vector<Resolution>& Modes() {
    static std::vector<Resolution> modes{kDefaultMode};
    return modes;
}
}  // namespace

std::vector<Resolution> Display::resolutions() { return Modes(); }

void Display::SetResolutions(std::vector<Resolution> modes) { Modes() = std::move(modes); }

std::vector<int> Display::refreshRates() {
    std::vector<int> rates;
    for (auto& m : Modes()) rates.push_back(m.refreshRate);
    return rates;
}

// Rates {60, 120} give two 1080 x 1920 modes; an empty list leaves no mode at all.
void Display::SetRefreshRates(const std::vector<int>& rates) {
    std::vector<Resolution> modes;
    for (int r : rates) modes.push_back({kDefaultMode.width, kDefaultMode.height, r});
    Modes() = std::move(modes);
}

void Display::Reset() { Modes() = {kDefaultMode}; }

}  // namespace engine
