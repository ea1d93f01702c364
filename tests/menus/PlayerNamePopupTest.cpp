// The player name dialog: the field's filter, the save order (store, onClose, the event, then
// onPlayerNameChanged) and the name button that follows the saved name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "frame/stores/StoreRegistry.h"
#include "menus/PlayerNamePopup.h"
#include "support/EngineFixture.h"

namespace {

// Works the player name dialog through its text field, SaveName and activation, then checks the
// field, the profile store and the order of callbacks. Text put in the field is filtered, SaveName
// stores it and hides the dialog, and the listeners then receive the new name. The profile store
// is the shared state from which a new dialog or name button takes its first text. The dialog must
// be shown and given a frame before its field is used.
class PlayerNamePopupTest : public testsupport::EngineTest {
protected:
    IProfileStore* profile() { return StoreRegistry::Instance->GetProfileStore(); }
    // The dialog as the screens build it, shown and started.
    PlayerNamePopup* OpenPopup() {
        PlayerNamePopup* popup = CreatePlayerNamePopup(nullptr);
        // The dialog is created hidden, so it has to be activated first; the frame after that runs
        // its start, which fills the field.
        popup->gameObject()->SetActive(true);
        Frames(1);
        return popup;
    }
};

TEST_F(PlayerNamePopupTest, TheFieldKeepsOnlyAsciiLettersDigitsAndSpaces) {
    // Characters outside the set are dropped, not replaced: "Zoë_99!" loses ë, _ and ! and leaves
    // "Zo99". A colour tag loses its brackets, slash and equals sign, so it survives only as plain
    // letters.
    const struct {
        std::string typed, kept;
    } cases[] = {
        {"Zoë_99!", "Zo99"},
        {"a-b.c", "abc"},
        {"Ann Lee 2", "Ann Lee 2"},
        {"<color=red>x</color>", "colorredxcolor"},
        {"日本", ""},
    };
    PlayerNamePopup* popup = OpenPopup();
    for (const auto& c : cases) {
        popup->nameField->setText(c.typed);
        EXPECT_EQ(popup->nameField->text(), c.kept) << c.typed;
        EXPECT_EQ(PlayerNamePopup::FilterName(c.typed), c.kept) << c.typed;
    }
}

TEST_F(PlayerNamePopupTest, TheFieldStartsFromTheProfileNameAnonymousWhenUnset) {
    PlayerNamePopup* popup = OpenPopup();
    EXPECT_EQ(popup->nameField->text(), "Anonymous");
    // Showing the fallback name does not store it, so the profile still counts as unnamed.
    EXPECT_FALSE(profile()->HasPlayerName());

    profile()->SetPlayerName("Bea");
    PlayerNamePopup* second = OpenPopup();
    EXPECT_EQ(second->nameField->text(), "Bea");
}

TEST_F(PlayerNamePopupTest, SaveStoresHidesAndCallsOnCloseThenTheEventThenOnPlayerNameChanged) {
    PlayerNamePopup* popup = OpenPopup();
    std::vector<std::string> calls;
    // The name is read from the store here, which proves that saving came before onClose. The
    // exact list below also proves that each callback ran once.
    popup->onClose = [&] { calls.push_back("close:" + profile()->GetPlayerName()); };
    popup->onPlayerNameChanged = [&](const std::string& name) { calls.push_back("changed:" + name); };
    popup->ChangePlayerNameEvent.AddListener([&](const std::string& name) { calls.push_back("event:" + name); });
    popup->nameField->setText("Kim 7");
    popup->SaveName();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(profile()->GetPlayerName(), "Kim 7");
    EXPECT_EQ(calls, (std::vector<std::string>{"close:Kim 7", "event:Kim 7", "changed:Kim 7"}));
}

TEST_F(PlayerNamePopupTest, AnEmptyNameIsStoredAndNoLongerCountsAsUnset) {
    PlayerNamePopup* popup = OpenPopup();
    popup->nameField->setText("");
    popup->SaveName();
    EXPECT_EQ(profile()->GetPlayerName(), "");
    // HasPlayerName tells a stored empty name from one that was never stored.
    EXPECT_TRUE(profile()->HasPlayerName());
}

TEST_F(PlayerNamePopupTest, HidingWithoutSavingRunsOnlyOnClose) {
    PlayerNamePopup* popup = OpenPopup();
    int closed = 0, changed = 0;
    popup->onClose = [&] { ++closed; };
    popup->onPlayerNameChanged = [&](const std::string&) { ++changed; };
    // onClose is tied to hiding the dialog, not to saving, so deactivating the object is enough to
    // run it.
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(profile()->HasPlayerName());
}

TEST_F(PlayerNamePopupTest, TheNameButtonShowsTheNameOpensTheDialogAndFollowsSaves) {
    // Stored before the button starts, because its label takes the name at start.
    profile()->SetPlayerName("Old");
    PlayerNamePopup* popup = CreatePlayerNamePopup(nullptr);
    auto* button = engine::GameObject::Create("PlayerNameButton")->AddComponent<PlayerNameButtonController>();
    button->playerNamePopup = popup;
    button->playerName = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    Frames(1);
    EXPECT_EQ(button->playerName->text, "Old");
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    button->OnPlayerNameEdittingButtonClicked();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Frames(1);
    popup->nameField->setText("New");
    popup->SaveName();
    // No frame runs between the save and this check: the label is updated within SaveName itself.
    EXPECT_EQ(button->playerName->text, "New");
}

}  // namespace
