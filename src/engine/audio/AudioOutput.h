#pragma once
// Stand-in for the platform audio service's list of audio devices (the query the game makes
// to learn whether Bluetooth output is connected). It returns a settable list, by default
// one built-in speaker. Device types and flags use the platform's numbers.
#include <string>
#include <vector>

namespace engine {

struct AudioDeviceInfo {
    int type = 0;
    std::string name;
    bool isSink = true;  // an output device
};

class AudioOutput {
public:
    // Device types.
    static constexpr int TYPE_BUILTIN_EARPIECE = 1;
    static constexpr int TYPE_BUILTIN_SPEAKER = 2;
    static constexpr int TYPE_WIRED_HEADSET = 3;
    static constexpr int TYPE_WIRED_HEADPHONES = 4;
    static constexpr int TYPE_BLUETOOTH_SCO = 7;
    static constexpr int TYPE_BLUETOOTH_A2DP = 8;
    // Query flags.
    static constexpr int GET_DEVICES_INPUTS = 1;
    static constexpr int GET_DEVICES_OUTPUTS = 2;

    // The devices matching the flags (inputs, outputs or both).
    static std::vector<AudioDeviceInfo> GetDevices(int flags);
    static void SetDevices(std::vector<AudioDeviceInfo> devices);
    // Back to the single built-in speaker.
    static void Reset();
};

}  // namespace engine
