#pragma once
// Whether the sound currently goes to a Bluetooth output (the note delay differs per output).
class AudioDeviceChecker {
public:
    // True when an output device reports Bluetooth SCO (7) or A2DP (8).
    static bool IsBluetoothAudioConnected();
};
