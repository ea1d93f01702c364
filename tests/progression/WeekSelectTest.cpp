// The story week panel: the start week, stepping with wrap-around and banner weeks, the unlock
// button caption, the download button setting, the lock state, the fallback week art and a
// tap on the progression strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "progression/WeekProgressionUI.h"
#include "progression/WeekSelect.h"
#include "services/BannerAds.h"
#include "songs/LevelControllerFixture.h"
#include "songs/Song.h"

using engine::GameObject;

namespace {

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
        level = Create(leveltest::MakeCatalogue({{"s0", 0}, {"s1a", 1}, {"s1b", 1}, {"s2", 2}, {"s3", 3}}));
        level->gameMode = GameMode::StoryMode;
        for (const auto& song : level->listSong) song->songName = "Name " + song->id;
    }
    void TearDown() override {
        BannerAds::listWeekBanner.clear();
        LevelControllerTestBase::TearDown();
    }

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
            panel->bannerAds->isLoadFromServer = false;
        }
        root->SetActive(true);
        Frames(2);
        return panel;
    }
    bool Shown(const engine::Ref<GameObject>& ref) const { return ref && ref->activeSelf(); }

    LevelController* level = nullptr;
    WeekSelect* panel = nullptr;
};

TEST_F(WeekSelectTest, TheInstanceLivesWithThePanel) {
    MakePanel();
    EXPECT_EQ(WeekSelect::ins.get(), panel);
    GameObject::Destroy(panel->gameObject());
    Frames(1);
    EXPECT_EQ(WeekSelect::ins.get(), nullptr);
}

TEST_F(WeekSelectTest, AWeekBelowOneBecomesTheHighestUnlockedWeekAndALaterWeekIsKept) {
    struct Case {
        std::vector<std::string> unlocked;
        int startWeek, expected;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{"w0", "w1", "w2"}, 0, 2},
        {{"w0", "w1", "w2"}, 2, 2},
        {{"w0", "w1", "w2", "w3"}, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.startWeek * 10 + static_cast<int>(k.unlocked.size()));
        engine::PlayerPrefs::DeleteAll();
        for (const auto& id : k.unlocked) PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, id, 1);
        level->currentWeek = k.startWeek;
        MakePanel();
        EXPECT_EQ(level->currentWeek, k.expected);
        GameObject::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(WeekSelectTest, NextAndPreviousWrapAround) {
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
    PlayerProgressStore::SetWeekUnlocked(GameMode::StoryMode, "w1", 1);
    level->currentWeek = 1;
    MakePanel();
    const auto& tracks = panel->defaultItem->listTrack;
    EXPECT_TRUE(tracks[0]->gameObject()->activeSelf());
    EXPECT_EQ(tracks[0]->text, "Name s1a");
    EXPECT_EQ(tracks[1]->text, "Name s1b");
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
    ASSERT_EQ(level->GetMaxWeek(), 5);
    panel->NextWeek();
    EXPECT_EQ(level->currentWeek, 4);
    EXPECT_TRUE(panel->bannerAds->gameObject()->activeSelf());
    EXPECT_EQ(panel->currentWeek->text, "PROMO ONE");
    panel->NextWeek();
    EXPECT_EQ(panel->currentWeek->text, "PROMO TWO");
    panel->NextWeek();
    EXPECT_EQ(level->currentWeek, 0);
    EXPECT_FALSE(panel->bannerAds->gameObject()->activeSelf());
    // A banner index past the list (a week beyond the counted banners) cannot be shown.
    level->currentWeek = 6;
    EXPECT_FALSE(panel->RefreshWeek());
    BannerAds::listWeekBanner.pop_back();
    level->currentWeek = 5;
    EXPECT_FALSE(panel->RefreshWeek());
}

TEST_F(WeekSelectTest, TheUnlockCaptionFollowsItsSetting) {
    for (const auto& [setting, word] : std::vector<std::pair<int, std::string>>{{1, "UNLOCK"}, {0, "TRY_WEEK"}}) {
        SCOPED_TRACE(word);
        GameSettings::UNLOCK_WEEK_ENABLE = setting;
        MakePanel();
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
    panel->NextWeek();
    EXPECT_FALSE(Shown(panel->btnDownloadWeek));
}

TEST_F(WeekSelectTest, MissingWeekArtShowsTheDefaultArt) {
    level->currentWeek = 1;
    MakePanel();
    RunFor(1.5);
    ASSERT_NE(panel->currentItem(), nullptr);
    EXPECT_EQ(panel->currentItem(), panel->defaultItem.get());
    EXPECT_TRUE(panel->defaultItem->gameObject()->activeSelf());
    panel->NextWeek();
    RunFor(1.5);
    EXPECT_EQ(panel->currentItem(), panel->defaultItem.get());
    EXPECT_TRUE(panel->defaultItem->gameObject()->activeSelf()) << "the default art is hidden, not destroyed";
}

TEST_F(WeekSelectTest, ATapOnTheStripSelectsTheWeek) {
    level->currentWeek = 1;
    MakePanel();
    ASSERT_TRUE(WeekProgressionUI::selectWeek);
    WeekProgressionUI::selectWeek(3);
    EXPECT_EQ(level->currentWeek, 3);
    EXPECT_EQ(panel->currentWeek->text, "SINGER-W3");
}

}  // namespace
