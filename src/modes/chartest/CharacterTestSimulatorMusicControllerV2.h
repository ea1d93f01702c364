#pragma once
// CharacterTestSimulatorMusicControllerV2: the second character test's music: once loaded, a
// random excerpt of CHARACTER_TEST_EXCERPT_LENGTH seconds is played. Its start is drawn in
// [0, length - excerpt] and moved to the next opponent note after it; its end (start +
// excerpt) moves to the next note of either side after it and stays within the music.
#include <functional>

#include "songs/MusicController.h"

class CharacterTestSimulatorMusicControllerV2 : public MusicController {
public:
    // Draws the excerpt's start in [0, max]; the engine's random numbers when empty.
    std::function<float(float max)> drawStart;

    struct Excerpt {
        float start = 0.0f;
        float end = 0.0f;
    };
    // The excerpt of music of `length` seconds whose draw gave `drawn`.
    Excerpt PickExcerpt(float length, float drawn);

    void OnMusicLoaded() override;

private:
    bool started_ = false;
};
