#include "menus/MusicNoteUI.h"

#include <cmath>

#include "engine/Time.h"
#include "menus/SettingMusicDelayController.h"
#include "frame/UIUtils.h"

void MusicNoteUI::SetInfo(SettingMusicDelayController* owner, int noteId, float start, engine::Vector3 position) {
    controller = owner;
    id = noteId;
    startTime = start;
    UIUtils::SetLocalPosition(transform(), position);
    SetText("");
    isTouched = false;
}

void MusicNoteUI::SetText(const std::string& text) {
    if (engine::Text* t = offsetTimeText.get()) t->text = text;
}

bool MusicNoteUI::IsMoving() const {
    const SettingMusicDelayController* owner = controller.get();
    if (isTouched || !owner) return false;
    return owner->MusicTime() >= startTime + owner->offsetTime / 1000.0f - owner->timeMoving;
}

void MusicNoteUI::Update() {
    if (!IsMoving()) return;
    engine::Vector3 p = UIUtils::LocalPosition(transform());
    p.y -= controller->timeLineSpeed * engine::Time::deltaTime();
    UIUtils::SetLocalPosition(transform(), p);
}

void MusicNoteUI::OnTouchedNote() {
    isTouched = true;
    const float t = controller ? controller->MusicTime() : 0.0f;
    SetText(std::to_string(static_cast<long>(std::floor((t - startTime) * 1000.0f))) + "ms");
}
