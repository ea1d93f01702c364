// The cosmetic selection lists: the collection lists' locked icon and unlocked template (without
// its entrance animation), the note list's single build, colour picker and tint, the stage list's
// order, labels, single preview and missing stage, and the song list's default song and rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/ProfileStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ShowAnimationTranform.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "gameplay/notes/TapAreaController.h"
#include "menus/CosmeticLists.h"
#include "menus/RegisterMenus.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// An item whose load hands over a fixed template (or a live scene object), counting its loads.
template <class Base>
class StubItem : public Base {
public:
    // Used when live is empty. With neither set, the load ends in an EmptyLoadResult.
    std::shared_ptr<engine::Prefab> prefab;
    // Takes precedence over prefab, so a test may set both and still get the scene object.
    engine::Ref<GameObject> live;
    // Borrowed from the test, which must keep the counter alive while a load can run. Null turns
    // the counting off.
    int* loads = nullptr;
    // Steps is static and takes its arguments by value, so the suspended routine works on its own
    // copies and does not reach back into the item.
    engine::Routine Load(engine::Component*) override { return Steps(prefab, live, loads); }

private:
    static engine::Routine Steps(std::shared_ptr<engine::Prefab> prefab, engine::Ref<GameObject> live, int* loads) {
        // Counted before the first yield, so a load that is started and then stopped early still
        // shows up in the total.
        if (loads) ++*loads;
        // Holds the result back by one step, so a caller that expects it at once fails.
        co_yield nullptr;
        if (live) {
            PreviewObjectResult result{live};
            co_yield result;
        } else if (prefab) {
            LoadedObjectResult result(prefab);
            co_yield result;
        } else {
            EmptyLoadResult none;
            co_yield none;
        }
    }
};

// A template with an entrance animation and a sprite.
std::shared_ptr<engine::Prefab> AnimatedTemplate(const std::string& name) {
    // The animation component is there to be stripped: the preview is expected to show the object
    // without it.
    return engine::Prefab::FromJson(nlohmann::json{
        {"name", name},
        {"components", nlohmann::json::array({{{"type", "ShowAnimationTranform"}}, {{"type", "SpriteRenderer"}}})}});
}

// Shared base of the list tests. MakePanel and CellTemplate build the parts, the test assigns its
// own data, then Open builds the cells and Click selects one.
class CosmeticListsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings are reset on both sides of a test, so neither earlier values nor this test's
        // own changes carry over.
        GameSettings::ResetToDefaults();
        // Templates name their components as strings, so the types are registered before a test
        // builds or loads one.
        RegisterFrameTypes();
        RegisterGameplayTypes();
        RegisterMenusTypes();
    }
    void TearDown() override {
        // The pointer is static and outlives the test. MapListTest aims it at its own level
        // object, which the next test must not see.
        LevelController::ins = nullptr;
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }

    // The panel parts every list reads, on an inactive object.
    template <class T>
    T* MakePanel(const std::string& prefix) {
        GameObject* root = GameObject::Create("List");
        // Keeping the object inactive lets the fields be filled before activation can run any
        // start-up code of the list.
        root->SetActive(false);
        T* list = root->AddComponent<T>();
        // The prefix separates the lists in the stored preferences: "healthbar-" gives the key
        // "healthbar-InUseCharacter".
        list->selectId = prefix;
        list->tParentIcon = GameObject::Create("Cells")->transform();
        list->tParentIcon->SetParent(root->transform(), false);
        // Not parented to the list, so the preview area has an active state and a child count that
        // can be checked apart from the panel.
        list->tCharacterShow = GameObject::Create("Preview")->transform();
        for (auto* button : {&list->gButtonUse, &list->gButtonUnlockAds, &list->gButtonUnlockCoin, &list->gButtonVoice})
            *button = GameObject::Create("Button");
        list->tCoinNumber = GameObject::Create("Price")->AddComponent<engine::Text>();
        list->tName = GameObject::Create("Name")->AddComponent<engine::Text>();
        list->tDescription = GameObject::Create("Description")->AddComponent<engine::Text>();
        list->guideText = GameObject::Create("Guide")->AddComponent<engine::Text>();
        return list;
    }

    // The template stays inactive and serves as the source for the list's cells. The icon is made
    // its child so that it belongs to the same hierarchy as the cell that refers to it.
    template <class Cell = CharacterSelectCell>
    static Cell* CellTemplate() {
        GameObject* go = GameObject::Create("CellTemplate");
        go->SetActive(false);
        auto* cell = go->AddComponent<Cell>();
        cell->image = GameObject::Create("Icon")->AddComponent<engine::Image>();
        cell->image->transform()->SetParent(go->transform(), false);
        return cell;
    }

    static bool Shown(const engine::Ref<GameObject>& ref) { return ref && ref->activeSelf(); }
    // Gives the expected text in the current language, and the English itself when there is no
    // translator or it returns an empty text. Expectations thus do not depend on the language set.
    static std::string Translated(const std::string& english) {
        const TextTranslator* t = TextTranslator::Instance();
        const std::string text = t ? t->GetCurrentLanguageTextByContentDefault(english) : std::string();
        return text.empty() ? english : text;
    }
    // A click can start a load routine, and StubItem yields once before its result. The frames
    // give that routine time to finish before the test looks.
    void Click(CharacterSelectCell* cell, int frames = 5) {
        cell->OnClick();
        Frames(frames);
    }
};

// ---- the collection lists ----

TEST_F(CosmeticListsTest, ALockedItemShowsItsIconAndAnUnlockedOneItsTemplateWithoutTheEntranceAnimation) {
    struct Case {
        const char* what;
        bool touchEffect;
        bool owned;
        bool live;
    };
    // The live row is an owned one because a locked item loads nothing, so its scene object would
    // not come into play.
    const Case cases[] = {{"locked health bar", false, false, false},
                          {"locked touch effect", true, false, false},
                          {"owned health bar", false, true, false},
                          {"owned touch effect", true, true, false},
                          {"owned health bar already in a scene", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        int loads = 0;
        auto icon = std::make_shared<engine::Sprite>();
        GameObject* scene = nullptr;
        if (c.live) {
            scene = GameObject::Create("LiveBar");
            scene->transform()->setPosition({3, 4, 0});
            // A scale other than 1 makes it visible below whether the preview keeps the object's
            // own scale or resets it.
            scene->transform()->setLocalScale({2, 2, 2});
        }
        CharacterSelect* list = nullptr;
        // Made apart from the panel, so either branch can use it and it is still there when the
        // checks read it.
        engine::Ref<engine::Image> avatar(GameObject::Create("Avatar")->AddComponent<engine::Image>());
        // A generic lambda, since the two branches pass different StubItem types that share the
        // same field names.
        auto fill = [&](auto* item) {
            item->id = "skin";
            item->prefab = AnimatedTemplate("SkinTemplate");
            // In rows without a scene object this is an empty reference, so the load falls through
            // to the prefab.
            item->live = engine::Ref<GameObject>(scene);
            item->loads = &loads;
            item->iconSprite = icon;
        };
        if (c.touchEffect) {
            auto* panel = MakePanel<TouchEffectListController>("toucheffect-");
            auto item = std::make_shared<StubItem<TouchEffectResource>>();
            fill(item.get());
            auto collection = std::make_shared<TouchEffectCollection>();
            // The item under test is second, so the click on cells[1] reaches it, and the counter
            // ignores whatever happens to the first entry.
            collection->collection = {std::make_shared<TouchEffectResource>("first"), item};
            // The list takes its items from this shared selection object, so the collection must
            // be in place before Open.
            SelectedTouchEffectResource::Instance()->touchEffectCollection = collection;
            panel->characterResourcePrefab = CellTemplate<TouchEffectSelectCell>();
            panel->imgCharacterAvatar = avatar;
            EXPECT_TRUE(panel->isShowAvatarWhenLocked);
            list = panel;
        } else {
            auto* panel = MakePanel<HealthBarListController>("healthbar-");
            auto item = std::make_shared<StubItem<CustomObjectResource>>();
            fill(item.get());
            auto collection = std::make_shared<HealthBarCollection>();
            collection->collection = {std::make_shared<CustomObjectResource>("first"), item};
            SelectedHealthBarResource::Instance()->healthBarCollection = collection;
            panel->characterResourcePrefab = CellTemplate<HealthBarSelectCell>();
            panel->imgCharacterAvatar = avatar;
            list = panel;
        }
        // Ownership is stored under the list's own prefix and the item's id. Skipping this call is
        // what leaves the item locked.
        if (c.owned) PlayerProgressStore::SetCharacterUnlocked(list->selectId, "skin", 1);
        list->Open();
        Frames(3);
        const std::vector<CharacterSelectCell*> cells = list->Cells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[1]->characterModel, "skin");
        EXPECT_EQ(cells[1]->coin, 0) << "these lists set no prices";
        Click(cells[1]);
        engine::Transform* area = list->tCharacterShow.get();
        // Icon and preview area exclude each other: a locked item shows the avatar and hides the
        // area, an owned one hides the avatar and fills the area.
        if (!c.owned) {
            EXPECT_EQ(loads, 0) << "a locked item loads nothing";
            EXPECT_TRUE(avatar->gameObject()->activeSelf());
            EXPECT_EQ(avatar->sprite, icon);
            EXPECT_FALSE(area->gameObject()->activeSelf());
            EXPECT_EQ(area->childCount(), 0);
        } else {
            EXPECT_EQ(loads, 1);
            EXPECT_FALSE(avatar->gameObject()->activeSelf());
            // Asserted, because the next line reads child 0. Exactly one child also shows that the
            // preview was not built twice.
            ASSERT_EQ(area->childCount(), 1);
            GameObject* shown = area->GetChild(0)->gameObject();
            EXPECT_EQ(shown->GetComponent<ShowAnimationTranform>(), nullptr);
            EXPECT_TRUE(shown->activeSelf());
            if (c.live) {
                EXPECT_EQ(shown, scene) << "the scene object itself moves";
                // The scale of 2 set at the start survives the move into the preview area.
                EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 2.0f);
            } else {
                // A search at position 0 tests for the prefix, so an instance may carry a suffix
                // after the template's name.
                EXPECT_EQ(shown->name().rfind("SkinTemplate", 0), 0u) << shown->name();
                EXPECT_FLOAT_EQ(shown->transform()->localScale().x, 1.0f) << "shown at its rest size";
            }
        }
        // Both items are ad-unlockable: no event hint.
        EXPECT_EQ(list->guideText->text, "");
        // Each row builds a new panel, so this one goes first. The scene object may already be
        // queued for destruction, hence the check, and the frame that follows lets the queued work
        // happen before the next row.
        GameObject::Destroy(list->gameObject());
        if (scene && !scene->isPendingDestroy()) GameObject::Destroy(scene);
        Frames(1);
    }
}

TEST_F(CosmeticListsTest, TheEventOnlyHintTheUnlockAndTheListWithoutACollection) {
    auto* list = MakePanel<HealthBarListController>("healthbar-");
    auto collection = std::make_shared<HealthBarCollection>();
    auto eventOnly = std::make_shared<CustomObjectResource>("event-bar");
    // This flag alone brings up the event hint: in the test above both items keep its default and
    // the guide text stays empty.
    eventOnly->canUnlockByAds = false;
    collection->collection = {std::make_shared<CustomObjectResource>("first"), eventOnly};
    SelectedHealthBarResource::Instance()->healthBarCollection = collection;
    list->characterResourcePrefab = CellTemplate<HealthBarSelectCell>();
    list->Open();
    Frames(3);
    const std::vector<CharacterSelectCell*> cells = list->Cells();
    ASSERT_EQ(cells.size(), 2u);
    Click(cells[1]);
    EXPECT_EQ(list->guideText->text, Translated("This item is received from event only!"));
    // Works on the cell selected by the click. One call does two things: it records the item as
    // owned and puts it in use.
    list->UnlockSelected();
    EXPECT_TRUE(PlayerProgressStore::IsCharacterOfTypeUnlocked("healthbar-", "event-bar"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("healthbar-InUseCharacter"), "event-bar");

    // The generic list names no collection: it logs and stays empty.
    engine::LogCapture log;
    // The capture is already open here, so an error logged at any point of the opening is seen.
    auto* generic = MakePanel<CustomObjectListController>("healthbar-");
    generic->characterResourcePrefab = CellTemplate();
    generic->Open();
    Frames(3);
    EXPECT_TRUE(generic->Cells().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not implemented"));
}

// ---- note themes ----

class NoteListTest : public CosmeticListsTest {
protected:
    // The note list gets its themes from the "notes" folder, with "default-note" as the built-in
    // entry. The picker needs its three sliders assigned, since the list shows it and takes
    // colours from it.
    ListNoteSelect* MakeNotes() {
        auto* list = MakePanel<ListNoteSelect>("NOTE-");
        list->prefabFolder = "notes";
        list->listSpriteDefault = {"default-note"};
        list->noteResourcePrefab = CellTemplate();
        GameObject* picker = GameObject::Create("Picker");
        auto* colour = picker->AddComponent<ColorPicker>();
        for (auto* slider : {&colour->rSlider, &colour->gSlider, &colour->bSlider})
            *slider = GameObject::Create("Slider")->AddComponent<engine::Slider>();
        list->colorPicker = colour;
        return list;
    }
    // Returns null when no cell carries the id, so callers assert before they use the result.
    static CharacterSelectCell* Find(ListNoteSelect* list, const std::string& id) {
        for (CharacterSelectCell* cell : list->Cells())
            if (cell->characterModel == id) return cell;
        return nullptr;
    }
};

TEST_F(NoteListTest, ReopeningKeepsTheCellsAndOnlyTheDefaultThemeHidesThePicker) {
    ListNoteSelect* list = MakeNotes();
    list->Open();
    Frames(3);
    const std::vector<CharacterSelectCell*> built = list->Cells();
    // At least two cells are needed for the loop below to cover both the default theme and one
    // that shows the picker.
    ASSERT_GE(built.size(), 2u);
    list->Close();
    Frames(2);
    list->isInitialized = false;  // opened afresh: the build step runs again
    list->Open();
    Frames(3);
    // The vectors hold pointers, so equality means the very same cell objects in the same order,
    // not just equal contents.
    EXPECT_EQ(list->Cells(), built) << "the same cells, built once";
    for (CharacterSelectCell* cell : list->Cells()) {
        SCOPED_TRACE(cell->characterModel);
        // With every theme owned, the id is what is left to decide whether the picker shows.
        PlayerProgressStore::SetCharacterUnlocked("NOTE-", cell->characterModel, 1);
        // A click on the cell that was selected last may be ignored as a repeat. Clearing the
        // reference makes each click count.
        list->lastCellSelected = engine::Ref<CharacterSelectCell>();
        Click(cell);
        EXPECT_EQ(list->colorPicker->gameObject()->activeSelf(), cell->characterModel != "default-note");
    }
}

TEST_F(NoteListTest, AColourBeforeAPreviewChangesNothingAndAfterOneItIsStoredAndTintsTheThemeKeepingAlpha) {
    ListNoteSelect* list = MakeNotes();
    list->Open();
    Frames(3);
    CharacterSelectCell* neon = Find(list, "note-neon");
    ASSERT_NE(neon, nullptr);
    const engine::Color picked{0.2f, 0.4f, 0.6f, 1};
    // Selected by hand without a click, so there is a chosen cell but no previewed theme. The
    // colour change must then store nothing.
    list->selectedCell = neon;
    list->OnNoteColorChanged(picked);
    // The key is the list prefix, "Color-", the channel and the theme id, here for the red channel
    // of note-neon.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("NOTE-Color-R-note-neon"));

    PlayerProgressStore::SetCharacterUnlocked("NOTE-", "note-neon", 1);
    // Now owned and clicked, the theme is loaded. It gets 8 frames instead of the usual 5.
    Click(neon, 8);
    NoteThemeData* theme = list->previewTheme.get();
    ASSERT_NE(theme, nullptr) << "the theme object is previewed";
    // Give each renderer an alpha of its own, to see it kept.
    std::vector<std::pair<engine::SpriteRenderer*, float>> renderers;
    // The note renderers get 0.9, 0.8, 0.7 and so on, so a tint that wrote one common alpha would
    // be caught.
    float alpha = 0.9f;
    for (const auto& part : {theme->shortNote, theme->longNote})
        for (auto* r : part->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            r->color.a = alpha;
            renderers.emplace_back(r, alpha);
            alpha -= 0.1f;
        }
    auto* tapArea = theme->tapArea->GetComponent<TapAreaController>();
    ASSERT_NE(tapArea, nullptr);
    // Without this check an empty lane list would skip the loop below and the lanes would go
    // untested.
    ASSERT_FALSE(tapArea->sNotesLayer1.empty());
    for (const auto& lane : tapArea->sNotesLayer1) {
        // The lanes share 0.3, which still differs from the picked colour's alpha of 1, so copying
        // the whole colour over would fail.
        lane->color.a = 0.3f;
        renderers.emplace_back(lane.get(), 0.3f);
    }
    ASSERT_GE(renderers.size(), 3u);
    // The same call as before the preview, now with a theme to work on: it stores the three
    // channels and recolours the renderers.
    list->OnNoteColorChanged(picked);
    // The default of -1 lies outside the range of a colour channel, so an unwritten key cannot
    // pass.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("NOTE-Color-R-note-neon", -1), 0.2f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("NOTE-Color-G-note-neon", -1), 0.4f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("NOTE-Color-B-note-neon", -1), 0.6f);
    // Red, green and blue must match the picked colour on every collected renderer, while each
    // keeps the alpha noted for it above.
    for (const auto& [renderer, a] : renderers) {
        SCOPED_TRACE(renderer->gameObject()->name());
        EXPECT_FLOAT_EQ(renderer->color.r, 0.2f);
        EXPECT_FLOAT_EQ(renderer->color.g, 0.4f);
        EXPECT_FLOAT_EQ(renderer->color.b, 0.6f);
        EXPECT_FLOAT_EQ(renderer->color.a, a);
    }
}

// ---- stages ----

class MapListTest : public CosmeticListsTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since it resets the settings and registers the types that
        // the level and the cells rely on.
        CosmeticListsTest::SetUp();
        GameObject* holder = GameObject::Create("Level");
        level_ = holder->AddComponent<LevelController>();
        // The lists under test find the songs through this static pointer, so it is set before any
        // of them opens.
        LevelController::ins = level_;
        level_->songData = std::make_shared<SongData>();
        auto song = [](const std::string& id, const std::string& singer, bool choosable) {
            auto s = std::make_shared<Song>();
            s->id = id;
            s->songName = "Name " + id;
            s->singer = singer;
            // Decides whether the song's stage is offered in the stage list. "hidden" has it off.
            s->isSelectBackground = choosable;
            return s;
        };
        level_->songData->listSong = {song("sunrise", "Sun", true), song("hidden", "Nobody", false),
                                      song("pulse", "Pulse", true)};
        // The level and its song data list the same songs, so a list may read either one.
        level_->listSong = level_->songData->listSong;
    }
    MapSelect* MakeMaps() {
        auto* list = MakePanel<MapSelect>("MAP-");
        list->prefabFolder = "maps";
        list->listSpriteDefault = {"default-map"};
        list->mapSelectCellPrefab = CellTemplate<MapSelectCell>();
        list->mapSelectCellPrefab->label = GameObject::Create("Label")->AddComponent<engine::Text>();
        // The label sits under the template, so a cell instantiated from it brings a label of its
        // own. Otherwise the cells could end up writing to one shared text.
        list->mapSelectCellPrefab->label->transform()->SetParent(list->mapSelectCellPrefab->transform(), false);
        list->previewContainer = GameObject::Create("Container");
        list->buttonPreview = GameObject::Create("PreviewButton");
        list->iconChar = GameObject::Create("Icon")->AddComponent<engine::Image>();
        list->textInfo = GameObject::Create("Info")->AddComponent<engine::Text>();
        return list;
    }
    // Owned by its scene object, so the fixture does not delete it.
    LevelController* level_ = nullptr;
};

TEST_F(MapListTest, TheDefaultStageComesFirstThenTheChoosableSongsLabelledWithTheRule) {
    MapSelect* list = MakeMaps();
    // Opened before the list, because the error checked at the end may come at any time after
    // Open.
    engine::LogCapture log;
    list->Open();
    Frames(3);
    const std::vector<CharacterSelectCell*> cells = list->Cells();
    // One default stage plus the two choosable songs makes three; "hidden" is left out.
    ASSERT_EQ(cells.size(), 3u);
    const char* const ids[] = {"default-map", "sunrise", "pulse"};
    // A label is the singer, the rule and the song name on separate lines. The default stage has
    // no song, so nothing follows its rule.
    const char* const labels[] = {"Default Map\n-----------\n", "Sun\n-----------\nName sunrise",
                                  "Pulse\n-----------\nName pulse"};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->characterModel, ids[i]);
        EXPECT_EQ(static_cast<MapSelectCell*>(cells[i])->label->text, labels[i]);
    }
    // The default stage is previewed at once when the build's wait is over; it has no template:
    // the error is logged and the area stays empty.
    Frames(60);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Character selection khong ton tai trong Resources/maps"));
    EXPECT_EQ(list->tCharacterShow->childCount(), 0);
}

TEST_F(MapListTest, AStageIsLoadedOnlyOnDemandOnceAndAClickOnTheSelectedCellDoesNotRestartIt) {
    MapSelect* list = MakeMaps();
    list->Open();
    // Waits until the default stage's own preview attempt is over, so that what appears later
    // belongs to the clicked stage.
    Frames(60);
    CharacterSelectCell* sunrise = list->Cells().at(1);
    // Owned beforehand, so the test follows the preview path and not the unlock buttons.
    PlayerProgressStore::SetCharacterUnlocked("MAP-", "sunrise", 1);
    Click(sunrise);
    // For stages a click just offers the preview: the container and its button appear, and loading
    // waits for PreviewMap.
    EXPECT_EQ(list->tCharacterShow->childCount(), 0) << "a click loads no stage";
    EXPECT_TRUE(Shown(list->previewContainer));
    EXPECT_TRUE(Shown(list->buttonPreview));
    EXPECT_EQ(list->textInfo->text, "Sun\n-----------\nName sunrise");
    list->PreviewMap();
    // Follows the first call with no frame between, so it arrives while the first load is still
    // pending and must not start another.
    list->PreviewMap();
    Frames(10);
    ASSERT_EQ(list->tCharacterShow->childCount(), 1) << "two presses load the stage once";
    EXPECT_FALSE(Shown(list->previewContainer));
    EXPECT_FALSE(Shown(list->buttonPreview));
    // The handle is kept to compare after the second click. A restart would give a different one
    // even if the child count were still 1.
    const engine::RoutineHandle running = list->mapPreviewRoutine;
    Click(sunrise);
    EXPECT_TRUE(list->mapPreviewRoutine == running) << "the second click on the same cell is ignored";
    EXPECT_EQ(list->tCharacterShow->childCount(), 1);

    // Using a stage stores it for the next play.
    list->OnPreviewUse();
    // The id goes under the profile's stage key, not under the list's "MAP-" prefix.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProfileStore::MAP_KEY), "sunrise");
}

TEST_F(MapListTest, ALockedStageOfferedByAdvertOrEventAndThePreviewWithoutASelection) {
    MapSelect* list = MakeMaps();
    list->Open();
    Frames(60);
    CharacterSelectCell* pulse = list->Cells().at(2);
    // Set on the cell itself, after the list has built it, so the click reads this value.
    pulse->canUnlockByAds = false;
    Click(pulse);
    // The button shows although canUnlockByAds is false, while the guide text next to it names the
    // event.
    EXPECT_TRUE(Shown(list->gButtonUnlockAds)) << "any locked stage priced below 1 offers the button";
    EXPECT_EQ(list->guideText->text, Translated("This map is received from event only!"));

    MapSelect* empty = MakeMaps();
    empty->gameObject()->SetActive(true);
    // Cleared after the activation, in case starting up the panel has already selected a cell.
    empty->selectedCell = engine::Ref<CharacterSelectCell>();
    empty->PreviewMap();
    // Without a selection no routine is started, so the handle stays empty and tests as false.
    EXPECT_FALSE(empty->mapPreviewRoutine);
}

TEST_F(MapListTest, TheStripFillerMakesOneLabelledCellPerStepForItsOwnerOnce) {
    MapSelect* owner = MakeMaps();
    // Storing the default stage as the one in use is what makes isInUse true on the first cell
    // below.
    engine::PlayerPrefs::SetString(ProfileStore::MAP_KEY, "default-map");
    GameObject* strip = GameObject::Create("Strip");
    // Activation starts the filler, so owner and template must be assigned while the object is
    // still inactive.
    strip->SetActive(false);
    auto* filler = strip->AddComponent<MapSelectListLoad>();
    filler->BGSelect = owner;
    filler->prefab = owner->mapSelectCellPrefab;
    strip->SetActive(true);
    Frames(1);
    EXPECT_TRUE(filler->isStarted);
    // After one frame fewer than three cells may exist, which tells a filler that spreads its work
    // from one that makes them all at once.
    EXPECT_LT(strip->transform()->childCount(), 3) << "one cell per fixed step";
    Frames(10);
    ASSERT_EQ(strip->transform()->childCount(), 3);
    auto* first = strip->transform()->GetChild(0)->gameObject()->GetComponent<MapSelectCell>();
    auto* last = strip->transform()->GetChild(2)->gameObject()->GetComponent<MapSelectCell>();
    // Both are dereferenced below, so a child without the component stops the test here.
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->characterModel, "default-map");
    // Each cell has to know its owner, the stage list that refreshes it and handles its selection.
    EXPECT_EQ(first->BGSelect.get(), owner);
    EXPECT_EQ(last->label->text, "Pulse\n-----------\nName pulse");
    EXPECT_TRUE(first->isInUse) << "refreshed by its owner";
    // Started again, it makes no second set.
    filler->Start();
    // Ten frames were enough for the first set, so a second one would have shown up by now.
    Frames(10);
    EXPECT_EQ(strip->transform()->childCount(), 3);
}

// ---- songs ----

TEST_F(MapListTest, TheSongListStartsWithTheDefaultSongInUseOnRowsOf280) {
    // Runs on the stage fixture because the song rows come from the same level data.
    auto* list = MakePanel<ListSongSelectController>("SONG-");
    GameObject* view = GameObject::Create("Scroller");
    view->transform()->SetParent(list->transform(), false);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = GameObject::Create("Content")->AddComponent<engine::RectTransform>();
    scroll->content->transform()->SetParent(view->transform(), false);
    auto* recycling = view->AddComponent<engine::RecyclingList>();
    recycling->scrollRect = scroll;
    // Four rows of 280 take 1120, which fits in 1200, so all four songs are visible at once and
    // can be checked without scrolling.
    recycling->viewportHeight = 1200;
    list->scroller = recycling;
    GameObject* row = GameObject::Create("Row");
    row->SetActive(false);
    auto* cellView = row->AddComponent<SongSelectCellView>();
    auto* cell = row->AddComponent<SongSelectCell>();
    cell->descriptionText = row->AddComponent<engine::Text>();
    // The recycler deals in cell views, and this link leads from a row's view to the cell that
    // holds the song's state.
    cellView->songSelectCell = cell;
    list->cellView = cellView;
    list->Open();
    Frames(5);
    // The default song plus all three songs of the level. "hidden" counts here, as the flag that
    // keeps it out of the stage list does not filter songs.
    ASSERT_EQ(list->songs.size(), 4u);
    EXPECT_EQ(list->songs.front()->id, "default-song");
    EXPECT_EQ(list->songs.front()->songName, "Default Song");
    EXPECT_EQ(list->songs[1]->id, "sunrise");
    EXPECT_FLOAT_EQ(list->GetCellViewSize(*recycling, 2), 280.0f);
    EXPECT_EQ(list->GetNumberOfCells(*recycling), 4);
    const std::vector<GameObject*> rows = recycling->VisibleCells();
    ASSERT_EQ(rows.size(), 4u);
    // Goes from a visible row through its view to the cell, the same link that was set on the row
    // template.
    auto cellOf = [](GameObject* go) { return go->GetComponent<SongSelectCellView>()->songSelectCell.get(); };
    SongSelectCell* first = cellOf(rows[0]);
    EXPECT_EQ(first->characterModel, "default-song");
    EXPECT_TRUE(first->isInUse) << "in use while nothing is stored";
    // The song in use is also the selected one right after opening, with no click needed.
    EXPECT_EQ(list->selectedCell.get(), first);
    EXPECT_EQ(first->characterDescription, Translated("Use default song!"));
    SongSelectCell* second = cellOf(rows[1]);
    EXPECT_FALSE(second->isInUse);
    // Searches for the name within the text, so the wording around it is left open.
    EXPECT_NE(second->characterDescription.find("Name sunrise"), std::string::npos) << second->characterDescription;
    // Nothing was stored at the start, so opening the list itself has written the default song
    // under the profile's key.
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProfileStore::SONG_KEY), "default-song");
}

}  // namespace
