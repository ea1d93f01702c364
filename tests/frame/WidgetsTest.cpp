// HUD and menu widgets: the coin header's daily offer of coins for ads, counters, countdowns,
// number runners, boost buttons, the banner strip, one-time elements, weapon cells and the
// pause screen's replay.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UI.h"
#include "frame/AudioManager2.h"
#include "frame/BannerArea.h"
#include "frame/BoostState.h"
#include "frame/CommonPopup.h"
#include "frame/GameCounter.h"
#include "frame/GameOverSounds.h"
#include "frame/GameSettings.h"
#include "frame/HideOnDisable.h"
#include "frame/NumberRunning.h"
#include "frame/OneTimeClick.h"
#include "frame/PlayerProgressStore.h"
#include "frame/StoredDate.h"
#include "frame/TimeCountDown.h"
#include "frame/TimeStampHelper.h"
#include "gameplay/BoostItem.h"
#include "gameplay/GameController.h"
#include "gameplay/PauseGameUI.h"
#include "modes/WeaponSelect.h"
#include "modes/WeaponSelectCell.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoController.h"
#include "services/AdsManager.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

GameObject* Child(GameObject* parent, const std::string& name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Being in an unnamed namespace, this is a type of its own, separate from the CountingTrigger of
// the collider tests.
class CountingTrigger : public DoTrigger {
public:
    int fired = 0;
    void Trigger() override { ++fired; }
};

class WidgetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings, boosts and the banner ratio are static and would carry over from one test to
        // the next, so they are reset both before and after.
        GameSettings::ResetToDefaults();
        BoostState::ResetBoosts();
        BannerArea::heightDevideWidth = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
        BoostState::ResetBoosts();
        BannerArea::heightDevideWidth = 0;
        // Some tests stop the clock with a time scale of 0, which would freeze scaled time in
        // whatever runs next.
        Time::setTimeScale(1);
        // A test may have pointed this at a level object of its own, which must not be reached
        // once that test is over.
        LevelController::ins = nullptr;
    }
    // Reads the whole log again on each call, one event to a line. If the file does not exist yet
    // the stream fails to open and the list is empty. Events add up over a test, so a check for
    // "nothing new" has to compare counts.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream in(dataDir() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Searches the raw line for the key and the id up to the closing quote, so an id that merely
    // starts the same way does not match. It relies on the log being written without a space after
    // the colon.
    bool HasEvent(const std::string& id) const {
        for (auto& line : Events())
            if (line.find("\"eventId\":\"" + id + "\"") != std::string::npos) return true;
        return false;
    }
    // Makes a new manager on each call, so a test calls it once and keeps the pointer if it needs
    // to change the controls later. No ad is ready until a test says so.
    static AdsManager* Ads() { return GameObject::Create("ads")->AddComponent<AdsManager>(); }
};

// ------------------------------------------------------------------ the coin header

class CoinHeaderTest : public WidgetsTest {
protected:
    CommonPopup* popup = nullptr;
    PlayerInfo* header = nullptr;

    void SetUp() override {
        WidgetsTest::SetUp();
        GameObject* root = GameObject::Create("CommonPopup");
        popup = root->AddComponent<CommonPopup>();
        // The container is a separate child, so closing the dialog hides the child and leaves the
        // object with the CommonPopup component active.
        popup->container = Child(root, "Container");
        popup->messageText = Child(popup->container.get(), "Message")->AddComponent<Text>();
        popup->button1 = Child(popup->container.get(), "Yes")->AddComponent<Button>();
        popup->button2 = Child(popup->container.get(), "No")->AddComponent<Button>();
        popup->container->SetActive(false);
    }
    // The text and the button are wired before the frame runs, because the header uses them when
    // it starts.
    PlayerInfo* MakeHeader() {
        auto* go = GameObject::Create("coins");
        auto* h = go->AddComponent<PlayerInfo>();
        h->coinText = Child(go, "text")->AddComponent<Text>();
        h->getMoreCoinButton = Child(go, "more");
        Frames(1);
        return h;
    }
    // Rounds the current time down to midnight, the form in which the day of the last offer is
    // compared.
    static GameDateTime Today() { return std::chrono::floor<std::chrono::days>(TimeStampHelper::Now()); }
};

TEST_F(CoinHeaderTest, FirstLaunchResetsTheDayAndShowsTheOffer) {
    // A count without a date stands for an unknown day, so the header has to set it to 0 and store
    // today's date.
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
    Ads()->rewardedStandIn.rewardedReady = true;
    header = MakeHeader();
    const int coins = PlayerProgressStore::GetCoins();
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(header->getMoreCoinButton->activeSelf()) << "ad " << i;
        // Opens the dialog; its first button then shows the ad. No frame runs in between, so the
        // reward, the closing of the dialog and the refresh of the header all happen within the
        // click.
        header->OnAddMoreCoin();
        EXPECT_TRUE(popup->IsOpen());
        popup->OnClickButton1();
        EXPECT_FALSE(popup->IsOpen()) << "a reward closes the dialog";
    }
    EXPECT_FALSE(header->getMoreCoinButton->activeSelf()) << "the refresh after the tenth hides it at once";
    // Ten ads at 10 coins each.
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins + 100);
    EXPECT_EQ(header->coinText->text, std::to_string(coins + 100));
    EXPECT_TRUE(HasEvent("Coin:GetMore:WatchAds"));

    // The stored date is today's, so the reset leaves the count at ten and the button stays
    // hidden.
    header->DailyReset();
    header->UpdateCoinInfo();
    EXPECT_FALSE(header->getMoreCoinButton->activeSelf()) << "still the same day";

    // Moving the stored date back by one day stands in for waiting. The old header is destroyed
    // and a new one made, since the date is looked at again when a header starts.
    PlayerProgressStore::SetLastCoinAdTime(Today() - std::chrono::days(1));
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
    ads->rewardedStandIn.rewardedReady = true;
    // A second way to fail: this time an ad is ready and shown, but it ends in failure. As with no
    // ad at all, neither the coins nor the day's count change and the dialog stays open for
    // another try.
    ads->rewardedStandIn.outcome = AdsManager::AdOutcome::Fail;
    popup->OnClickButton1();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins);
    EXPECT_EQ(PlayerProgressStore::GetCoinAdsCountToday(), 0);
    popup->OnClickButton2();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(CoinHeaderTest, CoinSystemSwitchedOffHidesTheHeader) {
    // Must be set before the header is made, because the header hides its own object when it
    // starts.
    GameSettings::IS_COIN_SYSTEM_ENABLED = 0;
    header = MakeHeader();
    EXPECT_FALSE(header->gameObject()->activeSelf());
}

// ------------------------------------------------------------------ rewarded ads

TEST_F(WidgetsTest, RewardedAdFallsBackAndEndsAsItsControlsSay) {
    AdsManager* ads = Ads();
    std::vector<std::string> calls;
    // Each ending adds its own word, so the list shows which action ran and in what order.
    auto show = [&] {
        ads->ShowRewardedAd([&] { calls.push_back("reward"); }, [&] { calls.push_back("fail"); },
                            [&] { calls.push_back("skip"); });
    };
    show();
    // Only a plain interstitial is ready now. The outcome is set to Skip to show that it has no
    // say here: closing an interstitial gives the reward.
    ads->SetInterstitialReady(true);
    ads->rewardedStandIn.outcome = AdsManager::AdOutcome::Skip;
    show();  // an interstitial's close is the reward
    // With both kinds ready the rewarded interstitial is taken first, and this one does follow the
    // outcome, hence "skip".
    ads->rewardedStandIn.rewardedInterstitialReady = true;
    show();
    ads->rewardedStandIn.showSeconds = 0.5f;
    ads->rewardedStandIn.outcome = AdsManager::AdOutcome::Reward;
    Time::setTimeScale(0);
    show();
    // The fourth ad has been started but lasts 0.5 s, so its action is not in the list yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"fail", "reward", "skip"}));
    RunFor(0.6);
    EXPECT_EQ(calls.back(), "reward") << "the ad ends on real time, also while the game is paused";
    // Four calls, of which the first found nothing to show.
    EXPECT_EQ(ads->rewardedShownCount, 3);
    ads->ShowRewardedAd(nullptr, nullptr, nullptr);  // absent actions are fine
}

// ------------------------------------------------------------------ counters and countdowns

TEST_F(WidgetsTest, GameCounterFiresOnlyTheFirstMatchingRange) {
    auto* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<GameCounter>();
    counter->counterText = go->AddComponent<Text>();
    counter->progressBar = Child(go, "bar")->AddComponent<Image>();
    counter->minCount = 0;
    counter->maxCount = 10;
    counter->prefixCounterText = "x";
    counter->offsetCountDisplay = 1;
    auto* a = GameObject::Create("a")->AddComponent<CountingTrigger>();
    auto* b = GameObject::Create("b")->AddComponent<CountingTrigger>();
    // The ranges overlap from 4 to 5, so a count of 4 matches both and only the first in the list
    // may fire.
    counter->listEvents = {{2, 5, a}, {4, 8, b}};
    Frames(1);
    EXPECT_FLOAT_EQ(counter->progressBar->fillAmount, 0);
    counter->Count(4);
    EXPECT_EQ(a->fired, 1);
    EXPECT_EQ(b->fired, 0);
    // The offset of 1 is added to the text only: a count of 4 reads "x5", while the bar shows 4 /
    // 10.
    EXPECT_EQ(counter->counterText->text, "x5");
    EXPECT_FLOAT_EQ(counter->progressBar->fillAmount, 0.4f);
    // The count is now 4 + 2.5 = 6.5, inside the second range alone, and the text adds the offset
    // to give 7.5.
    counter->Count(2.5f);
    EXPECT_EQ(b->fired, 1);
    EXPECT_EQ(counter->counterText->text, "x7.5");
    counter->SetCount(3);
    EXPECT_EQ(a->fired, 1) << "SetCount fires nothing";
    // 3 + 20 = 23 is outside both ranges, so nothing fires, and the bar stops at full instead of
    // going past 1.
    counter->Count(20);
    EXPECT_EQ(a->fired + b->fired, 2);
    EXPECT_FLOAT_EQ(counter->progressBar->fillAmount, 1);
    // With a maximum of 0 there is no share to show, and the bar's object is hidden.
    counter->maxCount = 0;
    counter->SetCount(1);
    EXPECT_FALSE(counter->progressBar->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, CountdownShowsEachSecondAndFinishesOnceAlsoAtTimeScaleZero) {
    for (float scale : {1.0f, 0.0f}) {
        Time::setTimeScale(scale);
        auto* go = GameObject::Create("countdown");
        auto* label = go->AddComponent<Text>();
        auto* countdown = go->AddComponent<TimeCountDown>();
        Frames(1);
        std::vector<std::string> shown;
        std::vector<int> ticks;
        int finished = 0;
        // A failed finish adds 100 instead of 1, so a total of 1 means exactly one finish and a
        // good one.
        countdown->StartRun(3, [&](bool ok) { finished += ok ? 1 : 100; }, [&](int s) { ticks.push_back(s); });
        // Read before any frame has run: StartRun itself puts up the starting number.
        shown.push_back(label->text);
        // 300 frames of 1/60 s make 5 s, well past the 3 s countdown, so a second finish or a
        // number below 0 would be seen.
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            if (label->text != shown.back()) shown.push_back(label->text);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"})) << "time scale " << scale;
        // The starting 3 is shown but not reported as a tick; ticks are the changes after it, down
        // to 0.
        EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(countdown->isRunning());
        Object::DestroyImmediate(go);
    }
}

TEST_F(WidgetsTest, CountdownSetInTheSceneStartsByItselfInItsFormat) {
    auto* go = GameObject::Create("countdown");
    // The object is inactive while it is set up, so the countdown starts with its time, format and
    // prefix already in place.
    go->SetActive(false);
    auto* label = go->AddComponent<Text>();
    auto* countdown = go->AddComponent<TimeCountDown>();
    // 3725.7 s is 3600 + 120 + 5.7, shown as 1h 2m 5sec: the fraction is dropped, not rounded up.
    countdown->time = 3725.7f;
    countdown->isTimeFormat = true;
    countdown->prefixTxt = "Ends in ";
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "Ends in 1h 2m 5sec");
    EXPECT_TRUE(countdown->isRunning());
}

TEST_F(WidgetsTest, NumberRunningStepsAFrameAndCallsDoneOnce) {
    auto* go = GameObject::Create("number");
    auto* label = go->AddComponent<Text>();
    auto* run = go->AddComponent<NumberRunning>();
    Frames(1);  // a frame time of 1/60 s
    int done = 0;
    // Start and end are equal, so done is called inside startRun itself, and the frames that
    // follow must not call it again.
    run->startRun(5, 5, 1.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text, "5");

    done = 0;
    run->startRun(0, 10, 1.0f, [&] { ++done; });
    int frames = 0;
    // The limit of 100 frames keeps a run that never ends from hanging the test.
    while (run->isRunning() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // An even share of 10 over one second would be 10 / 60 a frame, less than a whole number. Each
    // frame moves by 1 instead, so the run takes ten frames and ends well before its duration.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text, "10");

    run->isDotFormat = true;
    run->prefix = "+";
    run->startRun(0, 12345, 0.0f, [&] { ++done; });
    Frames(1);
    EXPECT_FALSE(run->isRunning()) << "no duration reaches the end on the next frame";
    EXPECT_EQ(label->text, "+12,345");
    // A negative duration behaves like none at all, counting down works as well as up, and the
    // done action may be null.
    run->startRun(100, 0, -2.0f, nullptr);
    Frames(1);
    EXPECT_EQ(label->text, "+0");
}

// ------------------------------------------------------------------ boosts, banner, one-time elements

TEST_F(WidgetsTest, HealthBoostShowsItsFactorAndItsRewardNamesTheSong) {
    auto* levelObject = GameObject::Create("level");
    // Inactive, so that the level does not start by itself and the song list and current song set
    // here are the ones in use.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->id = "tutorial";
    level->listSong = {song};
    level->currentSongId = 0;
    // The boost item finds the current song through this pointer, and takes the id in its
    // analytics event from that song.
    LevelController::ins = level;

    Ads()->rewardedStandIn.rewardedReady = true;
    auto* go = GameObject::Create("boost");
    auto* button = go->AddComponent<Button>();
    auto* item = go->AddComponent<BoostItem>();
    item->txtInfo = Child(go, "info")->AddComponent<Text>();
    item->gInUse = Child(go, "inUse");
    Frames(1);
    EXPECT_EQ(item->txtInfo->text, "x2");
    EXPECT_FALSE(item->gInUse->activeSelf());
    // The ad is ready and ends within the click, so the boost, its mark and the event can be
    // checked without running a frame.
    button->Click();
    EXPECT_TRUE(BoostState::IsActive(BoostType::Health));
    EXPECT_TRUE(item->gInUse->activeSelf());
    EXPECT_TRUE(HasEvent("BoostItem:Health:tutorial"));
    const size_t events = Events().size();
    button->Click();
    EXPECT_EQ(Events().size(), events) << "a bought boost asks for no second ad";

    // Whether this boost is offered depends on the level, so the check compares with the level's
    // own answer and does not fix one.
    auto* ghost = GameObject::Create("ghost")->AddComponent<BoostItem>();
    ghost->boostType = BoostType::GhostTap;
    Frames(1);
    EXPECT_EQ(ghost->gameObject()->activeSelf(), level->HasGhostTappingItem());
}

TEST_F(WidgetsTest, BannerAreaTakesTheBannerHeightOnItsCanvas) {
    Screen::SetSize(1080, 2400);
    auto* canvasObject = GameObject::Create("canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* go = Child(canvasObject, "banner");
    auto* rt = go->AddComponent<RectTransform>();
    // The strip sits 2 above its anchor, which has to come off its height for its top to land at
    // 172.
    rt->setAnchoredPosition({0, 2});
    auto* area = go->AddComponent<BannerArea>();
    auto* other = Child(canvasObject, "list")->AddComponent<RectTransform>();
    area->listReposition.emplace_back(other);
    int changed = 0;
    area->onSizeChanged.AddListener([&] { ++changed; });
    BannerArea::heightDevideWidth = 0.15f;
    Frames(1);
    // 0.15 of the screen width of 1080 is 162, and a margin of 10 makes 172. The width counts, not
    // the height of 2400.
    EXPECT_NEAR(area->appliedHeight(), 172.0f, 1e-3);
    EXPECT_NEAR(rt->sizeDelta.y, 170.0f, 1e-3) << "172 less its anchored y";
    EXPECT_NEAR(other->offsetMin().y, 172.0f, 1e-3);
    EXPECT_EQ(changed, 1);
    Frames(3);
    EXPECT_EQ(changed, 1) << "applied only when the ratio changes";
    // A ratio of 0 leaves just the margin: 0 * 1080 + 10.
    BannerArea::heightDevideWidth = 0;
    Frames(1);
    EXPECT_NEAR(area->appliedHeight(), 10.0f, 1e-3) << "the margin stays without a banner";
    EXPECT_EQ(BannerArea::ins.get(), area);
}

TEST_F(WidgetsTest, OneTimeClickOfOneNameSharesItsState) {
    // The state is kept under the object's name, so two objects called "new-badge" share it.
    auto* a = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    auto* b = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    Frames(1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    a->Click();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    // The second object goes away and a new one takes its place, showing that the click is
    // remembered apart from the objects that were there at the time.
    Object::DestroyImmediate(b->gameObject());
    auto* c = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    Frames(1);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // Called on an object that is already hidden; it clears the shared state, so the next one made
    // with this name is shown.
    c->ResetClick();
    auto* d = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    Frames(1);
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, WeaponCellsShowTheirStateAndReportClicks) {
    auto* selectObject = GameObject::Create("weapons");
    auto* select = selectObject->AddComponent<WeaponSelect>();
    std::vector<WeaponSelectCell*> cells;
    for (const char* id : {"laser-gun", "rocket"}) {
        auto* cell = Child(selectObject, std::string("cell-") + id)->AddComponent<WeaponSelectCell>();
        // The id comes from the name of the child passed in, not from the cell's own name:
        // "laser-gun" is displayed as "laser gun", without the "cell-" in front.
        cell->Init(select, Child(cell->gameObject(), id));
        cell->gLock = Child(cell->gameObject(), "lock");
        cell->gSelect = Child(cell->gameObject(), "select");
        cell->gInUse = Child(cell->gameObject(), "inUse");
        select->cells.emplace_back(cell);
        cells.push_back(cell);
    }
    EXPECT_EQ(cells[0]->GetDisplayName(), "laser gun");
    // The unlock is stored under "UnlockWeapon" followed by the id. It has to be there before the
    // click, which is what brings the cells' states up to date.
    PlayerPrefs::SetInt("UnlockWeaponrocket", 1);
    cells[1]->OnClick();
    EXPECT_EQ(select->selected(), cells[1]);
    // The click on the second cell refreshes the first one too. Being locked and being in use are
    // separate states: nothing was stored for the first weapon, so it counts as locked, yet it is
    // the default in use.
    EXPECT_TRUE(cells[0]->isLock);
    EXPECT_TRUE(cells[0]->isInUse) << "the first weapon is in use by default";
    EXPECT_FALSE(cells[1]->isLock);
    EXPECT_TRUE(cells[1]->isSelect);
    EXPECT_TRUE(cells[1]->gSelect->activeSelf());
    EXPECT_FALSE(cells[0]->gSelect->activeSelf());
}

TEST_F(WidgetsTest, HideOnDisableHidesItsObjectAlsoWhenItsParentGoes) {
    auto* parent = GameObject::Create("panel");
    auto* child = Child(parent, "hint");
    auto* hide = child->AddComponent<HideOnDisable>();
    hide->setEnabled(false);
    EXPECT_FALSE(child->activeSelf());
    child->SetActive(true);
    hide->setEnabled(true);
    // Hiding the parent disables the child's component as well, and that switches off the child's
    // own active flag.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeSelf());
    parent->SetActive(true);
    // With its own flag off, the child does not come back along with its parent.
    EXPECT_FALSE(child->activeInHierarchy()) << "it stays hidden until shown again";
}

// ------------------------------------------------------------------ game-over sounds

TEST_F(WidgetsTest, TheGameOverAnimationsEventsPlayItsSounds) {
    auto* go = GameObject::Create("gameOver");
    auto* sounds = go->AddComponent<GameOverSounds>();
    // 4800 samples at 48000 a second last 0.1 s; the loop lasts a full second.
    sounds->deathSound = AudioClip::Create("death", 4800, 1, 48000);
    sounds->loopSound = AudioClip::Create("loop", 48000, 1, 48000);
    sounds->endSound = AudioClip::Create("end", 4800, 1, 48000);
    auto* animator = go->AddComponent<Animator>();
    ASSERT_TRUE(animator->LoadController("Animators/GameOver"));
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("Death");
    // Half a second into the death animation, before the event that starts the loop.
    Frames(30);
    EXPECT_NE(AudioManager2::Instance()->GetBgmClip(), sounds->loopSound);
    // 30 + 35 frames of 1/60 s are about 1.08 s, just past that event.
    Frames(35);  // past 1.0 s
    EXPECT_EQ(AudioManager2::Instance()->GetBgmClip(), sounds->loopSound);
    animator->Play("End");
    // The event of "End" comes at its very start, so one frame is enough.
    Frames(1);
    EXPECT_EQ(AudioManager2::Instance()->GetBgmClip(), sounds->endSound);
}

// ------------------------------------------------------------------ pause screen

TEST_F(WidgetsTest, ReplayClearsBoostsThenLoadsTheLevelAfterTheAnimation) {
    auto* stage = GameObject::Create("game");
    auto* controller = stage->AddComponent<GameController>();
    // The pause screen reaches the running game through GameStatic, so the controller must be
    // linked here before the click.
    stage->AddComponent<GameStatic>()->gameController = controller;
    controller->gameState = GameState::PAUSE;
    BoostState::SetActive(BoostType::SpeedUp, true);
    // The state a paused game is in. Replay must set the scale back to 1 or the loaded level would
    // stand still.
    Time::setTimeScale(0);
    auto* pause = GameObject::Create("pause")->AddComponent<PauseGameUI>();
    pause->OnBtnReplayClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(BoostState::IsActive(BoostType::SpeedUp));
    EXPECT_EQ(controller->gameState, GameState::PREPARING) << "the play stops first";
    const std::string scene = LevelController::GetSceneGameName();
    // Registers an empty scene only if there is none of that name, so that loading it by name can
    // succeed.
    if (!SceneManager::HasScene(scene)) SceneManager::RegisterScene(scene, [](const Scene&) {});
    // Three frames are about 0.05 s, too short for the loading animation; the further 0.2 s below
    // is enough for it to end and the scene to load.
    Frames(3);
    EXPECT_NE(SceneManager::GetActiveScene().name, scene) << "the loading animation runs first";
    RunFor(0.2);
    EXPECT_EQ(SceneManager::GetActiveScene().name, scene) << "then the game scene of the mode loads again";
}

}  // namespace
