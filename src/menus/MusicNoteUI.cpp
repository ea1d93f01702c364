/*
 * Each frame Update asks IsMoving whether the note is due, lowers and recentres it, then lets
 * ShowInsideTheViewport switch its drawing on or off. The owner's music time decides when the fall
 * begins, while frame time drives the movement itself. A matched tap sets isTouched, which holds
 * the note where it is until SetInfo resets it.
 */
#include "menus/MusicNoteUI.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/ui/UILayout.h"
#include "menus/SettingMusicDelayController.h"
#include "frame/ui/UIUtils.h"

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
    // offsetTime is in milliseconds, the other times in seconds. With a start of 10, an offset of
    // 200 and a timeMoving of 2, the fall begins at 10 + 0.2 - 2 = 8.2.
    return owner->MusicTime() >= startTime + owner->offsetTime / 1000.0f - owner->timeMoving;
}

void MusicNoteUI::Update() {
    SettingMusicDelayController* owner = controller.get();
    // owner needs no null test in this branch, because IsMoving is false without a controller.
    if (IsMoving()) {
        engine::Vector3 p = UIUtils::LocalPosition(transform());
        p.y -= owner->timeLineSpeed * engine::Time::deltaTime();
        // While it falls the view keeps to the viewport's centre line: the timeline's scroll is
        // taken out of its x, so it comes straight down to the line instead of across the panel.
        const engine::RectTransform* container = owner->listNoteContainer.get();
        const engine::RectTransform* viewport = owner->listNoteViewPortRect.get();
        if (container && viewport) {
            const engine::RectTransform* timeline = owner->timeLineRect.get();
            // The timeline's own x counts only when it is a direct child of the container. With a
            // viewport 800 wide, a container at -100 and a timeline at -50, x becomes 400 + 100 +
            // 50 = 550.
            const float timelineX = timeline && timeline->transform()->parent() == container->transform()
                                        ? timeline->anchoredPosition().x
                                        : 0.0f;
            p.x = engine::UILayout::Size(viewport).x / 2.0f - container->anchoredPosition().x - timelineX;
        }
        UIUtils::SetLocalPosition(transform(), p);
    }
    // Runs for waiting and touched notes too, not just falling ones.
    ShowInsideTheViewport();
}

void MusicNoteUI::ShowInsideTheViewport() {
    const SettingMusicDelayController* owner = controller.get();
    const engine::RectTransform* viewport = owner ? owner->listNoteViewPortRect.get() : nullptr;
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!viewport || !rect) return;
    const engine::Rect inner = engine::UILayout::ScreenRect(rect);
    const engine::Rect outer = engine::UILayout::ScreenRect(viewport);
    // The whole rectangle must fit: touching an edge still counts as inside, sticking out by any
    // amount hides the note.
    const bool inside = inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
                        inner.y + inner.height <= outer.y + outer.height;
    if (auto* image = GetComponent<engine::Image>(); image && image->enabled() != inside) image->setEnabled(inside);
    if (engine::Text* t = offsetTimeText.get(); t && t->enabled() != inside) t->setEnabled(inside);
}

void MusicNoteUI::OnTouchedNote() {
    isTouched = true;
    const float t = controller ? controller->MusicTime() : 0.0f;
    // floor rounds early taps away from zero: an error of -12.3 shows as -13ms, where a plain cast
    // would give -12.
    SetText(std::to_string(static_cast<long>(std::floor((t - startTime) * 1000.0f))) + "ms");
}
