/*
 * Runs one selection list: it marks each cell from the stored state, previews the chosen cell, and
 * unlocks items or puts them in use. A click goes through OnCellClick and StartPreview into a
 * chain of routines that sets the buttons, loads the object, then scales and places it.
 * UpdateState is the one refresh: it reads ownership and the id in use from the store, so code
 * that writes either must call it afterwards. selectedCell is what the buttons act on, while
 * lastCellSelected is what a reopened panel replays. Routines hold Refs instead of plain pointers
 * and ask them again after a wait, because the panel or cell may be gone by then.
 */
#include "menus/CharacterSelect.h"

#include <exception>

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/TouchEffect.h"
#include "menus/CharacterVoiceButton.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "gameplay/screens/IntroData.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "menus/SongUI.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "songs/BPMTick.h"

// ---- small helpers ----

void CharacterSelect::ShowObject(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.get()) go->SetActive(on);
}

void CharacterSelect::SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
}

// A missing translator and an empty translation both fall back to the English text, so a label is
// not left blank for want of a translation.
std::string CharacterSelect::Translated(const std::string& english) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageTextByContentDefault(english) : std::string();
    return text.empty() ? english : text;
}

void CharacterSelect::Toast(const std::string& text) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void CharacterSelect::ClearChildren(engine::Transform* parent) {
    if (!parent) return;
    // Runs from the last child to the first, so the indexes still to visit stay right even if a
    // destroyed child leaves the parent at once.
    for (int i = parent->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = parent->GetChild(i)) engine::Object::Destroy(child->gameObject());
}

// With selectId "P", name "CharacterUnlock" and id "b" the event reads "Game:PCharacterUnlock:b";
// nothing separates the list's prefix from the event name.
void CharacterSelect::SendListEvent(const std::string& name, const std::string& id) const {
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("Game:" + selectId + name + ":" + id);
}

engine::GameObject* CharacterSelect::Panel() const { return panel ? panel.get() : gameObject(); }

std::string CharacterSelect::StoredInUseId() const { return engine::PlayerPrefs::GetString(InUseKey(), ""); }

bool CharacterSelect::IsOwned(const std::string& id) const {
    return PlayerProgressStore::IsCharacterOfTypeUnlocked(selectId, id);
}

void CharacterSelect::SetOwned(const std::string& id) { PlayerProgressStore::SetCharacterUnlocked(selectId, id, 1); }

std::vector<CharacterSelectCell*> CharacterSelect::Cells() const {
    std::vector<CharacterSelectCell*> cells;
    engine::Transform* parent = tParentIcon.get();
    if (!parent) return cells;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        // A destroyed object can remain under its parent for a while. Without this skip a rebuilt
        // list would still report its old cells, and the first of them could supply the fallback
        // id in use.
        if (!child || child->gameObject()->isPendingDestroy()) continue;
        if (auto* cell = child->gameObject()->GetComponent<CharacterSelectCell>()) cells.push_back(cell);
    }
    return cells;
}

// Drives the inner routine step by step so that an exception is logged here and ends only the
// routine that threw. When a nested routine fails, its own PassOn returns normally and the routine
// waiting for it carries on.
engine::Routine CharacterSelect::PassOn(engine::Routine inner) {
    while (true) {
        bool more = false;
        try {
            more = inner.MoveNext();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Character selection: a preview step failed: ") + e.what());
            co_return;
        }
        if (!more) co_return;
        // The child is moved out of the inner routine's promise, so it is run from here alone. The
        // inner routine takes its next step only after the child has ended.
        if (inner.currentKind() == engine::WaitKind::Nested) {
            // The inner routine waits for a routine of its own: that one runs here first.
            engine::Routine child(std::exchange(inner.handle().promise().child, {}));
            co_yield PassOn(std::move(child));
        } else {
            co_yield engine::WaitAs{inner};
        }
    }
}

// ---- lifecycle ----

void CharacterSelect::Start() {}

void CharacterSelect::Awake() {
    // Wired as soon as the panel first opens, so a press in that very frame counts.
    engine::Ref<CharacterSelect> self(this);
    // The listener keeps a Ref and asks it at each click, so a click that finds no panel does
    // nothing.
    if (engine::Button* next = btnNext.get()) next->onClick.AddListener([self] {
            if (CharacterSelect* c = self.get()) c->OnClickNext();
        });
}

void CharacterSelect::OnEnable() {
    SetLabel(guideText, "");
    // The flag is set by MarkDefaultItemsUnlocked, so the first enabling sets the list up and
    // later ones only replay the last preview.
    if (isInitialized) {
        reopenRoutine_ = StartCoroutine(ReopenSteps(engine::Ref<CharacterSelect>(this)));
    } else {
        MarkDefaultItemsUnlocked();
    }
}

engine::Routine CharacterSelect::ReopenSteps(engine::Ref<CharacterSelect> self) {
    co_yield engine::WaitForSeconds{REOPEN_DELAY};
    CharacterSelect* list = self.get();
    if (!list) co_return;
    // Undoes OnDisable, which hides the preview area each time the component is disabled.
    ShowObject(list->tCharacterShow ? engine::Ref<engine::GameObject>(list->tCharacterShow->gameObject())
                                    : engine::Ref<engine::GameObject>(),
               true);
    if (CharacterSelectCell* last = list->lastCellSelected.get()) {
        // Cleared before the replay because PreviewSteps sets it again once a preview really runs.
        // If the panel is inactive by then, StartPreview only moves the selection and this stays
        // empty.
        list->lastCellSelected = engine::Ref<CharacterSelectCell>();
        list->OnCellClick(last);
    }
}

void CharacterSelect::OnDisable() {
    if (engine::Transform* area = tCharacterShow.get()) area->gameObject()->SetActive(false);
}

// ---- the list ----

void CharacterSelect::MarkDefaultItemsUnlocked() {
    // Set before any other step, so Open can tell that the setup has already run through OnEnable.
    isInitialized = true;
    // Ownership is written before UpdateState, which reads it back from the store to decide which
    // cells are locked.
    for (const std::string& id : listSpriteDefault) SetOwned(id);
    UpdateState();
    // On a first opening the selection comes from UpdateState just above: UpdateStateCell selects
    // the cell in use when nothing is selected yet.
    if (CharacterSelectCell* cell = selectedCell.get()) {
        OnCellClick(cell);
        UseCell(cell);
    }
    if (engine::ScrollRect* strip = scrollRect.get()) {
        engine::Ref<engine::ScrollRect> ref(strip);
        // Moves only the content's x, from where it stands to 0; y is read again at each step and
        // so kept. The callbacks go through a Ref, and the tween is linked to the strip.
        engine::Tween::To(
            [ref] {
                engine::ScrollRect* s = ref.get();
                return s ? s->contentPosition().x : 0.0f;
            },
            [ref](float x) {
                if (engine::ScrollRect* s = ref.get()) s->SetContentPosition({x, s->contentPosition().y});
            },
            0.0f, 1.0f)
            ->SetLink(strip);
    }
}

void CharacterSelect::UpdateState() {
    engine::Transform* parent = tParentIcon.get();
    if (!parent) return;
    // Inactive cells are passed over and keep the marks they had.
    for (CharacterSelectCell* cell : Cells())
        if (cell->gameObject()->activeSelf()) UpdateStateCell(cell);
}

void CharacterSelect::UpdateStateCell(CharacterSelectCell* cell) {
    if (!cell) return;
    const bool owned = IsOwned(cell->characterModel);
    std::string inUse = StoredInUseId();
    // With nothing stored, the first cell counts as in use: for cells a, b and c that is a.
    // Cells() lists inactive cells too, so the first one counts even while hidden.
    if (inUse.empty()) {
        const std::vector<CharacterSelectCell*> cells = Cells();
        if (!cells.empty()) inUse = cells.front()->characterModel;
    }
    CharacterSelectCell* selected = selectedCell.get();
    // Compared by id and not by cell, so two cells with the same id are both marked as selected.
    const bool isSelected = selected && selected->characterModel == cell->characterModel;
    const bool isInUse = inUse == cell->characterModel;
    cell->UpdateStatus(!owned, isSelected, isInUse);
    // Gives the list a selection when it has none. This cell was already marked as unselected in
    // the line above, so its selected mark comes with the next refresh.
    if (isInUse && !selected) selectedCell = cell;
}

void CharacterSelect::OnCellClick(CharacterSelectCell* cell) {
    if (!cell) return;
    ClearChildren(tCharacterShow.get());
    // The running preview is stopped before the next one starts. Otherwise a load still in
    // progress could add its object beside the new one in the area just cleared.
    if (previewRoutine) StopCoroutine(previewRoutine);
    previewRoutine = {};
    StartPreview(cell);
}

// Only an active panel can start the routine. On an inactive one the buttons, the labels and
// lastCellSelected stay as they were.
void CharacterSelect::StartPreview(CharacterSelectCell* cell) {
    if (!gameObject()->activeInHierarchy()) {
        // A closed panel previews nothing; the selection still moves.
        selectedCell = cell;
        UpdateState();
        return;
    }
    previewRoutine = StartCoroutine(PreviewCellRoutine(cell));
}

engine::Routine CharacterSelect::PreviewCellRoutine(CharacterSelectCell* cell) { return BasePreviewCellRoutine(cell); }

// Leads straight to the base preview without a virtual call, so an override of PreviewCellRoutine
// can wrap it without calling itself.
engine::Routine CharacterSelect::BasePreviewCellRoutine(CharacterSelectCell* cell) {
    return PreviewSteps(engine::Ref<CharacterSelect>(this), engine::Ref<CharacterSelectCell>(cell));
}

void CharacterSelect::ShowPreviewButtons(CharacterSelectCell* cell) {
    selectedCell = cell;
    // Refreshed before the buttons are chosen, because the choice below reads the lock and in-use
    // state that this refresh passes to the cell.
    UpdateState();
    // Hidden for each new cell; ShowPreviewSteps shows it again once a loaded figure turns out to
    // have voice data.
    ShowObject(gButtonVoice, false);
    const bool locked = cell->isLock;
    const bool eventItem = !cell->eventId.empty();
    // A locked cell at price 0 that allows adverts gets this button, and one at price 500 without
    // an event gets the coin button. A locked cell at price 500 with an event gets neither. An
    // owned cell gets the use button unless it is already in use.
    const bool adsButton = locked && cell->coin < 1 && cell->canUnlockByAds;
    ShowObject(gButtonUnlockAds, adsButton);
    if (engine::GameObject* button = gButtonUnlockAds.get()) {
        if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true))
            label->text = Translated(eventItem ? "EVENT" : "FREE");
        if (engine::Transform* inUse = button->transform()->Find("InUse")) inUse->gameObject()->SetActive(!eventItem);
    }
    ShowObject(gButtonUnlockCoin, locked && cell->coin > 0 && !eventItem);
    ShowObject(gButtonUse, !locked && !cell->isInUse);
    SetLabel(tCoinNumber, std::to_string(cell->coin));
    SetLabel(tName, cell->characterName);
    SetLabel(tDescription, cell->characterDescription);
}

engine::Routine CharacterSelect::PreviewSteps(engine::Ref<CharacterSelect> self, engine::Ref<CharacterSelectCell> cell) {
    CharacterSelect* list = self.get();
    CharacterSelectCell* c = cell.get();
    if (!list || !c) co_return;
    // Buttons and texts change before the first wait, so the panel already describes the new cell
    // while its object loads.
    list->ShowPreviewButtons(c);
    list->lastCellSelected = c;
    co_yield list->ShowPreviewObjectRoutine(c);
}

engine::Routine CharacterSelect::ShowPreviewObjectRoutine(CharacterSelectCell* cell) {
    return ShowPreviewSteps(engine::Ref<CharacterSelect>(this), engine::Ref<CharacterSelectCell>(cell));
}

engine::Routine CharacterSelect::ShowPreviewSteps(engine::Ref<CharacterSelect> self,
                                                  engine::Ref<CharacterSelectCell> cell) {
    // Runs after OnCellClick has cleared the area, so assets that only the previous preview needed
    // can be released before the next load.
    co_yield engine::Resources::UnloadUnusedAssets();
    co_yield engine::WaitForFixedUpdate{};
    CharacterSelect* list = self.get();
    if (!list || !cell) co_return;
    engine::Ref<engine::GameObject> made;
    {
        // The loader is stepped by hand instead of being yielded as a whole, because its
        // PreviewObjectResult has to be picked out of what it yields. If it yields several, the
        // last one with an object counts.
        engine::Routine load = list->LoadPreviewObjectRoutine(cell.get());
        while (true) {
            bool more = false;
            try {
                more = load.MoveNext();
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("Character selection: loading a preview failed: ") + e.what());
                // A failed loader ends the loop, but an object it handed over before failing is
                // still prepared below.
                break;
            }
            if (!more) break;
            if (const auto* result = load.Current<PreviewObjectResult>()) {
                if (result->object) made = result->object;
                continue;
            }
            // Every other wait of the loader is waited here; its other values are passed over.
            if (load.currentKind() == engine::WaitKind::Nested) {
                // Results are looked for only in what the loader itself yields. One yielded by a
                // nested routine passes through PassOn unseen, so an overriding loader must yield
                // its object itself.
                engine::Routine child(std::exchange(load.handle().promise().child, {}));
                co_yield PassOn(std::move(child));
            } else if (load.currentKind() != engine::WaitKind::Value) {
                co_yield engine::WaitAs{load};
            }
            if (!self) co_return;
        }
    }
    // Asked again because the waits above may have outlived the panel; the earlier pointer must
    // not be used here.
    list = self.get();
    engine::GameObject* object = made.get();
    if (!list || !object) co_return;
    if (Character* character = object->GetComponent<Character>()) {
        // The figure idles on a beat of its own.
        BPMTick* tick = object->AddComponent<BPMTick>();
        // At 100 beats a minute one beat lasts 60 / 100 = 0.6 s.
        tick->bpm = 100;
        tick->Add(object);
        const float scale = character->characterSelectionScale;
        object->transform()->setLocalScale({scale, scale, scale});
        if (auto* renderer = object->GetComponentInChildren<engine::SpriteRenderer>(true)) renderer->sortingOrder = 1000;
        ShowObject(list->gButtonVoice, character->HasVoiceData());
        if (engine::GameObject* button = list->gButtonVoice.get())
            if (auto* voice = button->GetComponent<CharacterVoiceButton>()) voice->Enable(cell->GetCharacterResource());
    }
    if (MapData* map = object->GetComponent<MapData>()) {
        // A stage is previewed without its three characters; only the scenery stays visible.
        for (const engine::Ref<Character>& role : {map->myPlayer, map->partnerPlayer, map->opPlayer})
            if (Character* c = role.get()) c->gameObject()->SetActive(false);
        // Added to each renderer's own order, so the layers keep their sequence: 3 and 5 become
        // 153 and 155. The figure above gets a fixed order instead.
        for (auto* renderer : object->GetComponentsInChildren<engine::SpriteRenderer>(true)) renderer->sortingOrder += 150;
    }
    if (object->GetComponent<NoteThemeData>())
        for (auto* renderer : object->GetComponentsInChildren<engine::SpriteRenderer>(true)) renderer->sortingOrder += 150;
    if (HealthBar* bar = object->GetComponent<HealthBar>()) bar->Init();
    engine::Transform* t = object->transform();
    // Repeats the placement done in LoadTemplateSteps, so that it also holds for an object made by
    // an overriding loader.
    if (list->isResetPosition) t->setLocalPosition({0, 0, 0});
    t->setLocalRotation(engine::Quaternion{});
    const engine::Vector3 s = t->localScale();
    // Multiplies the scale already set: a figure with selection scale 1.5 in a list with
    // customScale 0.8 ends at 1.2.
    t->setLocalScale({s.x * list->customScale, s.y * list->customScale, s.z * list->customScale});
    // Called after placing and scaling, so an override sees the finished transform and its changes
    // to it are kept. It must come before the touch effect, whose loop lasts as long as the object
    // does.
    list->OnPreviewObjectCreated(object);
    if (object->GetComponent<TouchEffect>()) {
        co_yield TouchEffectSteps(made);
        co_return;
    }
    if (TextScoreBonusEffect* text = object->GetComponent<TextScoreBonusEffect>()) text->Preview();
    if (IntroData* intro = object->GetComponent<IntroData>()) {
        // Set after the local reset above, so this position wins even when isResetPosition is on.
        intro->transform()->setPosition({0, 1.5f, 0});
        intro->Preview();
    }
}

engine::Routine CharacterSelect::TouchEffectSteps(engine::Ref<engine::GameObject> object) {
    // The Ref is asked again after each wait, so the loop ends by itself once the preview object
    // is gone.
    while (engine::GameObject* go = object.get()) {
        if (TouchEffect* effect = go->GetComponent<TouchEffect>()) effect->Play(engine::Random::Range(0, 4));
        co_yield engine::WaitForSeconds{TOUCH_EFFECT_REPEAT};
    }
}

engine::Routine CharacterSelect::LoadPreviewObjectRoutine(CharacterSelectCell* cell) {
    return LoadTemplateSteps(engine::Ref<CharacterSelect>(this), engine::Ref<CharacterSelectCell>(cell));
}

engine::Routine CharacterSelect::LoadTemplateSteps(engine::Ref<CharacterSelect> self,
                                                   engine::Ref<CharacterSelectCell> cell) {
    CharacterSelect* list = self.get();
    if (!list || !cell) co_return;
    // With the default folder and the id "b" this gives "chars/b".
    const std::string path = list->prefabFolder + "/" + cell->characterModel;
    std::shared_ptr<engine::Prefab> prefab;
    if (list->isLoadAsync) {
        // Waits one step at a time until the request is done. Without a request the prefab stays
        // empty and the error below is logged.
        std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync<engine::Prefab>(path);
        while (request && !request->isDone()) co_yield nullptr;
        if (request) prefab = request->asset<engine::Prefab>();
    } else {
        prefab = engine::Resources::TryLoad<engine::Prefab>(path);
    }
    list = self.get();
    if (!list) co_return;
    if (!prefab) {
        // The Vietnamese text says that the item does not exist under Resources and asks to check
        // the id in the cell's characterModel.
        engine::Debug::LogError("Character selection khong ton tai trong Resources/" + list->prefabFolder +
                                ". Kiem tra lai id cua nhan vat trong CharacterSelectCell->characterModel");
        co_return;
    }
    engine::Transform* area = list->tCharacterShow.get();
    engine::GameObject* made = engine::Instantiate(*prefab, area);
    if (!made) co_return;
    if (list->isResetPosition) made->transform()->setLocalPosition({0, 0, 0});
    made->transform()->setLocalRotation(engine::Quaternion{});
    // Named first: g++ 12 may destroy a temporary of a co_yield expression twice.
    PreviewObjectResult result{engine::Ref<engine::GameObject>(made)};
    co_yield result;
}

void CharacterSelect::OnPreviewObjectCreated(engine::GameObject*) {}

void CharacterSelect::UseCell(CharacterSelectCell* cell) {
    if (!cell) return;
    const std::string id = cell->characterModel;
    // The comparison is needed only for the event, so it is skipped when nobody listens.
    if (onCharacterChange.listenerCount() > 0 || onCharacterChange.GetPersistentEventCount() > 0) {
        std::string current = StoredInUseId();
        // With no key stored, the first default item counts as the old one: for defaults starting
        // with "a", using "a" raises nothing and using "b" raises the event.
        if (!engine::PlayerPrefs::HasKey(InUseKey()))
            current = listSpriteDefault.empty() ? std::string() : listSpriteDefault.front();
        // Raised before the key is written, so a listener that reads StoredInUseId still gets the
        // previous id.
        if (current != id) onCharacterChange.Invoke(id);
    }
    // Stored before UpdateState, which reads the key back; the use button below depends on that
    // refreshed in-use state.
    engine::PlayerPrefs::SetString(InUseKey(), id);
    UpdateState();
    const bool locked = cell->isLock;
    ShowObject(gButtonUnlockAds, locked && cell->coin < 1 && !cell->canUnlockByAds);
    ShowObject(gButtonUnlockCoin, locked && cell->coin > 0);
    ShowObject(gButtonUse, !locked && !cell->isInUse);
}

void CharacterSelect::OnPreviewUse() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    UseCell(cell);
    SendListEvent("CharacterSelect", cell->characterModel);
}

void CharacterSelect::OnUnlockWithCoin() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    const int price = cell->coin;
    // Having exactly the price is enough: 300 coins buy an item at 300, while 299 only bring up
    // the message.
    if (PlayerProgressStore::GetCoins() < price) {
        Toast(Translated(NOT_ENOUGH_COIN_TEXT));
        return;
    }
    // A copy of the id, so the report at the end names the item that was bought whatever the
    // unlock's listeners do in between.
    const std::string id = cell->characterModel;
    PlayerProgressStore::AddCoins(-price);
    if (SongUI::onCoinsChanged) SongUI::onCoinsChanged();
    UnlockSelected();
    AnalyticsService::NewResourceEvent(ResourceFlow::Sink, "Coin", static_cast<float>(price), "BonusCoin",
                                       "UnlockCharacter" + id);
}

void CharacterSelect::OnPreviewUnlockWithAds() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    // An event cell shows no advert: its eventId is handed to the scene controller as the scene to
    // load, and the unlock is left to that path.
    if (!cell->eventId.empty()) {
        if (SceneController* scenes = engine::FindObjectOfType<SceneController>())
            scenes->LoadScene(cell->eventId);
        else
            engine::Debug::LogError(NO_SCENE_CONTROLLER_ERROR);
        return;
    }
    // Captures nothing, so it can still run after the panel is gone; it also serves the case
    // without an ads manager.
    auto onFail = [] {
        const TextTranslator* translator = TextTranslator::Instance();
        Toast(translator ? translator->GetCurrentLanguageText(NO_ADS_TEXT_ID, NO_ADS_TEXT) : NO_ADS_TEXT);
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        onFail();
        return;
    }
    engine::Ref<CharacterSelect> self(this);
    engine::Ref<CharacterSelectCell> asked(cell);
    ads->ShowRewardedAd(
        [self, asked] {
            CharacterSelect* list = self.get();
            // The reward goes to the cell the advert was asked for.
            if (!list || !asked) return;
            // The player may have selected another cell while the advert ran. UnlockSelected works
            // on the selection, so it is set back first.
            list->selectedCell = asked;
            list->UnlockSelected();
        },
        onFail, nullptr, true);
}

void CharacterSelect::UnlockSelected() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    const std::string id = cell->characterModel;
    // Must come before UseCell, whose refresh reads ownership from the store; in the other order
    // the cell would still be marked as locked.
    SetOwned(id);
    UseCell(cell);
    SendListEvent("CharacterUnlock", id);
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(0.5f);
}

void CharacterSelect::OnSelectLastCell() {
    // Goes by selectedCell, not by lastCellSelected, so a cell chosen while the panel was closed
    // counts too.
    if (CharacterSelectCell* cell = selectedCell.get()) {
        OnCellClick(cell);
        UseCell(cell);
    }
}

void CharacterSelect::Reset() {
    // The selection stays where it was and onCharacterChange is not raised; only the in-use mark
    // moves, through the fallback in UpdateStateCell.
    engine::PlayerPrefs::DeleteKey(InUseKey());
    UpdateState();
}

// ---- open and close ----

void CharacterSelect::Open() {
    if (TabHeader* tab = tabCharacter.get()) tab->setActive(true);
    Panel()->SetActive(true);
    // Activating the panel may already have done the setup through OnEnable. This covers the case
    // where it did not, for example when the object was already active.
    if (!isInitialized) MarkDefaultItemsUnlocked();
    for (const auto& object : listDisable) ShowObject(object, false);
}

void CharacterSelect::Open(std::function<void()> next) {
    // An empty callback leaves the earlier onNext in place.
    if (next) onNext = std::move(next);
    if (engine::Button* button = btnNext.get()) button->gameObject()->SetActive(true);
    Open();
}

void CharacterSelect::Close() {
    Panel()->SetActive(false);
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false, nullptr, nullptr);
    // Shows every object of the list, including one that was already hidden before the panel
    // opened.
    for (const auto& object : listDisable) ShowObject(object, true);
}

// Also false when the panel itself is on but one of its parents is off.
bool CharacterSelect::IsOpen() const { return Panel()->activeInHierarchy(); }

void CharacterSelect::OnClickNext() {
    // Closed before the action runs, so an action that opens the panel again leaves it open.
    // onNext is kept, and a later click runs it again.
    Close();
    if (onNext) {
        // Copied: the action may open the panel again with another one.
        const std::function<void()> action = onNext;
        action();
    }
}
