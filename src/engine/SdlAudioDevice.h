#pragma once
// The window front end's audio device: SDL2 pulls stereo float frames from the mixer on its
// audio thread. Only the window front end opens it; headless runs and tests use the null device.
#include <cstdint>

#include "engine/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // `bufferFrames` is the size of one pull: 1024 frames at 48 kHz are about 21 ms.
    explicit SdlAudioDevice(int wantedRate = 48000, int bufferFrames = 1024);
    ~SdlAudioDevice() override;

    const char* name() const override { return "SDL"; }
    bool Open(Mixer& mixer) override;
    void Start() override;
    void Close() override;
    int sampleRate() const override { return rate_; }
    bool isOpen() const { return device_ != 0; }

private:
    static void Callback(void* user, unsigned char* stream, int len);

    Mixer* mixer_ = nullptr;
    int wantedRate_;
    int bufferFrames_;
    int rate_ = 0;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace engine
