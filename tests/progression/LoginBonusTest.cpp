// The login bonus: one counted day per local calendar day, the calendar's day states and
// colours, one claim per press, and claims granted without a reward system in the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"
#include "progression/LoginBonus.h"
#include "support/EngineFixture.h"

namespace {

// The document holds two bonuses. "old" ended on 2024-01-01, before the fixture's date of 5 March
// 2024, so the search for the active one has to pass over it although it is listed first. "week"
// has no dates at all. Its day n pays 10 * n of rewardType 12, which the claim test reads back as
// coins, so the balance tells which days were paid: 10 after day 1, 60 after days 1 to 3. Only day
// 7 has a dayText; the others fall back to "DAY n".
constexpr const char* kSevenDays = R"({"listLoginBonusMasters": [
    {"id": "old", "endTime": "2024-01-01", "days": [{"day": 1}]},
    {"id": "week", "days": [
        {"day": 1, "rewards": [{"id": "c", "rewardType": 12, "num": 10}]},
        {"day": 2, "rewards": [{"id": "c", "rewardType": 12, "num": 20}]},
        {"day": 3, "rewards": [{"id": "c", "rewardType": 12, "num": 30}]},
        {"day": 4, "rewards": [{"id": "c", "rewardType": 12, "num": 40}]},
        {"day": 5, "rewards": [{"id": "c", "rewardType": 12, "num": 50}]},
        {"day": 6, "rewards": [{"id": "c", "rewardType": 12, "num": 60}]},
        {"day": 7, "dayText": "Big day", "rewards": [{"id": "c", "rewardType": 12, "num": 70},
                                                    {"id": "ticket", "rewardType": 13, "num": 5}]}]}]})";

class LoginBonusTest : public testsupport::EngineTest {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test meets a null
    // collection. loginBonusShown is static and would carry over from an earlier test, and while
    // it is true the popup does not open by itself.
    void SetUp() override {
        EngineTest::SetUp();
        collection = LoginBonusCollection::Parse(kSevenDays);
        ASSERT_TRUE(collection);
        SetNow(StoredDate::Make(2024, 3, 5, 9, 30, 0));
        // The source reads the member at each call, so a later SetNow moves the clock without
        // installing a new source. It captures this and so is valid only while the fixture lives.
        StoreClock::SetLocalNowSource([this] { return now; });
        PlayerProgressStore::loginBonusShown = false;
    }
    void SetNow(GameDateTime at) { now = at; }

    // One visit of the screen: a controller with its popup starts.
    LoginBonusController* Visit() {
        // The collection, popup and button are set before the frame runs, because the controller
        // uses them when it starts. Each visit builds a new popup and overwrites the member, so
        // checks on popup concern the latest visit only.
        auto* controller = engine::GameObject::Create("LoginBonus")->AddComponent<LoginBonusController>();
        controller->loginBonusCollection = collection;
        popup = LoginBonusPopup::BuildBuiltIn(nullptr);
        controller->loginBonusPopup = popup;
        controller->btnLoginBonus = engine::GameObject::Create("LoginBonusButton");
        Frames(1);
        return controller;
    }
    static int Counter() { return PlayerProgressStore::GetLoginDay("week"); }

    std::shared_ptr<LoginBonusCollection> collection;
    GameDateTime now{};
    LoginBonusPopup* popup = nullptr;
};

// The visits trace as 5 March: 1, twice more that day: 1, 6 March: 2, 9 March: 3, back to 1 March:
// 3, 2 March: 4. The counter therefore measures days visited, not days elapsed.
TEST_F(LoginBonusTest, TheCounterRisesOncePerCalendarDayHoweverLongTheGap) {
    LoginBonusController* first = Visit();
    ASSERT_TRUE(first->activeLoginBonus);
    EXPECT_EQ(first->activeLoginBonus->id, "week") << "the ended bonus is skipped";
    EXPECT_EQ(Counter(), 1) << "the first start ever makes day 1 due";
    EXPECT_TRUE(popup->IsOpen()) << "opened by itself";
    EXPECT_TRUE(PlayerProgressStore::loginBonusShown);
    // The visit was at 09:30, yet the stored value equals the bare date. Comparing dates without
    // the time is what lets 00:00:01 count as a new day after a visit at 23:59:59.
    EXPECT_EQ(PlayerProgressStore::GetLastLoginTime(), StoredDate::Make(2024, 3, 5));

    // Later the same day, and again near midnight: still one.
    SetNow(StoredDate::Make(2024, 3, 5, 15, 0, 0));
    Visit();
    EXPECT_FALSE(popup->IsOpen()) << "once per run";
    SetNow(StoredDate::Make(2024, 3, 5, 23, 59, 59));
    Visit();
    EXPECT_EQ(Counter(), 1);

    // Just past midnight counts the next day; three days away count one more.
    SetNow(StoredDate::Make(2024, 3, 6, 0, 0, 1));
    Visit();
    EXPECT_EQ(Counter(), 2);
    SetNow(StoredDate::Make(2024, 3, 9, 8, 0, 0));
    Visit();
    EXPECT_EQ(Counter(), 3);

    // A clock turned back stores today and adds nothing; the next real day counts again.
    SetNow(StoredDate::Make(2024, 3, 1, 8, 0, 0));
    Visit();
    EXPECT_EQ(Counter(), 3);
    // The earlier date has to replace 9 March. If the later one stayed stored, 2 March would not
    // be after it and the counter would stop at 3.
    EXPECT_EQ(PlayerProgressStore::GetLastLoginTime(), StoredDate::Make(2024, 3, 1));
    SetNow(StoredDate::Make(2024, 3, 2, 8, 0, 0));
    Visit();
    EXPECT_EQ(Counter(), 4);
}

TEST_F(LoginBonusTest, DaysUpToTheCounterAreDueAndOneClaimTakesTheFirstOnly) {
    PlayerProgressStore::SetLoginDay("week", 2);
    // The last login is the day before the fixture's date, so the visit raises the counter from 2
    // to 3. Coins start at 0 so that later balances are exactly the sum of the claims.
    PlayerProgressStore::SetLastLoginTime(StoredDate::Make(2024, 3, 4));
    PlayerProgressStore::SetCoins(0);
    Visit();  // counts today: 3
    ASSERT_EQ(Counter(), 3);
    ASSERT_TRUE(popup->IsOpen());
    // These pointers are read again after the claims, which works only while Claim updates the
    // items in place instead of rebuilding them. The fatal size check guards the fixed indexes up
    // to 6.
    const std::vector<LoginBonusItem*> items = popup->Items();
    ASSERT_EQ(items.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // Item i stands for day i + 1, so with the counter at 3 the indexes 0 to 2 (days 1 to 3)
        // are due and 3 to 6 are still to come.
        const bool due = i < 3;
        EXPECT_EQ(items[i]->HasRewardToClaim(), due) << i;
        const engine::Color c = items[i]->iconDay->color;
        const engine::Color want = due ? loginbonus::kDueColor : loginbonus::kFutureColor;
        EXPECT_FLOAT_EQ(c.g, want.g) << i;
        EXPECT_FLOAT_EQ(c.b, want.b) << i;
    }
    EXPECT_EQ(items[0]->txtDay->text, "DAY 1");
    EXPECT_EQ(items[6]->txtDay->text, "Big day");
    EXPECT_EQ(popup->loginDayTxt->text, "Login Day: 3");
    EXPECT_TRUE(popup->btnClaim->activeSelf());

    // No reward system in the scene: the claim still pays, straight into the stores.
    popup->Claim();
    EXPECT_TRUE(PlayerProgressStore::IsLoginBonusRewardClaimed("week", 1));
    EXPECT_FALSE(PlayerProgressStore::IsLoginBonusRewardClaimed("week", 2));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 10);
    EXPECT_FLOAT_EQ(items[0]->iconDay->color.r, 0.5f);
    EXPECT_TRUE(items[0]->iconRewardClaimed->activeSelf());
    // Calling the item directly goes around the popup's choice of the first due day, so it is the
    // stored claim of day 1 that keeps the balance at 10.
    items[0]->ClaimReward();  // a claimed day pays once
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 10);

    // Two presses take days 2 and 3: 10 + 20 + 30 = 60.
    popup->Claim();
    popup->Claim();
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 60);
    EXPECT_FALSE(popup->btnClaim->activeSelf()) << "nothing left to claim today";
    // The button is hidden by now, but Claim can still be called. It must find nothing due, since
    // day 4 lies above the counter.
    popup->Claim();
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 60);
    EXPECT_FALSE(PlayerProgressStore::IsLoginBonusRewardClaimed("week", 4));
}

TEST_F(LoginBonusTest, NothingOpensWhenSwitchedOffOrNothingIsDue) {
    // Switched off, the visit picks no bonus, hides the button and does not count the day, so the
    // counter keeps its initial 0.
    GameSettings::IS_LOGIN_BONUS_ENABLED = 0;
    LoginBonusController* off = Visit();
    EXPECT_FALSE(off->activeLoginBonus);
    EXPECT_FALSE(off->btnLoginBonus->activeSelf());
    EXPECT_EQ(Counter(), 0);

    GameSettings::IS_LOGIN_BONUS_ENABLED = 1;
    // The last login is today, so the next visit adds nothing and the counter stays at 1. Day 1 is
    // then the only due day and it is already claimed, which leaves no reason to open.
    PlayerProgressStore::SetLoginDay("week", 1);
    PlayerProgressStore::SetLoginBonusRewardClaimed("week", 1, 1);
    PlayerProgressStore::SetLastLoginTime(StoredDate::Make(2024, 3, 5));
    LoginBonusController* claimed = Visit();
    EXPECT_TRUE(claimed->btnLoginBonus->activeSelf());
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(PlayerProgressStore::loginBonusShown);
    claimed->ShowLoginBonusPopup();  // the button still opens it
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_FALSE(popup->btnClaim->activeSelf());
}

TEST_F(LoginBonusTest, BadDocumentsAndDatesAreRefused) {
    // The four cases fail at different depths: no text, a top level that is not an object, a list
    // that is not an array, and an entry that is not an object. The error string is new for each,
    // so a message left from the previous case cannot satisfy the check.
    for (const char* bad : {"", "[]", R"({"listLoginBonusMasters": 1})", R"({"listLoginBonusMasters": [2]})"}) {
        std::string error;
        EXPECT_FALSE(LoginBonusCollection::Parse(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // A date that cannot be read does not fail the parse. It shows only when the active bonuses
    // are asked for: the entry is left out and an error is logged. The capture begins after the
    // parse, so the message has to come from that query.
    auto odd = LoginBonusCollection::Parse(R"({"listLoginBonusMasters": [{"id": "x", "startTime": "soon"}]})");
    ASSERT_TRUE(odd);
    engine::LogCapture log;
    EXPECT_TRUE(odd->GetActiveLoginBonuses(StoredDate::Make(2024, 3, 5)).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not a date"));
}

}  // namespace
