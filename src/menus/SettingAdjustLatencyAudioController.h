#pragma once
// SettingAdjustLatencyAudioController: the click test of the note delay. A note falls to a line
// every 2 s and a click starts soundLeadTime before it arrives; the player taps on hearing the
// click and sees where the note was (the tap marker), then moves the offset line onto the
// marker with plus and minus. Done stores the offset as the delay of the output the settings
// screen shows. Heights are local y in one parent, the perfect line at 0; the note falls 350
// units a second and 1 ms of offset is 0.35 units.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"

enum class LatencyTestState { PREPARING = 0, PLAYING = 1 };

class SettingAdjustLatencyAudioController : public engine::Component {
public:
    static constexpr float NOTE_SPEED = 350.0f;  // units per second
    static constexpr float OFFSET_UNITS_PER_MS = 0.35f;
    static constexpr float CYCLE_TIME = 2.0f;
    static constexpr float HIDDEN_MARKER_Y = 9999.0f;

    std::shared_ptr<engine::AudioClip> clip;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Transform> lineTransform;
    engine::Ref<engine::Transform> lineTouchTransform;
    engine::Ref<engine::Transform> noteTransform;
    // The note's start point; its local height H sets the fall (H / 350 seconds).
    engine::Ref<engine::Transform> defaultNoteTransform;
    engine::Ref<engine::Text> offsetTimeTouchText;
    engine::Ref<engine::Text> offsetTimeText;
    engine::Ref<engine::Button> startButton;

    LatencyTestState state = LatencyTestState::PREPARING;
    float currentOffset = 0.0f;  // ms
    float cycleTime = 0.0f;
    bool isSoundPlayed = false;
    float noteTravelTime = 0.0f;
    float soundLeadTime = 0.0f;
    bool wasBgmPlaying = false;
    // Clicks started since the screen was enabled (for the screen's own display and tests).
    int clicksPlayed = 0;

    // Resets the test, pauses the background music, lets a paused play's clock run with its
    // stage hidden, and starts.
    void OnEnable() override;
    // Resumes the music and freezes a paused play again with its stage shown; the settings
    // screen shows the delay again.
    void OnDisable() override;
    void Update() override;

    void ResetLatencyTest();
    void OnClickButtonStart();
    // Where the note was at the tap, as the offset (a multiple of 10 ms) that puts the line there.
    void OnClickButtonTouchNote();
    void InCreaseOffsetTime();
    void DecreaseOffsetTime();
    // 0 for the speaker, GameSettings::DEFAULT_LATENCY for any other output.
    void OnClickButtonResetOffsetTime();
    void OnClickButtonDone();

private:
    void ShowOffset();
    void PlaceNoteAtStart();
};
