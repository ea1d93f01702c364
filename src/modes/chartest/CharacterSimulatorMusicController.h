#pragma once
// CharacterSimulatorMusicController: the character test simulator's "music": no audio at all,
// a clock of its own instead. The clock starts at 0, runs by the frame time while it is
// started (PlayMusic) and stands while it is stopped (PauseMusic); the game controller may set
// it (SetTimePlayMusic, a jump to a note). The song ends once the clock is past the end of the
// chart's last note plus one second.
#include <memory>

#include "songs/MusicController.h"

class CharacterSimulatorMusicController : public MusicController {
public:
    // Seconds after the end of the chart's last note at which the song ends.
    static constexpr float END_MARGIN = 1.0f;

    double simulatedTime = 0.0;
    bool isClockRunning = false;
    // The end of the song on the simulated clock (ComputeEndTime).
    float songEndTime = 0.0f;

    bool CheckEndSong() override;
    float GetCurrentTimePlay() override;
    double GetCurrentTimePlayAsDouble() override;
    // Loads no audio: the game may start at once.
    void LoadMusic(std::shared_ptr<Song> song) override;
    void PlayMusic() override;
    // The base step's beat ticks, then a running clock moves on by the frame time.
    void Update() override;
    void PauseMusic() override;
    // The base step (the chart), then the end time.
    void Init(std::shared_ptr<Song> song, RunningPlay* game) override;
    void SetTimePlayMusic(float seconds) override;
    bool IsMusicRunning() override { return isClockRunning; }
    float GetTotalTimePlay() override { return songEndTime; }

    // songEndTime = the latest end (start + length) among the chart's notes + END_MARGIN; the
    // margin alone for a chart without notes.
    void ComputeEndTime();
};
