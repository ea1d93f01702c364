// The ball-hopping song row: unlocking by rewarded ads counts one ad each and never plays the
// song, auto-play counts without an ad, a missing ad ends the overlay with a toast, and play
// starts the song in the mode's own scene with its high score shown for the mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "menus/HighScore.h"
#include "modes/hopping/TarnwickSongUI.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/GameStatic.h"
#include "songs/LevelControllerFixture.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"

using engine::GameObject;
using Tarnwick::TarnwickSongUI;

namespace {

// Creates a named object under the parent. The names matter where the row finds a child by its
// path, as with the high score.
GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// Looks the text up in the current language, so the expected toasts and labels hold whatever
// language is set.
std::string Translated(const char* id, const char* fallback) {
    return TextTranslator::Instance()->GetCurrentLanguageText(id, fallback);
}

// Gives each test a catalogue of two songs, an ads manager without a ready ad, and one row wired
// by hand. The row stays empty until a test calls Fill.
class TarnwickSongUITest : public leveltest::LevelControllerTestBase {
protected:
    // Unlocks, watched ads and high scores are stored per mode, so every lookup has to name this
    // one.
    static constexpr GameMode kMode = GameMode::TarnwickFreePlay;

    void SetUp() override {
        LevelControllerTestBase::SetUp();
        // The base of all the counts below: no ad watched shows x3, one shows x2 and two show x1.
        GameSettings::ADS_TO_UNLOCK_SONG = 3;
        level = Create(leveltest::MakeCatalogue({{"tutorial", 0}, {"alpha", 1}}));
        for (const auto& song : level->songData->listSong) song->isIncludeInBuild = true;
        ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        row = MakeRow();
    }
    void TearDown() override {
        // The callback is static and one test stores a lambda that refers to its local vector.
        // Left in place, it would outlive that vector.
        SongUI::rebuildOwningList = nullptr;
        LevelControllerTestBase::TearDown();
    }

    // Builds the row while its root is switched off and turns it on only when every field is set,
    // so nothing runs on a half-wired row. One frame then lets the components start.
    TarnwickSongUI* MakeRow() {
        GameObject* root = GameObject::Create("Row");
        root->SetActive(false);
        auto* c = root->AddComponent<TarnwickSongUI>();
        c->songNameTxt = Child(root, "Name")->AddComponent<engine::Text>();
        GameObject* group = Child(root, "UnlockGroup");
        c->unlockGroup = group;
        // Name and place must agree with SongUI::HIGH_SCORE_PATH, through which the score is
        // looked up later.
        GameObject* score = Child(group, "Highscore");
        score->AddComponent<engine::Text>();
        score->AddComponent<HighScore>();
        GameObject* adButton = Child(root, "AdButton");
        c->unlockButton = adButton;
        c->numAdsRemainText = Child(adButton, "Count")->AddComponent<engine::Text>();
        c->iconLock = Child(root, "Lock");
        root->SetActive(true);
        Frames(1);
        return c;
    }
    // Fills the row as the list does, from the stored progress of the mode.
    void Fill(const std::string& id) {
        auto song = level->GetSong(id);
        const int needed = GameSettings::ADS_TO_UNLOCK_SONG;
        row->SetInfo("1", song, 0, needed - PlayerProgressStore::GetSongAdsWatched(kMode, id), false,
                     PlayerProgressStore::IsSongUnlocked(kMode, *song), needed, nullptr);
    }
    // Looks for an exact match among the active texts of the toast holder. Without a holder no
    // toast has been shown, and the answer is false.
    static bool ToastShows(const std::string& text) {
        GameObject* holder = ToastManager::Instance()->holder();
        if (!holder) return false;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) return true;
        return false;
    }
    // Compares whole event ids, so a longer id that merely contains the wanted one doesn't count.
    bool HasEvent(const std::string& id) const {
        const auto events = testsupport::DesignEvents(dataDir());
        return std::find(events.begin(), events.end(), id) != events.end();
    }
    // Needs both halves, the lock shown and the play group hidden, so a row stuck between the two
    // states doesn't pass as locked.
    bool Locked() const { return row->iconLock->activeSelf() && !row->unlockGroup->activeSelf(); }

    LevelController* level = nullptr;
    AdsManager* ads = nullptr;
    TarnwickSongUI* row = nullptr;
};

TEST_F(TarnwickSongUITest, EachRewardedAdCountsOneWithoutPlayingAndTheThirdUnlocksWithAToast) {
    int loads = 0;
    // Counts the loads of the game scene, which must stay at zero through all three ads.
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME_TARNWICK(), [&](const engine::Scene&) { ++loads; });
    Fill("alpha");
    ASSERT_EQ(row->numAdsRemainText->text, "x3");
    struct Step {
        std::string shown;
        bool locked;
    };
    // What the row shows after each ad: two left, one left, then unlocked. The last text is never
    // compared, because the count is checked only while the row is locked.
    const std::vector<Step> steps = {{"x2", true}, {"x1", true}, {"x1", false}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Every round gets its own ready ad; the press alone would otherwise end in the no-ad
        // path.
        testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded});
        row->viewAdsToUnlock();
        RunFor(0.2);
        ASSERT_TRUE(ads->isShowingRewardAds);
        // The reward is earned while the ad is still open and the ad is closed afterwards. The
        // time that follows lets the result reach the row and the toast.
        engine::ads::AdsSdk::EarnReward();
        testsupport::CloseShownAd();
        RunFor(0.5);
        EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(kMode, "alpha"), static_cast<int>(i) + 1);
        EXPECT_EQ(Locked(), steps[i].locked);
        if (steps[i].locked) EXPECT_EQ(row->numAdsRemainText->text, steps[i].shown);
        // Checked both ways: no success toast after the first two ads, and one after the third.
        EXPECT_EQ(ToastShows(Translated("text_3003", "Unlocked successfully")), !steps[i].locked);
    }
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(kMode, "alpha"));
    EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::FreePlay, "alpha")) << "the unlock is the mode's";
    const auto recent = GameStatic::getListLastSongsUnlock();
    EXPECT_NE(std::find(recent.begin(), recent.end(), "alpha"), recent.end());
    EXPECT_TRUE(HasEvent("TarnwickFreePlay:WatchAds:alpha"));
    EXPECT_EQ(loads, 0) << "an unlock ad does not start the song";
}

TEST_F(TarnwickSongUITest, DuringAutoPlayAPressCountsOneAdWithoutShowingOneAndTheLastReloadsTheList) {
    GameSettings::AUTO_PLAY_FLAG = true;
    std::vector<ListSongController*> reloaded;
    SongUI::rebuildOwningList = [&](ListSongController* list) { reloaded.push_back(list); };
    auto* owner = reinterpret_cast<ListSongController*>(row);  // any owner: only passed on
    row->listSongController = owner;
    // One of three is already watched, so the first press below leaves the song locked and the
    // second unlocks it.
    PlayerProgressStore::SetSongAdsWatched(kMode, "alpha", 1);
    Fill("alpha");
    row->UnlockWithAd();
    // No time passes between the press and this check: under auto play the count goes up within
    // the call.
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(kMode, "alpha"), 2);
    EXPECT_EQ(row->numAdsRemainText->text, "x1");
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(reloaded.empty());
    row->UnlockWithAd();
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(kMode, "alpha"), 3);
    EXPECT_FALSE(Locked());
    // One reload only, from the press that unlocked the song, and it is handed the row's own list.
    EXPECT_EQ(reloaded, std::vector<ListSongController*>{owner});
    EXPECT_FALSE(ads->isShowingRewardAds);
    EXPECT_FALSE(ToastShows(Translated("text_3003", "Unlocked successfully")));
    // Without an owning list nothing is reloaded.
    row->listSongController = nullptr;
    // Locks the song again and sets the count one short, so that the next press is once more an
    // unlocking one.
    PlayerProgressStore::SetSongUnlock(kMode, "alpha", 0);
    PlayerProgressStore::SetSongAdsWatched(kMode, "alpha", 2);
    row->UnlockWithAd();
    // The callback is still installed, so the unchanged size shows that a row without a list
    // doesn't call it.
    EXPECT_EQ(reloaded.size(), 1u);
    EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(kMode, "alpha"));
}

TEST_F(TarnwickSongUITest, WithNoAdTheOverlayEndsTheNoAdToastShowsAndTheCountStays) {
    PlayerProgressStore::SetSongAdsWatched(kMode, "alpha", 1);
    Fill("alpha");
    SceneLoading* loading = SceneLoading::Instance();
    // The overlay is started first so that there is one to end. No ad has been made ready in this
    // test.
    loading->StartLoading();
    // Must exist before the press, or the log line would be missed.
    engine::LogCapture log;
    row->viewAdsToUnlock();
    RunFor(0.6);
    EXPECT_TRUE(log.Contains(TarnwickSongUI::NO_ADS_LOG));
    EXPECT_EQ(loading->progressPercent, 100) << "the overlay was ended";
    EXPECT_TRUE(ToastShows(Translated("text_3001", "No ads or network is not available, please try again later")));
    EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(kMode, "alpha"), 1);
    // 3 needed - 1 watched = 2, as before the press.
    EXPECT_EQ(row->numAdsRemainText->text, "x2");
    EXPECT_FALSE(HasEvent("TarnwickFreePlay:WatchAds:alpha"));
}

TEST_F(TarnwickSongUITest, PlayStartsTheSongInTheModesSceneWithTheLevelsDifficulty) {
    std::string loadedScene;
    engine::SceneManager::RegisterScene(SceneController::SCENE_GAME_TARNWICK(),
                                        [&](const engine::Scene& s) { loadedScene = s.name; });
    PlayerProgressStore::SetGamePlayCount(0);
    PlayerProgressStore::SetSongUnlock(kMode, "tutorial", 1);
    // The two modes get different scores, so showing the wrong one would be noticed.
    PlayerProgressStore::UpdateHighScore(kMode, "tutorial", 12345);
    PlayerProgressStore::UpdateHighScore(GameMode::FreePlay, "tutorial", 999);
    // Set to another mode on purpose: Play has to switch it to the row's mode, while the
    // difficulty set below must survive.
    level->gameMode = GameMode::FreePlay;
    level->gameDifficultMode = Difficulty::hard;
    Fill("tutorial");
    engine::Transform* score = row->transform()->Find(SongUI::HIGH_SCORE_PATH);
    ASSERT_NE(score, nullptr);
    const std::string word = Translated(HighScore::TEXT_ID, HighScore::DEFAULT_TEXT);
    EXPECT_EQ(score->gameObject()->GetComponent<engine::Text>()->text, word + ": 12,345") << "the mode's own score";
    row->Play();
    // The scene is loaded some time after the press, not within it.
    RunFor(0.5);
    EXPECT_EQ(loadedScene, "TarnwickGame");
    EXPECT_EQ(level->gameMode, kMode);
    EXPECT_EQ(level->GetCurrentSong()->id, "tutorial");
    EXPECT_EQ(level->gameDifficultMode, Difficulty::hard);
    EXPECT_TRUE(HasEvent("TarnwickFreePlay:PlaySong:tutorial"));
}

}  // namespace
