#pragma once
// FoodMusicController: the food mode's music. Each plate plays an excerpt of its song: a random
// start (moved to the next player note), FOOD_EXCERPT_LENGTH seconds long (the end moved to the
// next note of either side), never past the music's end.
#include <functional>
#include <memory>

#include "songs/MusicController.h"

class FoodMusicController : public MusicController {
public:
    // Draws the excerpt's start in [0, max]; the engine's random generator when empty (tests
    // give their own).
    std::function<float(float max)> drawStart;

    void Init(std::shared_ptr<Song> song, RunningPlay* game) override;
    void OnMusicLoaded() override;

    // The excerpt [start, end] of music of `length` seconds whose draw gave `drawn`: the start
    // moves to the first player note after it, the end (start + excerpt) to the first note of
    // either side after it, and is kept within the music.
    struct Excerpt {
        float start = 0.0f;
        float end = 0.0f;
    };
    Excerpt PickExcerpt(float length, float drawn);
};
