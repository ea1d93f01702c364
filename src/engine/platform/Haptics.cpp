/*
 * Appends each vibration to one shared record while the switch is on; switching off keeps what was
 * recorded.
 */
#include "engine/platform/Haptics.h"

namespace engine {

namespace {
struct HapticsState {
    bool active = true;
    std::vector<HapticType> played;
};
HapticsState& State() {
    static HapticsState s;
    return s;
}
}  // namespace

void Haptics::SetHapticsActive(bool active) { State().active = active; }
bool Haptics::hapticsActive() { return State().active; }

void Haptics::Play(HapticType type) {
    if (State().active) State().played.push_back(type);
}

// Refers to the live record, so later plays and Reset show through it.
const std::vector<HapticType>& Haptics::played() { return State().played; }

void Haptics::Reset() { State() = {}; }

}  // namespace engine
