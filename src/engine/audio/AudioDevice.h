#pragma once
// Where mixed sound goes. A device asks the mixer for stereo float frames at its own rate:
// the null device (headless, the default) follows the game's unscaled clock, the SDL device
// (window front end) pulls on SDL's audio thread. The sources' positions move exactly by
// the frames a device has taken, so either way the music is the play's clock.
namespace engine {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual const char* name() const = 0;
    // Opens the device; after success sampleRate() is the rate the mixer must produce.
    // Nothing is pulled before Start.
    virtual bool Open(Mixer& mixer) = 0;
    virtual void Start() {}
    // Stops pulling and releases the device. No mixer call is running once it returns.
    virtual void Close() {}
    virtual int sampleRate() const = 0;
    // Called on the main thread before the mixer's state is read or changed. A device that
    // follows the game clock mixes the frames due by now; a real device does nothing here.
    virtual void Sync(Mixer& /*mixer*/) {}
    // Whether the device calls the mixer from a thread of its own (a real output's callback).
    // One that mixes on the main thread, in Sync, lets the mixer leave its lock untaken.
    virtual bool mixesOnItsOwnThread() const { return true; }
};

}  // namespace engine
