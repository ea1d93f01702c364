#pragma once
// MusicTimeBar: the play's time bar on the HUD: a slider of the progress, the time left as a
// clock ("01:05"), the time played in tenths, and a button that skips ahead `timeSkip` seconds.
// It follows the game controller of the song statics store while that play is running and its
// music has a clip.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class MusicPlayer;

class MusicTimeBar : public engine::Component {
public:
    engine::Ref<engine::Slider> sliderTime;
    engine::Ref<engine::Text> txtTimeLeft;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Button> buttonSkipTime;
    float timeSkip = 10;

    MusicTimeBar();

    // Slider at 0, "00:00" left, the played time and the skip button hidden.
    void Start() override;
    void Update() override;

    // Skips the music `timeSkip` seconds ahead.
    void OnBtnSkipTimeClick();

    // Shows the state of a play whose part of the music runs from `playStart` to `playEnd`
    // (to the music's end when `playEnd` is 0 or less).
    void Refresh(MusicPlayer& player, float playStart, float playEnd);

    // The played time truncated to tenths, as a plain number: 12.37 -> "12.3", 4 -> "4".
    static std::string FormatPlayedTime(float seconds);
};
