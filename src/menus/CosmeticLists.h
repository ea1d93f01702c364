#pragma once
// The cosmetic selection lists, each a CharacterSelect panel with its own source of items:
//   BaseObjectListController<TCollection, TResource>: a list over a cosmetic collection (health
//     bars, touch effects, combo texts, start count-downs) taken from GetCollection. A locked
//     item shows its icon in place of a loaded object while isShowAvatarWhenLocked is set; an
//     unlocked one loads its template through the item's own load routine and loses its
//     entrance animation (ShowAnimationTranform) at once. These lists set no coin prices.
//   ListNoteSelect: the note themes of SelectedNoteResource with a colour picker for every theme
//     but "default-note"; a picked colour is stored for the theme and tints the previewed
//     theme's notes and the tap area's first-layer note sprites, each keeping its own alpha.
//   MapSelect: "default-map" ("Default Map") and the catalogue songs whose stage may be chosen;
//     a stage is loaded into the preview area only on demand (PreviewMap).
//   MapSelectListLoad: fills a stage strip for another list, one cell per fixed step.
//   ListSongSelectController: the song whose music the other songs use, on a recycling list,
//     "default-song" ("Default Song") in front.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/UI.h"
#include "frame/ui/ColorPicker.h"
#include "frame/ui/ShowAnimationTranform.h"
#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/ListNoteResourceCollection.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "menus/CharacterSelect.h"
#include "menus/CharacterSelectCell.h"
#include "menus/SongSelectCell.h"
#include "services/AssetLoader.h"

class Song;

// The cells of the cosmetic lists: plain selection cells.
class CustomObjectSelectCell : public CharacterSelectCell {};
class TouchEffectSelectCell : public CharacterSelectCell {};
class HealthBarSelectCell : public CharacterSelectCell {};
// A stage cell: on start its picture shows its sprite (when set), and without an owner it takes
// the MapSelect among its parents.
class MapSelectCell : public CharacterSelectCell {
public:
    // The first label of the cell (singer, a rule and the song name).
    engine::Ref<engine::Text> label;
    void Start() override;
};

namespace cosmeticlists {

// Shows the icon in the avatar image (aspect kept) and hides the preview area.
void ShowAvatar(CharacterSelect& list, const engine::Ref<engine::Image>& avatar, CharacterSelectCell* cell);
// Shows the preview area and hides the avatar image.
void ShowArea(CharacterSelect& list, const engine::Ref<engine::Image>& avatar);
// The loaded object made under the preview area: a live object (a PreviewObjectResult the load
// handed over) moves there keeping its world position and local scale; a template is made there
// (origin or its own local position, no rotation). Its entrance animation is removed and it is
// activated. None when there is nothing to make.
engine::GameObject* PlacePreview(CharacterSelect& list, const LoadedObjectResult* loaded,
                                 const PreviewObjectResult* live);
// Builds the cells of a collection's items under tParentIcon from the template.
void BuildCells(CharacterSelect& list, CharacterSelectCell* prefab,
                const std::vector<std::shared_ptr<CharacterResource>>& items);
// The item's load routine run for the list: yields the PreviewObjectResult of the object made,
// passing every wait on; an empty load result or a failed load ends it without an object.
engine::Routine LoadItemSteps(engine::Ref<CharacterSelect> list, engine::Ref<CharacterSelectCell> cell,
                              engine::Ref<engine::Image> avatar, bool showAvatarWhenLocked);
// Runs `base`, then sets the guide text: empty for an advert-unlockable item, else `eventOnly`.
engine::Routine GuideAfter(engine::Ref<CharacterSelect> list, engine::Ref<CharacterSelectCell> cell,
                           engine::Routine base, std::string eventOnly);
// The translation of an English text (the text itself without one).
std::string Translate(const std::string& english);

}  // namespace cosmeticlists

template <class TCollection, class TResource>
class BaseObjectListController : public CharacterSelect {
public:
    static constexpr const char* EVENT_ONLY_TEXT = "This item is received from event only!";

    engine::Ref<CharacterSelectCell> characterResourcePrefab;
    // Kept for the scenes; the list takes its collection from GetCollection.
    std::string collectionResourcePath;
    engine::Ref<engine::Image> imgCharacterAvatar;
    bool isShowAvatarWhenLocked = true;
    std::shared_ptr<TCollection> collection;

    // The collection the list shows.
    virtual std::shared_ptr<TCollection> GetCollection() = 0;

    void MarkDefaultItemsUnlocked() override {
        if (!gameObject()->activeInHierarchy()) {
            // A list that is not running cannot start routines: built at once.
            BuildList();
            CharacterSelect::MarkDefaultItemsUnlocked();
            return;
        }
        isInitialized = true;
        StartCoroutine(BuildListSteps(engine::Ref<BaseObjectListController>(this)));
    }

    engine::Routine LoadPreviewObjectRoutine(CharacterSelectCell* cell) override {
        return cosmeticlists::LoadItemSteps(engine::Ref<CharacterSelect>(this), engine::Ref<CharacterSelectCell>(cell),
                                            imgCharacterAvatar, isShowAvatarWhenLocked);
    }

    engine::Routine PreviewCellRoutine(CharacterSelectCell* cell) override {
        return cosmeticlists::GuideAfter(engine::Ref<CharacterSelect>(this), engine::Ref<CharacterSelectCell>(cell),
                                         BasePreviewCellRoutine(cell), EVENT_ONLY_TEXT);
    }

    // Owned, in use and reported; the loading overlay is left as it is.
    void UnlockSelected() override {
        CharacterSelectCell* cell = selectedCell.get();
        if (!cell) return;
        const std::string id = cell->characterModel;
        SetOwned(id);
        UseCell(cell);
        SendListEvent("CharacterUnlock", id);
    }

    void OnDisable() override {
        CharacterSelect::OnDisable();
        if (engine::Image* avatar = imgCharacterAvatar.get()) avatar->gameObject()->SetActive(false);
    }

    // Releases the packaged resources nothing uses any more.
    void ClearCollection() { engine::Resources::UnloadUnusedAssets(); }

    // Replaces the cells by one per item of GetCollection (a failing GetCollection is logged and
    // leaves the list empty).
    void BuildList() {
        try {
            collection = GetCollection();
        } catch (const std::exception& e) {
            engine::Debug::LogError("Cosmetic list " + name() + ": " + e.what());
            collection = nullptr;
        }
        std::vector<std::shared_ptr<CharacterResource>> items;
        if (collection)
            for (const std::shared_ptr<TResource>& item : collection->Collection())
                if (item) items.push_back(item);
        cosmeticlists::BuildCells(*this, characterResourcePrefab.get(), items);
    }

private:
    static engine::Routine BuildListSteps(engine::Ref<BaseObjectListController> self) {
        if (BaseObjectListController* list = self.get()) {
            list->BuildList();
            list->CharacterSelect::MarkDefaultItemsUnlocked();
        }
        co_yield nullptr;
    }
};

class CustomObjectListController : public BaseObjectListController<CustomObjectCollection, CustomObjectResource> {
public:
    // Subclasses name the collection.
    std::shared_ptr<CustomObjectCollection> GetCollection() override { throw std::logic_error("not implemented"); }
};

class HealthBarListController : public CustomObjectListController {
public:
    std::shared_ptr<CustomObjectCollection> GetCollection() override;
};

class TouchEffectListController : public BaseObjectListController<TouchEffectCollection, TouchEffectResource> {
public:
    std::shared_ptr<TouchEffectCollection> GetCollection() override;
};

class ComboTextListController : public BaseObjectListController<ComboTextCollection, ComboTextResource> {
public:
    std::shared_ptr<ComboTextCollection> GetCollection() override;
};

class CountDownStartGameListController
    : public BaseObjectListController<CountDownStartGameCollection, CountDownStartGameResource> {
public:
    std::shared_ptr<CountDownStartGameCollection> GetCollection() override;
};

class ListNoteSelect : public CharacterSelect {
public:
    static constexpr const char* DEFAULT_NOTE_ID = "default-note";
    static constexpr const char* EVENT_ONLY_TEXT = "This note theme is received from event only!";

    engine::Ref<ColorPicker> colorPicker;
    engine::Ref<CharacterSelectCell> noteResourcePrefab;
    std::shared_ptr<ListNoteResourceCollection> noteCollection;
    engine::Ref<NoteThemeData> previewTheme;
    bool isListBuilt = false;

    void Start() override;
    void OnDestroy() override;
    void MarkDefaultItemsUnlocked() override;
    engine::Routine PreviewCellRoutine(CharacterSelectCell* cell) override;
    void OnPreviewObjectCreated(engine::GameObject* object) override;
    void OnCellClick(CharacterSelectCell* cell) override;
    // Stores the colour for the selected theme and tints the previewed theme; nothing before a
    // theme object has been previewed.
    void OnNoteColorChanged(engine::Color colour);

    // Builds the cells once (later calls keep them).
    void BuildList();

private:
    static engine::Routine BuildListSteps(engine::Ref<ListNoteSelect> self);
    static engine::Routine PickerAfter(engine::Ref<ListNoteSelect> self, engine::Ref<CharacterSelectCell> cell,
                                       engine::Routine base);
    void ShowPicker(CharacterSelectCell* cell);
};

class MapSelect : public CharacterSelect {
public:
    static constexpr const char* DEFAULT_MAP_ID = "default-map";
    static constexpr const char* DEFAULT_MAP_CAPTION = "Default Map";
    static constexpr const char* RULE = "-----------";
    static constexpr const char* EVENT_ONLY_TEXT = "This map is received from event only!";
    static constexpr const char* NO_PREVIEW_TEXT = "Can not preview this map, please try again later!";
    static constexpr float BUILD_WAIT = 0.6f;

    engine::Ref<engine::GameObject> previewContainer;
    engine::Ref<engine::Image> iconChar;
    engine::Ref<engine::Text> textInfo;
    engine::Ref<engine::GameObject> buttonPreview;
    engine::Ref<MapSelectCell> mapSelectCellPrefab;
    engine::RoutineHandle mapPreviewRoutine;

    // The songs of the strip: the default stage's song, then the catalogue's songs whose stage
    // may be chosen, in catalogue order.
    static std::vector<std::shared_ptr<Song>> StripSongs();
    // A cell's label: singer, line break, the rule, line break, song name.
    static std::string CellLabel(const Song& song);
    // Labels and icons a new cell for the song and gives it the owner.
    static void FillCell(MapSelectCell& cell, const Song& song, CharacterSelect* owner);

    void MarkDefaultItemsUnlocked() override;
    void OnCellClick(CharacterSelectCell* cell) override;
    engine::Routine PreviewCellRoutine(CharacterSelectCell* cell) override;
    // Loads the selected stage into the preview area, once at a time.
    void PreviewMap();
    // Adds a cell for the song under tParentIcon.
    MapSelectCell* AddMapCell(const Song& song);

private:
    static engine::Routine BuildListSteps(engine::Ref<MapSelect> self);
    static engine::Routine PreviewSteps(engine::Ref<MapSelect> self, engine::Ref<CharacterSelectCell> cell);
    static engine::Routine MapPreviewSteps(engine::Ref<MapSelect> self, engine::Ref<CharacterSelectCell> cell);
};

class MapSelectListLoad : public engine::Component {
public:
    engine::Ref<CharacterSelect> BGSelect;
    engine::Ref<MapSelectCell> prefab;
    bool isStarted = false;

    void Start() override;

private:
    static engine::Routine BuildListSteps(engine::Ref<MapSelectListLoad> self);
};

class ListSongSelectController : public CharacterSelect, public engine::IRecyclingListSource {
public:
    static constexpr const char* DEFAULT_SONG_ID = "default-song";
    static constexpr const char* DEFAULT_SONG_NAME = "Default Song";
    static constexpr float CELL_HEIGHT = 280;

    engine::Ref<engine::RecyclingList> scroller;
    engine::Ref<SongSelectCellView> cellView;
    std::vector<std::shared_ptr<Song>> songs;
    std::string selectedSongId;
    bool isFirstSelection = true;

    // The stored in-use id, "default-song" when none.
    std::string InUseSongId() const;

    void Start() override;
    void OnEnable() override;
    void UpdateState() override;
    void UpdateStateCell(CharacterSelectCell* cell) override;
    engine::Routine PreviewCellRoutine(CharacterSelectCell* cell) override;
    void MarkDefaultItemsUnlocked() override;

    int GetNumberOfCells(engine::RecyclingList& list) override;
    float GetCellViewSize(engine::RecyclingList& list, int row) override;
    engine::GameObject* GetCellView(engine::RecyclingList& list, int row) override;

private:
    static engine::Routine PreviewSteps(engine::Ref<ListSongSelectController> self,
                                        engine::Ref<CharacterSelectCell> cell);
    bool started_ = false;
    // Set while a row's cell is being made: the list is not refreshed from inside its own layout.
    bool makingCell_ = false;
};

// Sets the buttons, labels and price of a stage or song cell's preview: like the base panel's,
// except that the advert or event button shows for any locked cell priced below 1.
void ShowListPreviewButtons(CharacterSelect& list, CharacterSelectCell* cell);
