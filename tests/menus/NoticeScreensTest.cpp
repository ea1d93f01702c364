// The forced-update notice, the new-version dialog and the country notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "menus/NoticeContactAdmin.h"
#include "menus/NoticeForceUpdateController.h"
#include "menus/NoticeNewVersionController.h"
#include "songs/LevelController.h"
#include "songs/LevelControllerFixture.h"

using namespace engine;

namespace {

// Drives three notices directly and reads back what they did: a container or background made
// active, a popup opened, an address handed to the platform. The fixture supplies a level state
// with three known weeks, records week completion in the progress store and builds a wired popup.
// Visible parts start hidden, so an active one is the notice's own work. GameSettings values are
// the shared input, and each test sets them before it asks the controller for a decision.
class MenuNoticesTest : public leveltest::LevelControllerTestBase {
protected:
    // A level state with the three story weeks w0, w1, w2.
    LevelController* ThreeWeeks() {
        LevelController* level = Create(leveltest::MakeCatalogue({{"a", 0}, {"b", 1}, {"c", 2}}));
        // The weeks made by Create are dropped, so the state holds exactly w0, w1 and w2. The
        // forced-update tests count on these ids and on there being no fourth week.
        level->weeksInfo.clear();
        for (int i = 0; i < 3; ++i) {
            WeekInfo week;
            week.week = i;
            week.weekId = "w" + std::to_string(i);
            level->weeksInfo.push_back(week);
        }
        return level;
    }
    // The id has to match a weekId from ThreeWeeks. The entry stays in the store, so a later
    // NoticeShows call in the same test still sees the week as completed.
    static void Complete(const std::string& weekId) {
        PlayerProgressStore::SetWeekCompleted(GameMode::StoryMode, weekId, 1);
    }
    // A notice whose container starts hidden; true when its start showed it.
    bool NoticeShows() {
        // Each call builds a new notice, so the decision is made again from the current settings
        // and progress. The container is assigned before the frame runs because the notice's start
        // needs it.
        auto* go = GameObject::Create("Notice");
        auto* notice = go->AddComponent<NoticeForceUpdateController>();
        auto* container = GameObject::Create("Container");
        container->SetActive(false);
        notice->container = container;
        Frames(1);
        return container->activeSelf();
    }
    CommonPopup* MakePopup() {
        auto* root = GameObject::Create("CommonPopup");
        // The root stays inactive while the references are filled in and is switched on last, so
        // the popup is not activated half wired.
        root->SetActive(false);
        auto* popup = root->AddComponent<CommonPopup>();
        auto* container = GameObject::Create("Container");
        container->transform()->SetParent(root->transform(), false);
        popup->container = container;
        popup->titleText = GameObject::Create("Title")->AddComponent<Text>();
        popup->messageText = GameObject::Create("Message")->AddComponent<Text>();
        popup->button1 = GameObject::Create("B1")->AddComponent<Button>();
        popup->button2 = GameObject::Create("B2")->AddComponent<Button>();
        popup->button1Text = GameObject::Create("B1Text")->AddComponent<Text>();
        popup->button2Text = GameObject::Create("B2Text")->AddComponent<Text>();
        // Hidden before the root wakes up: the dialog begins closed, and IsOpen turning true later
        // can only come from a request to show it.
        container->SetActive(false);
        root->SetActive(true);
        Frames(1);
        return popup;
    }
};

TEST_F(MenuNoticesTest, ForcedUpdateOfTheFirstWeekShowsOnceThatWeekIsCompleted) {
    ThreeWeeks();
    GameSettings::IS_SHOW_FORCE_UPDATE = 1;
    GameSettings::FORCE_UPDATE_WEEK = 0;
    // The switch is on, but w0 is not completed yet. Completing it flips the result, and switching
    // the setting off hides the notice again although w0 stays completed.
    EXPECT_FALSE(NoticeShows());
    Complete("w0");
    EXPECT_TRUE(NoticeShows());
    GameSettings::IS_SHOW_FORCE_UPDATE = 0;
    EXPECT_FALSE(NoticeShows());
}

TEST_F(MenuNoticesTest, ForcedUpdateWeekCountsAndMissingWeeks) {
    ThreeWeeks();
    GameSettings::IS_SHOW_FORCE_UPDATE = 1;
    Complete("w0");
    Complete("w1");
    // -1: every week of the level state.
    GameSettings::FORCE_UPDATE_WEEK = -1;
    // w2 is still open, so the check over all three weeks fails with two of them completed.
    EXPECT_FALSE(NoticeForceUpdateController::ShouldShow());
    GameSettings::FORCE_UPDATE_WEEK = 1;
    // The week setting counts from 0: with 1, completed w0 and w1 are enough and the open w2 does
    // not matter.
    EXPECT_TRUE(NoticeForceUpdateController::ShouldShow());
    Complete("w2");
    GameSettings::FORCE_UPDATE_WEEK = -1;
    EXPECT_TRUE(NoticeForceUpdateController::ShouldShow());
    // Past the three weeks: the missing ones are not completed, so it never shows.
    GameSettings::FORCE_UPDATE_WEEK = 9;
    EXPECT_FALSE(NoticeForceUpdateController::ShouldShow());
    // Asked a second time through a real notice, so the static decision and what start does with
    // the container are seen to agree.
    EXPECT_FALSE(NoticeShows());
}

TEST_F(MenuNoticesTest, UpdateButtonOpensTheStoreAddress) {
    GameSettings::FORCE_UPDATE_URL = "https://store.example.invalid/app";
    auto* notice = GameObject::Create("Notice")->AddComponent<NoticeForceUpdateController>();
    // No container is set and no frame has run; the handler needs neither to open the configured
    // address.
    notice->OnUpdateNow();
    EXPECT_EQ(Application::lastOpenedURL(), "https://store.example.invalid/app");
}

TEST_F(MenuNoticesTest, NewVersionWeekListMatchesWholeEntries) {
    struct Case {
        std::string ids, weekId;
        bool match;
    };
    // The list is split at commas and entries are compared whole and case-sensitively: in "w3,w7",
    // "w" is only part of an entry and "W7" differs in case, so neither matches. "w3,,w7" has an
    // empty entry in the middle, which an empty week id does match.
    const Case cases[] = {
        {"w3,w7", "w7", true}, {"w3,w7", "w3", true}, {"w3,w7", "w", false}, {"w3,w7", "W7", false},
        {"w3,w7", "", false},  {"", "", true},        {"", "w3", false},    {"w3,,w7", "", true},
    };
    for (const Case& c : cases) {
        GameSettings::NEW_VERSION_WEEK_IDS = c.ids;
        EXPECT_EQ(NoticeNewVersionController::HasNewVersionOfWeek(c.weekId), c.match) << c.ids << " / " << c.weekId;
    }
}

TEST_F(MenuNoticesTest, SongOfAListedWeekAsksYesOpensAndStaysNoHidesAndContinues) {
    // The popup is not passed to the notice, which has to reach it by itself, so it is built
    // before the check is made.
    CommonPopup* popup = MakePopup();
    GameSettings::NEW_VERSION_WEEK_IDS = "w1,w2";
    auto song = leveltest::MakeSong({"b", 2, "w2"});
    song->songName = "Pulse";
    song->singer = "Nova";
    auto* notice = GameObject::Create("NewVersion")->AddComponent<NoticeNewVersionController>();
    // The static instance is set as soon as the component is added; no frame is needed before
    // callers use it.
    EXPECT_EQ(NoticeNewVersionController::ins.get(), notice);
    int continued = 0;
    // The song's week w2 is the second entry of the list, so the dialog is shown and the callback
    // is held back until the player answers.
    notice->CheckAndShowNewGameVersionPopup(song, "https://new.example.invalid", [&] { ++continued; });
    ASSERT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->titleText->text, "New Version");
    EXPECT_EQ(popup->messageText->text,
              "We have new version of <color=#FF8000>Pulse</color> of <color=#FF8000>Nova</color>, do you want to try?");
    EXPECT_EQ(popup->button1Text->text, "Yes");
    EXPECT_EQ(popup->button2Text->text, "No");
    EXPECT_EQ(continued, 0);

    popup->OnClickButton1();
    EXPECT_EQ(Application::lastOpenedURL(), "https://new.example.invalid");
    // Yes opens the address but neither closes the dialog nor continues. The player can come back
    // and press No, which is the answer that runs the callback.
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(continued, 0);

    popup->OnClickButton2();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(continued, 1);
}

TEST_F(MenuNoticesTest, OtherWeeksOrNoSongContinueAtOnce) {
    CommonPopup* popup = MakePopup();
    GameSettings::NEW_VERSION_WEEK_IDS = "w1,w2";
    auto* notice = GameObject::Create("NewVersion")->AddComponent<NoticeNewVersionController>();
    int continued = 0;
    // w0 is not in the list, so the callback runs inside the call itself, without a frame passing.
    // A null song takes the same path.
    notice->CheckAndShowNewGameVersionPopup(leveltest::MakeSong({"a", 0, "w0"}), "u", [&] { ++continued; });
    notice->CheckAndShowNewGameVersionPopup(nullptr, "u", [&] { ++continued; });
    // A null callback is accepted too. It adds nothing, hence a count of 2 after three calls.
    notice->CheckAndShowNewGameVersionPopup(nullptr, "u", nullptr);
    EXPECT_EQ(continued, 2);
    EXPECT_FALSE(popup->IsOpen());

    // An empty list is one empty entry: a song with an empty week id gets the dialog.
    GameSettings::NEW_VERSION_WEEK_IDS = "";
    auto noWeek = leveltest::MakeSong({"x", 0, "w0"});
    noWeek->weekId = "";
    notice->CheckAndShowNewGameVersionPopup(noWeek, "u", [&] { ++continued; });
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(continued, 2);
}

TEST_F(MenuNoticesTest, CountryNoticeShowsForASuccessfulLookupOfAListedCountry) {
    GameSettings::CONTACT_ADMIN_COUNTRIES = "CN,VN";
    struct Case {
        bool success;
        std::string code;
        bool shows;
    };
    // Both conditions are needed: VN is listed but does not show when the lookup failed, and US
    // does not show although its lookup succeeded.
    const Case cases[] = {{true, "VN", true}, {true, "CN", true}, {false, "VN", false}, {true, "US", false},
                          {true, "", false}};
    for (const Case& c : cases) {
        auto* notice = GameObject::Create("Contact")->AddComponent<NoticeContactAdmin>();
        auto* bg = GameObject::Create("Bg");
        bg->SetActive(false);
        notice->bg = bg;
        // The result is handed in directly, so no real lookup decides the case. The new background
        // for each case keeps an earlier showing from leaking into the next.
        notice->OnCountry(c.success, c.code);
        EXPECT_EQ(bg->activeSelf(), c.shows) << c.code;
    }
}

TEST_F(MenuNoticesTest, CountryNoticeStaysHiddenWhenTheLookupIsSwitchedOff) {
    GameSettings::IS_CALL_API_REQUEST = 0;
    auto* notice = GameObject::Create("Contact")->AddComponent<NoticeContactAdmin>();
    auto* bg = GameObject::Create("Bg");
    bg->SetActive(false);
    notice->bg = bg;
    // Several frames give the notice's start, and whatever it might launch, the chance to run
    // before the background is checked.
    Frames(5);
    EXPECT_FALSE(bg->activeSelf());
}

}  // namespace
