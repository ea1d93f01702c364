#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/platform/SdlGameClock.h"

namespace engine {

SdlAudioDevice::SdlAudioDevice(int wantedRate, int bufferFrames)
    : wantedRate_(wantedRate > 0 ? wantedRate : 48000),
      bufferFrames_(std::clamp(bufferFrames, MinBufferFrames, MaxBufferFrames)) {}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(Mixer& mixer) {
    Close();
    mixer_ = &mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogError(std::string("Audio: SDL audio is not available: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = wantedRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(bufferFrames_);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The rate may differ from the wish; the format and channel count may not.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Debug::LogError(std::string("Audio: cannot open an SDL audio device: ") + SDL_GetError());
        Close();
        return false;
    }
    rate_ = have.freq;
    grantedFrames_ = have.samples;
    // The play clock counts back from the frames handed over by the buffer SDL granted. SDL 2
    // reports no delay of the device beyond that buffer, so none is added.
    PlaybackClock::Get().ConfigureDevice(rate_, have.samples, 0);
    Debug::Log("Audio: SDL device \"" + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
               "\" at " + std::to_string(rate_) + " Hz, " + std::to_string(grantedFrames_) + " frames a pull");
    return true;
}

void SdlAudioDevice::Start() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        // Returns once no callback runs any more.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    grantedFrames_ = 0;
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    const int frames = len / static_cast<int>(2 * sizeof(float));
    if (self->mixer_) {
        self->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
        // The moment these frames were handed over, for the play clock's fit.
        PlaybackClock::Get().RecordCallback(self->mixer_->dspFrames(), SdlGameClock::Now());
    } else {
        SDL_memset(stream, 0, static_cast<size_t>(len));
    }
}

}  // namespace engine
