// The story week panel: the start week, stepping with wrap-around and banner weeks, the unlock
// button caption, the download button setting, the lock state, the fallback week art and a
// tap on the progression strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "progression/WeekProgressionUI.h"
#include "progression/WeekSelect.h"
#include "services/BannerAds.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelControllerFixture.h"
#include "songs/Song.h"
#include "support/LocalHttpServer.h"

using engine::GameObject;

namespace {

// Builds a story week panel in code and follows the level's current week through it. SetUp makes
// four local weeks, w0 to w3, and a test sets the start week, settings, banners or unlock flags
// before MakePanel activates the panel, since its first frames read them. The tests then step
// weeks, use the strip's hook or start a download, and compare the level state with the texts and
// buttons shown. The banner list is static and shared with the level's week count, so the fixture
// empties it before and after each test.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

class WeekSelectTest : public leveltest::LevelControllerTestBase {
protected:
    void SetUp() override {
        LevelControllerTestBase::SetUp();
        BannerAds::listWeekBanner.clear();
        // w1 has two songs and the other weeks one each, so a panel with three track texts has one
        // left over in w1.
        level = Create(leveltest::MakeCatalogue({{"s0", 0}, {"s1a", 1}, {"s1b", 1}, {"s2", 2}, {"s3", 3}}));
        level->gameMode = GameMode::StoryMode;
        for (const auto& song : level->listSong) song->songName = "Name " + song->id;
    }
    void TearDown() override {
        BannerAds::listWeekBanner.clear();
        LevelControllerTestBase::TearDown();
    }

    // The panel is wired while its root is inactive and starts when the root is activated, so its
    // references are set before its first frame. Without withBanner the bannerAds reference stays
    // unset.
    WeekSelect* MakePanel(bool withBanner = false) {
        GameObject* root = GameObject::Create("StoryMode");
        root->SetActive(false);
        panel = root->AddComponent<WeekSelect>();
        panel->currentWeek = Child(root, "Title")->AddComponent<engine::Text>();
        panel->tryWeekText = Child(root, "TryWeek")->AddComponent<engine::Text>();
        panel->gNextWeek = Child(root, "Next");
        panel->gPrevWeek = Child(root, "Prev");
        panel->gLockWeek = Child(root, "Lock");
        panel->gStartGame = Child(root, "Start");
        panel->btnDownloadWeek = Child(root, "Download");
        GameObject* holder = Child(root, "Holder");
        panel->tWeekItemHolder = holder->transform();
        GameObject* art = Child(holder, "Default");
        panel->defaultItem = art->AddComponent<WeekSelectItem>();
        for (int i = 0; i < 3; ++i)
            panel->defaultItem->listTrack.push_back(Child(art, "Track" + std::to_string(i))->AddComponent<engine::Text>());
        if (withBanner) {
            GameObject* banner = Child(root, "Banner");
            banner->SetActive(false);
            panel->bannerAds = banner->AddComponent<BannerAds>();
            // Loading from the server is turned off, so the banners are the ones the test puts in
            // the list.
            panel->bannerAds->isLoadFromServer = false;
        }
        root->SetActive(true);
        Frames(2);
        return panel;
    }
    // An unset or destroyed reference counts as not shown. Only the object's own active flag is
    // read, not that of its parents.
    bool Shown(const engine::Ref<GameObject>& ref) const { return ref && ref->activeSelf(); }

    LevelController* level = nullptr;
    WeekSelect* panel = nullptr;
};

TEST_F(WeekSelectTest, TheInstanceLivesWithThePanel) {
    MakePanel();
    EXPECT_EQ(WeekSelect::ins.get(), panel);
    // The object is gone after the next frame, hence the single step before the static reference
    // is read. The panel pointer must not be used after that.
    GameObject::Destroy(panel->gameObject());
    Frames(1);
    EXPECT_EQ(WeekSelect::ins.get(), nullptr);
}

TEST_F(WeekSelectTest, AWeekBelowOneBecomesTheHighestUnlockedWeekAndALaterWeekIsKept) {
    struct Case {
        std::vector<std::string> unlocked;
        int startWeek, expected;
    };
    // Start week 0 moves to the highest unlocked week, 2 when w0 to w2 are open, and stays 0 when
    // nothing is. Start week 1 is kept even with w3 open.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{"w0", "w1", "w2"}, 0, 2},
        {{"w0", "w1", "w2"}, 2, 2},
        {{"w0", "w1", "w2", "w3"}, 1, 1},
    };
    for (const Case& k : cases) {
        // The trace number joins the start week and the unlock count: start week 2 with three
        // unlocked weeks reads 23.
        SCOPED_TRACE(k.startWeek * 10 + static_cast<int>(k.unlocked.size()));
        // Saved unlocks are wiped first, so each case sees only its own list.
        engine::PlayerPrefs::DeleteAll();
        for (const auto& id : k.unlocked) PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, id, 1);
        level->currentWeek = k.startWeek;
        MakePanel();
        EXPECT_EQ(level->currentWeek, k.expected);
        // The old panel is removed before the next case, so that two panels do not work on the
        // same level state.
        GameObject::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(WeekSelectTest, NextAndPreviousWrapAround) {
    // From 3, the highest week, one step forward gives 0, one step back gives 3 again and another
    // gives 2.
    level->currentWeek = 3;
    MakePanel();
    panel->NextWeek();
    EXPECT_EQ(level->currentWeek, 0);
    panel->PrevWeek();
    EXPECT_EQ(level->currentWeek, level->GetMaxWeek());
    panel->PrevWeek();
    EXPECT_EQ(level->currentWeek, 2);
}

TEST_F(WeekSelectTest, TheWeekShowsItsTracksTitleAndLockState) {
    // Only w1 is unlocked, so the step to w2 must swap the start button for the lock.
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "w1", 1);
    level->currentWeek = 1;
    MakePanel();
    const auto& tracks = panel->defaultItem->listTrack;
    EXPECT_TRUE(tracks[0]->gameObject()->activeSelf());
    EXPECT_EQ(tracks[0]->text, "Name s1a");
    EXPECT_EQ(tracks[1]->text, "Name s1b");
    // The week has two songs, so the third text is hidden.
    EXPECT_FALSE(tracks[2]->gameObject()->activeSelf());
    EXPECT_EQ(panel->currentWeek->text, "SINGER-W1");
    EXPECT_TRUE(Shown(panel->gStartGame));
    EXPECT_FALSE(Shown(panel->gLockWeek));
    panel->NextWeek();
    EXPECT_EQ(panel->currentWeek->text, "SINGER-W2");
    EXPECT_TRUE(Shown(panel->gLockWeek));
    EXPECT_FALSE(Shown(panel->gStartGame));
}

TEST_F(WeekSelectTest, BannerWeeksFollowTheLastLocalWeekAndAMissingBannerIsSkipped) {
    BannerData first, second;
    first.week = "Promo one";
    second.week = "Promo two";
    BannerAds::listWeekBanner = {first, second};
    level->currentWeek = 3;
    MakePanel(true);
    // Local weeks use indexes 0 to 3 and the two banners follow as 4 and 5. The highest week is
    // therefore 5, and a step past it wraps to 0.
    ASSERT_EQ(level->GetMaxWeek(), 5);
    panel->NextWeek();
    EXPECT_EQ(level->currentWeek, 4);
    EXPECT_TRUE(panel->bannerAds->gameObject()->activeSelf());
    // The banner's week name is shown in capitals.
    EXPECT_EQ(panel->currentWeek->text, "PROMO ONE");
    panel->NextWeek();
    EXPECT_EQ(panel->currentWeek->text, "PROMO TWO");
    panel->NextWeek();
    EXPECT_EQ(level->currentWeek, 0);
    EXPECT_FALSE(panel->bannerAds->gameObject()->activeSelf());
    // A banner index past the list (a week beyond the counted banners) cannot be shown.
    level->currentWeek = 6;
    EXPECT_FALSE(panel->RefreshWeek());
    // With one banner left, week 5 asks for banner index 1 in a list of one. RefreshWeek reports
    // this by returning false.
    BannerAds::listWeekBanner.pop_back();
    level->currentWeek = 5;
    EXPECT_FALSE(panel->RefreshWeek());
}

TEST_F(WeekSelectTest, TheUnlockCaptionFollowsItsSetting) {
    for (const auto& [setting, word] : std::vector<std::pair<int, std::string>>{{1, "UNLOCK"}, {0, "TRY_WEEK"}}) {
        SCOPED_TRACE(word);
        GameSettings::UNLOCK_WEEK_ENABLE = setting;
        MakePanel();
        // The expected caption goes through the translator as well, so the check does not depend
        // on the current language.
        EXPECT_EQ(panel->tryWeekText->text, TextTranslator::Instance()->GetCurrentLanguageText(word, word));
        GameObject::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(WeekSelectTest, TheDownloadButtonNeedsItsSetting) {
    level->currentWeek = 1;
    GameSettings::DOWNLOAD_WEEK_ENABLE = 0;
    MakePanel();
    EXPECT_FALSE(Shown(panel->btnDownloadWeek));
    // Stepping to another week refreshes the buttons, and the setting must still keep this one
    // hidden.
    panel->NextWeek();
    EXPECT_FALSE(Shown(panel->btnDownloadWeek));
}

TEST_F(WeekSelectTest, MissingWeekArtShowsTheDefaultArt) {
    level->currentWeek = 1;
    MakePanel();
    // The time allows the attempt to load week art to end, after which the default item is the
    // current one.
    RunFor(1.5);
    ASSERT_NE(panel->currentItem(), nullptr);
    EXPECT_EQ(panel->currentItem(), panel->defaultItem.get());
    EXPECT_TRUE(panel->defaultItem->gameObject()->activeSelf());
    // The default item is used again for the next week, so leaving a week must not destroy it.
    panel->NextWeek();
    RunFor(1.5);
    EXPECT_EQ(panel->currentItem(), panel->defaultItem.get());
    EXPECT_TRUE(panel->defaultItem->gameObject()->activeSelf()) << "the default art is hidden, not destroyed";
}

TEST_F(WeekSelectTest, ATapOnTheStripSelectsTheWeek) {
    level->currentWeek = 1;
    MakePanel();
    // The panel installs this hook when it starts. It is checked first because an empty hook
    // cannot be called.
    ASSERT_TRUE(WeekProgressionUI::selectWeek);
    WeekProgressionUI::selectWeek(3);
    EXPECT_EQ(level->currentWeek, 3);
    EXPECT_EQ(panel->currentWeek->text, "SINGER-W3");
}

// A week of two downloaded songs whose second download fails: the first is fetched, the second
// logs its failure line, the week stays undownloaded and the loading overlay ends.
TEST_F(WeekSelectTest, AWeekDownloadStopsAtTheFirstFailedSongWithItsLogLine) {
    testsupport::LocalHttpServer http;
    // One handler answers each GET request: s1a gets a bundle built in memory, while another path
    // gets a 404 with an HTML body.
    http.server().Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/s1a.bundle") {
            engine::AssetBundleWriter w("map");
            w.AddJson("s1a", {{"name", "s1a"}});
            res.set_content(w.ToBytes(), "application/octet-stream");
        } else {
            res.status = 404;
            res.set_content("<html>Not Found</html>", "text/html");
        }
    });
    http.Start();
    for (const char* id : {"s1a", "s1b"}) {
        auto song = level->GetSong(id);
        ASSERT_TRUE(song);
        // The songs are marked as not part of the build, so they have to be downloaded. Only the
        // normal difficulty row is pointed at the local server.
        song->isIncludeInBuild = false;
        for (SongUrl& row : song->songUrlCollection->songUrls)
            if (row.difficultMode == Difficulty::normal) row.assetUrl = http.Url(std::string("/") + id + ".bundle");
    }
    GameSettings::DOWNLOAD_WEEK_ENABLE = 1;
    level->currentWeek = 1;
    MakePanel();
    EXPECT_TRUE(Shown(panel->btnDownloadWeek));
    // Logging is switched on and the capture created before the download starts, so that the
    // failure line is not missed.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    panel->DownloadWeekData();
    // The download runs over several frames, so frames are stepped until the line appears. The
    // result is kept and asserted only after logging is off again, because a failed ASSERT leaves
    // the test at once.
    const bool logged = testsupport::StepFramesUntil([&] { return log.Contains("Download song s1b failure"); });
    Frames(2);
    GameLog::SetEnabled(false);
    ASSERT_TRUE(logged);
    EXPECT_FALSE(log.Contains("Download song s1a failure"));
    EXPECT_TRUE(AssetDeliveryDownload::Instance()->IsDownloaded(*level->GetSong("s1a")));
    // One of the two songs is present, which is not enough for the week, so the download button
    // stays visible.
    EXPECT_FALSE(level->IsWeekDownloaded(level->GetWeekIdByWeek(1)));
    EXPECT_TRUE(Shown(panel->btnDownloadWeek));
    ASSERT_NE(SceneLoading::Current(), nullptr) << "the download showed the loading overlay";
    // The percentage reaches 100 although only one song arrived, so it marks the end of the
    // attempt and not its success.
    EXPECT_EQ(SceneLoading::Current()->progressPercent, 100) << "the overlay ends with the failure";
}

}  // namespace
