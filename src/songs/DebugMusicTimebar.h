#pragma once
// DebugMusicTimebar: the testers' seek bar over a play. Unlike the HUD's time bar it does not
// follow playback: its slider moves only when dragged, the texts show the dragged position,
// and releasing the slider at a new value seeks the play there.
#include "songs/MusicTimeBar.h"

class DebugMusicTimebar : public MusicTimeBar {
public:
    float lastSliderValue = 0.0f;

    // Listens to the slider's changes and release.
    void Start() override;
    // The bar does not follow playback.
    void Update() override {}

    // The texts for the slider's position.
    void OnTimeSliderChanged();
    // A release at a new value: logs the change and seeks the play to it.
    void OnPointerUp();

    // The running play's part of the music: start S and length L - S in seconds; false
    // without a running play.
    bool SongSpan(float& start, float& span) const;
};
