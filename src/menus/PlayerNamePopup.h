#pragma once
// PlayerNamePopup: the dialog in which the player edits the display name of the online top
// lists (the profile's "PlayerNameKey", "Anonymous" when never saved). The field keeps only
// ASCII letters, digits and spaces. PlayerNameButtonController: a button that shows the current
// name and opens the dialog.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"

class PlayerNamePopup : public engine::Component {
public:
    engine::Ref<engine::InputField> nameField;
    // Set by the screen that opened the dialog; either may be empty.
    std::function<void(const std::string&)> onPlayerNameChanged;
    std::function<void()> onClose;
    // Raised with the saved name.
    engine::Event<const std::string&> ChangePlayerNameEvent;

    // The text with every character other than a-z, A-Z, 0-9 and the space removed.
    static std::string FilterName(const std::string& text);

    // Fills the field from the profile and filters every later change of it.
    void Start() override;
    // Runs onClose: the dialog closes when its object is hidden, whatever hid it.
    void OnDisable() override;
    // The confirm button: stores the field's text (an empty one too), hides the dialog (so
    // onClose runs first), raises ChangePlayerNameEvent, then calls onPlayerNameChanged.
    void SaveName();

private:
    void EnsureStarted();
    bool started_ = false;
    int listener_ = -1;
};

class PlayerNameButtonController : public engine::Component {
public:
    engine::Ref<PlayerNamePopup> playerNamePopup;
    engine::Ref<engine::Text> playerName;

    void Start() override;
    void OnDestroy() override;
    // The button: shows the dialog's object.
    void OnPlayerNameEdittingButtonClicked();

private:
    int subscription_ = -1;
};

namespace engine {
class Transform;
}

// The dialog as the built-in screens show it: a dimmed layer (above the scene's panels) with a
// box, the name field and a Save button; hidden.
PlayerNamePopup* CreatePlayerNamePopup(engine::Transform* parent);
