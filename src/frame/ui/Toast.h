#pragma once
// Toast: one short text that rises 50 units over 2.5 seconds and then vanishes, handing its
// object back to the cache it came from.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "frame/ui/ToastCache.h"

class Toast : public engine::Component {
public:
    static constexpr float RiseDistance = 50;
    static constexpr float ShowDuration = 2.5f;
    // Extra width and height around the label (5 units on each side).
    static constexpr float LabelMargin = 10;

    // The text last shown.
    std::string infoText;
    // The anchored y at which a toast starts.
    float startPosition = -400;

    // Starts one showing; `onHidden` (may be empty) runs once the object is back in the cache.
    void showToast(ToastCache* cache, const std::string& text, std::function<void()> onHidden);
    // Ends the showing: deactivates the object, gives it back, then runs the on-hidden action.
    void OnComplete();

    engine::Text* label() const { return label_.get(); }
    engine::RectTransform* rectTransform() const { return rect_.get(); }

private:
    // Waits two fixed steps of unscaled time, then sizes the label to its text's preferred
    // size and the toast to that plus LabelMargin each way.
    engine::Routine FitToLabel();

    ToastCache* cache_ = nullptr;
    std::function<void()> onHidden_;
    engine::Ref<engine::Text> label_;
    engine::Ref<engine::RectTransform> rect_;
};
