#pragma once
// The audio output's clock and format.
namespace engine {

class AudioSettings {
public:
    // Seconds of audio handed to the output device since start-up. Headless it follows the
    // unscaled game clock; in the window it moves in steps of the device's buffer.
    static double dspTime();
    static int outputSampleRate();
};

}  // namespace engine
