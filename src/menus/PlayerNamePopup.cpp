/*
 * Edits the player's name in a dialog and keeps a button's label in step with it. The field is
 * loaded from the profile store, filtered while the player types, and written back by SaveName,
 * which then announces the name through ChangePlayerNameEvent. The button controller listens to
 * that event, so its label changes without reading the store again.
 */
#include "menus/PlayerNamePopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "frame/stores/StoreRegistry.h"

namespace {
// Asks the registry each time instead of keeping a pointer, so a replaced store is picked up.
IProfileStore* Profile() { return StoreRegistry::Instance->GetProfileStore(); }
}  // namespace

// Works byte by byte and keeps ASCII letters, digits and spaces, so each byte of a multi-byte
// UTF-8 character is dropped: "Zoë 7!" becomes "Zo 7".
std::string PlayerNamePopup::FilterName(const std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (unsigned char c : text)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ') kept += static_cast<char>(c);
    return kept;
}

void PlayerNamePopup::Start() { EnsureStarted(); }

// Shared by Start and SaveName, whichever comes first. The flag keeps a second call from
// overwriting typed text with the stored name or adding a second listener.
void PlayerNamePopup::EnsureStarted() {
    if (started_) return;
    started_ = true;
    engine::InputField* field = nameField.get();
    if (!field) return;
    field->SetTextWithoutNotify(Profile()->GetPlayerName());
    engine::Ref<engine::InputField> fieldRef(field);
    listener_ = field->onValueChanged.AddListener([fieldRef](const std::string& value) {
        engine::InputField* f = fieldRef.get();
        if (!f) return;
        const std::string filtered = FilterName(value);
        // Setting the filtered text raises the event again, with a text that is already clean.
        if (filtered != value) f->setText(filtered);
    });
}

void PlayerNamePopup::OnDisable() {
    if (onClose) {
        // A copy: the callback may replace the dialog's callbacks.
        auto close = onClose;
        close();
    }
}

void PlayerNamePopup::SaveName() {
    // A save may come before Start has run; without this the field would not yet hold the stored
    // name, and its text would replace it.
    EnsureStarted();
    const std::string name = nameField ? nameField->text() : std::string();
    // Stored before the dialog hides and the listeners run, so a callback that reads the profile
    // finds the new name.
    Profile()->SetPlayerName(name);
    gameObject()->SetActive(false);
    ChangePlayerNameEvent.Invoke(name);
    if (onPlayerNameChanged) {
        auto changed = onPlayerNameChanged;
        changed(name);
    }
}

void PlayerNameButtonController::Start() {
    if (engine::Text* label = playerName.get()) label->text = Profile()->GetPlayerName();
    if (PlayerNamePopup* popup = playerNamePopup.get()) {
        // The listener captures the label's Ref and not this controller, so it does not depend on
        // the controller being alive.
        engine::Ref<engine::Text> labelRef = playerName;
        subscription_ = popup->ChangePlayerNameEvent.AddListener([labelRef](const std::string& name) {
            if (engine::Text* label = labelRef.get()) label->text = name;
        });
    }
}

void PlayerNameButtonController::OnDestroy() {
    // A negative subscription_ means that no listener was added, so there is nothing to remove.
    if (PlayerNamePopup* popup = playerNamePopup.get())
        if (subscription_ >= 0) popup->ChangePlayerNameEvent.RemoveListener(subscription_);
}

void PlayerNameButtonController::OnPlayerNameEdittingButtonClicked() {
    if (PlayerNamePopup* popup = playerNamePopup.get()) popup->gameObject()->SetActive(true);
}

PlayerNamePopup* CreatePlayerNamePopup(engine::Transform* parent) {
    using namespace screenparts;
    engine::GameObject* root = UIUtils::CreateStretched("PlayerNamePopup", parent);
    // Inactive while it is being built, so that the popup does not start before nameField is set
    // below. It is returned inactive too, and the button controller's click activates it.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    auto* popup = root->AddComponent<PlayerNamePopup>();
    engine::GameObject* box = CreateRect("Box", root->transform(), {440, 280}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    AddLabel(CreateRect("Title", box->transform(), {400, 50}, {0, 90}), "Your name");
    engine::GameObject* fieldObject = CreateRect("NameField", box->transform(), {380, 56}, {0, 10});
    fieldObject->AddComponent<engine::Image>()->color = engine::Color{0.92f, 0.92f, 0.95f, 1};
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->characterLimit = 24;
    engine::Text* text = AddLabel(fieldObject, "");
    text->color = engine::Color{0.1f, 0.1f, 0.12f, 1};
    // Tags in a name show as plain characters instead of styling the text; a stored name is put in
    // the field without passing the filter.
    text->supportRichText = false;
    field->textComponent = text;
    popup->nameField = field;
    engine::Ref<PlayerNamePopup> popupRef(popup);
    DialogButton("SaveButton", box->transform(), {180, 56}, {0, -90}, "Save")->onClick.AddListener([popupRef] {
        if (PlayerNamePopup* p = popupRef.get()) p->SaveName();
    });
    return popup;
}
