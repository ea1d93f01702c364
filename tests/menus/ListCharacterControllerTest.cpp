// The character test grid: the default characters unlocked from "UNLOCKCID", the entries built
// once from the character configuration, the lock and songs buttons of an entry, and the
// rewarded unlock with its failure and skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AdsSdk.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "menus/CharacterTestGrid.h"
#include "menus/ListCharacterController.h"
#include "menus/RegisterMenus.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "support/AdsStandIn.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

std::string SongKey(const std::string& charId, const std::string& songId) {
    return "unlock_song_CharacterTest_" + charId + "_" + songId;
}

CharacterData Character(const std::string& id, std::vector<std::string> songs) {
    CharacterData data;
    data.characterID = id;
    data.songIds = std::move(songs);
    data.characterIcon = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 16), engine::Rect{0, 0, 8, 16});
    return data;
}

// Three characters: two with songs, one without.
std::shared_ptr<CharacterConfig> Config() {
    auto config = std::make_shared<CharacterConfig>();
    config->characterData = {Character("ann", {"s1", "s2"}), Character("bob", {"t1"}), Character("cid", {})};
    return config;
}

class ListCharacterControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterListCharacterTypes();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }

    // The grid of the mode-select sub-screen over `config`.
    ListCharacterController* Grid(std::shared_ptr<CharacterConfig> config) {
        GameObject* screen = GameObject::Create("Screen");
        ListCharacterController* list = BuildCharacterTestGrid(screen->transform());
        list->characterConfig = std::move(config);
        Frames(1);
        return list;
    }
    static std::vector<CharacterItemUI*> Entries(ListCharacterController* list) {
        return list->container->GetComponentsInChildren<CharacterItemUI>(true);
    }
    // The toasts on screen that read `text`.
    static int ToastsShowing(const std::string& text) {
        GameObject* holder = ToastManager::Instance()->holder();
        if (!holder) return 0;
        int n = 0;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) ++n;
        return n;
    }

    LevelController* level = nullptr;
};

TEST_F(ListCharacterControllerTest, TheDefaultListUnlocksTheCharactersItNamesWithTheirFirstSongOnly) {
    struct Case {
        const char* list;
        std::vector<std::string> unlocked;
    };
    const Case cases[] = {
        {"ann,zed", {"ann"}},        // an id no character carries is ignored
        {"bob,ann", {"ann", "bob"}},
        {",ann,,", {"ann"}},         // nothing between commas names nobody
        {"ANN, bob", {}},            // ids are matched exactly
        {"", {}},
        {"cid", {"cid"}},            // no songs: the character alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        PlayerPrefs::DeleteAll();
        GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = c.list;
        auto* list = GameObject::Create("List")->AddComponent<ListCharacterController>();
        list->characterConfig = Config();
        list->UnlockCharacterDefault();
        for (const char* id : {"ann", "bob", "cid", "zed", "ANN", " bob"}) {
            const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), id) != c.unlocked.end();
            EXPECT_EQ(PlayerProgressStore::IsCharacterUnlocked(id), expected) << id;
        }
        const bool ann = std::find(c.unlocked.begin(), c.unlocked.end(), "ann") != c.unlocked.end();
        const bool bob = std::find(c.unlocked.begin(), c.unlocked.end(), "bob") != c.unlocked.end();
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s1"), 0), ann ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s2"), 0), 0) << "only the first song";
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("bob", "t1"), 0), bob ? 1 : 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("unlock_char_zed"));
    }
}

TEST_F(ListCharacterControllerTest, TheGridIsBuiltOnceInListOrderWithLocksForTheLockedCharacters) {
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "bob";
    ListCharacterController* list = Grid(Config());
    list->LoadListCharacter();
    Frames(1);
    ASSERT_TRUE(list->isLoaded);
    std::vector<CharacterItemUI*> entries = Entries(list);
    ASSERT_EQ(entries.size(), 3u);
    const char* ids[] = {"ann", "bob", "cid"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        CharacterItemUI* entry = entries[static_cast<std::size_t>(i)];
        EXPECT_TRUE(entry->gameObject()->activeSelf());
        EXPECT_EQ(entry->id, i);
        EXPECT_EQ(entry->data.characterID, ids[i]);
        ASSERT_TRUE(entry->icon);
        EXPECT_EQ(entry->icon->sprite, list->characterConfig->characterData[static_cast<std::size_t>(i)].characterIcon);
        EXPECT_TRUE(entry->icon->preserveAspect);
        const bool unlocked = i == 1;
        EXPECT_EQ(entry->iconLock->activeSelf(), !unlocked);
        EXPECT_EQ(entry->btnDetail->activeSelf(), unlocked);
    }

    // A second load in the same screen adds nothing, even after the configuration grew.
    list->characterConfig->characterData.push_back(Character("dan", {"u1"}));
    list->LoadListCharacter();
    Frames(1);
    EXPECT_EQ(Entries(list).size(), 3u);
    // The entries stand apart in the grid.
    EXPECT_NE(entries[0]->GetComponent<engine::RectTransform>()->anchoredPosition().x,
              entries[1]->GetComponent<engine::RectTransform>()->anchoredPosition().x);
}

TEST_F(ListCharacterControllerTest, WithoutTemplateOrConfigurationTheLoadIsRecordedAndBuildsNothing) {
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "ann";
    {
        engine::LogCapture log;
        ListCharacterController* list = Grid(Config());
        list->itemPrefab = nullptr;
        list->LoadListCharacter();
        EXPECT_TRUE(list->isLoaded);
        EXPECT_TRUE(Entries(list).empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no item template"));
        EXPECT_TRUE(PlayerProgressStore::IsCharacterUnlocked("ann")) << "the defaults are unlocked all the same";
    }
    {
        ListCharacterController* list = Grid(nullptr);
        list->LoadListCharacter();
        EXPECT_TRUE(list->isLoaded);
        EXPECT_TRUE(Entries(list).empty());
    }
}

TEST_F(ListCharacterControllerTest, TheRewardedAdUnlocksTheEntryAndAMissingOrSkippedAdOnlyToasts) {
    using engine::ads::AdEnding;
    using engine::ads::AdKind;
    const std::string noAds = TextTranslator::Instance()->GetCurrentLanguageText(
        "text_3001", "No ads or network is not available, please try again later");
    struct Case {
        const char* name;
        bool adReady;
        AdEnding ending;
        bool unlocks;
    };
    const Case cases[] = {
        {"rewarded", true, AdEnding::RewardThenClose, true},
        {"skipped", true, AdEnding::Close, false},
        {"no ad", false, AdEnding::Stay, false},
    };
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        const int toastsBefore = ToastsShowing(noAds);
        engine::ads::AdsSdk::Reset();
        AdsManager* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
        AdsManager::ins = ads;
        if (c.adReady) testsupport::ReadyAds(ads, {AdKind::Rewarded}, c.ending);
        ListCharacterController* list = Grid(Config());
        list->LoadListCharacter();
        Frames(1);
        CharacterItemUI* ann = Entries(list)[0];
        ASSERT_TRUE(ann->iconLock->activeSelf());
        // The lock's own button asks for the ad.
        engine::Button* unlock = ann->iconLock->transform()->Find("UnlockButton")->GetComponent<engine::Button>();
        ASSERT_NE(unlock, nullptr);
        unlock->Click();
        Frames(5);
        EXPECT_EQ(PlayerProgressStore::IsCharacterUnlocked("ann"), c.unlocks);
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s1"), 0), c.unlocks ? 1 : 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SongKey("ann", "s2"), 0), 0);
        EXPECT_EQ(ann->iconLock->activeSelf(), !c.unlocks);
        EXPECT_EQ(ann->btnDetail->activeSelf(), c.unlocks);
        EXPECT_FALSE(PlayerProgressStore::IsCharacterUnlocked("bob")) << "only the entry pressed";
        EXPECT_EQ(ToastsShowing(noAds) - toastsBefore, c.unlocks ? 0 : 1);
        engine::Object::DestroyImmediate(ads->gameObject());
        AdsManager::ins = nullptr;
    }
}

TEST_F(ListCharacterControllerTest, TheSongsButtonMakesTheEntryTheCurrentCharacterAndOpensItsSongs) {
    GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS = "ann,bob,cid";
    std::vector<std::pair<int, std::string>> opened;
    CharacterItemUI::showCharacterDetail = [&opened](int position, const CharacterData& data) {
        opened.emplace_back(position, data.characterID);
    };
    ListCharacterController* list = Grid(Config());
    list->LoadListCharacter();
    Frames(1);
    const std::vector<CharacterItemUI*> entries = Entries(list);
    ASSERT_EQ(entries.size(), 3u);
    level->currentCharacterIndex = 0;
    for (int i : {2, 1}) {
        entries[static_cast<std::size_t>(i)]->btnDetail->GetComponent<engine::Button>()->Click();
        EXPECT_EQ(level->currentCharacterIndex, i);
    }
    const std::vector<std::pair<int, std::string>> expected{{2, "cid"}, {1, "bob"}};
    EXPECT_EQ(opened, expected);

    // Without a detail view the current character is still set.
    CharacterItemUI::showCharacterDetail = nullptr;
    engine::LogCapture log;
    entries[0]->ShowCharacterDetail();
    EXPECT_EQ(level->currentCharacterIndex, 0);
    EXPECT_TRUE(log.Contains("no character detail view"));
}

}  // namespace
