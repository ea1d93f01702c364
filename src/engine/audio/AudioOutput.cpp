/*
 * Holds one process-wide device list, which GetDevices filters by direction and returns as a copy,
 * and which SetDevices and Reset replace as a whole.
 */
#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {
std::vector<AudioDeviceInfo> DefaultDevices() {
    return {{AudioOutput::TYPE_BUILTIN_SPEAKER, "Speaker", true}};
}
std::vector<AudioDeviceInfo>& Devices() {
    // Built on first use, so it is ready even for calls made during static initialization.
    static std::vector<AudioDeviceInfo> devices = DefaultDevices();
    return devices;
}
}  // namespace

std::vector<AudioDeviceInfo> AudioOutput::GetDevices(int flags) {
    std::vector<AudioDeviceInfo> out;
    for (auto& d : Devices())
        if ((d.isSink && (flags & GET_DEVICES_OUTPUTS)) || (!d.isSink && (flags & GET_DEVICES_INPUTS))) out.push_back(d);
    return out;
}

void AudioOutput::SetDevices(std::vector<AudioDeviceInfo> devices) { Devices() = std::move(devices); }

void AudioOutput::Reset() { Devices() = DefaultDevices(); }

}  // namespace engine
