/*
 * Fills and shows one dialog with a title, a message, up to four buttons and an optional icon.
 * Each Show overload packs its labels and actions into an array for Apply, which sets the widgets,
 * stores the actions and activates the container. The ShowWithIcon overloads call the matching
 * Show and then SetIcon. Clicks arrive through the listeners bound in Start, whose handlers pass
 * the stored action to Run, so the buttons can be bound once and still change their effect with
 * each call.
 */
#include "frame/ui/CommonPopup.h"

#include <utility>

// The dialog that woke last is the one `ins` names.
void CommonPopup::Awake() { ins = this; }

void CommonPopup::Start() {
    // Held weakly: a button that outlives this dialog then does nothing.
    engine::Ref<CommonPopup> self(this);
    // bind is used only inside Start, so it may capture `self` by reference. Each listener
    // outlives Start and therefore copies it. A button that is not set is skipped.
    auto bind = [&self](const engine::Ref<engine::Button>& button, void (CommonPopup::*handler)()) {
        if (button)
            button->onClick.AddListener([self, handler] {
                if (CommonPopup* popup = self.get()) (popup->*handler)();
            });
    };
    bind(button1, &CommonPopup::OnClickButton1);
    bind(button2, &CommonPopup::OnClickButton2);
    bind(button3, &CommonPopup::OnClickButton3);
    bind(button4, &CommonPopup::OnClickButton4);
    bind(buttonClose, &CommonPopup::OnClickOutContainer);
}

// `ins` must not name a dialog that is gone.
void CommonPopup::OnDestroy() {
    if (ins.raw() == this) ins = nullptr;
}

void CommonPopup::Show(const std::string& title, const std::string& message, bool touchOut) {
    // The null array is allowed only because setButtons is false, which keeps Apply from reading
    // it.
    Apply(title, message, touchOut, nullptr, 0, false);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, bool touchOut) {
    // This array lives only until Apply returns. Apply copies the labels and actions out of it, so
    // nothing points into it afterwards.
    const ButtonSetting buttons[] = {{label1, std::move(action1)}};
    Apply(title, message, touchOut, buttons, 1, true);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, const std::string& label2, Action action2, bool touchOut) {
    const ButtonSetting buttons[] = {{label1, std::move(action1)}, {label2, std::move(action2)}};
    Apply(title, message, touchOut, buttons, 2, true);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, const std::string& label2, Action action2, const std::string& label3,
                       Action action3, bool touchOut) {
    const ButtonSetting buttons[] = {
        {label1, std::move(action1)}, {label2, std::move(action2)}, {label3, std::move(action3)}};
    Apply(title, message, touchOut, buttons, 3, true);
}

void CommonPopup::Show(const std::string& title, const std::string& message, const std::string& label1,
                       Action action1, const std::string& label2, Action action2, const std::string& label3,
                       Action action3, const std::string& label4, Action action4, bool touchOut) {
    const ButtonSetting buttons[] = {{label1, std::move(action1)},
                                     {label2, std::move(action2)},
                                     {label3, std::move(action3)},
                                     {label4, std::move(action4)}};
    Apply(title, message, touchOut, buttons, 4, true);
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message,
                               std::shared_ptr<engine::Sprite> sprite, bool touchOut) {
    Show(title, message, touchOut);
    // Show does not touch the icon, so it is set separately here; a null sprite hides it.
    SetIcon(std::move(sprite));
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message,
                               std::shared_ptr<engine::Sprite> sprite, const std::string& label1, Action action1,
                               bool touchOut) {
    Show(title, message, label1, std::move(action1), touchOut);
    SetIcon(std::move(sprite));
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message,
                               std::shared_ptr<engine::Sprite> sprite, const std::string& label1, Action action1,
                               const std::string& label2, Action action2, bool touchOut) {
    Show(title, message, label1, std::move(action1), label2, std::move(action2), touchOut);
    SetIcon(std::move(sprite));
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message,
                               std::shared_ptr<engine::Sprite> sprite, const std::string& label1, Action action1,
                               const std::string& label2, Action action2, const std::string& label3, Action action3,
                               bool touchOut) {
    Show(title, message, label1, std::move(action1), label2, std::move(action2), label3, std::move(action3),
         touchOut);
    SetIcon(std::move(sprite));
}

void CommonPopup::ShowWithIcon(const std::string& title, const std::string& message,
                               std::shared_ptr<engine::Sprite> sprite, const std::string& label1, Action action1,
                               const std::string& label2, Action action2, const std::string& label3, Action action3,
                               const std::string& label4, Action action4, bool touchOut) {
    Show(title, message, label1, std::move(action1), label2, std::move(action2), label3, std::move(action3), label4,
         std::move(action4), touchOut);
    SetIcon(std::move(sprite));
}

void CommonPopup::Hide() {
    // Only the container is switched off; the texts and actions stay as they were set.
    if (container) container->SetActive(false);
}

void CommonPopup::OnClickButton1() { Run(button1Action); }
void CommonPopup::OnClickButton2() { Run(button2Action); }
void CommonPopup::OnClickButton3() { Run(button3Action); }
void CommonPopup::OnClickButton4() { Run(button4Action); }

void CommonPopup::OnClickOutContainer() {
    // This is what buttonClose runs: the click closes the dialog only if the latest Show passed
    // touchOut as true.
    if (closeWhenTouchOut) Hide();
}

void CommonPopup::Apply(const std::string& title, const std::string& message, bool touchOut,
                        const ButtonSetting* buttons, int count, bool setButtons) {
    if (titleText) titleText->text = title;
    if (messageText) messageText->text = message;
    closeWhenTouchOut = touchOut;
    // When false, the buttons keep the labels, actions and visibility they already had.
    if (setButtons) {
        for (int i = 0; i < 4; ++i) {
            engine::Button* button = ButtonAt(i);
            // With a count of 2, slots 0 and 1 are filled and shown, while 2 and 3 are only hidden
            // and keep their old label and action. `buttons` has just `count` entries, so it must
            // not be read past them.
            if (i < count) {
                if (engine::Text* label = LabelAt(i)) label->text = buttons[i].label;
                // The action is stored even when the button or its label is not set.
                ActionAt(i) = buttons[i].action;
                if (button) button->gameObject()->SetActive(true);
            } else if (button) {
                button->gameObject()->SetActive(false);
            }
        }
    }
    // Comes last, so the dialog appears with its new contents already in place.
    if (container) container->SetActive(true);
}

void CommonPopup::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (!icon) return;
    if (sprite) {
        icon->sprite = std::move(sprite);
        // Keeps the sprite's own proportions instead of stretching it to the icon's rectangle.
        icon->preserveAspect = true;
        icon->gameObject()->SetActive(true);
    } else {
        icon->gameObject()->SetActive(false);
    }
}

// `index` must be 0 to 3. The result is null for a button that is not set, so callers test it.
engine::Button* CommonPopup::ButtonAt(int index) const {
    const engine::Ref<engine::Button>* all[] = {&button1, &button2, &button3, &button4};
    return all[index]->get();
}

// Uses the same slot order as ButtonAt, so one index names a button and its label; null when the
// label is not set.
engine::Text* CommonPopup::LabelAt(int index) const {
    const engine::Ref<engine::Text>* all[] = {&button1Text, &button2Text, &button3Text, &button4Text};
    return all[index]->get();
}

// Returns a reference to the member itself, so Apply can assign through it. The local array holds
// only addresses of members, so the reference stays valid after the return.
CommonPopup::Action& CommonPopup::ActionAt(int index) {
    Action* all[] = {&button1Action, &button2Action, &button3Action, &button4Action};
    return *all[index];
}
