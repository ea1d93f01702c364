/*
 * Asks for the output devices afresh on each call and stops at the first Bluetooth one; an empty
 * list gives false.
 */
#include "frame/audio/AudioDeviceChecker.h"

#include "engine/audio/AudioOutput.h"

bool AudioDeviceChecker::IsBluetoothAudioConnected() {
    for (const auto& d : engine::AudioOutput::GetDevices(engine::AudioOutput::GET_DEVICES_OUTPUTS))
        if (d.type == engine::AudioOutput::TYPE_BLUETOOTH_SCO || d.type == engine::AudioOutput::TYPE_BLUETOOTH_A2DP)
            return true;
    return false;
}
