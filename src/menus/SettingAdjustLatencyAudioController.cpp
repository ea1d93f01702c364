/*
 * Runs a repeating cycle in which a note falls towards height 0 and a click starts a fixed lead
 * before it gets there. Enabling the screen resets the test and starts it at once; Update then
 * drives note and click from one clock, cycleTime. A tap turns the note's height at that moment
 * into milliseconds but moves only its own marker and text. The offset itself changes through
 * plus, minus and reset, and is stored only by Done, under the output selected on the settings
 * screen.
 */
#include "menus/SettingAdjustLatencyAudioController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "menus/LatencyScreenHost.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/UIUtils.h"

namespace {

float LocalY(const engine::Transform* t) { return UIUtils::LocalPosition(t).y; }

void SetLocalY(engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = UIUtils::LocalPosition(t);
    p.y = y;
    UIUtils::SetLocalPosition(t, p);
}

float ClampOffset(float ms) {
    const float limit = static_cast<float>(GameSettings::MAX_LATENCY_TIME);
    return std::clamp(ms, -limit, limit);
}

}  // namespace

void SettingAdjustLatencyAudioController::OnEnable() {
    ResetLatencyTest();
    clicksPlayed = 0;
    // The answer is kept because OnDisable has to hand it back to Leave.
    wasBgmPlaying = LatencyScreenHost::Enter();
    OnClickButtonStart();
}

void SettingAdjustLatencyAudioController::OnDisable() { LatencyScreenHost::Leave(wasBgmPlaying); }

void SettingAdjustLatencyAudioController::PlaceNoteAtStart() {
    if (engine::Transform* note = noteTransform.get())
        if (engine::Transform* start = defaultNoteTransform.get())
            UIUtils::SetLocalPosition(note, UIUtils::LocalPosition(start));
}

void SettingAdjustLatencyAudioController::ResetLatencyTest() {
    state = LatencyTestState::PREPARING;
    soundLeadTime = GameSettings::DELTA_TIME_PLAY_MUSIC + GameSettings::DELTA_TIME_DEFAULT;
    PlaceNoteAtStart();
    const float h = LocalY(defaultNoteTransform.get());
    // Also the moment in the cycle when the note crosses 0: a start height of 350 gives 1 s.
    noteTravelTime = h / NOTE_SPEED;
    cycleTime = 0;
    isSoundPlayed = false;
    SetLocalY(lineTouchTransform.get(), HIDDEN_MARKER_Y);
    currentOffset = ClampOffset(SettingController::GetTimeNoteDelay(SettingController::CurrentAudioOutputDeviceSelected));
    ShowOffset();
}

void SettingAdjustLatencyAudioController::ShowOffset() {
    if (engine::Text* t = offsetTimeText.get()) t->text = SettingController::FormatNumber(currentOffset) + "ms";
    SetLocalY(lineTransform.get(), -currentOffset * OFFSET_UNITS_PER_MS);
}

void SettingAdjustLatencyAudioController::OnClickButtonStart() {
    if (engine::Button* b = startButton.get()) b->gameObject()->SetActive(false);
    state = LatencyTestState::PLAYING;
}

void SettingAdjustLatencyAudioController::Update() {
    if (state != LatencyTestState::PLAYING) return;
    const float dt = engine::Time::deltaTime();
    cycleTime += dt;
    // The overshoot past the cycle's end is dropped, so clock and note restart together and the
    // crossing stays at noteTravelTime.
    if (cycleTime >= CYCLE_TIME) {
        isSoundPlayed = false;
        cycleTime = 0;
        PlaceNoteAtStart();
    } else if (engine::Transform* note = noteTransform.get()) {
        SetLocalY(note, LocalY(note) - NOTE_SPEED * dt);
    }
    // The flag limits the click to one a cycle. With a travel time of 1 s and a lead of 0.2 s, it
    // starts on the first frame after 0.8 s.
    if (!isSoundPlayed && cycleTime > noteTravelTime - soundLeadTime) {
        isSoundPlayed = true;
        ++clicksPlayed;
        if (engine::AudioSource* source = audioSource.get()) {
            source->setTime(0);
            if (clip) source->PlayOneShot(clip);
        }
    }
}

void SettingAdjustLatencyAudioController::OnClickButtonTouchNote() {
    if (state != LatencyTestState::PLAYING) return;
    // A note 35 units above the line gives 100 ms: the marker goes to 35 and the text reads
    // -100ms, the offset whose line ShowOffset draws at that same height.
    const float y = LocalY(noteTransform.get());
    const double ms = static_cast<double>(y) * 1000.0 / NOTE_SPEED;
    const double step = GameSettings::LATENCY_STEP;
    // Both roundings take halves to the even neighbour.
    const double d = std::nearbyint(ms / step) * step;
    // 0.35 units a millisecond, as 35 / 100 so that 10 ms makes exactly 3.5 before rounding.
    SetLocalY(lineTouchTransform.get(), static_cast<float>(std::nearbyint(d * 35.0 / 100.0)));
    if (engine::Text* t = offsetTimeTouchText.get()) t->text = SettingController::FormatNumber(static_cast<float>(-d)) + "ms";
}

void SettingAdjustLatencyAudioController::InCreaseOffsetTime() {
    currentOffset = ClampOffset(currentOffset + static_cast<float>(GameSettings::LATENCY_STEP));
    ShowOffset();
}

void SettingAdjustLatencyAudioController::DecreaseOffsetTime() {
    currentOffset = ClampOffset(currentOffset - static_cast<float>(GameSettings::LATENCY_STEP));
    ShowOffset();
}

void SettingAdjustLatencyAudioController::OnClickButtonResetOffsetTime() {
    currentOffset = SettingController::CurrentAudioOutputDeviceSelected.empty() ? 0.0f : GameSettings::DEFAULT_LATENCY;
    ShowOffset();
}

void SettingAdjustLatencyAudioController::OnClickButtonDone() {
    // Stored before hiding, because hiding runs OnDisable and the settings screen then shows the
    // delay again.
    SettingController::SetTimeNoteDelay(currentOffset, SettingController::CurrentAudioOutputDeviceSelected);
    gameObject()->SetActive(false);
}
