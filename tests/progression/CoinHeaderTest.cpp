// The coin header: its daily offer of coins for rewarded ads, the count per day, a failed ad
// and the coin system's switch.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoredDate.h"
#include "frame/core/TimeStampHelper.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoController.h"
#include "services/AdsManager.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;

namespace {

using testsupport::Child;

// Builds a coin header and its popup by hand, then checks what clicks leave in the progress store,
// the labels and the analytics lines. SetUp makes the popup, while each test calls MakeHeader
// itself, because stored counts, dates and switches must be in place before the header's first
// frame. An offer runs from OnAddMoreCoin, which opens the popup, through the popup's first
// button, which asks for the ad, to a reward some frames later. The store outlives a header, so a
// new day is played by changing the stored date and building a second header.
class CoinHeaderTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> Events() const { return testsupport::AnalyticsLines(dataDir()); }
    bool HasEvent(const std::string& id) const { return testsupport::HasEventId(dataDir(), id); }
    static AdsManager* Ads() { return GameObject::Create("ads")->AddComponent<AdsManager>(); }

    CommonPopup* popup = nullptr;
    PlayerInfo* header = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* root = GameObject::Create("CommonPopup");
        popup = root->AddComponent<CommonPopup>();
        popup->container = Child(root, "Container");
        popup->messageText = Child(popup->container.get(), "Message")->AddComponent<Text>();
        popup->button1 = Child(popup->container.get(), "Yes")->AddComponent<Button>();
        popup->button2 = Child(popup->container.get(), "No")->AddComponent<Button>();
        // Starts hidden, so an open dialog in a test is the result of a click.
        popup->container->SetActive(false);
    }
    PlayerInfo* MakeHeader() {
        auto* go = GameObject::Create("coins");
        auto* h = go->AddComponent<PlayerInfo>();
        h->coinText = Child(go, "text")->AddComponent<Text>();
        h->getMoreCoinButton = Child(go, "more");
        // Both references are set before this frame runs, so the header's start-up work can use
        // them and tests may assert as soon as the header is returned.
        Frames(1);
        return h;
    }
    // Cuts the time of day off the game's own clock: 17:20 on some day becomes 00:00 of that day.
    static GameDateTime Today() { return std::chrono::floor<std::chrono::days>(TimeStampHelper::Now()); }
};

TEST_F(CoinHeaderTest, FirstLaunchResetsTheDayAndShowsTheOffer) {
    // Seven is under the ten-ad limit, so a visible button alone would not prove the reset; the
    // count going back to 0 does.
    PlayerProgressStore::SetCoinAdsCountToday(7);  // left over, with no date stored
    header = MakeHeader();
    EXPECT_EQ(PlayerProgressStore::GetCoinAdsCountToday(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("lastTimeGetMoreCoin", ""), StoredDate::Format(Today()))
        << "the day is kept in the store's fixed date form";
    EXPECT_TRUE(header->getMoreCoinButton->activeSelf());
    EXPECT_EQ(header->coinText->text, std::to_string(PlayerProgressStore::GetCoins()));
    EXPECT_EQ(PlayerInfoController::Instance()->viewCount(), 1);
}

TEST_F(CoinHeaderTest, TenRewardedAdsHideTheButtonUntilTheNextDay) {
    testsupport::ReadyAds(Ads(), {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    header = MakeHeader();
    // Read as a base, so the test holds for any starting balance: ten ads at 10 coins each must
    // add 100.
    const int coins = PlayerProgressStore::GetCoins();
    for (int i = 0; i < 10; ++i) {
        // Checked before each ad, so the button must still show with nine ads already counted.
        EXPECT_TRUE(header->getMoreCoinButton->activeSelf()) << "ad " << i;
        header->OnAddMoreCoin();
        EXPECT_TRUE(popup->IsOpen());
        popup->OnClickButton1();
        Frames(4);  // the reward on a later frame, then the next ad loads
        EXPECT_FALSE(popup->IsOpen()) << "a reward closes the dialog";
    }
    EXPECT_FALSE(header->getMoreCoinButton->activeSelf()) << "the refresh after the tenth hides it at once";
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins + 100);
    EXPECT_EQ(header->coinText->text, std::to_string(coins + 100));
    EXPECT_TRUE(HasEvent("Coin:GetMore:WatchAds"));

    // The stored day is today, so neither the reset nor the refresh may bring the offer back.
    header->DailyReset();
    header->UpdateCoinInfo();
    EXPECT_FALSE(header->getMoreCoinButton->activeSelf()) << "still the same day";

    PlayerProgressStore::SetLastCoinAdTime(Today() - std::chrono::days(1));
    // The old header goes at once, so the new one starts alone and reads the changed date.
    Object::DestroyImmediate(header->gameObject());
    header = MakeHeader();
    EXPECT_TRUE(header->getMoreCoinButton->activeSelf()) << "a new day";
    EXPECT_EQ(PlayerProgressStore::GetCoinAdsCountToday(), 0);
}

TEST_F(CoinHeaderTest, AFailedAdKeepsTheDialogAndCountsNothing) {
    AdsManager* ads = Ads();
    header = MakeHeader();
    const int coins = PlayerProgressStore::GetCoins();
    header->OnAddMoreCoin();
    EXPECT_NE(popup->messageText->text.find("Get free 10 coins"), std::string::npos);
    popup->OnClickButton1();  // no ad ready
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(HasEvent("Ads:FailedShow:RewardedVideo"));
    // A rewarded ad that fails to show ends as a skip: no reward.
    engine::ads::AdsSdk::Script(engine::ads::AdKind::Rewarded).showError = "Internal error";
    // This failure takes another path than the first: an ad is ready now, but showing it ends in
    // the scripted error.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    popup->OnClickButton1();
    Frames(4);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins);
    EXPECT_EQ(PlayerProgressStore::GetCoinAdsCountToday(), 0);
    popup->OnClickButton2();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(CoinHeaderTest, CoinSystemSwitchedOffHidesTheHeader) {
    // Set before the header exists, since the switch has to hold by its first frame; the whole
    // object is hidden, not just the button.
    GameSettings::IS_COIN_SYSTEM_ENABLED = 0;
    header = MakeHeader();
    EXPECT_FALSE(header->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ rewarded ads

}  // namespace
