// Rewards: what each kind of reward grants and queues, the popup shown once per received item,
// the routing of background and music rewards, missing and exhausted sources; and the coin line
// of the result screens with its ad boost and item slots.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/SharedRandom.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/Toast.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "progression/CoinRewardInfo.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardScenes.h"
#include "progression/RewardSystem.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using engine::GameObject;
using testsupport::Child;

namespace {

// The defaults describe a plain reward: no special id, and "r" as its own. The description is
// filled for every kind, so a guide text in the popup shows which kinds use it, and the icon is
// never null.
std::shared_ptr<IReward> Reward(RewardType type, int num, std::string special = "", std::string id = "r") {
    auto r = std::make_shared<RewardData>();
    r->id = std::move(id);
    r->rewardType = type;
    r->num = num;
    r->specialRewardId = std::move(special);
    r->description = "Spin the wheel";
    r->icon = std::make_shared<engine::Sprite>();
    return r;
}

// The second field has a default, so {"c1"} is enough for a character that rewards may unlock and
// {"x", false} makes one that they may not.
struct CharacterSpec {
    std::string id;
    bool byAds = true;
};

class RewardSystemTest : public testsupport::EngineTest {
protected:
    RewardSystem* system = nullptr;
    RewardReceivedPopup* popup = nullptr;
    // Keeps the sprite made for each character, so a test can check that the popup shows that very
    // object.
    std::map<std::string, std::shared_ptr<engine::Sprite>> icons;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // A fixed seed makes the random picks the same on every run. The tests still avoid naming
        // which of several candidates is picked.
        SharedRandom::SetSeed(7);
        GameObject* popupRoot = GameObject::Create("RewardPopup");
        popup = popupRoot->AddComponent<RewardReceivedPopup>();
        popup->container = Child(popupRoot, "Container");
        popup->rewardIcon = Child(popup->container.get(), "Icon")->AddComponent<engine::Image>();
        popup->numText = Child(popup->container.get(), "Num")->AddComponent<engine::Text>();
        popup->guideText = Child(popup->container.get(), "Guide")->AddComponent<engine::Text>();
        // The message hangs on the popup's root and not in the container, so the container can be
        // hidden while the message stays visible. Shown relies on this to tell the two layouts
        // apart.
        popup->rewardText = Child(popupRoot, "Message")->AddComponent<engine::Text>();
        GameObject* holder = GameObject::Create("RewardSystem");
        // Inactive until the popup is set: the system hides its popup when it starts, so it has to
        // know it by then.
        holder->SetActive(false);
        system = holder->AddComponent<RewardSystem>();
        system->rewardReceivedPopup = popup;
        holder->SetActive(true);
    }
    void TearDown() override {
        // Songs sets this static pointer by hand, so it is cleared before the level object goes
        // away with the engine.
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }

    // Builds one collection in the order given. The prefix that tells heroes, partners and
    // opponents apart comes from where the test stores the collection, not from its name.
    std::shared_ptr<CharacterResourceCollection> Characters(const std::string& name, std::vector<CharacterSpec> specs) {
        auto c = std::make_shared<CharacterResourceCollection>();
        c->name = name;
        for (const CharacterSpec& s : specs) {
            CharacterResource r(s.id);
            r.canUnlockByAds = s.byAds;
            r.iconSprite = icons[s.id] = std::make_shared<engine::Sprite>();
            c->characterResources.push_back(std::move(r));
        }
        return c;
    }
    // Reads the stored unlock by its key. The prefix names the kind: empty for heroes, "PT-" for
    // partners, "OP-" for opponents, "MAP-" for backgrounds and "SONG-" for music, so "OP-" with
    // "o1" reads "OP-UnlockCharactero1".
    static int Flag(const std::string& prefix, const std::string& id) {
        return engine::PlayerPrefs::GetInt(prefix + "UnlockCharacter" + id, 0);
    }
    void Songs(std::vector<std::pair<std::string, bool>> songs) {
        GameObject* go = GameObject::Create("LevelController");
        // The object stays inactive, so the level is just a holder for the song list here; the
        // static pointer is set at the end of this method instead.
        go->SetActive(false);
        auto* level = go->AddComponent<LevelController>();
        level->songData = std::make_shared<SongData>();
        for (auto& [id, background] : songs) {
            auto s = std::make_shared<Song>();
            s->id = id;
            s->songName = "Song " + id;
            s->isSelectBackground = background;
            s->isIncludeInBuild = true;
            level->songData->listSong.push_back(s);
        }
        LevelController::ins = level;
    }
    // What the popup shows now, as one text; "closed" when it is not open.
    std::string Shown() const {
        // The order of the checks matters: the popup's root decides whether it is open at all, and
        // after that a hidden container means that the message layout is in use.
        if (!popup->gameObject()->activeSelf()) return "closed";
        if (!popup->container->activeSelf()) return "message:" + popup->rewardText->text;
        return "amount:" + popup->numText->text + "|guide:" + popup->guideText->text;
    }
};

TEST_F(RewardSystemTest, TheSystemHidesItsPopupAndNamesItselfWhenCreated) {
    EXPECT_EQ(RewardSystem::ins.get(), system);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RewardSystemTest, ASpecialIdNamingAnOwnedCharacterStoresItAgainAndShowsIt) {
    SelectedCharacterResource::Instance()->heroes = Characters("heroes", {{"c1"}, {"c2"}});
    engine::PlayerPrefs::SetInt("UnlockCharacterc1", 5);  // owned, with a value the grant rewrites
    // A special id is granted even when it is already owned. The stored 5 becoming 1 shows that
    // the value was really written again and not just left alone.
    system->HandleReceivedReward(*Reward(RewardType::UNLOCK_CHARACTER_HERO, 1, "c1"));
    EXPECT_EQ(Flag("", "c1"), 1);
    EXPECT_EQ(Flag("", "c2"), 0) << "only the named one";
    // A character has neither an amount nor a guide, so both texts are empty although the reward
    // has a num of 1 and a description.
    EXPECT_EQ(Shown(), "amount:|guide:");
    EXPECT_EQ(popup->rewardIcon->sprite, icons["c1"]);
    EXPECT_TRUE(popup->rewardIcon->preserveAspect);
}

TEST_F(RewardSystemTest, ASpecialIdNotInTheListFallsBackToARandomPick) {
    SelectedCharacterResource::Instance()->partners = Characters("partners", {{"p1"}});
    // Apply grants and returns what should be shown without touching the popup. With "p1" as the
    // sole candidate the random pick has one possible result, so it can be checked by name.
    const auto shown = RewardSystem::Apply(*Reward(RewardType::UNLOCK_CHARACTER_PARTNER, 1, "nobody"));
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(Flag("PT-", "p1"), 1);
    EXPECT_EQ(Flag("PT-", "nobody"), 0);
}

TEST_F(RewardSystemTest, ANumAboveTheCandidatesUnlocksEveryEligibleCharacter) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    // Marks one candidate as owned beforehand. With the default one and the one not open to ads
    // also left out, three of the six remain, so asking for 10 gives 3.
    engine::PlayerPrefs::SetInt("OP-UnlockCharactero-owned", 1);
    SelectedCharacterResource::Instance()->opponents = Characters(
        "opponents", {{"o1"}, {"default-o"}, {"o-ads-only", false}, {"o2"}, {"o-owned"}, {"o3"}});
    const auto shown = RewardSystem::Apply(*Reward(RewardType::UNLOCK_CHARACTER_OP, 10));
    // Switched off as soon as the grant is done, so the rest of the test adds nothing to the log.
    GameLog::SetEnabled(false);
    // Stops the test here if the count is wrong, since the checks below go through each entry.
    ASSERT_EQ(shown.size(), 3u);
    for (const char* id : {"o1", "o2", "o3"}) {
        EXPECT_EQ(Flag("OP-", id), 1) << id;
        EXPECT_TRUE(log.Contains(std::string("REWARD UNLOCK character :: OP- -- ") + id)) << id;
    }
    EXPECT_EQ(Flag("OP-", "default-o"), 0);
    EXPECT_EQ(Flag("OP-", "o-ads-only"), 0);
    for (const RewardDisplayInfo& e : shown) {
        EXPECT_EQ(e.rewardType, RewardType::UNLOCK_CHARACTER_OP);
        EXPECT_TRUE(e.icon);
        EXPECT_FALSE(e.flag);
    }
    // Nothing is left: the next grant unlocks and queues nothing, and opens no popup.
    system->HandleReceivedReward(*Reward(RewardType::UNLOCK_CHARACTER_OP, 1));
    EXPECT_EQ(Shown(), "closed");
}

TEST_F(RewardSystemTest, RewardsHandedOverTogetherShowOnePopupPerItemInQueueOrder) {
    SelectedCharacterResource::Instance()->heroes = Characters("heroes", {{"h1"}, {"h2"}, {"h3"}});
    // Coins are compared with this starting amount, so the test does not depend on what a new
    // player begins with.
    const int coins = PlayerProgressStore::GetCoins();
    system->HandleReceivedRewards({Reward(RewardType::UNLOCK_CHARACTER_HERO, 2), Reward(RewardType::GET_COIN, 40),
                                   Reward(RewardType::GET_ITEM, 3, "", "star")});
    // The grants are stored at once, while the first popup is still open. Closing popups is about
    // showing, not about paying.
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins + 40);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("star"), 3);
    // Which two of the three heroes are unlocked is left to the random pick, so the sum is checked
    // and not the single flags.
    EXPECT_EQ(Flag("", "h1") + Flag("", "h2") + Flag("", "h3"), 2);
    std::vector<std::string> seen;
    // Each Hide brings up the next entry. The limit of 6 is above the four that are expected, so a
    // queue that did not empty would end in a failed comparison and not in an endless loop.
    for (int i = 0; i < 6 && Shown() != "closed"; ++i) {
        seen.push_back(Shown());
        popup->Hide();
    }
    // A reward for two characters gives two popups, while 40 coins or 3 items give one each with
    // the amount. The guide text appears for the item alone.
    EXPECT_EQ(seen, (std::vector<std::string>{"amount:|guide:", "amount:|guide:", "amount:x40|guide:",
                                              "amount:x3|guide:Spin the wheel"}));
    EXPECT_TRUE(system->pendingRewards.empty());

    // A list of the authored records grants the same way.
    auto coin = std::make_shared<RewardData>();
    coin->rewardType = RewardType::GET_COIN;
    coin->num = 2;
    // The same record twice in the list counts twice: 40 from before and 2 plus 2 now make 44.
    system->HandleReceivedRewards(std::vector<std::shared_ptr<RewardData>>{coin, coin});
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins + 44);
    EXPECT_EQ(system->pendingRewards.size(), 1u) << "the first shows, the second waits";
}

TEST_F(RewardSystemTest, EscapeClosesThePopupAndShowsTheNext) {
    system->HandleReceivedRewards({Reward(RewardType::GET_COIN, 1), Reward(RewardType::GET_COIN, 2)});
    EXPECT_EQ(Shown(), "amount:x1|guide:");
    engine::Input::InjectKeyDown("escape");
    // The key press is read during a frame, so the popup changes after this and not at the
    // injection.
    Frames(1);
    EXPECT_EQ(Shown(), "amount:x2|guide:");
}

TEST_F(RewardSystemTest, AnEmptyGrantEmptiesTheQueueAndOpensNothing) {
    system->HandleReceivedRewards({Reward(RewardType::GET_COIN, 1), Reward(RewardType::GET_COIN, 2)});
    // Hides the object directly and not through Hide, so the second reward is not brought up and
    // stays in the queue. That leftover is what the empty grant has to clear.
    popup->gameObject()->SetActive(false);
    ASSERT_EQ(system->pendingRewards.size(), 1u);
    system->HandleReceivedRewards({});
    EXPECT_TRUE(system->pendingRewards.empty());
    EXPECT_EQ(Shown(), "closed");
}

TEST_F(RewardSystemTest, AGachaItemGoesToTheSpecialIdElseTheRewardsOwnIdAndOpenGachaPopupsHear) {
    int told = 0;
    RewardSystem::onGachaItemsChanged = [&] { ++told; };
    RewardSystem::Apply(*Reward(RewardType::GET_ITEM, 2, "", "moon"));
    // Both ids are set here and the special one wins, so "sun" gets the 5 and "moon" keeps its 2.
    RewardSystem::Apply(*Reward(RewardType::GET_ITEM, 5, "sun", "moon"));
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("moon"), 2);
    EXPECT_EQ(PlayerProgressStore::GetGachaItemCount("sun"), 5);
    // Checks the key itself, because counts already stored on a device would be lost if it
    // changed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gachaItem_moon", 0), 2);
    // The callback runs once for each grant, not once for each item, so 2 and 5 items make two
    // calls.
    EXPECT_EQ(told, 2);
}

TEST_F(RewardSystemTest, SongUnlockKindsAndUnknownKindsGrantAndQueueNothing) {
    SelectedCharacterResource::Instance()->heroes = Characters("heroes", {{"h1"}});
    const int coins = PlayerProgressStore::GetCoins();
    // Mixes kinds that this system does not grant with numbers outside the list, both negative and
    // large. All of them have to end in an empty result instead of falling into another kind's
    // branch.
    for (int type : {0, 1, 2, 3, 4, 5, 17, -1, 99}) {
        auto r = std::make_shared<RewardData>();
        r->rewardType = static_cast<RewardType>(type);
        r->num = 5;
        // Names a character that exists, so a kind sent to the hero branch by mistake would unlock
        // it and show in the flag below.
        r->specialRewardId = "h1";
        EXPECT_TRUE(RewardSystem::Apply(*r).empty()) << type;
    }
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins);
    EXPECT_EQ(Flag("", "h1"), 0);
    // An unknown kind read from a document is kept as it is, and still ignored.
    const auto read = RewardData::FromJson(nlohmann::json{{"rewardType", 42}, {"num", 1}});
    ASSERT_TRUE(read);
    // The number from the document survives reading, so an unknown kind is not turned into a valid
    // one that would then be granted.
    EXPECT_EQ(static_cast<int>(read->RewardType()), 42);
    system->HandleReceivedReward(*read);
    EXPECT_EQ(Shown(), "closed");
}

TEST_F(RewardSystemTest, MissingSourcesUnlockAndQueueNothing) {
    SelectedCharacterResource* characters = SelectedCharacterResource::Instance();
    // Takes away every source at once: the three character lists, the touch effects and the level
    // with its songs. Each kind below has to check its own source before using it.
    characters->heroes = nullptr;
    characters->partners = nullptr;
    characters->opponents = nullptr;
    SelectedTouchEffectResource::Instance()->touchEffectCollection = nullptr;
    LevelController::ins = nullptr;
    for (RewardType type : {RewardType::UNLOCK_CHARACTER_HERO, RewardType::UNLOCK_CHARACTER_PARTNER,
                            RewardType::UNLOCK_CHARACTER_OP, RewardType::UNLOCK_BACKGROUND,
                            RewardType::UNLOCK_MUSIC_SONG, RewardType::UNLOCK_TOUCH_EFFECT})
        EXPECT_TRUE(RewardSystem::Apply(*Reward(type, 3, "x")).empty()) << static_cast<int>(type);
    EXPECT_EQ(Flag("", "x"), 0);
    // Goes through the whole system as well, since an empty result must also leave the popup
    // closed.
    system->HandleReceivedRewards({Reward(RewardType::UNLOCK_CHARACTER_HERO, 1), Reward(RewardType::UNLOCK_MUSIC_SONG, 1)});
    EXPECT_EQ(Shown(), "closed");
}

TEST_F(RewardSystemTest, BackgroundAndMusicRewardsRouteByTheCustomContentSetting) {
    struct Case {
        int setting;
        RewardType type;
        const char* unlocks;  // "MAP-", "SONG-" or "" for nothing
    };
    // With 1 each kind unlocks its own thing, with 2 both unlock the background and with 3 both
    // unlock the music. The values 0 and 4 lie outside these three and grant nothing.
    const std::vector<Case> cases = {
        {1, RewardType::UNLOCK_BACKGROUND, "MAP-"}, {1, RewardType::UNLOCK_MUSIC_SONG, "SONG-"},
        {2, RewardType::UNLOCK_BACKGROUND, "MAP-"}, {2, RewardType::UNLOCK_MUSIC_SONG, "MAP-"},
        {3, RewardType::UNLOCK_BACKGROUND, "SONG-"}, {3, RewardType::UNLOCK_MUSIC_SONG, "SONG-"},
        {0, RewardType::UNLOCK_BACKGROUND, ""},      {0, RewardType::UNLOCK_MUSIC_SONG, ""},
        {4, RewardType::UNLOCK_BACKGROUND, ""},
    };
    // One song that takes a background is a candidate for both kinds, so the setting alone decides
    // which flag is set.
    Songs({{"s1", true}});
    for (const Case& c : cases) {
        // Removes the unlock from the case before. Without it the song would count as owned and a
        // later case would find no candidate.
        engine::PlayerPrefs::DeleteAll();
        GameSettings::CUSTOM_MAP_OR_SONG_ENABLE = c.setting;
        const auto shown = RewardSystem::Apply(*Reward(c.type, 1));
        const std::string what = "setting " + std::to_string(c.setting) + " type " + std::to_string(static_cast<int>(c.type));
        EXPECT_EQ(Flag("MAP-", "s1"), std::string(c.unlocks) == "MAP-" ? 1 : 0) << what;
        EXPECT_EQ(Flag("SONG-", "s1"), std::string(c.unlocks) == "SONG-" ? 1 : 0) << what;
        ASSERT_EQ(shown.size(), std::string(c.unlocks).empty() ? 0u : 1u) << what;
        if (!shown.empty()) {
            const bool background = std::string(c.unlocks) == "MAP-";
            // The text follows what was really unlocked and not the kind that was asked for. With
            // setting 2 a music reward unlocks the background and says so.
            EXPECT_EQ(shown[0].message, std::string(background ? "You are unlocked the background of song: Song s1"
                                                                : "You are unlocked the custom music of song: Song s1"))
                << what;
            EXPECT_FALSE(shown[0].icon) << what;
            // The entry still carries the kind of the reward as it was given, even when the
            // setting sent it to the other unlock.
            EXPECT_EQ(shown[0].rewardType, c.type) << what;
        }
    }
}

TEST_F(RewardSystemTest, SongCandidatesFollowEachKindsRule) {
    // One song for each rule: one that takes no background, one that does but has a default id,
    // and one that is open to both kinds. By the time the special id "plain" is tried for a
    // background, "bg" is already owned, so the empty result means that no other song was given in
    // its place.
    Songs({{"plain", false}, {"default-bg", true}, {"bg", true}});
    // Backgrounds: only songs that take one, no defaults.
    EXPECT_EQ(RewardSystem::Apply(*Reward(RewardType::UNLOCK_BACKGROUND, 5)).size(), 1u);
    EXPECT_EQ(Flag("MAP-", "bg"), 1);
    EXPECT_EQ(Flag("MAP-", "plain") + Flag("MAP-", "default-bg"), 0);
    // A special id must name a song that takes a background.
    EXPECT_TRUE(RewardSystem::Apply(*Reward(RewardType::UNLOCK_BACKGROUND, 1, "plain")).empty());
    // Music without a special id: any song not yet owned, backgrounds or not.
    EXPECT_EQ(RewardSystem::Apply(*Reward(RewardType::UNLOCK_MUSIC_SONG, 5)).size(), 3u);
    EXPECT_EQ(Flag("SONG-", "plain"), 1);
    EXPECT_EQ(Flag("SONG-", "default-bg"), 1);
    // Music after a special id that was not found: only songs that take a background.
    engine::PlayerPrefs::DeleteAll();
    // "plain" exists but takes no background, so it does not count as found. The fallback then has
    // "default-bg" and "bg" left, which gives two although 5 were asked for, while the call
    // without a special id gave three.
    const auto shown = RewardSystem::Apply(*Reward(RewardType::UNLOCK_MUSIC_SONG, 5, "plain"));
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Flag("SONG-", "plain"), 0);
    // The popup shows the message alone.
    system->HandleReceivedReward(*Reward(RewardType::UNLOCK_MUSIC_SONG, 1, "bg"));
    EXPECT_EQ(Shown(), "message:You are unlocked the custom music of song: Song bg");
    // The amount stays empty in the message layout, so nothing old would show if the container
    // came back.
    EXPECT_TRUE(popup->numText->text.empty());
}

TEST_F(RewardSystemTest, AWithoutAPopupTheGrantStandsAndNothingBreaks) {
    system->rewardReceivedPopup = nullptr;
    const int coins = PlayerProgressStore::GetCoins();
    system->HandleReceivedReward(*Reward(RewardType::GET_COIN, 9));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins + 9);
    // With nowhere to show the entry it is dropped and not left waiting, so a popup set later
    // would not open with old rewards.
    EXPECT_TRUE(system->pendingRewards.empty());
}

TEST_F(RewardSystemTest, TheDescriptionFollowsTheLanguageWhenLanguagesAreOn) {
    RewardData r;
    r.description = "default";
    r.descriptions = {"en", "vi"};
    struct Case {
        int languagesOn;
        int index;
        const char* expected;
    };
    // Index 2 lies past the two texts and falls back to the default instead of reading beyond the
    // list. With languages off the default is used even though index 1 has a text.
    for (const Case& c : std::vector<Case>{{1, 0, "en"}, {1, 1, "vi"}, {1, 2, "default"}, {0, 1, "default"}}) {
        GameSettings::SETTING_LANGUAGE_ENABLE = c.languagesOn;
        // Given an argument this sets the language, which Description reads on the next line.
        SettingController::CurrentLanguage(c.index);
        EXPECT_EQ(r.Description(), c.expected) << c.languagesOn << " " << c.index;
    }
}

TEST_F(RewardSystemTest, ARewardReadsFromItsDocumentByTheFieldNames) {
    // The 7 among the descriptions is not a text and is dropped while the others are kept, so "Bốn
    // sao" moves up from the third place to the second.
    const auto r = RewardData::FromJson(nlohmann::json::parse(R"({"id": "login-3", "rewardType": 13, "num": 4,
        "title": "Stars", "description": "Four stars", "descriptions": ["Four stars", 7, "Bốn sao"],
        "specialRewardId": "star", "icon": "no/such/sprite"})"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Id(), "login-3");
    EXPECT_EQ(r->RewardType(), RewardType::GET_ITEM);
    EXPECT_EQ(r->Num(), 4);
    EXPECT_EQ(r->Title(), "Stars");
    EXPECT_EQ(r->descriptions, (std::vector<std::string>{"Four stars", "Bốn sao"}));
    EXPECT_EQ(r->SpecialRewardId(), "star");
    EXPECT_FALSE(r->Icon()) << "a missing sprite leaves no icon";
    std::string error;
    // A document that is not an object gives no reward, and the reason is written to the caller's
    // string. The string is optional, as the call above leaves it out.
    EXPECT_FALSE(RewardData::FromJson(nlohmann::json::array(), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(RewardSystemTest, TheGrantingScenesGetASystemWithAPopupThatItsOkButtonCloses) {
    using engine::SceneManager;
    // Sets up the placing of a reward system by scene name. The scenes below have empty loaders,
    // so a system found after loading one must have come from here.
    RegisterRewardScenes();
    SceneManager::RegisterScene(SceneController::SCENE_MODE_SELECT(), [](const engine::Scene&) {});
    SceneManager::RegisterScene(SceneController::SCENE_GAME_RESULT(), [](const engine::Scene&) {});
    SceneManager::RegisterScene("Elsewhere", [](const engine::Scene&) {});
    // Leaving the first scene takes away the system that SetUp made, so the empty pointer below
    // shows both that it was cleared and that nothing new was placed.
    SceneManager::LoadScene("Elsewhere");
    Frames(1);
    EXPECT_FALSE(RewardSystem::ins) << "a scene that grants nothing gets none";
    for (const std::string& name : {SceneController::SCENE_MODE_SELECT(), SceneController::SCENE_GAME_RESULT()}) {
        SceneManager::LoadScene(name);
        Frames(1);
        RewardSystem* placed = RewardSystem::ins.get();
        ASSERT_TRUE(placed) << name;
        // Asking again returns the system that is already there, so code that needs one can call
        // this without making a second.
        EXPECT_EQ(CreateRewardSystem(), placed) << "one per scene";
        RewardReceivedPopup* shown = placed->rewardReceivedPopup.get();
        ASSERT_TRUE(shown) << name;
        EXPECT_FALSE(shown->IsOpen()) << name;
        // Two rewards are needed to test the button fully: the first press has to bring up the
        // second reward, and the second press has to close the popup.
        placed->HandleReceivedRewards({Reward(RewardType::GET_COIN, 5), Reward(RewardType::GET_COIN, 6)});
        ASSERT_TRUE(shown->IsOpen()) << name;
        EXPECT_EQ(shown->numText->text, "x5");
        // The button is looked up by its path under the popup, so renaming or moving these objects
        // breaks this test.
        engine::Transform* okAt = shown->transform()->Find("Box/OkButton");
        ASSERT_TRUE(okAt);
        engine::GameObject* ok = okAt->gameObject();
        ok->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_EQ(shown->numText->text, "x6");
        ok->GetComponent<engine::Button>()->onClick.Invoke();
        EXPECT_FALSE(shown->IsOpen()) << name;
    }
}

// ------------------------------------------------------------------ the coin line

class CoinRewardInfoTest : public testsupport::EngineTest {
protected:
    // The dialog that OnBoostCoin opens. The view has no field for it here, so the test merely
    // creates it in the scene for the view to find.
    CommonPopup* dialog = nullptr;
    CoinRewardInfo* view = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        GameObject* root = GameObject::Create("CommonPopup");
        dialog = root->AddComponent<CommonPopup>();
        dialog->container = Child(root, "Container");
        dialog->titleText = Child(dialog->container.get(), "Title")->AddComponent<engine::Text>();
        dialog->messageText = Child(dialog->container.get(), "Message")->AddComponent<engine::Text>();
        dialog->button1 = Child(dialog->container.get(), "Yes")->AddComponent<engine::Button>();
        dialog->button2 = Child(dialog->container.get(), "No")->AddComponent<engine::Button>();
        // An inactive container means a closed dialog, so a test that finds it open knows that the
        // view opened it.
        dialog->container->SetActive(false);
        GameObject* go = GameObject::Create("CoinReward");
        view = go->AddComponent<CoinRewardInfo>();
        view->coinText = Child(go, "Coins")->AddComponent<engine::Text>();
        view->boostCoinButton = Child(go, "Boost");
        // The slots, icons and amounts are three lists matched by index, so entry 1 of each
        // belongs to the same slot and they have to be filled together.
        for (int i = 0; i < 3; ++i) {
            GameObject* slot = Child(go, "Slot" + std::to_string(i));
            view->listItemReward.emplace_back(slot);
            view->listItemRewardIcon.emplace_back(Child(slot, "Icon")->AddComponent<engine::Image>());
            view->listItemRewardNum.emplace_back(Child(slot, "Num")->AddComponent<engine::Text>());
        }
        view->buttonGacha = Child(go, "Gacha");
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // The marker for no toast differs from any real text, so a failed comparison shows at once
    // that nothing was shown.
    static std::string LastToast() {
        const auto& shown = ToastManager::Instance()->pool().activeObjects();
        return shown.empty() ? "<none>" : shown.back()->GetComponent<Toast>()->infoText;
    }
};

TEST_F(CoinRewardInfoTest, SetInfoShowsTheCoinsTheMultiplierAndTheOffer) {
    struct Case {
        bool boosted;
        int coins, multiplier, offerSwitch;
        const char* text;
        int stored;
        bool offer;
    };
    // The boost is worked into the amount and the multiplier is just printed: 7 boosted at the
    // default rate of 3 gives 21, shown as "+21(x3)". A multiplier of 1 or 0 is not printed. The
    // offer depends on the switch and on not being boosted yet, and it stays even with 0 coins.
    const std::vector<Case> cases = {
        {false, 10, 1, 1, "+10", 10, true},     {false, 10, 2, 1, "+10(x2)", 10, true},
        {true, 10, 1, 1, "+30", 30, false},     {true, 7, 3, 1, "+21(x3)", 21, false},
        {false, 10, 1, 0, "+10", 10, false},    {false, 0, 0, 1, "+0", 0, true},
    };
    for (const Case& c : cases) {
        GameSettings::GET_MORE_COIN_BY_ADS_ENABLE = c.offerSwitch;
        // Set before SetInfo, which works out the amount and the offer from it.
        view->boosted = c.boosted;
        view->SetInfo(c.coins, c.multiplier);
        EXPECT_EQ(view->coinText->text, c.text);
        EXPECT_EQ(view->coins, c.stored) << c.text;
        EXPECT_EQ(view->boostCoinButton->activeSelf(), c.offer) << c.text;
    }
    // The rate comes from the settings and rounds down.
    GameSettings::COIN_BOOST_BY_ADS_RATIO = 2.5f;
    view->boosted = true;
    // 3 coins at a rate of 2.5 make 7.5, and the half coin is dropped.
    view->SetInfo(3, 1);
    EXPECT_EQ(view->coinText->text, "+7");
}

TEST_F(CoinRewardInfoTest, TheBoostOffersTheExtraCoinsAndItsAdPaysThem) {
    testsupport::ReadyAds(engine::GameObject::Create("ads")->AddComponent<AdsManager>(), {engine::ads::AdKind::Rewarded},
                          engine::ads::AdEnding::RewardThenClose);
    view->SetInfo(10, 1);
    // Taken after SetInfo, so the difference below is what the ad paid. Showing the amount is not
    // the same as paying it.
    const int coins = PlayerProgressStore::GetCoins();
    view->OnBoostCoin();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(dialog->titleText->text, "Get More Coins");
    // 10 coins at the rate of 3 make 30, of which 10 were earned by the play, so the offer names
    // the 20 that come on top.
    EXPECT_NE(dialog->messageText->text.find("Get free 20 coins more"), std::string::npos) << dialog->messageText->text;
    dialog->OnClickButton1();
    // The ad's reward arrives over the next frames and not inside the button press.
    Frames(4);
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins + 20);
    EXPECT_TRUE(view->boosted);
    EXPECT_FALSE(view->boostCoinButton->activeSelf());
    EXPECT_EQ(view->coinText->text, "+30");
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(testsupport::HasEventId(dataDir(), "Coin:GetMore:WatchAds"));
}

TEST_F(CoinRewardInfoTest, WithoutAnAdTheBoostToastsAndPaysNothing) {
    // The service exists but has no ad loaded, so the press reaches it and is turned down.
    engine::GameObject::Create("ads")->AddComponent<AdsManager>();
    view->SetInfo(10, 1);
    const int coins = PlayerProgressStore::GetCoins();
    view->OnBoostCoin();
    dialog->OnClickButton1();
    Frames(2);
    EXPECT_EQ(LastToast(), "No ads or network is not available, please try again later");
    EXPECT_EQ(PlayerProgressStore::GetCoins(), coins);
    // A failed try must leave the view as it was, with the offer still visible, so the player can
    // try again later.
    EXPECT_FALSE(view->boosted);
    EXPECT_TRUE(view->boostCoinButton->activeSelf());
    EXPECT_FALSE(testsupport::HasEventId(dataDir(), "Coin:GetMore:WatchAds"));
    dialog->OnClickButton2();
    EXPECT_FALSE(dialog->IsOpen()) << "No closes the dialog";
}

TEST_F(CoinRewardInfoTest, TheItemSlotsShowTheItemsAndTheRestHide) {
    // Two items for three slots: the first two are filled in list order and the third has to be
    // hidden, or it would show whatever it held before.
    view->SetItemRewardInfo(std::vector<GachaItemData>{GachaItemData(GachaItem{"star"}, 3), GachaItemData(GachaItem{"sun"}, 1)});
    EXPECT_TRUE(view->listItemReward[0]->activeSelf());
    EXPECT_TRUE(view->listItemReward[1]->activeSelf());
    EXPECT_FALSE(view->listItemReward[2]->activeSelf());
    EXPECT_EQ(view->listItemRewardNum[0]->text, "x3");
    EXPECT_EQ(view->listItemRewardNum[1]->text, "x1");
    EXPECT_TRUE(view->buttonGacha->activeSelf());
    // Uses the other form of the method, which takes shared pointers. Called on a view that was
    // just filled, an empty list has to hide the used slots again and the gacha button with them.
    view->SetItemRewardInfo(std::vector<std::shared_ptr<GachaItemData>>{});
    for (const auto& slot : view->listItemReward) EXPECT_FALSE(slot->activeSelf());
    EXPECT_FALSE(view->buttonGacha->activeSelf());
}

}  // namespace
