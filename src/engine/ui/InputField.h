#pragma once
// InputField: a one-line text entry. A tap focuses it; while focused, the text typed through the
// engine's input (Input::inputString, fed by the window's text input or by tests) is appended
// and the "backspace" key removes the last character. Every change raises onValueChanged with
// the new text; "return", or the field being disabled, ends the edit and raises onEndEdit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UI.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Where the text shows, when set.
    Ref<Text> textComponent;
    // Characters at most; 0 = no limit.
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text and raises onValueChanged when it differs.
    void setText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData&) override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
