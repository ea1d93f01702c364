#pragma once
// MusicNoteUI: one chart note on the song check's timeline. It waits at its height until it is
// due, falls timeLineSpeed units a second so that it reaches height 0 at its start time plus the
// slider's offset, and stops when a tap is matched with it, showing the tap's error. It falls
// along the viewport's centre line, and it is drawn only while it lies inside the viewport.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class SettingMusicDelayController;

class MusicNoteUI : public engine::Component {
public:
    int id = 0;
    float startTime = 0.0f;
    engine::Ref<engine::Text> offsetTimeText;
    engine::Ref<SettingMusicDelayController> controller;
    bool isTouched = false;

    void SetInfo(SettingMusicDelayController* owner, int noteId, float start, engine::Vector3 position);
    // Untouched and due: the music time has reached start + offset - the fall time.
    bool IsMoving() const;
    void Update() override;
    // Stops and shows "<error>ms", the music time minus the start, rounded down.
    void OnTouchedNote();

    void SetText(const std::string& text);
    // Draws the view (its picture and text) only while its rectangle is inside the viewport.
    void ShowInsideTheViewport();
};
