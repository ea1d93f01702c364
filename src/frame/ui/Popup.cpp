/*
 * Shows and hides a panel by copying a marker's anchored position to the component's own
 * rectangle. Activation goes to `popup`, while the movement goes to the own rectangle, so the two
 * may be different objects.
 */
#include "frame/ui/Popup.h"

#include "engine/core/Log.h"

void Popup::Start() {
    init();
    if (!popup) popup = gameObject();
}

void Popup::init() {
    rect_ = GetComponent<engine::RectTransform>();
    shown_ = false;
}

engine::RectTransform* Popup::OwnRect() {
    // Looked up on demand as well, so show, hide and move work before init has run.
    if (!rect_) rect_ = GetComponent<engine::RectTransform>();
    return rect_.get();
}

void Popup::showPopup() {
    engine::GameObject* target = popup ? popup.get() : gameObject();
    if (!target->activeSelf()) target->SetActive(true);
    if (engine::RectTransform* rect = OwnRect(); rect && showPos)
        rect->setAnchoredPosition(showPos->anchoredPosition());
    else
        engine::Debug::LogWarning("Popup " + name() + ": no rectangle or no show marker");
    // The flag is set even when the move was skipped for a missing marker, because the target has
    // been activated by then.
    shown_ = true;
}

void Popup::hidePopup() {
    if (engine::RectTransform* rect = OwnRect(); rect && hidePos)
        rect->setAnchoredPosition(hidePos->anchoredPosition());
    else
        engine::Debug::LogWarning("Popup " + name() + ": no rectangle or no hide marker");
    shown_ = false;
}

void Popup::ReShow() { StartCoroutine(ReShowRoutine()); }

// Runs on this component: when the object is destroyed or deactivated during the wait the
// routine stops and nothing more happens.
engine::Routine Popup::ReShowRoutine() {
    hidePopup();
    // The flag is already false during this wait, so isShow reports a hidden panel until showPopup
    // runs.
    co_yield engine::WaitForSeconds{ReShowDelay};
    showPopup();
}

void Popup::MoveGuiElement(engine::Vector2 position) {
    if (engine::RectTransform* rect = OwnRect()) rect->anchoredPosition3D = {position.x, position.y, 0};
}
