/*
 * Fills the cosmetic lists with cells and turns a click on a cell into a preview, its buttons and
 * its guide text. The shared steps work on any CharacterSelect: they build cells, swap the locked
 * picture for the preview area and place the loaded object there. Clicks run coroutines that may
 * outlive the list or the cell, so these hold Refs and look them up again after a wait.
 * selectedCell and lastCellSelected carry the choice between steps and decide which cells are
 * redrawn. Themes and stages build their own cells, while the song list hands out recycled cells
 * by row and so tracks its choice by song id.
 */
#include "menus/CosmeticLists.h"

#include <utility>

#include "engine/animation/Sequence.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "gameplay/notes/TapAreaController.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "menus/SongUI.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

void Label(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

// Runs the inner routine's step kinds again in the outer routine, for the loaders below that
// look at each value themselves.
struct Pump {
    // Held by reference, so the inner routine has to outlive the pump. LoadItemSteps keeps both as
    // locals of one coroutine frame.
    engine::Routine& inner;
    // Advances the inner routine; false once it has ended or failed (logged).
    bool Next(const char* what) {
        // A throwing loader ends the caller's loop just as a finished one does: the error is
        // logged and the outer routine carries on.
        try {
            return inner.MoveNext();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string(what) + e.what());
            return false;
        }
    }
};

// Destroys the cells under the parent now, so the new ones are the only cells the list reads.
void DropCells(CharacterSelect& list) {
    engine::Transform* parent = list.tParentIcon.get();
    if (!parent) return;
    // Runs backwards because detaching a child shifts the index of those after it. With three
    // cells the order is 2, 1, 0, and none is skipped.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = parent->GetChild(i)) {
            engine::GameObject* go = child->gameObject();
            // Detached before it is destroyed, so the parent stops counting the cell at once,
            // whenever Destroy does its work.
            child->SetParent(nullptr, false);
            engine::Object::Destroy(go);
        }
    // Both references pointed at cells that are now gone. Cleared, they read as "nothing chosen
    // yet", which UpdateStateCell of the song list and the stage strip filler test for.
    list.selectedCell = engine::Ref<CharacterSelectCell>();
    list.lastCellSelected = engine::Ref<CharacterSelectCell>();
}

}  // namespace

// ---- shared steps ----

std::string cosmeticlists::Translate(const std::string& english) {
    const TextTranslator* translator = TextTranslator::Instance();
    // A missing translator and a missing entry both give an empty string, which falls back to the
    // English text, so a label is not left blank for want of a translation.
    const std::string text = translator ? translator->GetCurrentLanguageTextByContentDefault(english) : std::string();
    return text.empty() ? english : text;
}

// Counterpart of ShowArea: one hides the preview area and shows the picture, the other does the
// reverse. A null cell clears the picture's sprite but still shows the image.
void cosmeticlists::ShowAvatar(CharacterSelect& list, const engine::Ref<engine::Image>& avatar, CharacterSelectCell* cell) {
    if (engine::Transform* area = list.tCharacterShow.get()) area->gameObject()->SetActive(false);
    if (engine::Image* image = avatar.get()) {
        image->sprite = cell ? cell->sprite : nullptr;
        image->preserveAspect = true;
        image->gameObject()->SetActive(true);
    }
}

void cosmeticlists::ShowArea(CharacterSelect& list, const engine::Ref<engine::Image>& avatar) {
    if (engine::Transform* area = list.tCharacterShow.get()) area->gameObject()->SetActive(true);
    if (engine::Image* image = avatar.get()) image->gameObject()->SetActive(false);
}

// Puts the preview object under the list's area and returns it active, or null when there is
// nothing to place. A live object wins over a loaded prefab if both are given.
engine::GameObject* cosmeticlists::PlacePreview(CharacterSelect& list, const LoadedObjectResult* loaded,
                                                const PreviewObjectResult* live) {
    engine::Transform* area = list.tCharacterShow.get();
    engine::GameObject* made = nullptr;
    if (live && live->object) {
        // An object already in a scene: moved under the area where it stands, its size kept.
        made = live->object.get();
        // Read before the move, because keeping the world pose rewrites the local scale. For
        // example, an unparented object of scale 1 moved under an area of scale 2 would become
        // 0.5; writing 1 back lets it grow with the area.
        const engine::Vector3 scale = made->transform()->localScale();
        made->transform()->SetParent(area, true);
        made->transform()->setLocalScale(scale);
    } else if (loaded && loaded->Value) {
        made = engine::Instantiate(*loaded->Value, area);
        if (!made) return nullptr;
        // Without isResetPosition the copy stays at the position stored in its prefab. The
        // rotation is cleared either way.
        if (list.isResetPosition) made->transform()->setLocalPosition({0, 0, 0});
        made->transform()->setLocalRotation(engine::Quaternion{});
    }
    if (!made) return nullptr;
    // The entrance animation would replay on every preview: it goes at once.
    // It has already put the object in its hidden pose: the rest pose comes back with it.
    if (ShowAnimationTranform* entrance = made->GetComponent<ShowAnimationTranform>()) {
        // The rest pose is copied out first, since the component is gone after DestroyImmediate.
        // Its tweens are killed before that too, or they could go on moving the object away from
        // the pose restored below.
        const engine::Vector3 restScale = entrance->restScale();
        const engine::Vector3 restPosition = entrance->restPosition();
        engine::KillTweensById(entrance);
        engine::Object::DestroyImmediate(entrance);
        made->transform()->setLocalScale(restScale);
        // A live object stays where it stands, while a fresh copy goes to its rest position.
        // isResetPosition comes last and overrides both with zero.
        if (!live || !live->object) made->transform()->setLocalPosition(restPosition);
        if (list.isResetPosition) made->transform()->setLocalPosition({0, 0, 0});
    }
    made->SetActive(true);
    return made;
}

// Replaces the list's cells with one per item, in the order given. The old cells go even when
// there are no items, and a missing template is reported only if there was something to show. The
// items must not be null pointers.
void cosmeticlists::BuildCells(CharacterSelect& list, CharacterSelectCell* prefab,
                               const std::vector<std::shared_ptr<CharacterResource>>& items) {
    DropCells(list);
    if (items.empty()) return;
    if (!prefab) {
        engine::Debug::LogError("Cosmetic list " + list.name() + ": no cell template; the list stays empty");
        return;
    }
    for (const std::shared_ptr<CharacterResource>& item : items) {
        CharacterSelectCell* cell = engine::Instantiate(prefab, list.tParentIcon.get());
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        cell->canUnlockByAds = item->CanUnlockByAds();
        cell->Show(item);
        // Written after Show, so the name ends up as the item's id whatever Show put there.
        cell->characterName = item->Id();
        cell->BGSelect = engine::Ref<CharacterSelect>(&list);
        cell->transform()->setLocalScale({1, 1, 1});
    }
}

// Steps the item's loader by hand instead of yielding it whole, so that each value can be
// examined. The first value with an object becomes the preview and is passed on as a
// PreviewObjectResult; an EmptyLoadResult ends without a preview; other values are passed on as
// waits.
engine::Routine cosmeticlists::LoadItemSteps(engine::Ref<CharacterSelect> self, engine::Ref<CharacterSelectCell> cell,
                                             engine::Ref<engine::Image> avatar, bool showAvatarWhenLocked) {
    CharacterSelect* list = self.get();
    if (!list || !cell) co_return;
    // A locked item shown as a picture is never loaded. With showAvatarWhenLocked false, a locked
    // item loads its preview like an unlocked one.
    if (cell->isLock && showAvatarWhenLocked) {
        ShowAvatar(*list, avatar, cell.get());
        co_return;
    }
    ShowArea(*list, avatar);
    engine::Routine load = cell->GetCharacterResource()->Load(list);
    Pump pump{load};
    while (pump.Next("Cosmetic list: loading an item failed: ")) {
        // Looked up again on each step, because the list or the cell may have been destroyed while
        // the loader waited.
        list = self.get();
        if (!list || !cell) co_return;
        if (load.Current<EmptyLoadResult>()) co_return;
        const auto* loaded = load.Current<LoadedObjectResult>();
        const auto* live = load.Current<PreviewObjectResult>();
        if ((loaded && loaded->Value) || (live && live->object)) {
            engine::GameObject* made = PlacePreview(*list, loaded, live);
            if (!made) co_return;
            // Named first: g++ 12 may destroy a temporary of a co_yield expression twice.
            PreviewObjectResult result{engine::Ref<engine::GameObject>(made)};
            co_yield result;
            co_return;
        }
        // Hands the loader's current wait to whoever runs this routine, so the loader resumes only
        // after the wait it asked for.
        co_yield engine::WaitAs{load};
    }
}

// Runs the base preview to its end and only then writes the guide text, so this text replaces
// anything the base put there. The arguments are taken by value so that the coroutine frame keeps
// them alive across the wait.
engine::Routine cosmeticlists::GuideAfter(engine::Ref<CharacterSelect> self, engine::Ref<CharacterSelectCell> cell,
                                          engine::Routine base, std::string eventOnly) {
    co_yield std::move(base);
    CharacterSelect* list = self.get();
    if (!list || !cell) co_return;
    Label(list->guideText, cell->canUnlockByAds ? std::string() : Translate(eventOnly));
}

// Chooses the buttons from the cell's lock, price and event id. Without an event id, a locked cell
// with coin 0 shows the ads button marked FREE, and one with coin 500 shows the coin button. An
// unlocked cell shows the use button unless it is already in use.
void ShowListPreviewButtons(CharacterSelect& list, CharacterSelectCell* cell) {
    if (!cell) return;
    Show(list.gButtonVoice, false);
    const bool locked = cell->isLock;
    const bool eventItem = !cell->eventId.empty();
    Show(list.gButtonUnlockAds, locked && cell->coin < 1);
    if (engine::GameObject* button = list.gButtonUnlockAds.get()) {
        if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true))
            label->text = cosmeticlists::Translate(eventItem ? "EVENT" : "FREE");
        if (engine::Transform* inUse = button->transform()->Find("InUse")) inUse->gameObject()->SetActive(!eventItem);
    }
    Show(list.gButtonUnlockCoin, locked && cell->coin > 0 && !eventItem);
    Show(list.gButtonUse, !locked && !cell->isInUse);
    Label(list.tCoinNumber, std::to_string(cell->coin));
    Label(list.tName, cell->characterName);
    Label(list.tDescription, cell->characterDescription);
}

// ---- the collection lists ----

std::shared_ptr<CustomObjectCollection> HealthBarListController::GetCollection() {
    // Here and in the getters below, a missing resource instance gives a null collection, so the
    // caller has to cope with null.
    SelectedHealthBarResource* skins = SelectedHealthBarResource::Instance();
    return skins ? skins->healthBarCollection : nullptr;
}

std::shared_ptr<TouchEffectCollection> TouchEffectListController::GetCollection() {
    SelectedTouchEffectResource* skins = SelectedTouchEffectResource::Instance();
    return skins ? skins->touchEffectCollection : nullptr;
}

std::shared_ptr<ComboTextCollection> ComboTextListController::GetCollection() {
    SelectedComboTextResource* skins = SelectedComboTextResource::Instance();
    return skins ? skins->comboTextCollection : nullptr;
}

std::shared_ptr<CountDownStartGameCollection> CountDownStartGameListController::GetCollection() {
    SelectedCountDownStartGameResource* skins = SelectedCountDownStartGameResource::Instance();
    return skins ? skins->countDownStartGameCollection : nullptr;
}

// ---- cells ----

void MapSelectCell::Start() {
    // The picture is fitted only when the cell has both an image and a sprite; otherwise the image
    // stays as the template set it.
    if (engine::Image* picture = image.get(); picture && sprite) {
        picture->sprite = sprite;
        UIUtils::FitImageHeightToSprite(picture);
    }
    // A cell that was given no owner takes the nearest MapSelect above it. An owner already set by
    // FillCell is kept.
    if (!BGSelect)
        for (engine::Transform* t = transform()->parent(); t; t = t->parent())
            if (MapSelect* owner = t->gameObject()->GetComponent<MapSelect>()) {
                BGSelect = engine::Ref<CharacterSelect>(owner);
                break;
            }
}

// ---- note themes ----

void ListNoteSelect::Start() {
    CharacterSelect::Start();
    // The callback holds a Ref instead of the bare pointer, so a colour reported after the list is
    // gone finds nothing and is ignored.
    engine::Ref<ListNoteSelect> self(this);
    if (ColorPicker* picker = colorPicker.get())
        picker->OnColorChanged = [self](engine::Color colour) {
            if (ListNoteSelect* list = self.get()) list->OnNoteColorChanged(colour);
        };
}

void ListNoteSelect::OnDestroy() {
    // The picker is a separate object and may outlive the list, so the callback is taken off it
    // here.
    if (ColorPicker* picker = colorPicker.get()) picker->OnColorChanged = nullptr;
}

void ListNoteSelect::BuildList() {
    // Builds once: the flag is set at the end whether or not cells were made, so later calls leave
    // the existing cells and the player's choice alone.
    if (isListBuilt) return;
    DropCells(*this);
    SelectedNoteResource* notes = SelectedNoteResource::Instance();
    noteCollection = notes ? notes->noteCollection : nullptr;
    CharacterSelectCell* prefab = noteResourcePrefab.get();
    if (noteCollection && !prefab && !noteCollection->listNotesThemeData.empty())
        engine::Debug::LogError("Note list " + name() + ": no cell template; the list stays empty");
    if (noteCollection && prefab)
        for (const NoteThemeDataResource& theme : noteCollection->listNotesThemeData) {
            CharacterSelectCell* cell = engine::Instantiate(prefab, tParentIcon.get());
            if (!cell) continue;
            cell->gameObject()->SetActive(true);
            cell->canUnlockByAds = theme.canUnlockByAds;
            // The theme id is also the key under which the picked colour is stored, and ShowPicker
            // compares it with DEFAULT_NOTE_ID.
            cell->characterModel = theme.id;
            cell->characterName = theme.id;
            cell->sprite = theme.iconSprite;
            if (engine::Image* picture = cell->image.get()) picture->sprite = theme.iconSprite;
            cell->BGSelect = engine::Ref<CharacterSelect>(this);
            cell->transform()->setLocalScale({1, 1, 1});
        }
    isListBuilt = true;
}

void ListNoteSelect::MarkDefaultItemsUnlocked() {
    // An inactive list does all the work inside this call; an active one hands it to a coroutine.
    // On both paths the cells exist before the base step runs over the list.
    if (!gameObject()->activeInHierarchy()) {
        BuildList();
        CharacterSelect::MarkDefaultItemsUnlocked();
        return;
    }
    isInitialized = true;
    StartCoroutine(BuildListSteps(engine::Ref<ListNoteSelect>(this)));
}

engine::Routine ListNoteSelect::BuildListSteps(engine::Ref<ListNoteSelect> self) {
    if (ListNoteSelect* list = self.get()) {
        // The work is done before the first yield, so the cells are there as soon as the routine
        // takes its first step.
        list->BuildList();
        list->CharacterSelect::MarkDefaultItemsUnlocked();
    }
    co_yield nullptr;
}

void ListNoteSelect::OnCellClick(CharacterSelectCell* cell) {
    // The old theme object goes with the click: colours picked now wait for the new one.
    if (cell) previewTheme = engine::Ref<NoteThemeData>();
    CharacterSelect::OnCellClick(cell);
}

engine::Routine ListNoteSelect::PreviewCellRoutine(CharacterSelectCell* cell) {
    return PickerAfter(engine::Ref<ListNoteSelect>(this), engine::Ref<CharacterSelectCell>(cell),
                       BasePreviewCellRoutine(cell));
}

engine::Routine ListNoteSelect::PickerAfter(engine::Ref<ListNoteSelect> self, engine::Ref<CharacterSelectCell> cell,
                                            engine::Routine base) {
    // The base preview finishes first, so the guide text and the picker are set last. Both
    // references are checked again because the wait may have outlasted them.
    co_yield std::move(base);
    ListNoteSelect* list = self.get();
    if (!list || !cell) co_return;
    Label(list->guideText, cell->canUnlockByAds ? std::string() : cosmeticlists::Translate(EVENT_ONLY_TEXT));
    list->ShowPicker(cell.get());
}

void ListNoteSelect::ShowPicker(CharacterSelectCell* cell) {
    ColorPicker* picker = colorPicker.get();
    if (!picker || !cell) return;
    // The default theme is not tinted: its picker is hidden and no stored colour is read for it.
    const bool tinted = cell->characterModel != DEFAULT_NOTE_ID;
    picker->gameObject()->SetActive(tinted);
    if (!tinted) return;
    // Setting the sliders reports the colour back: it is the stored one, so nothing changes.
    picker->SetDefaultColor(PlayerProgressStore::GetNoteColor(cell->characterModel));
}

void ListNoteSelect::OnPreviewObjectCreated(engine::GameObject* object) {
    // Inactive children are searched too. A null object, or one without theme data, leaves no
    // theme, and colour changes are then ignored.
    previewTheme = engine::Ref<NoteThemeData>(object ? object->GetComponentInChildren<NoteThemeData>(true) : nullptr);
}

// Stores the colour under the selected theme's id and tints the preview on show. With no preview
// theme it returns before storing, so a colour reported between a click and the new object's
// arrival cannot be saved under the wrong theme.
void ListNoteSelect::OnNoteColorChanged(engine::Color colour) {
    NoteThemeData* theme = previewTheme.get();
    if (!theme) return;
    if (CharacterSelectCell* cell = selectedCell.get()) PlayerProgressStore::SetNoteColor(cell->characterModel, colour);
    const auto tint = [&colour](engine::SpriteRenderer* renderer) {
        // Only red, green and blue are replaced. Picking pure red for a sprite with alpha 0.5
        // gives (1, 0, 0, 0.5), so faded parts stay faded.
        if (renderer) renderer->color = engine::Color(colour.r, colour.g, colour.b, renderer->color.a);
    };
    // On the notes every sprite takes the tint, including inactive ones. On the tap area only the
    // sprites of sNotesLayer1 do, and its other sprites keep their colours.
    for (const engine::Ref<engine::GameObject>& part : {theme->shortNote, theme->longNote})
        if (engine::GameObject* go = part.get())
            for (engine::SpriteRenderer* renderer : go->GetComponentsInChildren<engine::SpriteRenderer>(true)) tint(renderer);
    if (engine::GameObject* area = theme->tapArea.get())
        if (TapAreaController* controller = area->GetComponent<TapAreaController>())
            for (const auto& sprite : controller->sNotesLayer1) tint(sprite.get());
}

// ---- stages ----

std::string MapSelect::CellLabel(const Song& song) {
    // Three lines: singer, rule, song name. PreviewSteps later copies this finished text from the
    // cell to the info label, so a change here shows in both places.
    return SongUI::PlainText(song.singer) + "\n" + RULE + "\n" + SongUI::PlainText(song.songName);
}

// The built-in stage always comes first, followed by the songs flagged isSelectBackground in their
// list order. With ten songs of which three are flagged, the result has four entries. Without
// level data only the built-in stage is left.
std::vector<std::shared_ptr<Song>> MapSelect::StripSongs() {
    std::vector<std::shared_ptr<Song>> songs;
    auto stage = std::make_shared<Song>();
    stage->id = DEFAULT_MAP_ID;
    stage->singer = DEFAULT_MAP_CAPTION;
    songs.push_back(stage);
    const LevelController* level = LevelController::ins;
    if (level && level->songData)
        for (const std::shared_ptr<Song>& song : level->songData->listSong)
            if (song && song->isSelectBackground) songs.push_back(song);
    return songs;
}

// Shared by this list and the strip filler, so their cells look alike. The owner may be null. A
// cell without a label reference uses the first text found among its children.
void MapSelect::FillCell(MapSelectCell& cell, const Song& song, CharacterSelect* owner) {
    if (engine::Text* label = cell.label ? cell.label.get() : cell.GetComponentInChildren<engine::Text>(true))
        label->text = CellLabel(song);
    cell.BGSelect = engine::Ref<CharacterSelect>(owner);
    cell.characterModel = song.id;
    // The entry StripSongs makes for the built-in stage carries its caption in the singer field,
    // so the name cannot be taken from songName here.
    cell.characterName = song.id == DEFAULT_MAP_ID ? DEFAULT_MAP_CAPTION : SongUI::PlainText(song.songName);
    cell.sprite = song.opCharacterIcon;
    if (engine::Image* picture = cell.image.get()) {
        picture->sprite = song.opCharacterIcon;
        // A song without an icon hides the picture instead of showing an empty box.
        picture->gameObject()->SetActive(song.opCharacterIcon != nullptr);
        if (song.opCharacterIcon) UIUtils::FitImageHeightToSprite(picture);
    }
}

MapSelectCell* MapSelect::AddMapCell(const Song& song) {
    MapSelectCell* prefab = mapSelectCellPrefab.get();
    if (!prefab) {
        engine::Debug::LogError("Stage list " + name() + ": no cell template");
        return nullptr;
    }
    MapSelectCell* cell = engine::Instantiate(prefab, tParentIcon.get());
    if (!cell) return nullptr;
    cell->gameObject()->SetActive(true);
    cell->transform()->setLocalPosition({0, 0, 0});
    FillCell(*cell, song, this);
    return cell;
}

// Inactive lists are rebuilt and marked within this call. Active ones go through BuildListSteps,
// which leaves a pause between making the cells and marking them.
void MapSelect::MarkDefaultItemsUnlocked() {
    if (!gameObject()->activeInHierarchy()) {
        DropCells(*this);
        for (const auto& song : StripSongs()) AddMapCell(*song);
        CharacterSelect::MarkDefaultItemsUnlocked();
        return;
    }
    isInitialized = true;
    StartCoroutine(BuildListSteps(engine::Ref<MapSelect>(this)));
}

engine::Routine MapSelect::BuildListSteps(engine::Ref<MapSelect> self) {
    if (MapSelect* list = self.get()) {
        DropCells(*list);
        for (const auto& song : StripSongs()) list->AddMapCell(*song);
    }
    co_yield engine::WaitForSeconds{BUILD_WAIT};
    // Looked up again because the panel may have been destroyed during the pause.
    if (MapSelect* list = self.get()) list->CharacterSelect::MarkDefaultItemsUnlocked();
}

void MapSelect::OnCellClick(CharacterSelectCell* cell) {
    // A second click on the cell already shown does nothing, so its preview is not restarted.
    if (!cell || cell == lastCellSelected.get()) return;
    if (mapPreviewRoutine) StopCoroutine(mapPreviewRoutine);
    // Cleared before the base click runs: PreviewMap refuses to start while this handle is set,
    // and the built-in stage calls it from within the new preview.
    mapPreviewRoutine = {};
    CharacterSelect::OnCellClick(cell);
}

engine::Routine MapSelect::PreviewCellRoutine(CharacterSelectCell* cell) {
    return PreviewSteps(engine::Ref<MapSelect>(this), engine::Ref<CharacterSelectCell>(cell));
}

// Updates the choice, then splits by stage. The built-in one is previewed straight away; any other
// shows its icon, caption and preview button, and its stage is not loaded here.
engine::Routine MapSelect::PreviewSteps(engine::Ref<MapSelect> self, engine::Ref<CharacterSelectCell> cell) {
    MapSelect* list = self.get();
    if (!list || !cell) co_return;
    list->selectedCell = cell;
    // Redrawn after selectedCell has moved, so the old cell is drawn against the new choice.
    if (CharacterSelectCell* previous = list->lastCellSelected.get()) list->UpdateStateCell(previous);
    list->UpdateStateCell(cell.get());
    ShowListPreviewButtons(*list, cell.get());
    Label(list->guideText, cell->canUnlockByAds ? std::string() : cosmeticlists::Translate(EVENT_ONLY_TEXT));
    if (cell->characterModel == DEFAULT_MAP_ID) {
        list->lastCellSelected = cell;
        list->PreviewMap();
        co_return;
    }
    Show(list->previewContainer, true);
    if (engine::Image* icon = list->iconChar.get()) {
        icon->sprite = cell->sprite;
        UIUtils::FitImageHeightToSprite(icon);
    }
    const engine::Text* cellLabel = nullptr;
    if (auto* mapCell = dynamic_cast<MapSelectCell*>(cell.get()))
        cellLabel = mapCell->label ? mapCell->label.get() : mapCell->GetComponentInChildren<engine::Text>(true);
    Label(list->textInfo, cellLabel ? cellLabel->text : std::string());
    Show(list->buttonPreview, true);
    list->lastCellSelected = cell;
}

void MapSelect::PreviewMap() {
    if (mapPreviewRoutine) return;
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) {
        if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(NO_PREVIEW_TEXT, false, {});
        return;
    }
    mapPreviewRoutine = StartCoroutine(MapPreviewSteps(engine::Ref<MapSelect>(this), engine::Ref<CharacterSelectCell>(cell)));
}

engine::Routine MapSelect::MapPreviewSteps(engine::Ref<MapSelect> self, engine::Ref<CharacterSelectCell> cell) {
    MapSelect* list = self.get();
    if (!list || !cell) co_return;
    // Copied out now, because the cell may be gone once the download has finished. After that wait
    // only the list is needed.
    const std::string id = cell->characterModel;
    std::shared_ptr<engine::Prefab> stage;
    if (list->isLoadAsync) {
        const LevelController* level = LevelController::ins;
        std::shared_ptr<Song> song = level ? level->GetSong(id) : nullptr;
        // An id the level controller does not know falls back to the built-in stage, described as
        // a song included in the build.
        if (!song) {
            song = std::make_shared<Song>();
            song->id = DEFAULT_MAP_ID;
            song->isIncludeInBuild = true;
            song->isSelectBackground = true;
        }
        // The stage is asked for only after the download step has ended.
        co_yield AssetDeliveryDownload::Instance()->CheckAndDownloadMap(song, true, true);
        stage = AssetDeliveryDownload::Instance()->GetMap(*song);
    } else {
        // With prefabFolder "Maps" and id "7" this loads "Maps/7".
        stage = engine::Resources::TryLoad<engine::Prefab>(list->prefabFolder + "/" + id);
    }
    list = self.get();
    if (!list) co_return;
    if (!stage) {
        engine::Debug::LogError("Character selection khong ton tai trong Resources/" + list->prefabFolder +
                                ". Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel");
        co_return;
    }
    engine::GameObject* made = engine::Instantiate(*stage, list->tCharacterShow.get());
    if (!made) co_return;
    // Hidden only once the stage has been made, so after a failed load the icon and the preview
    // button stay on screen.
    Show(list->previewContainer, false);
    Show(list->buttonPreview, false);
    // The stage's characters are switched off, leaving just the scenery in the preview. MapData on
    // the root is preferred to one on a child.
    if (MapData* map = made->GetComponent<MapData>() ? made->GetComponent<MapData>() : made->GetComponentInChildren<MapData>(true))
        for (const engine::Ref<Character>& role : {map->myPlayer, map->partnerPlayer, map->opPlayer})
            if (Character* figure = role.get()) figure->gameObject()->SetActive(false);
    engine::Transform* t = made->transform();
    if (list->isResetPosition) t->setLocalPosition({0, 0, 0});
    t->setLocalRotation(engine::Quaternion{});
    // customScale multiplies the prefab's own scale and does not replace it: a prefab of scale 2
    // with customScale 0.5 ends at 1.
    const engine::Vector3 s = t->localScale();
    t->setLocalScale({s.x * list->customScale, s.y * list->customScale, s.z * list->customScale});
    // Comes last, when the new stage is already in use, so the clean-up does not drop its assets.
    co_yield engine::Resources::UnloadUnusedAssets();
}

// ---- the stage strip filler ----

void MapSelectListLoad::Start() {
    // A repeated Start must not add a second set of cells to the strip.
    if (isStarted) return;
    isStarted = true;
    StartCoroutine(BuildListSteps(engine::Ref<MapSelectListLoad>(this)));
}

// Adds one cell per fixed update, which spreads the cost of a long strip over several steps. The
// songs are read once at the beginning, so later changes to the level data are not picked up.
engine::Routine MapSelectListLoad::BuildListSteps(engine::Ref<MapSelectListLoad> self) {
    for (const std::shared_ptr<Song>& song : MapSelect::StripSongs()) {
        MapSelectListLoad* filler = self.get();
        if (!filler) co_return;
        MapSelectCell* prefab = filler->prefab.get();
        if (!prefab) {
            engine::Debug::LogError("Stage strip " + filler->name() + ": no cell template");
            co_return;
        }
        if (MapSelectCell* cell = engine::Instantiate(prefab, filler->transform())) {
            cell->gameObject()->SetActive(true);
            CharacterSelect* owner = filler->BGSelect.get();
            // Filled before the owner updates it, because the cell's state depends on the song id.
            // Without an owner the cell is filled but its state is left alone.
            MapSelect::FillCell(*cell, *song, owner);
            if (owner) owner->UpdateStateCell(cell);
        }
        co_yield engine::WaitForFixedUpdate{};
    }
    MapSelectListLoad* filler = self.get();
    if (!filler) co_return;
    // The last choice is restored only if nothing was selected while the cells were being added,
    // so an early click is not overridden.
    if (CharacterSelect* owner = filler->BGSelect.get(); owner && !owner->lastCellSelected) owner->OnSelectLastCell();
}

// ---- songs ----

std::string ListSongSelectController::InUseSongId() const {
    // With nothing saved yet, the default song counts as the one in use.
    return engine::PlayerPrefs::GetString(InUseKey(), DEFAULT_SONG_ID);
}

void ListSongSelectController::Start() {
    // Replaces the panel's own start: this list keeps no next button.
    songs.clear();
    const LevelController* level = LevelController::ins;
    if (level && !level->listSong.empty() && level->listSong.front()) {
        // Rows hold copies, so changing the id and name here leaves the level controller's song
        // untouched. With 20 songs the list has 21 rows: row 0 is the first song under the default
        // id and name, and row 1 is that same song as itself.
        auto fallback = std::make_shared<Song>(*level->listSong.front());
        fallback->id = DEFAULT_SONG_ID;
        fallback->songName = DEFAULT_SONG_NAME;
        songs.push_back(fallback);
    } else {
        auto fallback = std::make_shared<Song>();
        fallback->id = DEFAULT_SONG_ID;
        fallback->songName = DEFAULT_SONG_NAME;
        songs.push_back(fallback);
    }
    if (level)
        for (const std::shared_ptr<Song>& song : level->listSong)
            if (song) songs.push_back(std::make_shared<Song>(*song));
    started_ = true;
    // Set before the reload, because UpdateStateCell compares each new cell with this id.
    selectedSongId = InUseSongId();
    Label(guideText, "");
    if (engine::RecyclingList* list = scroller.get()) {
        if (engine::RectTransform* content = list->scrollRect ? list->scrollRect->content.get() : nullptr)
            tParentIcon = content->transform();
        list->SetDataSource(this);
        list->ReloadData();
    }
}

void ListSongSelectController::OnEnable() {
    // Before Start has run there is no data source to read, so the first enable skips the reload
    // and leaves it to Start.
    if (engine::RecyclingList* list = scroller.get(); list && started_) list->ReloadData();
    CharacterSelect::OnEnable();
}

void ListSongSelectController::MarkDefaultItemsUnlocked() { CharacterSelect::MarkDefaultItemsUnlocked(); }

void ListSongSelectController::UpdateState() {
    // Drops updates raised while GetCellView is still filling a cell; refreshing the visible cells
    // at that moment would re-enter the scroller.
    if (makingCell_) return;
    if (engine::RecyclingList* list = scroller.get()) list->RefreshVisibleCells();
}

void ListSongSelectController::UpdateStateCell(CharacterSelectCell* cell) {
    if (!cell) return;
    const std::string id = cell->characterModel;
    const bool owned = IsOwned(id);
    const bool inUse = InUseSongId() == id;
    // Compared by id, not by cell, since a recycled cell may now show another song. If "a" is
    // owned and in use while "b" is selected, the cell of "a" gets unlocked, not selected, in use.
    cell->UpdateStatus(!owned, selectedSongId == id, inUse);
    if (inUse && !selectedCell) {
        selectedCell = cell;
        if (isFirstSelection) {
            // Cleared before the click, because the click's preview comes back to this method; the
            // song in use is thus opened automatically only once.
            isFirstSelection = false;
            OnCellClick(cell);
            UseCell(cell);
        }
    }
}

engine::Routine ListSongSelectController::PreviewCellRoutine(CharacterSelectCell* cell) {
    return PreviewSteps(engine::Ref<ListSongSelectController>(this), engine::Ref<CharacterSelectCell>(cell));
}

engine::Routine ListSongSelectController::PreviewSteps(engine::Ref<ListSongSelectController> self,
                                                       engine::Ref<CharacterSelectCell> cell) {
    ListSongSelectController* list = self.get();
    if (!list || !cell) co_return;
    list->selectedCell = cell;
    // Set before the cells are redrawn, since UpdateStateCell reads the selection from this id. It
    // also keeps the choice when the cell scrolls away and is reused.
    list->selectedSongId = cell->characterModel;
    if (CharacterSelectCell* previous = list->lastCellSelected.get()) list->UpdateStateCell(previous);
    list->UpdateStateCell(cell.get());
    ShowListPreviewButtons(*list, cell.get());
    list->lastCellSelected = cell;
    co_return;
}

int ListSongSelectController::GetNumberOfCells(engine::RecyclingList&) { return static_cast<int>(songs.size()); }

float ListSongSelectController::GetCellViewSize(engine::RecyclingList&, int) { return CELL_HEIGHT; }

engine::GameObject* ListSongSelectController::GetCellView(engine::RecyclingList& list, int row) {
    SongSelectCellView* prefab = cellView.get();
    // Valid rows run from 0 to songs.size() - 1, so 0 to 20 for 21 songs. Any other row, or a
    // missing template, gives null.
    if (!prefab || row < 0 || row >= static_cast<int>(songs.size())) return nullptr;
    engine::GameObject* made = list.GetCell(prefab->gameObject());
    if (!made) return nullptr;
    made->SetActive(true);
    SongSelectCellView* view = made->GetComponent<SongSelectCellView>();
    SongSelectCell* cell = view ? view->songSelectCell.get() : nullptr;
    if (cell) {
        // The song goes in before the state is worked out, because a recycled cell still carries
        // the id of its previous row.
        cell->SetInfo(this, songs[static_cast<std::size_t>(row)]);
        makingCell_ = true;
        UpdateStateCell(cell);
        makingCell_ = false;
    }
    return made;
}
