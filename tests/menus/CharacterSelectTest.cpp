// The selection panel and the character lists: which cell is in use and selected, the preview's
// buttons for every kind of cell, the coin, advert and event unlocks, the in-use keys of each
// role, the coin prices by position, the locked character's avatar, and the small views around
// the lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "menus/CharacterResourceCollectionController.h"
#include "menus/CharacterSelect.h"
#include "menus/CharacterSelectCell.h"
#include "menus/CharacterViews.h"
#include "gameplay/RegisterGameplay.h"
#include "menus/RegisterMenus.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "songs/BPMTick.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "frame/ui/TouchEffect.h"
#include "support/AdsStandIn.h"
#include "support/CountingTrigger.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using engine::GameObject;

namespace {

// The fields of one cell that decide its buttons. With only an id given, the cell is free, belongs
// to no event and can be unlocked by an advert.
struct CellSpec {
    std::string id;
    int coin = 0;
    std::string eventId;
    bool canUnlockByAds = true;
};

// Builds the panel and its cells by hand. Ownership, the choice in use and the coins go through
// the real stores, so the tests can check them there as well as on the panel.
class CharacterSelectTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        RegisterGameplayTypes();
        RegisterMenusTypes();
    }
    void TearDown() override {
        // The static pointer must not outlive the level object that a test created, so it is
        // cleared before the base class tears the world down.
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }

    // The panel's parts on an inactive object; Open (or activating it) builds nothing more.
    template <class T = CharacterSelect>
    T* MakePanel(const std::string& name = "List") {
        GameObject* root = GameObject::Create(name);
        // Inactive before the component is added, so the fields below are filled in before the
        // panel becomes active.
        root->SetActive(false);
        T* list = root->AddComponent<T>();
        list->tParentIcon = GameObject::Create("Cells")->transform();
        list->tParentIcon->SetParent(root->transform(), false);
        // The preview area is not a child of the panel. Destroying the panel's object leaves it in
        // the world, so a test that wants it gone has to destroy it too.
        list->tCharacterShow = GameObject::Create("Preview")->transform();
        list->gButtonUse = GameObject::Create("Use");
        GameObject* ads = GameObject::Create("Ads");
        GameObject* adsLabel = GameObject::Create("Label");
        adsLabel->AddComponent<engine::Text>();
        adsLabel->transform()->SetParent(ads->transform(), false);
        // On this button the child named "InUse" is the advert mark, which the preview shows for a
        // free item and hides for an event item. It is unrelated to the mark of the same name on a
        // cell.
        GameObject::Create("InUse")->transform()->SetParent(ads->transform(), false);
        list->gButtonUnlockAds = ads;
        list->gButtonUnlockCoin = GameObject::Create("Coin");
        list->gButtonVoice = GameObject::Create("CharacterVoiceButton");
        list->tCoinNumber = GameObject::Create("Price")->AddComponent<engine::Text>();
        list->tName = GameObject::Create("Name")->AddComponent<engine::Text>();
        list->tDescription = GameObject::Create("Description")->AddComponent<engine::Text>();
        list->guideText = GameObject::Create("Guide")->AddComponent<engine::Text>();
        return list;
    }

    // Cells are added under the parent in call order, so the first call makes the first cell. That
    // is the one put in use when nothing is stored.
    static CharacterSelectCell* AddCell(CharacterSelect* list, const CellSpec& spec) {
        GameObject* go = GameObject::Create("Cell-" + spec.id);
        auto* cell = go->AddComponent<CharacterSelectCell>();
        cell->characterModel = spec.id;
        cell->characterName = "name of " + spec.id;
        cell->coin = spec.coin;
        cell->eventId = spec.eventId;
        cell->canUnlockByAds = spec.canUnlockByAds;
        cell->gLock = GameObject::Create("Lock");
        cell->gSelect = GameObject::Create("Select");
        cell->gInUse = GameObject::Create("InUse");
        // The marks become children of the cell and so disappear with it.
        for (auto* mark : {cell->gLock.get(), cell->gSelect.get(), cell->gInUse.get()})
            mark->transform()->SetParent(go->transform(), false);
        go->transform()->SetParent(list->tParentIcon.get(), false);
        // Links the cell back to its panel, as a click on the cell has to reach the panel.
        cell->BGSelect = list;
        return cell;
    }

    // Looks at the object's own flag and not at its parents, so a button counts as shown even
    // while something above it is inactive. An empty reference counts as not shown.
    static bool Shown(const engine::Ref<GameObject>& ref) { return ref && ref->activeSelf(); }
    // Gives the text in the current language, or the English itself when there is no translator or
    // no entry. The expectations therefore do not depend on the language the test runs in.
    static std::string Translated(const std::string& english) {
        const TextTranslator* t = TextTranslator::Instance();
        const std::string text = t ? t->GetCurrentLanguageTextByContentDefault(english) : std::string();
        return text.empty() ? english : text;
    }
    static bool ToastShows(const std::string& text) {
        GameObject* holder = ToastManager::Instance()->holder();
        // No holder means that no toast is on screen.
        if (!holder) return false;
        for (engine::Text* t : holder->GetComponentsInChildren<engine::Text>(false))
            if (t->text == text) return true;
        return false;
    }
    // Reads the events back from the data folder, so it covers what was really recorded there.
    bool HasDesignEvent(const std::string& id) const {
        const auto events = testsupport::DesignEvents(dataDir());
        return std::find(events.begin(), events.end(), id) != events.end();
    }
    std::vector<nlohmann::json> ResourceLines() const {
        std::vector<nlohmann::json> out;
        for (const auto& line : testsupport::AnalyticsLines(dataDir())) {
            // Parsing without exceptions turns a malformed line into a discarded value. That is
            // not an object, so the next check skips it.
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("type", "") == "resource") out.push_back(j);
        }
        return out;
    }
    // The cell clicked and its preview run past its loading.
    void Click(CharacterSelectCell* cell) {
        // The click starts the preview as a routine, and the five frames let it finish before the
        // buttons are looked at.
        cell->OnClick();
        Frames(5);
    }
};

// ---- the base panel ----

TEST_F(CharacterSelectTest, WithNoStoredChoiceTheFirstCellIsInUseAndSelectedAndTheDefaultsAreOwned) {
    CharacterSelect* list = MakePanel();
    list->selectId = "PT-";
    // The owned defaults leave out the first cell. That cell is in use because of its position,
    // while b and c are owned because of this list, and d is neither.
    list->listSpriteDefault = {"b", "c"};
    std::vector<CharacterSelectCell*> cells;
    for (const char* id : {"a", "b", "c", "d"}) cells.push_back(AddCell(list, {id}));
    list->Open();
    Frames(3);
    EXPECT_TRUE(list->isInitialized);
    EXPECT_TRUE(cells[0]->isInUse);
    EXPECT_EQ(list->selectedCell.get(), cells[0]);
    EXPECT_TRUE(cells[0]->isSelect);
    EXPECT_TRUE(Shown(cells[0]->gInUse));
    for (std::size_t i = 1; i < cells.size(); ++i) EXPECT_FALSE(cells[i]->isInUse) << cells[i]->characterModel;
    EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked("PT-", "b"));
    EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked("PT-", "c"));
    EXPECT_FALSE(PlayerProgressStore::IsCharacterOfTypeUnlocked("PT-", "d"));
    EXPECT_FALSE(PlayerProgressStore::IsCharacterOfTypeUnlocked("", "b")) << "ownership stays behind the list's prefix";
    EXPECT_TRUE(cells[3]->isLock);
    EXPECT_TRUE(Shown(cells[3]->gLock));
    EXPECT_FALSE(cells[1]->isLock);
    // Put in use by opening: the first cell's id is stored.
    EXPECT_EQ(engine::PlayerPrefs::GetString("PT-InUseCharacter"), "a");
}

TEST_F(CharacterSelectTest, ThePreviewShowsTheButtonsOfEachKindOfCell) {
    struct Case {
        const char* what;
        CellSpec cell;
        bool owned;
        bool adsButton;
        const char* adsLabel;
        bool adMark;
        bool coinButton;
        bool useButton;
    };
    // An unowned item with a price shows the coin button, unless it also belongs to an event, and
    // then it shows none. At price 0 an item that adverts can unlock shows the advert button,
    // labelled EVENT with an event id and FREE with the mark without one. If adverts cannot unlock
    // it, no button is left. An owned item shows only the use button.
    const Case cases[] = {
        {"priced event item", {"x", 50, "event1", true}, false, false, "", false, false, false},
        {"free ad item", {"x", 0, "", true}, false, true, "FREE", true, false, false},
        {"event item", {"x", 0, "event1", true}, false, true, "EVENT", false, false, false},
        {"coin item", {"x", 120, "", true}, false, false, "", false, true, false},
        {"event-only item", {"x", 0, "", false}, false, false, "", false, false, false},
        {"owned item", {"x", 0, "", true}, true, false, "", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership and the choice in use from the previous case would otherwise decide the
        // buttons of this one.
        engine::PlayerPrefs::DeleteAll();
        CharacterSelect* list = MakePanel();
        // No figure can be loaded from this folder, and the buttons and texts must come out right
        // all the same.
        list->prefabFolder = "no-such-folder";
        // Opening puts the first cell in use, so this one takes that place. If "x" were in use,
        // its use button would be hidden even when owned.
        AddCell(list, {"first"});
        CharacterSelectCell* cell = AddCell(list, c.cell);
        // Stored before the panel opens, so the cell is already owned when its state is first
        // worked out.
        if (c.owned) PlayerProgressStore::SetCharacterUnlocked("", "x", 1);
        list->Open();
        Frames(2);
        Click(cell);
        EXPECT_EQ(list->selectedCell.get(), cell);
        EXPECT_EQ(Shown(list->gButtonUnlockAds), c.adsButton);
        if (c.adsButton) {
            EXPECT_EQ(list->gButtonUnlockAds->GetComponentInChildren<engine::Text>(true)->text, Translated(c.adsLabel));
            EXPECT_EQ(list->gButtonUnlockAds->transform()->Find("InUse")->gameObject()->activeSelf(), c.adMark);
        }
        EXPECT_EQ(Shown(list->gButtonUnlockCoin), c.coinButton);
        EXPECT_EQ(Shown(list->gButtonUse), c.useButton);
        EXPECT_EQ(list->tCoinNumber->text, std::to_string(c.cell.coin));
        EXPECT_EQ(list->tName->text, "name of x");
        EXPECT_EQ(list->lastCellSelected.get(), cell);
        GameObject::Destroy(list->gameObject());
        // The panel goes at the end of the frame, so one frame has to pass before the next case
        // builds its own.
        Frames(1);
    }
}

TEST_F(CharacterSelectTest, AnEventCellLoadsItsSceneOrLogsWithoutASceneController) {
    bool loaded = false;
    // The event id doubles as the name of the scene, so registering a scene under it lets the test
    // see that it was loaded.
    engine::SceneManager::RegisterScene("event1", [&](const engine::Scene&) { loaded = true; });
    CharacterSelect* list = MakePanel();
    list->prefabFolder = "no-such-folder";
    AddCell(list, {"first"});
    CharacterSelectCell* event = AddCell(list, {"e", 0, "event1", true});
    list->Open();
    Frames(2);
    Click(event);
    {
        engine::LogCapture log;
        // The advert button serves event cells too. For those it leads to the scene, and without a
        // controller it logs an error and unlocks nothing.
        list->OnPreviewUnlockWithAds();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NOT FOUND SceneController in scene"));
    }
    EXPECT_FALSE(PlayerProgressStore::IsCharacterOfTypeUnlocked("", "e"));
    GameObject::Create("Scenes")->AddComponent<SceneController>();
    Frames(1);
    list->OnPreviewUnlockWithAds();
    EXPECT_TRUE(testsupport::StepFramesUntil([&] { return loaded; }));
}

TEST_F(CharacterSelectTest, ACoinUnlockNeedsTheCoinsThenSpendsThemOwnsUsesAndReportsTheItem) {
    CharacterSelect* list = MakePanel();
    list->prefabFolder = "no-such-folder";
    AddCell(list, {"first"});
    CharacterSelectCell* priced = AddCell(list, {"gold", 180, "", true});
    list->Open();
    Frames(2);
    Click(priced);
    // One coin short of the price of 180, the closest amount that must be refused.
    PlayerProgressStore::SetCoins(179);
    list->OnUnlockWithCoin();
    Frames(1);
    EXPECT_TRUE(ToastShows(Translated("Not enough coin!")));
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 179);
    EXPECT_FALSE(PlayerProgressStore::IsCharacterOfTypeUnlocked("", "gold"));
    // After a refusal everything is as before: the coins, the ownership, the item in use and the
    // analytics.
    EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter"), "first");
    EXPECT_TRUE(ResourceLines().empty());

    // 200 less the price of 180 leaves the 20 checked below.
    PlayerProgressStore::SetCoins(200);
    list->OnUnlockWithCoin();
    EXPECT_EQ(PlayerProgressStore::GetCoins(), 20);
    EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked("", "gold"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter"), "gold");
    EXPECT_TRUE(priced->isInUse);
    EXPECT_FALSE(priced->isLock);
    EXPECT_FALSE(Shown(list->gButtonUnlockCoin));
    EXPECT_FALSE(Shown(list->gButtonUse)) << "an owned item in use shows no button";
    EXPECT_TRUE(HasDesignEvent("Game:CharacterUnlock:gold"));
    const auto lines = ResourceLines();
    // One purchase writes one resource line. The refused attempt before it wrote none, so the
    // count covers both.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("flowType", ""), "Sink");
    EXPECT_EQ(lines[0].value("currency", ""), "Coin");
    EXPECT_EQ(lines[0].value("amount", 0.0), 180.0);
    EXPECT_EQ(lines[0].value("itemType", ""), "BonusCoin");
    // The item id is the fixed text "UnlockCharacter" followed directly by the cell's id.
    EXPECT_EQ(lines[0].value("itemId", ""), "UnlockCharactergold");
}

TEST_F(CharacterSelectTest, ARewardedAdUnlocksTheItemAndAMissingAdToastsAndKeepsItLocked) {
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    CharacterSelect* list = MakePanel();
    list->prefabFolder = "no-such-folder";
    AddCell(list, {"first"});
    CharacterSelectCell* free = AddCell(list, {"free", 0, "", true});
    list->Open();
    Frames(2);
    Click(free);
    // No advert has been made ready yet, so the request can only end in the toast.
    list->OnPreviewUnlockWithAds();
    Frames(2);
    EXPECT_TRUE(ToastShows(TextTranslator::Instance()->GetCurrentLanguageText(
        "text_3001", "No ads or network is not available, please try again later")));
    EXPECT_FALSE(PlayerProgressStore::IsCharacterOfTypeUnlocked("", "free"));

    // From here a rewarded advert is ready that grants its reward and then closes.
    testsupport::ReadyAds(ads, {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    list->OnPreviewUnlockWithAds();
    // The unlock arrives with the reward some frames later and not within the call, so the test
    // has to wait for it.
    EXPECT_TRUE(testsupport::StepFramesUntil([] { return PlayerProgressStore::IsCharacterOfTypeUnlocked("", "free"); }));
    EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter"), "free");
    EXPECT_TRUE(HasDesignEvent("Game:CharacterUnlock:free"));
}

TEST_F(CharacterSelectTest, UsingACellStoresItUnderTheListsPrefixAndTellsOnlyAChange) {
    // The empty prefix belongs to the heroes, "PT-" to the partners and "OP-" to the opponents.
    // The same steps must hold for each, with the prefix in the store key and in the event name.
    for (const std::string prefix : {"", "PT-", "OP-"}) {
        SCOPED_TRACE("prefix '" + prefix + "'");
        engine::PlayerPrefs::DeleteAll();
        CharacterSelect* list = MakePanel();
        list->selectId = prefix;
        list->prefabFolder = "no-such-folder";
        list->listSpriteDefault = {"a"};
        CharacterSelectCell* a = AddCell(list, {"a"});
        CharacterSelectCell* b = AddCell(list, {"b"});
        std::vector<std::string> changes;
        // Added before the panel opens, so a notice sent while opening would be recorded and seen
        // by the first check.
        list->onCharacterChange.AddListener([&](std::string id) { changes.push_back(id); });
        list->Open();
        Frames(2);
        EXPECT_TRUE(changes.empty()) << "the first cell was in use already";
        // The item has to be owned before it is used. The defaults of this list cover only a.
        PlayerProgressStore::SetCharacterUnlocked(prefix, "b", 1);
        Click(b);
        list->OnPreviewUse();
        EXPECT_EQ(engine::PlayerPrefs::GetString(prefix + "InUseCharacter"), "b");
        EXPECT_TRUE(HasDesignEvent("Game:" + prefix + "CharacterSelect:b"));
        // The second use of the same item. The list of changes must still hold a single entry.
        list->UseCell(b);
        EXPECT_EQ(changes, std::vector<std::string>{"b"}) << "using the item in use again tells nothing";
        EXPECT_TRUE(b->isInUse);
        EXPECT_FALSE(a->isInUse);

        // Reset removes the stored choice and goes back to the first cell, leaving the ownership
        // alone.
        list->Reset();
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(prefix + "InUseCharacter"));
        EXPECT_TRUE(a->isInUse);
        EXPECT_FALSE(b->isInUse);
        EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked(prefix, "b")) << "Reset keeps ownership";
        GameObject::Destroy(list->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterSelectTest, AMissingTemplateLogsTheErrorAndLeavesThePreviewEmpty) {
    CharacterSelect* list = MakePanel();
    // The folder does not exist, so loading the preview fails. The cell is still selected, but the
    // area stays empty and the voice button hidden.
    list->prefabFolder = "nowhere";
    CharacterSelectCell* cell = AddCell(list, {"ghost"});
    engine::LogCapture log;
    list->Open();
    Frames(5);
    EXPECT_EQ(list->selectedCell.get(), cell);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Character selection khong ton tai trong Resources/nowhere. Kiem tra lai id cua nhan vat "
                             "trong CharacterSelectCell->characterModel"));
    EXPECT_EQ(list->tCharacterShow->childCount(), 0);
    EXPECT_FALSE(Shown(list->gButtonVoice));
}

TEST_F(CharacterSelectTest, APackagedCharacterStandsInThePreviewAndItsVoiceDataShowsTheVoiceButton) {
    struct Case {
        const char* id;
        bool voice;
    };
    // The packaged rival carries voice data; the default hero none.
    for (const Case& c : {Case{"hero-rival-blue", true}, Case{"default-hero", false}}) {
        SCOPED_TRACE(c.id);
        engine::PlayerPrefs::DeleteAll();
        CharacterSelect* list = MakePanel();
        list->isLoadAsync = false;
        list->customScale = 2.0f;
        AddCell(list, {c.id});
        engine::LogCapture log;
        list->Open();
        // Waits for the figure to stand under the preview area, as it may take several frames to
        // arrive.
        testsupport::StepFramesUntil([&] { return list->tCharacterShow->childCount() > 0; });
        // On failure this prints the errors logged so far, which is where a failed load explains
        // itself.
        ASSERT_EQ(list->tCharacterShow->childCount(), 1) << testing::PrintToString(log.Texts(engine::LogLevel::Error));
        engine::Transform* figure = list->tCharacterShow->GetChild(0);
        EXPECT_EQ(figure->localPosition().x, 0.0f);
        EXPECT_EQ(figure->localPosition().y, 0.0f);
        const BPMTick* tick = figure->gameObject()->GetComponent<BPMTick>();
        ASSERT_TRUE(tick) << "the figure idles on a beat of its own";
        EXPECT_EQ(tick->bpm, 100);
        // The tick acts on the objects in its list, so the figure has to be in there itself to
        // idle on the beat.
        EXPECT_NE(std::find(tick->listTick.begin(), tick->listTick.end(), engine::Ref<GameObject>(figure->gameObject())),
                  tick->listTick.end());
        EXPECT_GT(figure->localScale().x, 0.0f);
        EXPECT_EQ(Shown(list->gButtonVoice), c.voice);
        GameObject::Destroy(list->gameObject());
        // This object is not under the panel, so it is destroyed on its own. Otherwise a second
        // figure area would stay in the world during the next case.
        GameObject::Destroy(list->tCharacterShow->gameObject());
        Frames(1);
    }
}

// A list whose preview object is a touch effect made in place, its four lanes counting plays.
class TouchEffectList : public CharacterSelect {
public:
    static inline int plays = 0;
    // Hands over to a static coroutine that keeps a copied reference to the area and no pointer to
    // the panel.
    engine::Routine LoadPreviewObjectRoutine(CharacterSelectCell*) override {
        return Make(engine::Ref<engine::Transform>(tCharacterShow));
    }

private:
    // The area comes by value, so it is copied into the coroutine and remains valid between its
    // steps. The object is built under the area and handed back as the yielded result.
    static engine::Routine Make(engine::Ref<engine::Transform> area) {
        GameObject* go = GameObject::Create("Effect");
        go->transform()->SetParent(area.get(), false);
        auto* effect = go->AddComponent<TouchEffect>();
        // One trigger for each of the four lanes. The test adds up their counters.
        for (int lane = 0; lane < 4; ++lane) {
            auto* trigger = go->AddComponent<testsupport::CountingTrigger>();
            effect->listTrigger.emplace_back(trigger);
        }
        PreviewObjectResult result{engine::Ref<GameObject>(go)};
        co_yield result;
    }
};

TEST_F(CharacterSelectTest, ATouchEffectPreviewReplaysEveryOneAndAHalfSecondsUntilTheNextClick) {
    auto* list = MakePanel<TouchEffectList>();
    CharacterSelectCell* a = AddCell(list, {"a"});
    AddCell(list, {"b"});
    list->Open();
    Frames(3);
    // Each play fires one of the four triggers, so the sum over the area counts plays. Effects
    // that have been removed take their counters with them.
    auto fired = [&] {
        int n = 0;
        for (auto* t : list->tCharacterShow->gameObject()->GetComponentsInChildren<testsupport::CountingTrigger>(true))
            n += t->fired;
        return n;
    };
    ASSERT_EQ(list->tCharacterShow->childCount(), 1);
    EXPECT_EQ(fired(), 1) << "the effect plays at once";
    // Just under 1.5 s, so the first repeat is not yet due.
    RunFor(1.4);
    EXPECT_EQ(fired(), 1);
    // Now about 3.1 s since the preview appeared. Plays at 0, 1.5 and 3 s make three.
    RunFor(1.7);
    EXPECT_EQ(fired(), 3) << "again after 1.5 s and after 3 s";
    // A click clears the area and starts the new cell's preview: the old effect is gone.
    Click(a);
    // The new effect plays at 0 and 1.5 s, which makes two. If the old effect or its replay
    // routine were still running, the sum would be higher.
    RunFor(1.6);
    EXPECT_EQ(list->tCharacterShow->childCount(), 1);
    EXPECT_EQ(fired(), 2) << "the new effect's own plays only";
}

// ---- the character lists ----

TEST_F(CharacterSelectTest, CoinPricesGoByPositionStepBaseIncrementAndCap) {
    // One row per reason to get a price or to get back the cell's own value, which is 7 in every
    // call.
    struct Case {
        int position;
        bool adUnlockable;
        int coinSystem;
        int cap;
        int expected;
    };
    // The results fit a step of 3, a base of 180 and 100 more per step: position 6 gives 180 + (6
    // - 3) * 100 / 3 = 280. Position 0 has no price, nor does 4, which is not on a step. A cap of
    // 250 cuts 280 down but leaves 180 alone, and a cap of 0 means none.
    const Case cases[] = {
        {0, true, 1, 0, 7},   {1, true, 1, 0, 7},    {3, true, 1, 0, 180}, {6, true, 1, 0, 280},
        {9, true, 1, 0, 380}, {12, true, 1, 0, 480}, {6, true, 1, 250, 250}, {3, true, 1, 250, 180},
        {6, false, 1, 0, 7},  {6, true, 0, 0, 7},    {4, true, 1, 0, 7},
    };
    for (const Case& c : cases) {
        GameSettings::IS_COIN_SYSTEM_ENABLED = c.coinSystem;
        GameSettings::MAX_COIN_UNLOCK_CHARACTER = c.cap;
        EXPECT_EQ(CharacterResourceCollectionController::CoinPrice(c.position, c.adUnlockable, 7), c.expected)
            << "position " << c.position << ", ad-unlockable " << c.adUnlockable << ", coins " << c.coinSystem
            << ", cap " << c.cap;
    }
    GameSettings::MAX_COIN_UNLOCK_CHARACTER = 0;
    // A step of 0 has to be handled before the position is divided by it.
    GameSettings::NUM_CHARACTER_BUY_WITH_COIN = 0;
    EXPECT_EQ(CharacterResourceCollectionController::CoinPrice(3, true, 7), 7) << "a step of 0 prices nothing";
    // The increment is multiplied by the distance before it is divided by the step. Here (4 - 2) *
    // 5 / 2 is 5, where 5 / 2 taken first would give 2 and a price of 184.
    GameSettings::NUM_CHARACTER_BUY_WITH_COIN = 2;
    GameSettings::COIN_INCREASE_PER_CHARACTER = 5;
    EXPECT_EQ(CharacterResourceCollectionController::CoinPrice(4, true, 7), 185) << "(4 - 2) * 5 / 2";
    // 4 * 3 / 4 is 3. Dividing 3 by 4 first would give 0 and leave the price at 180.
    GameSettings::NUM_CHARACTER_BUY_WITH_COIN = 4;
    GameSettings::COIN_INCREASE_PER_CHARACTER = 3;
    EXPECT_EQ(CharacterResourceCollectionController::CoinPrice(8, true, 7), 183) << "4 * 3 / 4, truncated: 3";
}

// Adds lists whose cells are built from a character collection, where the base tests add each cell
// by hand.
class CharacterListTest : public CharacterSelectTest {
protected:
    // The name is what the catalogue finds the collection by, so it must equal the last part of
    // the path given to MakeList.
    static std::shared_ptr<CharacterResourceCollection> Collection(const std::string& name,
                                                                   const std::vector<CharacterResource>& list) {
        auto c = std::make_shared<CharacterResourceCollection>();
        c->name = name;
        c->characterResources = list;
        return c;
    }
    static CharacterResource Resource(const std::string& id, bool adUnlockable, const std::string& eventId = "") {
        CharacterResource r(id);
        r.canUnlockByAds = adUnlockable;
        r.eventId = eventId;
        // A record without an icon is logged as an error while the list is built, so each ordinary
        // record gets an empty sprite.
        r.iconSprite = std::make_shared<engine::Sprite>();
        return r;
    }
    // A list of the role named `objectName` over the collection file `path`, with a cell template.
    CharacterResourceCollectionController* MakeList(const std::string& objectName, const std::string& path) {
        auto* list = MakePanel<CharacterResourceCollectionController>(objectName);
        list->collectionResourcePath = path;
        GameObject* cellTemplate = GameObject::Create("CellTemplate");
        // The template only serves to be copied. It stays inactive so that it does not act as a
        // cell itself.
        cellTemplate->SetActive(false);
        auto* cell = cellTemplate->AddComponent<CharacterSelectCell>();
        cell->gLock = GameObject::Create("Lock");
        cell->gLock->transform()->SetParent(cellTemplate->transform(), false);
        list->characterResourcePrefab = cell;
        // The picture shown in place of the figure while a character is locked.
        list->imgCharacterAvatar = GameObject::Create("Avatar")->AddComponent<engine::Image>();
        return list;
    }
};

TEST_F(CharacterListTest, EachRoleListPutsItsCharacterInUseForItsRole) {
    SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
    selected->heroes = Collection("heroes", {Resource("default-hero", false), Resource("hero-2", true)});
    selected->partners = Collection("partners", {Resource("default-partner", false), Resource("partner-2", true)});
    selected->opponents = Collection("opponents", {Resource("default-op", false), Resource("op-2", true)});
    struct Case {
        const char* objectName;
        const char* path;
        const char* prefix;
        const char* id;
    };
    // Each row pairs a role's list with its collection, its key prefix and the second character in
    // it. All ids differ, so a choice that landed in the wrong role would be noticed.
    const Case cases[] = {{"ListIconCharacter", "characters/collections/heroes", "", "hero-2"},
                          {"ListIconPartner", "characters/collections/partners", "PT-", "partner-2"},
                          {"ListIconOP", "characters/collections/opponents", "OP-", "op-2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectName);
        CharacterResourceCollectionController* list = MakeList(c.objectName, c.path);
        // The prefix decides under which key ownership and the choice are stored, so it has to be
        // set before the list opens.
        list->selectId = c.prefix;
        list->Open();
        Frames(3);
        const std::vector<CharacterSelectCell*> cells = list->Cells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_TRUE(cells[0]->isInUse) << "the first character is in use until another is chosen";
        // The second character starts out locked. It has to be owned, under the role's prefix,
        // before it can be used.
        PlayerProgressStore::SetCharacterUnlocked(c.prefix, c.id, 1);
        Click(cells[1]);
        list->OnPreviewUse();
        EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(c.prefix) + "InUseCharacter"), c.id);
        // Picks the role that belongs to the prefix. The reference is compared by address below to
        // leave this role out of the check on the others.
        SelectedCharacter& role = std::string(c.prefix).empty() ? selected->Hero()
                                  : std::string(c.prefix) == "PT-" ? selected->Partner()
                                                                   : selected->Opponent();
        // Read through the catalogue and not from the store, so it also shows that a role cached
        // earlier follows the new choice.
        EXPECT_EQ(role.resource->Id(), c.id);
        // The other roles keep theirs.
        for (SelectedCharacter* other : {&selected->Hero(), &selected->Partner(), &selected->Opponent()})
            if (other != &role) EXPECT_NE(other->resource->Id(), c.id);
        GameObject::Destroy(list->gameObject());
        Frames(1);
    }
}

TEST_F(CharacterListTest, TheListPricesItsCellsAndALockedCharacterShowsItsAvatarAndTheEventHint) {
    SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
    selected->heroes = Collection("heroes", {Resource("a", false), Resource("b", false), Resource("c", true),
                                             Resource("d", true), Resource("e", true, "event1")});
    CharacterResourceCollectionController* list = MakeList("ListIconCharacter", "characters/collections/heroes");
    list->Open();
    Frames(3);
    const std::vector<CharacterSelectCell*> cells = list->Cells();
    ASSERT_EQ(cells.size(), 5u);
    // Prices go by position in the list: d stands at 3 and costs 180, while c at 2 is not on a
    // step and stays free.
    EXPECT_EQ(cells[3]->coin, 180);
    EXPECT_EQ(cells[2]->coin, 0);
    EXPECT_EQ(cells[4]->eventId, "event1");
    EXPECT_FALSE(cells[1]->canUnlockByAds);

    // Character b is locked, has no price and cannot be unlocked by an advert. Its picture stands
    // in for the figure, the hint names events as the only source, and neither unlock button is
    // offered.
    Click(cells[1]);
    EXPECT_TRUE(list->imgCharacterAvatar->gameObject()->activeSelf());
    EXPECT_EQ(list->imgCharacterAvatar->sprite, cells[1]->sprite);
    EXPECT_FALSE(list->tCharacterShow->gameObject()->activeSelf());
    EXPECT_EQ(list->tCharacterShow->childCount(), 0);
    EXPECT_EQ(list->guideText->text, Translated("This character is received from event only!"));
    EXPECT_FALSE(Shown(list->gButtonUnlockAds));
    EXPECT_FALSE(Shown(list->gButtonUnlockCoin));

    Click(cells[3]);
    // The hint from the previous cell has to be cleared, since this one can be bought.
    EXPECT_EQ(list->guideText->text, "");
    EXPECT_TRUE(Shown(list->gButtonUnlockCoin));
    EXPECT_EQ(list->tCoinNumber->text, "180");
    // Clicking through locked cells only previews them. The first character is still the one in
    // use.
    EXPECT_TRUE(cells[0]->isInUse);
}

TEST_F(CharacterListTest, BadCollectionsStillBuildWhatTheyCanWithTheErrorLogged) {
    SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
    CharacterResource noIcon("n");
    // Two faults in one collection: the id "a" occurs twice, and "n" has no icon. All three cells
    // are still built, with one error for each fault.
    selected->heroes = Collection("heroes", {Resource("a", false), Resource("a", true), noIcon});
    {
        engine::LogCapture log;
        CharacterResourceCollectionController* list = MakeList("ListIconCharacter", "characters/collections/heroes");
        list->Open();
        Frames(3);
        EXPECT_EQ(list->Cells().size(), 3u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'a' is listed twice"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'n' has no icon"));
    }
    {
        engine::LogCapture log;
        // The last part of the path names no collection. The lookup error is caught and logged,
        // and the list stays empty.
        CharacterResourceCollectionController* list = MakeList("ListIconCharacter", "characters/collections/villains");
        list->Open();
        Frames(3);
        EXPECT_TRUE(list->Cells().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not get collection from name: villains"));
    }
    {
        engine::LogCapture log;
        CharacterResourceCollectionController* list = MakeList("ListIconCharacter", "characters/collections/heroes");
        // Replaces the template set by MakeList with an empty reference, so no cell can be made
        // although the collection is fine.
        list->characterResourcePrefab = engine::Ref<CharacterSelectCell>();
        list->Open();
        Frames(3);
        EXPECT_TRUE(list->Cells().empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no cell template"));
    }
}

// ---- the views around the lists ----

TEST_F(CharacterSelectTest, TheBoostButtonsGoAwayInTheCharacterTestModesAndOpenTheViewsLists) {
    auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    // The button is built anew for each mode, because it checks the mode when it starts and then
    // hides itself.
    for (const GameMode mode : {GameMode::FreePlay, GameMode::CharacterTest, GameMode::CharacterTestV2}) {
        level->gameMode = mode;
        GameObject* button = GameObject::Create("Boost");
        button->AddComponent<BoostItemUI>();
        // One frame lets the new component start, which is when it decides.
        Frames(1);
        EXPECT_EQ(button->activeSelf(), mode == GameMode::FreePlay) << static_cast<int>(mode);
        GameObject::Destroy(button);
    }
    level->gameMode = GameMode::FreePlay;
    auto* boost = GameObject::Create("Boost")->AddComponent<BoostItemUI>();
    boost->OnClickListHeroes();  // no view in the scene: nothing happens

    CharacterSelect* heroes = MakePanel();
    AddCell(heroes, {"a"});
    GameObject* viewObject = GameObject::Create("View");
    auto* view = viewObject->AddComponent<SelectCharacterViewUI>();
    GameObject* display = GameObject::Create("Display");
    GameObject* shownWith = GameObject::Create("ShownWith");
    GameObject* hiddenWith = GameObject::Create("HiddenWith");
    // The two objects start in the opposite of the state they should have while the view is open,
    // so each has to be switched by the opening.
    shownWith->SetActive(false);
    auto* displayController = display->AddComponent<ObjectDisplayController>();
    displayController->listObjectsEnable = {engine::Ref<GameObject>(shownWith)};
    displayController->listObjectsDisable = {engine::Ref<GameObject>(hiddenWith)};
    // Starts hidden, so that the check after the click shows it was the click that brought it up.
    display->SetActive(false);
    view->objectDisplayController = displayController;
    view->listHeroes = heroes;
    viewObject->SetActive(false);  // found among inactive objects too
    // The view is inactive at this point. The button has to find it all the same, open its heroes
    // list and show the display object.
    boost->OnClickListHeroes();
    EXPECT_TRUE(heroes->IsOpen());
    EXPECT_TRUE(display->activeSelf());
    EXPECT_TRUE(shownWith->activeSelf());
    EXPECT_FALSE(hiddenWith->activeSelf());
    boost->OnClickListNotes();  // a list this view lacks only logs
    // Hiding reverses both lists, so the objects are back in the state they were in before the
    // click.
    displayController->Hide();
    EXPECT_FALSE(display->activeSelf());
    EXPECT_FALSE(shownWith->activeSelf());
    EXPECT_TRUE(hiddenWith->activeSelf());
}

TEST_F(CharacterSelectTest, OpeningHidesTheListsNeighboursAndClosingShowsThemAgain) {
    CharacterSelect* list = MakePanel();
    list->prefabFolder = "no-such-folder";
    AddCell(list, {"a"});
    GameObject* neighbour = GameObject::Create("Neighbour");
    // Objects named here are hidden while the list is open and shown again when it closes.
    list->listDisable = {engine::Ref<GameObject>(neighbour)};
    GameObject* next = GameObject::Create("Next");
    // The next button starts hidden, so its being active after the call shows that opening with a
    // callback brings it up.
    next->SetActive(false);
    list->btnNext = next->AddComponent<engine::Button>();
    bool nexted = false;
    list->Open([&] { nexted = true; });
    EXPECT_TRUE(list->IsOpen());
    EXPECT_FALSE(neighbour->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    // Pressing next runs the callback and also closes the list, which brings the neighbour back.
    list->btnNext->onClick.Invoke();
    EXPECT_TRUE(nexted);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_TRUE(neighbour->activeSelf());
    EXPECT_FALSE(list->tCharacterShow->gameObject()->activeSelf()) << "a closed list hides its preview";
}

TEST_F(CharacterSelectTest, CharacterDetailRowsReadTheCharactersUnlocksAndAdsLeft) {
    struct Case {
        const char* what;
        bool online;
        int costAds;
        bool songUnlockFlag;
        int settingAds;
        int watched;
        bool storedUnlock;
        bool unlocked;
        int needed;
        int left;
    };
    // An online song needs its own number of adverts, a packaged one the number in the settings: 4
    // - 1 leaves 3 and 3 - 2 leaves 1, with the packaged song's cost of 9 ignored. An unlock
    // stored for the character sets unlocked but leaves the count at 3. The song's unlock flag
    // does the reverse and brings the count to 0 without marking the row as unlocked.
    const Case cases[] = {
        {"online and free", true, 0, false, 3, 0, false, true, 0, 0},
        {"online with ads", true, 4, false, 3, 1, false, false, 4, 3},
        {"packaged", false, 9, false, 3, 2, false, false, 3, 1},
        {"packaged, unlocked for the character", false, 0, false, 3, 0, true, true, 3, 3},
        {"packaged with the unlock flag", false, 0, true, 3, 1, false, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the watched count and the unlock stored by the previous row, as all rows share
        // one song and one character.
        engine::PlayerPrefs::DeleteAll();
        GameSettings::ADS_TO_UNLOCK_SONG = c.settingAds;
        Song song;
        song.id = "s1";
        song.IsOnline = c.online;
        song.costAds = c.costAds;
        song.unlock = c.songUnlockFlag;
        // Watched adverts are stored per song and character, so the same pair has to be passed to
        // RowFor.
        PlayerProgressStore::SetSongAdsWatchedForCharacter("s1", "char7", c.watched);
        if (c.storedUnlock) PlayerProgressStore::SetSongUnlockForCharacter("s1", "char7", 1);
        const CharacterDetailUI::RowState row = CharacterDetailUI::RowFor(song, "char7");
        EXPECT_EQ(row.unlocked, c.unlocked);
        EXPECT_EQ(row.adsNeeded, c.needed);
        EXPECT_EQ(row.adsLeft, c.left);
    }
}

}  // namespace
