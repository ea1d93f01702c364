#pragma once
// Stand-in for the haptics library: there is no vibration motor here, so each vibration
// that would play is recorded for tests to read. The global switch silences it, as the
// library's does.
#include <vector>

namespace engine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

class Haptics {
public:
    static void SetHapticsActive(bool active);
    static bool hapticsActive();
    // Plays (records) one vibration; nothing while the switch is off.
    static void Play(HapticType type);
    static const std::vector<HapticType>& played();
    // Clears the record and turns the switch back on.
    static void Reset();
};

}  // namespace engine
