/*
 * Edits a text held as UTF-8 bytes while the field is focused and mirrors it into the optional
 * text component. Update builds a frame's result in a copy and passes it to setText once, so
 * several typed characters raise one change event. Focus comes with a click and ends in
 * DeactivateInputField, which the return key and disabling share.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"

namespace engine {

namespace {

// Number of UTF-8 characters in a text.
std::size_t CharacterCount(const std::string& s) {
    std::size_t n = 0;
    // Continuation bytes look like 10xxxxxx, so counting the others counts characters: the bytes
    // C3 A9 give 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Removes the last UTF-8 character (all its bytes).
void PopCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

}  // namespace

void InputField::setText(const std::string& value) {
    if (value == text_) return;
    SetTextWithoutNotify(value);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = value;
    Show();
}

void InputField::Show() {
    if (textComponent) textComponent->text = text_;
}

void InputField::ActivateInputField() {
    if (interactable && isActiveAndEnabled()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    std::string next = text_;
    // Deleting comes before the typed text, so it removes an old character and frees a place under
    // the limit.
    if (Input::GetKeyDown("backspace")) PopCharacter(next);
    // Typed text is taken one character at a time so the limit cuts at a character boundary.
    const std::string& typed = Input::inputString();
    for (std::size_t i = 0; i < typed.size();) {
        std::size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        const std::string ch = typed.substr(i, len);
        i += len;
        if (ch == "\n" || ch == "\r") continue;
        // With a limit of 5, typing "xyz" after "abcd" gives "abcdx" and drops the rest.
        if (characterLimit > 0 && CharacterCount(next) >= static_cast<std::size_t>(characterLimit)) break;
        next += ch;
    }
    // Stored before the return key is handled, so onEndEdit carries this frame's text.
    setText(next);
    if (Input::GetKeyDown("return")) DeactivateInputField();
}

}  // namespace engine
