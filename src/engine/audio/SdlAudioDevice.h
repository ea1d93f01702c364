#pragma once
// The window front end's audio device: SDL2 pulls stereo float frames from the mixer on its
// audio thread. Only the window front end opens it; headless runs and tests use the null device.
#include <cstdint>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // `bufferFrames` is the size of one pull: 256 frames at 48 kHz are about 5.3 ms, the
    // default, so what the player hears is close behind what the mixer made. Sizes outside
    // MinBufferFrames..MaxBufferFrames are brought inside.
    static constexpr int DefaultBufferFrames = 256;
    static constexpr int MinBufferFrames = 16;
    static constexpr int MaxBufferFrames = 8192;
    explicit SdlAudioDevice(int wantedRate = 48000, int bufferFrames = DefaultBufferFrames);
    ~SdlAudioDevice() override;

    const char* name() const override { return "SDL"; }
    bool Open(Mixer& mixer) override;
    void Start() override;
    void Close() override;
    int sampleRate() const override { return rate_; }
    bool isOpen() const { return device_ != 0; }
    // Holds or resumes the pulls; once it returns no callback is running.
    void SetPaused(bool paused);
    // The frames of one pull the device granted (0 before it opened).
    int bufferFrames() const { return grantedFrames_; }

private:
    static void Callback(void* user, unsigned char* stream, int len);

    Mixer* mixer_ = nullptr;
    int wantedRate_;
    int bufferFrames_;
    int rate_ = 0;
    int grantedFrames_ = 0;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace engine
