// The song cells: lock state and prices, unlocking by rewarded ads and by coins (the map is on the
// device before anything is bought, and a purchase is made once), play with its interstitial
// gate and design events, the mode variants, the high-score label, the swap chooser, and rows
// of bad song data.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/audio/AudioManager2.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/DownloadManager.h"
#include "menus/CharacterTestSongUIV2.h"
#include "menus/DownloadButtonUI.h"
#include "menus/GameLandscapeSongUI.h"
#include "menus/HighScore.h"
#include "menus/RegisterMenus.h"
#include "menus/SelectMode.h"
#include "menus/SelectTapAreaControlMode.h"
#include "menus/ShottingGameSongUI.h"
#include "menus/SongDiscAvatar.h"
#include "menus/SongSelectCell.h"
#include "menus/SongUI.h"
#include "menus/TwoBrakkanSongUI.h"
#include "services/AdsManager.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelControllerFixture.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "songs/SwapCharacterSelect.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/LocalHttpServer.h"

using engine::GameObject;

namespace {

// The child is parented before any component is added, and the caller gets the object itself, so
// calls chain into deeper paths such as UnlockGroup/Highscore.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Returns the label rather than its object. A caller that needs the object, for instance to read
// whether it is active, goes back through gameObject().
engine::Text* TextChild(GameObject* parent, const std::string& name) {
    return Child(parent, name)->AddComponent<engine::Text>();
}

// Expected texts go through the translator as well, so a check follows whatever language is
// current and falls back to the English wording only where the translator does.
std::string Translated(const char* id, const char* fallback) {
    return TextTranslator::Instance()->GetCurrentLanguageText(id, fallback);
}

// Shared ground of the cell tests: a level with three named songs inside the build, a price of
// three ads and an ads manager without any ad loaded. A test usually builds a cell with MakeCell,
// fills it with Fill, presses something and then steps frames, because ads, downloads and scene
// loads finish over several frames.
class SongCellsTest : public leveltest::LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        // The counts in the tests build on this 3: a stored count of 1 shows "x2", the next ad
        // makes it "x1", and the one after that reaches 3 and unlocks.
        GameSettings::ADS_TO_UNLOCK_SONG = 3;  // songs are not free
        level = Create(leveltest::MakeCatalogue({{"tutorial", 0}, {"alpha", 1}, {"beta", 1}}));
        // The names are derived from the ids so that tests can spell them out ("Name alpha").
        // Being in the build means no song needs a download; the coin tests take single songs out
        // again.
        for (const auto& song : level->songData->listSong) {
            song->songName = "Name " + song->id;
            song->isIncludeInBuild = true;
        }
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    }

    // A cell with every part the layouts give it, of the kind `Cell`.
    template <class Cell = SongUI>
    Cell* MakeCell() {
        // The root stays inactive while the parts are attached and is activated only when every
        // field below is set. One more frame then passes, so a test receives a cell that has
        // already been through a step.
        GameObject* root = GameObject::Create("Cell");
        root->SetActive(false);
        Cell* c = root->AddComponent<Cell>();
        c->indexTxt = TextChild(root, "Index");
        c->songNameTxt = TextChild(root, "Name");
        c->singerTxt = TextChild(root, "Singer");
        for (int i = 0; i < 3; ++i) c->Stars.push_back(Child(root, "Star"));
        GameObject* star = Child(root, "Favorite");
        c->favoriteStar = star->AddComponent<TabHeader>();
        c->favoriteStar->listObjActive.push_back(Child(star, "On"));
        // Both object names matter: tests find the score label from the cell's root with
        // SongUI::HIGH_SCORE_PATH, so this nesting has to match that path.
        GameObject* group = Child(root, "UnlockGroup");
        c->unlockGroup = group;
        GameObject* score = Child(group, "Highscore");
        score->AddComponent<engine::Text>();
        score->AddComponent<HighScore>();
        GameObject* adButton = Child(root, "AdButton");
        c->unlockButton = adButton;
        c->numAdsRemainText = TextChild(adButton, "Count");
        c->iconLock = Child(root, "Lock");
        c->mainBackground = Child(root, "Background")->AddComponent<engine::Image>();
        // Index 0 is the colour of a locked row and index 1 that of an unlocked one. They differ
        // so that a check can tell which was applied.
        c->backgroundColor = {engine::Color{0.2f, 0.2f, 0.2f, 1}, engine::Color{1, 1, 1, 1}};
        GameObject* coinButton = Child(root, "CoinButton");
        c->unlockByCoinObject = coinButton;
        c->numCoinNeedText = TextChild(coinButton, "Price");
        c->songOption = Child(root, "Options");
        GameObject* swap = Child(root, "Swap");
        // The chooser gets its two selection marks and the lock of the second character before it
        // is handed to the cell, which resets it on each fill.
        SwapCharacterSelect* chooser = swap->AddComponent<SwapCharacterSelect>();
        chooser->gSelect1 = Child(swap, "Select1");
        chooser->gSelect2 = Child(swap, "Select2");
        chooser->gLockChar2 = Child(swap, "Lock2");
        c->swapCharacterSelect = chooser;
        root->SetActive(true);
        Frames(1);
        return c;
    }

    // Fills the cell as the list does, from the stored progress of the cell's mode.
    void Fill(SongUI* c, const std::shared_ptr<Song>& song) {
        // All three values are read for the cell's own mode, so a test that changes gameMode has
        // to do it before filling. With 3 needed and 1 watched, remaining is 2. Stars, favourite
        // and owning list are passed as 0, false and null; tests that need others call SetInfo
        // directly.
        const bool unlocked = PlayerProgressStore::IsSongUnlocked(c->gameMode, *song);
        const int needed = GameSettings::ADS_TO_UNLOCK_SONG;
        const int remaining = needed - PlayerProgressStore::GetSongAdsWatched(c->gameMode, song->id);
        c->SetInfo("1", song, 0, remaining, false, unlocked, needed, nullptr);
    }

    // Looks at the object's own flag only, so a part counts as shown even under a hidden parent.
    // An unset reference counts as hidden.
    static bool Shown(const engine::Ref<GameObject>& ref) { return ref && ref->activeSelf(); }
    // Compares the whole text of each label found under the toast holder. Without a holder no
    // toast has been put up, and the answer is false.
    static bool ToastShows(const std::string& text) {
        GameObject* holder = ToastManager::Instance()->holder();
        if (!holder) return false;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) return true;
        return false;
    }
    // Reads the events back from the test's data directory on each call, so it can be polled while
    // frames are stepped. The id has to match in full, mode prefix included.
    bool HasEvent(const std::string& id) const {
        const auto events = testsupport::DesignEvents(dataDir());
        return std::find(events.begin(), events.end(), id) != events.end();
    }
    std::shared_ptr<Song> SongOf(const std::string& id) const { return level->GetSong(id); }

    LevelController* level = nullptr;
    AdsManager* ads = nullptr;
};

// ---- lock state ----

TEST_F(SongCellsTest, TheLockedRowShowsTheButtonsItsUnlockTypeAllowsWithTheirPrices) {
    // One locked row: its unlock type, the coin switch, the song's own price, and what must then
    // be visible. An own price of -1 stands for none, and the row falls back to the common price.
    // An empty price means that the label is not written at all.
    struct Case {
        SongUnlockType type;
        int coinSystem;
        int ownPrice;
        bool adButton, coinButton;
        std::string price;
    };
    // The ad button depends on the type alone (BY_ADS and ALL). The coin button needs BY_COIN or
    // ALL and the coin system switched on as well, so BY_COIN with the switch at 0 leaves a locked
    // row with no button.
    const std::vector<Case> cases = {
        {SongUnlockType::BY_COIN, 1, 75, false, true, "75"},
        {SongUnlockType::ALL, 1, -1, true, true, "120"},
        {SongUnlockType::BY_ADS, 1, 75, true, false, ""},
        {SongUnlockType::BY_EVENT, 1, 75, false, false, ""},
        {SongUnlockType::ALL, 0, 75, true, false, ""},
        {SongUnlockType::BY_COIN, 0, 75, false, false, ""},
    };
    // One cell serves all the cases, as a recycled row would. Each fill therefore also has to take
    // back the buttons that the case before it had shown.
    SongUI* c = MakeCell();
    auto song = SongOf("alpha");
    for (const Case& k : cases) {
        // The trace number packs both inputs: the last digit is the coin switch and the digits
        // before it are the unlock type's value.
        SCOPED_TRACE(static_cast<int>(k.type) * 10 + k.coinSystem);
        GameSettings::IS_COIN_SYSTEM_ENABLED = k.coinSystem;
        song->unlockType = k.type;
        song->numCoinUnlock = k.ownPrice;
        // Emptied before each fill, since a price left over from the previous case could not be
        // told from one written now.
        c->numCoinNeedText->text.clear();
        c->SetInfo("2", song, 0, 3, false, false, 3, nullptr);
        EXPECT_EQ(Shown(c->unlockButton), k.adButton);
        EXPECT_EQ(Shown(c->unlockByCoinObject), k.coinButton);
        EXPECT_EQ(c->numCoinNeedText->text, k.price);
        EXPECT_TRUE(Shown(c->iconLock));
        EXPECT_FALSE(Shown(c->unlockGroup));
        EXPECT_FALSE(Shown(c->songOption));
        EXPECT_FALSE(c->favoriteStar->gameObject()->activeSelf());
        EXPECT_EQ(c->mainBackground->color, c->backgroundColor[0]);
    }
    // Unlocked: the play group, no unlock buttons, no lock.
    c->SetInfo("2", song, 2, 0, true, true, 3, nullptr);
    // The same cell goes from locked to unlocked here, so every part checked as hidden or shown
    // above has to flip. The 2 passed as stars lights the first two of the three.
    EXPECT_TRUE(Shown(c->unlockGroup));
    EXPECT_TRUE(Shown(c->songOption));
    EXPECT_FALSE(Shown(c->unlockButton));
    EXPECT_FALSE(Shown(c->unlockByCoinObject));
    EXPECT_FALSE(Shown(c->iconLock));
    EXPECT_EQ(c->mainBackground->color, c->backgroundColor[1]);
    EXPECT_TRUE(c->favoriteStar->active);
    EXPECT_EQ(std::vector<bool>({Shown(c->Stars[0]), Shown(c->Stars[1]), Shown(c->Stars[2])}),
              std::vector<bool>({true, true, false}));
}

// The link is looked for in three places: the song's own address, then that of an ad song of the
// same week, then the store page. The test presses play once for each, changing the song between
// presses without filling the cell again, so the link must be worked out at the press.
TEST_F(SongCellsTest, AnAdSongIsMarkedAndItsPlayOpensTheFirstLinkOfTheChain) {
    level->songDataAds = std::make_shared<SongData>();
    auto other = std::make_shared<Song>();
    other->id = "promo-2";
    other->weekId = "w9";
    // The ad song below shares the week w9 but has no address of its own, so the first press has
    // to end here.
    other->songAdsUrl = "https://promo.example.invalid/week9";
    level->songDataAds->listSong.push_back(other);
    auto ad = std::make_shared<Song>();
    ad->id = "promo-1";
    ad->weekId = "w9";
    ad->songName = "Promo";
    ad->songType = SongType::ADS;
    SongUI* c = MakeCell();
    c->SetInfo("1", ad, 0, 0, false, true, 0, nullptr);
    EXPECT_EQ(c->songNameTxt->text, std::string(SongUI::ADS_SONG_PREFIX) + "Promo");

    c->Play();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://promo.example.invalid/week9");
    ad->songAdsUrl = "https://promo.example.invalid/own";
    c->Play();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "https://promo.example.invalid/own");
    // Without an own address and in week w1, which no entry of the ad list has, only the store
    // page is left.
    ad->songAdsUrl.clear();
    ad->weekId = "w1";
    c->Play();
    EXPECT_EQ(engine::Application::lastOpenedURL(), GameSettings::MORE_SONGS_STORE_URL);
    // A link that is no web address is not handed to the browser.
    ad->songAdsUrl = "file:///etc/passwd";
    {
        // The refusal shows in two ways: one warning in the log, and a last opened address that is
        // still the store page from the previous press.
        engine::LogCapture log;
        c->Play();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
    EXPECT_EQ(engine::Application::lastOpenedURL(), GameSettings::MORE_SONGS_STORE_URL);
    // Thirty frames give a wrongly started song time to become the current one. There may be no
    // current song at all, hence the null check in the next line.
    Frames(30);
    EXPECT_NE(level->GetCurrentSong() ? level->GetCurrentSong()->id : "", "promo-1") << "an ad song is never played";
}

// ---- ads ----

TEST_F(SongCellsTest, EachWatchedAdCountsAndPlaysTheSongAndTheLastOneUnlocksIt) {
    // A play count of zero is meant to keep the interstitial gate closed, leaving the rewarded ad
    // as the only one between the press and the song.
    PlayerProgressStore::SetGamePlayCount(0);
    auto song = SongOf("alpha");
    PlayerProgressStore::SetSongAdsWatched(GameMode::FreePlay, "alpha", 1);
    SongUI* c = MakeCell();
    Fill(c, song);
    EXPECT_EQ(c->numAdsRemainText->text, "x2");

    // One complete ad: load it, press, let it appear, earn the reward, close it. The mode is set
    // to StoryMode first, so that finding FreePlay afterwards proves that the ad started the song.
    // The ASSERT leaves only this lambda when it fails, not the whole test.
    auto watch = [&] {
        level->gameMode = GameMode::StoryMode;
        testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
        c->viewAdsToUnlock();
        RunFor(0.2);
        ASSERT_TRUE(ads->isShowingRewardAds);
        // The reward has to be earned before the ad closes; an ad closed without it counts as
        // skipped.
        engine::ads::AdsSdk::EarnReward();
        testsupport::CloseShownAd();
        RunFor(0.5);
    };
    // The stored count goes from 1 to 2 of 3: the song is played, but its row stays locked with
    // one ad to go.
    watch();
    EXPECT_EQ(c->numAdsRemainText->text, "x1");
    EXPECT_TRUE(Shown(c->iconLock));
    EXPECT_EQ(level->gameMode, GameMode::FreePlay) << "the ad plays the song";
    EXPECT_EQ(level->GetCurrentSong()->id, "alpha");
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *song));
    EXPECT_TRUE(HasEvent("FreePlay:WatchAds:alpha"));

    // The count reaches 3 of 3. Only now is the unlock stored, the row redrawn as unlocked and the
    // success toast shown.
    watch();
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *song));
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(GameMode::FreePlay, "alpha"), 3);
    EXPECT_FALSE(Shown(c->iconLock));
    EXPECT_TRUE(Shown(c->unlockGroup));
    EXPECT_TRUE(ToastShows(Translated("text_3003", "Unlocked successfully")));
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
}

// No ad is made ready here, so the request has nothing to show. The press must then end in a
// toast, with neither the stored count nor the label moving and no watch event logged.
TEST_F(SongCellsTest, NoAdToShowToastsAndKeepsTheCount) {
    PlayerProgressStore::SetSongAdsWatched(GameMode::FreePlay, "alpha", 1);
    SongUI* c = MakeCell();
    Fill(c, SongOf("alpha"));
    c->viewAdsToUnlock();
    RunFor(0.5);
    EXPECT_TRUE(ToastShows(Translated("text_3001", "No ads or network is not available, please try again later")));
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(GameMode::FreePlay, "alpha"), 1);
    EXPECT_EQ(c->numAdsRemainText->text, "x2");
    EXPECT_FALSE(HasEvent("FreePlay:WatchAds:alpha"));
}

// Auto play takes a shorter path: UnlockWithAd raises the count within the call, so the checks
// follow directly without stepping frames. Reaching the needed count rebuilds the owning list and
// raises no toast.
TEST_F(SongCellsTest, DuringAutoPlayTheCountRisesWithoutAnAdAndTheLastOneRebuildsTheList) {
    GameSettings::AUTO_PLAY_FLAG = true;
    int rebuilt = 0;
    // The cell asks for a rebuild through this hook, so counting its calls replaces a real list.
    SongUI::rebuildOwningList = [&](ListSongController*) { ++rebuilt; };
    PlayerProgressStore::SetSongAdsWatched(GameMode::FreePlay, "alpha", 1);
    SongUI* c = MakeCell();
    Fill(c, SongOf("alpha"));
    // The pointer is only a non-null token and must never be dereferenced; the hook above ignores
    // its argument.
    c->listSongController = reinterpret_cast<ListSongController*>(c);  // any owner: only passed on
    c->UnlockWithAd();
    // From 1 to 2 of 3, which changes the label but does not rebuild the list yet.
    EXPECT_EQ(c->numAdsRemainText->text, "x1");
    EXPECT_EQ(rebuilt, 0);
    c->UnlockWithAd();
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *SongOf("alpha")));
    EXPECT_EQ(rebuilt, 1);
    EXPECT_FALSE(ads->isShowingRewardAds);
    EXPECT_FALSE(ToastShows(Translated("text_3003", "Unlocked successfully")));
}

// ---- coins ----

class SongCellsCoinTest : public SongCellsTest {
protected:
    // Builds the smallest map bundle the tests need: a single JSON asset named after the song id,
    // holding nothing but that name.
    static std::string MapBundle(const std::string& id) {
        engine::AssetBundleWriter w("map");
        w.AddJson(id, {{"name", id}});
        return w.ToBytes();
    }
    // A song outside the build whose map the local server hands out.
    std::shared_ptr<Song> RemoteSong(const std::string& id, const std::string& path) {
        // Changes the catalogue's own song instead of a copy, so the level and the cell see the
        // same remote song. Every test starts the server before calling this, since the address
        // comes from it.
        auto song = SongOf(id);
        song->isIncludeInBuild = false;
        song->unlockType = SongUnlockType::BY_COIN;
        song->numCoinUnlock = 120;
        // Only the rows of normal difficulty are pointed at the server; the others keep their
        // addresses.
        for (SongUrl& row : song->songUrlCollection->songUrls)
            if (row.difficultMode == Difficulty::normal) row.assetUrl = http.Url(path);
        return song;
    }
    // Raised on the server's threads and read by the test, hence atomic.
    std::atomic<int> hits{0};
    // Declared last so that it stops (and its handlers finish) before the state they use goes.
    testsupport::LocalHttpServer http;
};

// The price is 120, so 119 is the closest balance that must still be refused. The refusal comes
// before the download, which the request counter shows.
TEST_F(SongCellsCoinTest, TooFewCoinsToastsAndStartsNoDownload) {
    http.server().Get(".*", [this](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(MapBundle("alpha"), "application/octet-stream");
    });
    http.Start();
    PlayerProgressStore::SetCoins(119);
    SongUI* c = MakeCell();
    auto song = RemoteSong("alpha", "/alpha.bundle");
    Fill(c, song);
    c->OnClickUnlockByCoin();
    // Long enough for a request sent by mistake to arrive, since a counter read at once would be
    // zero either way.
    RunFor(1.5);
    EXPECT_TRUE(ToastShows(Translated("text_3004", "Not enough coin!")));
    EXPECT_EQ(hits.load(), 0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 119);
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *song));
}

// The map has to be on the device before coins are taken. The balance of 500 would cover the price
// of 120, so the failed download is the only thing that can stop this purchase.
TEST_F(SongCellsCoinTest, AFailedMapDownloadBuysNothing) {
    http.server().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>Not Found</html>", "text/html");
    });
    http.Start();
    PlayerProgressStore::SetCoins(500);
    SongUI* c = MakeCell();
    auto song = RemoteSong("alpha", "/alpha.bundle");
    Fill(c, song);
    c->OnClickUnlockByCoin();
    // Waits for the failure event instead of a fixed time, then runs half a second more so that a
    // purchase made after the failure would still be noticed.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return HasEvent("DownloadSongFail:alpha"); }));
    RunFor(0.5);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 500);
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *song));
    EXPECT_TRUE(Shown(c->iconLock));
}

// The balance is looked at twice, once at the press and once when the map has arrived. The first
// half presses twice during one download, the second half spends coins between the two looks.
TEST_F(SongCellsCoinTest, TwoQuickPressesChargeOnceAndCoinsSpentMeanwhileStopThePurchase) {
    http.server().Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        // Takes the song id from the path, so one handler serves both songs: in "/alpha.bundle"
        // the dot is at 6, and five characters from position 1 give "alpha".
        const std::string id = req.path.substr(1, req.path.find('.') - 1);
        res.set_content(MapBundle(id), "application/octet-stream");
    });
    http.Start();
    int refreshed = 0;
    // Counts how often the cell announces a changed balance, which has to happen once per purchase
    // and not once per press.
    SongUI::onCoinsChanged = [&] { ++refreshed; };
    PlayerProgressStore::SetCoins(200);
    SongUI* c = MakeCell();
    auto alpha = RemoteSong("alpha", "/alpha.bundle");
    Fill(c, alpha);
    // Both presses pass the first look (200 >= 120) before the map is there.
    c->OnClickUnlockByCoin();
    c->OnClickUnlockByCoin();
    ASSERT_TRUE(testsupport::StepFramesUntil(
        [&] { return PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *alpha); }));
    // The extra second lets the second press finish too. One purchase then leaves 200 - 120 = 80.
    RunFor(1.0);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 80);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(Shown(c->iconLock));
    EXPECT_TRUE(ToastShows(Translated("text_3003", "Unlocked successfully")));

    // Coins spent while the map downloads: the purchase is refused and the balance stays.
    SongUI* other = MakeCell();
    auto beta = RemoteSong("beta", "/beta.bundle");
    PlayerProgressStore::SetCoins(150);
    Fill(other, beta);
    other->OnClickUnlockByCoin();
    // 150 passes the look at the press. This leaves 50, below the price of 120, so the second look
    // has to refuse.
    PlayerProgressStore::SpendCoins(100);
    // Waits for the map, not for an unlock, because the unlock must not come. The download itself
    // succeeds and the map stays on the device.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return AssetDeliveryDownload::Instance()->IsLoaded(*beta); }));
    RunFor(0.5);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 50);
    EXPECT_GE(engine::PlayerPrefs::GetInt("PlayerCoin", 0), 0);
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, *beta));
}

// The button belongs to a row whose map can be fetched, and its busy mark to the download of the
// song now in that row. One cell is filled again and again with different songs, so the end of a
// download has to be matched with the song the cell shows at that moment.
TEST_F(SongCellsCoinTest, TheDownloadButtonShowsForMapsNotOnTheDeviceAndItsBusyMarkFollowsTheDownload) {
    http.server().Get("/good.bundle", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(MapBundle("alpha"), "application/octet-stream");
    });
    http.server().Get("/bad.bundle", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("<html>Not Found</html>", "text/html");
    });
    http.Start();
    // The manager has to be the current instance, since the waits below ask this same object
    // whether the cell's downloads are still running.
    auto* manager = GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    ASSERT_EQ(DownloadManager::Instance.get(), manager);
    SongUI* c = MakeCell();
    GameObject* buttonObject = Child(c->gameObject(), "Download");
    // MakeCell leaves the download button out, so it is added here, with its busy mark, before the
    // first fill.
    c->downloadButton = buttonObject->AddComponent<DownloadButtonUI>();
    c->downloadButton->iconLoading = Child(buttonObject, "Busy");
    auto alpha = RemoteSong("alpha", "/good.bundle");
    auto beta = RemoteSong("beta", "/bad.bundle");

    // The song is remote and not yet on the device, so the setting alone hides the button here.
    // The next fill turns this round: the setting is on and the song is in the build.
    GameSettings::ENABLE_DOWNLOAD_SONG_BUTTON = 0;
    Fill(c, alpha);
    EXPECT_FALSE(buttonObject->activeSelf()) << "switched off remotely";
    GameSettings::ENABLE_DOWNLOAD_SONG_BUTTON = 1;
    Fill(c, SongOf("tutorial"));
    EXPECT_FALSE(buttonObject->activeSelf()) << "in the build";

    // A failed download: only the busy mark goes.
    Fill(c, beta);
    ASSERT_TRUE(buttonObject->activeSelf());
    EXPECT_FALSE(c->downloadButton->iconLoading->activeSelf());
    c->DownloadSong();
    EXPECT_TRUE(c->downloadButton->iconLoading->activeSelf());
    // The manager may be done before the cell has reacted, so two more frames follow before the
    // button is checked.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !manager->IsDownloadingSong(beta); }));
    Frames(2);
    EXPECT_TRUE(buttonObject->activeSelf());
    EXPECT_FALSE(c->downloadButton->iconLoading->activeSelf());

    // A download whose cell was recycled for another song leaves that row alone.
    Fill(c, alpha);
    // The cell moves on to beta while alpha still downloads. Alpha's success must then change
    // neither the button nor the busy mark, which belong to beta by now.
    c->DownloadSong();
    Fill(c, beta);
    EXPECT_FALSE(c->downloadButton->iconLoading->activeSelf()) << "the new row's own state";
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !manager->IsDownloadingSong(alpha); }));
    Frames(2);
    EXPECT_TRUE(buttonObject->activeSelf()) << "the success of another song's download hides nothing";

    // The row of the downloaded song shows no button any more.
    Fill(c, alpha);
    // The map has arrived, so filling the row with alpha again finds it on the device and hides
    // the button.
    EXPECT_FALSE(buttonObject->activeSelf());
}

// The press puts up the loading overlay and waits for the map; the cell is destroyed in between.
// The overlay does not belong to the cell, so it still has to be taken down when the download
// ends, while the song must not start without its cell.
TEST_F(SongCellsCoinTest, ACellGoneWhileItsMapDownloadsLeavesNoOverlayAndStartsNothing) {
    http.server().Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(MapBundle("alpha"), "application/octet-stream");
    });
    http.Start();
    SongUI* c = MakeCell();
    auto alpha = RemoteSong("alpha", "/alpha.bundle");
    Fill(c, alpha);
    // Written straight to the store, so play is open to this song without going through a
    // purchase.
    PlayerProgressStore::SetSongUnlock(GameMode::FreePlay, "alpha", 1);
    level->gameMode = GameMode::StoryMode;
    c->Play();
    Frames(1);
    SceneLoading* overlay = SceneLoading::Current();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->bg && overlay->bg->activeSelf());
    engine::Object::Destroy(c->gameObject());
    // The download runs on without the cell. Only once it has finished can the last two checks
    // tell whether anything was left behind or started.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return AssetDeliveryDownload::Instance()->IsLoaded(*alpha); }));
    RunFor(0.5);
    EXPECT_FALSE(overlay->bg->activeSelf());
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
}

// ---- play ----

TEST_F(SongCellsTest, PlayStartsTheSongStopsTheMusicAndSkipsTheInterstitialForNewPlayers) {
    // Set by the scene's load callback, so the test can tell a scene that was loaded from a song
    // that was merely chosen.
    bool loaded = false;
    engine::SceneManager::RegisterScene(LevelController::GetSceneGameName(),
                                        [&](const engine::Scene&) { loaded = true; });
    // An interstitial is ready on purpose: only the play count, one below the limit, can then be
    // the reason that none is shown.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    PlayerProgressStore::SetGamePlayCount(GameSettings::SCENE_ADS_MIN_PLAY_COUNT - 1);
    AudioManager2* audio = AudioManager2::Instance();
    audio->PlayBGMusic("menuMusic");
    Frames(1);
    ASSERT_TRUE(audio->IsPlayingBGM());
    SongUI* c = MakeCell();
    Fill(c, SongOf("tutorial"));
    level->gameMode = GameMode::StoryMode;
    c->Play();
    c->Play();  // a second press while the scene loads starts nothing
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
    EXPECT_EQ(level->GetCurrentSong()->id, "tutorial");
    EXPECT_FALSE(audio->IsPlayingBGM());
    // Counted instead of looked up, because the second press would show as a second event of the
    // same id.
    const auto events = testsupport::DesignEvents(dataDir());
    EXPECT_EQ(std::count(events.begin(), events.end(), "FreePlay:PlaySong:tutorial"), 1);
    RunFor(0.5);
    EXPECT_FALSE(ads->isShowingFullVideoAds);
    EXPECT_TRUE(loaded);
}

// The limit itself already counts as reached. Play then holds the scene back behind the
// interstitial, and closing the ad is what lets it load.
TEST_F(SongCellsTest, FromTheLaunchCountOnTheSceneLoadsWhenTheInterstitialCloses) {
    bool loaded = false;
    engine::SceneManager::RegisterScene(LevelController::GetSceneGameName(),
                                        [&](const engine::Scene&) { loaded = true; });
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Interstitial});
    PlayerProgressStore::SetGamePlayCount(GameSettings::SCENE_ADS_MIN_PLAY_COUNT);
    SongUI* c = MakeCell();
    Fill(c, SongOf("tutorial"));
    c->Play();
    RunFor(0.5);
    ASSERT_TRUE(ads->isShowingFullVideoAds);
    EXPECT_FALSE(loaded);
    testsupport::CloseShownAd();
    RunFor(0.5);
    EXPECT_TRUE(loaded);
}

// Play gathers its settings from three places: the difficulty from the picker, the character from
// the swap chooser and the note direction from the cell. Rising notes are a mode of their own, so
// FreePlay turns into FreePlayNoteUp.
TEST_F(SongCellsTest, RisingNotesAndTheDifficultyPickerAndSwapChoiceReachTheLevelState) {
    SongUI* c = MakeCell();
    GameObject* picker = GameObject::Create("Picker");
    c->selectMode = picker->AddComponent<SelectMode>();
    Frames(1);
    c->selectMode->currentDifficultMode = Difficulty::hell;
    Fill(c, SongOf("tutorial"));
    // Has to come after the fill, which puts the chooser back on the first character.
    c->swapCharacterSelect->SelectChar2();  // free for the tutorial
    c->noteDirection = NoteDirection::DOWN_TO_UP;
    c->Play();
    EXPECT_EQ(level->gameMode, GameMode::FreePlayNoteUp);
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hell);
    EXPECT_TRUE(level->isSwapCharacter);
}

// ---- variants ----

TEST_F(SongCellsTest, TheSeededSideDrawEndsOnPlayerOneExactlyWhenTheCountIsOdd) {
    // The detail panel is built without any link to the cell. BeginPlay has to find it, open its
    // container and leave itself there as the current cell, which PlaySong uses later.
    GameObject* root = GameObject::Create("Detail");
    auto* detail = root->AddComponent<TwoBrakkanSongUIDetail>();
    detail->container = Child(root, "Container");
    detail->selectCharacter1 = Child(root, "Mark1");
    detail->selectCharacter2 = Child(root, "Mark2");
    detail->character1 = Child(root, "Char1")->AddComponent<engine::Image>();
    detail->character2 = Child(root, "Char2")->AddComponent<engine::Image>();
    Frames(1);
    TwoBrakkanSongUI* c = MakeCell<TwoBrakkanSongUI>();
    Fill(c, SongOf("alpha"));
    c->BeginPlay();
    EXPECT_TRUE(detail->container->activeSelf());
    EXPECT_EQ(detail->currentSongUI.get(), c);
    // The parity rule proves little if the seeds happen to give one parity only, so both have to
    // occur within the twelve rounds.
    bool sawOdd = false, sawEven = false;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        engine::Random::InitState(seed);
        // Every round starts on the second side, which makes the result depend on the number of
        // picks alone: with 3 picks the draw ends on player one, with 4 on player two.
        detail->SelectCharacter2();
        detail->SelectRandomCharacter();
        const int n = detail->lastRandomPicks();
        ASSERT_GE(n, TwoBrakkanSongUIDetail::RANDOM_MIN_PICKS);
        ASSERT_LE(n, TwoBrakkanSongUIDetail::RANDOM_MAX_PICKS);
        // The picks run over several frames; the side and the marks are final only when picking
        // has ended.
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !detail->isPicking(); }));
        (n % 2 ? sawOdd : sawEven) = true;
        EXPECT_EQ(level->isSelectPlayer1, n % 2 == 1) << "seed " << seed << ", " << n << " picks";
        EXPECT_EQ(detail->selectCharacter1->activeSelf(), n % 2 == 1);
        EXPECT_EQ(detail->selectCharacter2->activeSelf(), n % 2 == 0);
        // The second character's picture is turned by 180 degrees about z when player one is
        // chosen and stands at 0 otherwise, so it also has to turn back between rounds.
        const float turned = detail->character2->transform()->localEulerAngles().z;
        EXPECT_NEAR(turned, n % 2 ? 180.0f : 0.0f, 0.01f);
    }
    EXPECT_TRUE(sawOdd && sawEven);
    detail->PlaySong();
    EXPECT_EQ(level->gameMode, GameMode::TwoBrakkan);
    EXPECT_TRUE(HasEvent("TwoBrakkanFreePlay:PlaySong:alpha"));
    EXPECT_FALSE(c->transform()->Find(SongUI::HIGH_SCORE_PATH)->gameObject()->activeSelf());
}

// The shooting variant changes two things about play: the scene that is loaded and the mode. Its
// design event begins with ShootingGameFreePlay, which is spelt differently from the mode's own
// name.
TEST_F(SongCellsTest, TheShootingCellLoadsTheShootingSceneInItsMode) {
    std::string loadedScene;
    const std::string& shooting = SceneController::SCENE_GAME_SHOTTING_GAME();
    engine::SceneManager::RegisterScene(shooting, [&](const engine::Scene& s) { loadedScene = s.name; });
    PlayerProgressStore::SetGamePlayCount(0);
    ShottingGameSongUI* c = MakeCell<ShottingGameSongUI>();
    Fill(c, SongOf("tutorial"));
    c->Play();
    RunFor(0.5);
    EXPECT_EQ(loadedScene, shooting);
    EXPECT_EQ(level->gameMode, GameMode::FreePlayShottingGame);
    EXPECT_TRUE(HasEvent("ShootingGameFreePlay:PlaySong:tutorial"));
}

// This cell works its lock out from the song's ad price and the stored count and ignores what
// SetInfo is given. The test therefore passes values that contradict the song: locked with 9 ads
// to go for a free song, unlocked with none for a paid one.
TEST_F(SongCellsTest, TheCharacterTestCellForcesHardAndWorksOutItsOwnLock) {
    CharacterTestSongUIV2* c = MakeCell<CharacterTestSongUIV2>();
    auto online = SongOf("alpha");
    online->IsOnline = true;
    online->costAds = 0;
    c->SetInfo("1", online, 0, 9, false, false, 9, nullptr);
    EXPECT_FALSE(Shown(c->iconLock)) << "an online song with no ad price is free whatever is passed";
    auto paid = SongOf("beta");
    paid->IsOnline = true;
    paid->costAds = 4;
    // The count is stored for this cell's mode. With a price of 4 and 1 watched the label has to
    // read "x3", although 0 is passed as remaining.
    PlayerProgressStore::SetSongAdsWatched(GameMode::CharacterTestV2, "beta", 1);
    c->SetInfo("2", paid, 0, 0, false, true, 0, nullptr);
    EXPECT_TRUE(Shown(c->iconLock));
    EXPECT_EQ(c->numAdsRemainText->text, "x3");
    EXPECT_EQ(c->totalNumAdsToUnlock, 4);

    // Back to the free song, since the cell holds the locked one. The level is then set to easy so
    // that hard can only come from the press.
    c->SetInfo("1", online, 0, 0, false, true, 0, nullptr);
    level->gameDifficultMode = Difficulty::easy;
    c->Play();
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hard);
    EXPECT_EQ(level->gameMode, GameMode::CharacterTestV2);
    EXPECT_TRUE(HasEvent("CharacterTestV2:PlaySong:alpha"));
}

// Play here only opens the chooser and registers the cell with it. The song starts with the
// chooser's own play button, so the level's mode must not change before that.
TEST_F(SongCellsTest, TheLandscapeRowsPlayStillOpensTheTapAreaChooser) {
    GameObject* root = GameObject::Create("Chooser");
    auto* chooser = root->AddComponent<SelectTapAreaControlMode>();
    chooser->container = Child(root, "Container");
    chooser->container->SetActive(false);
    Frames(1);
    GameLandscapeSongUI* c = MakeCell<GameLandscapeSongUI>();
    // Set before the fill, which reads the stored progress for the cell's mode.
    c->gameMode = GameMode::FreePlayLandscape;
    Fill(c, SongOf("tutorial"));
    c->Play();
    EXPECT_TRUE(chooser->container->activeSelf());
    EXPECT_EQ(chooser->songUI.get(), c);
    EXPECT_NE(level->gameMode, GameMode::FreePlayLandscape) << "nothing starts before the chooser's play";
    chooser->OnPlaySong();
    EXPECT_EQ(level->gameMode, GameMode::FreePlayLandscape);
    EXPECT_TRUE(HasEvent("FreePlayLandscape:PlaySong:tutorial"));
}

// ---- companions ----

TEST_F(SongCellsTest, TheHighScoreLabelShowsTheScoreWithSeparatorsAndHidesWithout) {
    SongUI* c = MakeCell();
    GameObject* label = c->transform()->Find(SongUI::HIGH_SCORE_PATH)->gameObject();
    // Stored before the fill, because the label takes its text and its visibility from the score
    // when the row is filled.
    PlayerProgressStore::UpdateHighScore(GameMode::FreePlay, "alpha", 1234567);
    Fill(c, SongOf("alpha"));
    const std::string word = Translated(HighScore::TEXT_ID, HighScore::DEFAULT_TEXT);
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, word + ": 1,234,567");
    // Beta has no score, so the label that alpha's row had shown has to disappear when the cell is
    // reused.
    Fill(c, SongOf("beta"));
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(SongCellsTest, DiscPicturesVotesAndTheDefaultSongCell) {
    GameObject* discs = GameObject::Create("Discs");
    auto* avatars = discs->AddComponent<SongDiscAvatar>();
    auto first = std::make_shared<engine::Sprite>();
    auto second = std::make_shared<engine::Sprite>();
    // The two lists are parallel: the position of a matching id picks the picture. The short entry
    // "be" matches the longer id "beta-remix", and an id that matches nothing gets the first
    // picture.
    avatars->listId = {"alp", "be"};
    avatars->listAvatar = {first, second};
    EXPECT_EQ(avatars->getAvatar("beta-remix"), second);
    EXPECT_EQ(avatars->getAvatar("zzz"), first);

    SongUI* c = MakeCell();
    c->numVoteTxt = TextChild(c->gameObject(), "Votes");
    c->rankText = TextChild(c->gameObject(), "Rank");
    // Setting the votes also hides the rank label, as a row shows one or the other.
    c->SetVoteNumber(12);
    EXPECT_EQ(c->numVoteTxt->text, "12 Yêu cầu");
    EXPECT_FALSE(c->rankText->gameObject()->activeSelf());

    auto* cell = GameObject::Create("SongSelect")->AddComponent<SongSelectCell>();
    cell->descriptionText = TextChild(cell->gameObject(), "Description");
    cell->text = TextChild(cell->gameObject(), "Text");
    auto fallback = std::make_shared<Song>();
    // The special id makes this song the default entry, which gets a fixed sentence as its
    // description instead of the week and name of an ordinary song.
    fallback->id = SongSelectCell::DEFAULT_SONG_ID;
    cell->SetInfo(nullptr, fallback);
    // The sentence is translated by its content. An empty translation means that the English text
    // has to be shown, so the expected value makes the same choice.
    EXPECT_EQ(cell->descriptionText->text,
              TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Use default song!").empty()
                  ? "Use default song!"
                  : TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault("Use default song!"));
    EXPECT_EQ(cell->characterModel, SongSelectCell::DEFAULT_SONG_ID);
    cell->SetInfo(nullptr, SongOf("alpha"));
    EXPECT_EQ(cell->text->text, "Week 1\n---------\nName alpha");
    EXPECT_EQ(cell->characterModel, "alpha");
}

// ---- swap chooser ----

TEST_F(SongCellsTest, TheSwapChooserStartsOnTheFirstCharacterAndUnlocksTheSecondWithAnAd) {
    // The lock belongs to the song and the choice to the row. The test asks for the second
    // character three times, without an ad, with a skipped one and with a rewarded one, and only
    // the last may store the unlock and change the choice.
    SongUI* c = MakeCell();
    SwapCharacterSelect* swap = c->swapCharacterSelect.get();
    auto alpha = SongOf("alpha");
    Fill(c, alpha);
    EXPECT_FALSE(swap->isSwapCharacter);
    EXPECT_TRUE(swap->gLockChar2->activeSelf());

    // No ad: a toast, still the first character.
    swap->SwapCharacter();
    RunFor(0.3);
    EXPECT_TRUE(ToastShows(Translated("text_3001", "No ads or network is not available, please try again later")));
    EXPECT_FALSE(swap->isSwapCharacter);
    // A skipped ad: the skip toast, still locked.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    swap->SelectChar2();
    RunFor(0.3);
    ASSERT_TRUE(ads->isShowingRewardAds);
    // Closed without a reward, so this counts as a skip: another toast than for a missing ad, and
    // nothing stored under the song's key.
    testsupport::CloseShownAd();
    RunFor(0.5);
    EXPECT_TRUE(ToastShows(Translated("text_3002", "This ad is skipped")));
    EXPECT_FALSE(swap->isSwapCharacter);
    EXPECT_TRUE(swap->gSelect1->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUnlockChar2alpha", 0), 0);
    // Rewarded: stored for good, the second character chosen.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
    swap->SelectChar2();
    RunFor(0.3);
    ASSERT_TRUE(ads->isShowingRewardAds);
    engine::ads::AdsSdk::EarnReward();
    testsupport::CloseShownAd();
    RunFor(0.5);
    // The key ends with the song id, so unlocking alpha's second character does not touch any
    // other song.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUnlockChar2alpha", 0), 1);
    EXPECT_TRUE(swap->isSwapCharacter);
    EXPECT_TRUE(swap->gSelect2->activeSelf());
    EXPECT_FALSE(swap->gLockChar2->activeSelf());
    EXPECT_TRUE(HasEvent("SwapCharacter:Unlock:alpha"));

    // Filled again: back on the first character.
    Fill(c, SongOf("beta"));
    EXPECT_FALSE(swap->isSwapCharacter);
    EXPECT_TRUE(swap->gSelect1->activeSelf());
    // Alpha's second character stays unlocked by now, yet the row starts on the first one again:
    // filling resets the choice whatever the lock says.
    Fill(c, alpha);
    EXPECT_FALSE(swap->isSwapCharacter);
}

// Two ways to a free swap: the tutorial song, and any song once the character lock is switched off
// in the settings. No ad is loaded, so a swap that asked for one could not succeed.
TEST_F(SongCellsTest, FreeSwapsNeverAskForAnAd) {
    SongUI* c = MakeCell();
    SwapCharacterSelect* swap = c->swapCharacterSelect.get();
    Fill(c, SongOf("tutorial"));
    EXPECT_FALSE(swap->gLockChar2->activeSelf());
    swap->SelectChar2();
    EXPECT_TRUE(swap->isSwapCharacter);
    EXPECT_FALSE(ads->isShowingRewardAds);

    GameSettings::IS_LOCK_SONG_WITH_CHARACTER = 0;
    Fill(c, SongOf("beta"));
    EXPECT_FALSE(swap->gLockChar2->activeSelf());
    swap->SwapCharacter();
    EXPECT_TRUE(swap->isSwapCharacter);
    EXPECT_FALSE(ads->isShowingRewardAds);
    // A free swap stores no unlock; only a rewarded ad writes this key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUnlockChar2beta", 0), 0);
}

// ---- templates ----

TEST_F(SongCellsTest, ThePackagedCellTemplatesAreWiredAndTheirButtonsWork) {
    // The templates' components are created by type name, so both sets of types have to be
    // registered before anything is instantiated.
    RegisterFrameTypes();
    RegisterMenusTypes();
    PlayerProgressStore::SetGamePlayCount(0);
    for (const char* path : {"Prefabs/SongAdsUI", "Prefabs/SongUI"}) {
        SCOPED_TRACE(path);
        const auto prefab = engine::Resources::TryLoad<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        // Created inside the loop so that each template answers for its own messages. A warning or
        // an error while instantiating counts as a wiring mistake.
        engine::LogCapture log;
        GameObject* made = engine::Instantiate(*prefab);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        auto* c = made->GetComponent<SongUI>();
        ASSERT_NE(c, nullptr);
        // Checked before the object is activated and filled, because a missing part should end the
        // test here and not in the middle of a later step.
        ASSERT_TRUE(c->indexTxt && c->songNameTxt && c->singerTxt && c->favoriteStar && c->unlockGroup &&
                    c->unlockButton && c->numAdsRemainText && c->iconLock && c->mainBackground &&
                    c->unlockByCoinObject && c->numCoinNeedText && c->songOption && c->downloadButton);
        ASSERT_EQ(c->Stars.size(), 3u);
        ASSERT_EQ(c->backgroundColor.size(), 2u);
        ASSERT_NE(made->transform()->Find(SongUI::HIGH_SCORE_PATH), nullptr);
        made->SetActive(true);
        Frames(1);

        // Locked: the ad counter and the price.
        auto song = SongOf("alpha");
        song->unlockType = SongUnlockType::ALL;
        // The counts are passed directly, so "x2" comes from the 2 given as remaining and not from
        // stored progress. The price is the common one, as the song has none of its own here.
        c->SetInfo("7", song, 0, 2, false, false, 3, nullptr);
        EXPECT_EQ(c->indexTxt->text, "7");
        EXPECT_EQ(c->songNameTxt->text, "Name alpha");
        EXPECT_EQ(c->numAdsRemainText->text, "x2");
        EXPECT_EQ(c->numCoinNeedText->text, std::to_string(GameSettings::COIN_UNLOCK_SONG));
        EXPECT_TRUE(c->iconLock->activeSelf());
        EXPECT_FALSE(c->downloadButton->gameObject()->activeSelf()) << "in the build: nothing to download";

        // Unlocked: the play button starts the song; the favourite star toggles for the mode.
        c->SetInfo("1", SongOf("tutorial"), 1, 0, false, true, 3, nullptr);
        // Clicks go through the template's own buttons, found by object name, so this also tests
        // that each button is bound to the right method of the cell.
        made->transform()->Find("Favorite")->gameObject()->GetComponent<engine::Button>()->Click();
        EXPECT_TRUE(PlayerProgressStore::IsFavoriteSong(GameMode::FreePlay, "tutorial"));
        EXPECT_TRUE(c->favoriteStar->active);
        // The second click takes the favourite back, which also leaves the stored state as the
        // next template expects to find it.
        c->favoriteStar->GetComponent<engine::Button>()->Click();
        EXPECT_FALSE(PlayerProgressStore::IsFavoriteSong(GameMode::FreePlay, "tutorial"));
        level->gameMode = GameMode::StoryMode;
        made->transform()->Find("UnlockGroup/PlayButton")->gameObject()->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(level->gameMode, GameMode::FreePlay);
        EXPECT_EQ(level->GetCurrentSong()->id, "tutorial");
        RunFor(0.3);
        // Removed, with one frame to take effect, so that the next template does not run beside
        // this cell.
        engine::Object::Destroy(made);
        Frames(1);
    }
}

// ---- bad song data ----

TEST_F(SongCellsTest, SongsWithoutNamesOrIconsAndWithTagsInTheirTextsAreShownPlainly) {
    // Song data may come without texts or with markup in them. Missing texts have to give empty
    // labels, and markup has to appear as plain characters instead of colouring or formatting the
    // row.
    SongUI* c = MakeCell();
    auto bare = std::make_shared<Song>();
    bare->id = "bare";
    bare->songName.clear();
    bare->singer.clear();
    c->SetInfo("1", bare, 0, 3, false, false, 3, nullptr);
    EXPECT_EQ(c->songNameTxt->text, "");
    EXPECT_EQ(c->songNameTxt->PlainText(), "");

    auto tagged = std::make_shared<Song>();
    tagged->id = "tagged";
    tagged->songName = "<color=red>%&";
    tagged->singer = "<b>bold</b>";
    c->SetInfo("1", tagged, 0, 3, false, false, 3, nullptr);
    // No run may have a colour other than the label's own, so the red asked for in the name must
    // not take effect.
    for (const auto& run : c->songNameTxt->ColorRuns()) EXPECT_EQ(run.color, c->songNameTxt->color);
    // The search leaves out the opening "<", so the test fixes that the rest of the tag stays
    // readable but not how the bracket itself is made harmless.
    EXPECT_NE(c->songNameTxt->PlainText().find("color=red>%&"), std::string::npos);
    EXPECT_NE(c->singerTxt->PlainText().find("b>bold"), std::string::npos);

    // A named-less song in the battle chooser and the swap chooser: no icons, no crash.
    GameObject* root = GameObject::Create("Detail");
    // Only the first character's picture is set; container, marks and second picture stay empty,
    // so BeginPlay has to cope with an incomplete panel as well as with a song without names.
    auto* detail = root->AddComponent<TwoBrakkanSongUIDetail>();
    detail->character1 = Child(root, "Char1")->AddComponent<engine::Image>();
    Frames(1);
    TwoBrakkanSongUI* battle = MakeCell<TwoBrakkanSongUI>();
    battle->SetInfo("1", bare, 0, 0, false, true, 0, nullptr);
    battle->BeginPlay();
    EXPECT_EQ(detail->character1->sprite, nullptr);
    // A row can also be filled with no song at all. Filling and playing it must do nothing
    // harmful, and the frames that follow would bring up anything the press had left running.
    c->SetInfo("1", nullptr, 0, 0, false, false, 0, nullptr);
    c->Play();
    Frames(5);
}

}  // namespace
