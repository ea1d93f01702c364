#pragma once
// Popup: base of panels that jump between a hidden and a shown place (no tweening). Only the
// anchored positions of the two markers are used; `popup` is activated on show and is the
// component's own object when the scene leaves it unset.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Routine.h"

class Popup : public engine::Component {
public:
    // Seconds of scaled time a ReShow keeps the panel at the hide place.
    static constexpr float ReShowDelay = 0.2f;

    engine::Ref<engine::RectTransform> hidePos;
    engine::Ref<engine::RectTransform> showPos;
    engine::Ref<engine::GameObject> popup;

    // init, then `popup` defaults to the own object.
    void Start() override;

    // Looks up the own rectangle and clears the shown flag.
    void init();
    // Activates `popup` when inactive, moves to showPos's anchored position, sets the flag.
    void showPopup();
    // Moves to hidePos's anchored position and clears the flag; `popup` stays active.
    void hidePopup();
    bool isShow() const { return shown_; }
    // Hides, waits ReShowDelay of scaled time, shows again.
    void ReShow();
    // Sets the own anchored position to (x, y, 0).
    void MoveGuiElement(engine::Vector2 position);

private:
    engine::RectTransform* OwnRect();
    engine::Routine ReShowRoutine();

    engine::Ref<engine::RectTransform> rect_;
    bool shown_ = false;
};
