/*
 * Builds a list of character cells from a collection and previews, selects and unlocks the
 * characters in it. The collection is found by the last part of its resource path, and its entries
 * become cells under one parent transform. A preview is a routine that drives the resource's own
 * load routine step by step and ends with either a character object or the flat avatar. Routines
 * hold Refs instead of plain pointers, because the list or the cell may be destroyed while they
 * wait. Choosing a cell also writes the character to the shared selection, under the role this
 * list stands for.
 */
#include "menus/CharacterResourceCollectionController.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/CommonPopup.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/stage/Character.h"
#include "menus/DownloadButtonUI.h"
#include "services/AssetLoader.h"

// Gives the coin price for a place in the list, or the template's price when the coin rule does
// not apply. With a step of 5, a base of 100 and an increase of 50, position 5 costs 100, position
// 10 costs 100 + 5 * 50 / 5 = 150, and position 7 keeps the template's price.
int CharacterResourceCollectionController::CoinPrice(int position, bool adUnlockable, int templatePrice) {
    if (GameSettings::IS_COIN_SYSTEM_ENABLED <= 0 || !adUnlockable || position == 0) return templatePrice;
    const int step = GameSettings::NUM_CHARACTER_BUY_WITH_COIN;
    // The zero test must come first, as the remainder by zero is undefined.
    if (step == 0 || position % step != 0) return templatePrice;
    // A maximum below 1 means that no maximum is configured.
    const int cap = GameSettings::MAX_COIN_UNLOCK_CHARACTER < 1 ? NO_PRICE_CAP : GameSettings::MAX_COIN_UNLOCK_CHARACTER;
    // Worked in 64 bits: a large remote increment must not wrap into a negative price.
    const long long price = GameSettings::COIN_UNLOCK_CHARACTER +
                            (static_cast<long long>(position - step) * GameSettings::COIN_INCREASE_PER_CHARACTER) / step;
    return static_cast<int>(std::min<long long>(price, cap));
}

// Takes the text after the last slash: "a/b/heroes" gives "heroes", and a path without a slash is
// returned whole.
std::string CharacterResourceCollectionController::CollectionName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Builds the cells before the base class marks the defaults, since the marking works on the new
// list. Both branches keep this order.
void CharacterResourceCollectionController::MarkDefaultItemsUnlocked() {
    if (!gameObject()->activeInHierarchy()) {
        // Built at once when the list is not running (its routines would not start).
        BuildList();
        CharacterSelect::MarkDefaultItemsUnlocked();
        return;
    }
    // Set before the routine is started, so code that runs during the first step already sees the
    // list as initialised.
    isInitialized = true;
    StartCoroutine(BuildListSteps(engine::Ref<CharacterResourceCollectionController>(this)));
}

engine::Routine CharacterResourceCollectionController::BuildListSteps(
    engine::Ref<CharacterResourceCollectionController> self) {
    // The Ref is resolved when the body runs, so nothing is built if the list was destroyed in
    // between.
    if (CharacterResourceCollectionController* list = self.get()) {
        list->BuildList();
        list->CharacterSelect::MarkDefaultItemsUnlocked();
    }
    co_yield nullptr;
}

// Rebuilds the cells from scratch. A failed lookup or a missing template still leaves the old
// cells removed and the selection cleared, so no reference to an old cell remains selected.
void CharacterResourceCollectionController::BuildList() {
    const std::string collectionName = CollectionName(collectionResourcePath);
    try {
        collection = SelectedCharacterResource::Instance()->GetCollection(collectionName);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        collection = nullptr;
    }
    ClearChildren(tParentIcon.get());
    // Destroyed at the end of the frame: the old cells must not be read as cells meanwhile.
    if (engine::Transform* parent = tParentIcon.get())
        for (int i = parent->childCount() - 1; i >= 0; --i)
            if (engine::Transform* child = parent->GetChild(i)) child->SetParent(nullptr, false);
    selectedCell = engine::Ref<CharacterSelectCell>();
    lastCellSelected = engine::Ref<CharacterSelectCell>();
    if (!collection) return;
    CharacterSelectCell* prefab = characterResourcePrefab.get();
    if (!prefab) {
        engine::Debug::LogError("Character list " + name() + ": no cell template; the list stays empty");
        return;
    }
    std::vector<std::string> seen;
    int position = 0;
    for (const CharacterResource& resource : collection->characterResources) {
        // Counted before any skip, so a cell that could not be made does not shift the prices of
        // those after it.
        const int i = position++;
        // A repeated id is reported but still gets its own cell.
        if (std::find(seen.begin(), seen.end(), resource.Id()) != seen.end())
            engine::Debug::LogError("Character list " + name() + ": the character '" +
                                    engine::Debug::Printable(resource.Id()) + "' is listed twice");
        seen.push_back(resource.Id());
        CharacterSelectCell* cell = engine::Instantiate(prefab, tParentIcon.get());
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        cell->canUnlockByAds = resource.CanUnlockByAds();
        // The right-hand coin is the price the new cell copied from the template; canUnlockByAds
        // has to be set before this line, which reads it.
        cell->coin = CoinPrice(i, cell->canUnlockByAds, cell->coin);
        if (!resource.eventId.empty()) cell->eventId = resource.eventId;
        // The cell gets its own copy of the entry, which outlives a later change of the
        // collection.
        auto shown = std::make_shared<CharacterResource>(resource);
        if (!shown->Icon())
            engine::Debug::LogError("Character list " + name() + ": the character '" +
                                    engine::Debug::Printable(resource.Id()) + "' has no icon");
        cell->Show(shown);
        cell->characterName = resource.Id();
        cell->BGSelect = engine::Ref<CharacterSelect>(this);
        cell->transform()->setLocalScale({1, 1, 1});
    }
}

void CharacterResourceCollectionController::ClearSkills() {
    if (SkillContainerController* skills = skillContainer.get()) skills->Clear();
}

void CharacterResourceCollectionController::ShowSkills(CharacterSelectCell* cell) {
    SkillContainerController* skills = skillContainer.get();
    if (!skills || !cell) return;
    // The callback captures nothing and looks up the popup when it is called, so it stays valid
    // after this list is gone.
    skills->Show(cell->GetCharacterResource()->Skills(), false, [](const std::shared_ptr<ISkill>& skill) {
        if (!skill) return;
        if (CommonPopup* popup = CommonPopup::ins.get()) popup->Show(skill->Name(), skill->Information(), true);
    });
}

// The flat form of a preview: shows the cell's sprite, hides the area for character objects, and
// lists the skills.
void CharacterResourceCollectionController::ShowAvatar(CharacterSelectCell* cell) {
    if (!cell) return;
    if (engine::Image* avatar = imgCharacterAvatar.get()) {
        avatar->sprite = cell->sprite;
        avatar->preserveAspect = true;
        avatar->gameObject()->SetActive(true);
    }
    if (engine::Transform* area = tCharacterShow.get()) area->gameObject()->SetActive(false);
    ShowSkills(cell);
}

engine::Routine CharacterResourceCollectionController::LoadPreviewObjectRoutine(CharacterSelectCell* cell) {
    return LoadCharacterSteps(engine::Ref<CharacterResourceCollectionController>(this),
                              engine::Ref<CharacterSelectCell>(cell));
}

engine::Routine CharacterResourceCollectionController::LoadCharacterSteps(
    engine::Ref<CharacterResourceCollectionController> self, engine::Ref<CharacterSelectCell> cell) {
    CharacterResourceCollectionController* list = self.get();
    if (!list || !cell) co_return;
    list->ClearSkills();
    std::shared_ptr<CharacterResource> resource = cell->GetCharacterResource();
    // A locked character is loaded for preview only if the setting is at least 1 and its resource
    // is available; otherwise the avatar is shown.
    if (cell->isLock && (GameSettings::ENABLE_DOWNLOAD_CHARACTER_BUTTON < 1 || !resource->IsAvailable())) {
        list->ShowAvatar(cell.get());
        co_return;
    }
    engine::Routine load = resource->Load(list);
    // Each pass moves the load on by one step, then either finishes or passes the load's own wait
    // to the caller.
    while (true) {
        bool more = false;
        try {
            more = load.MoveNext();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Character list: loading a character failed: ") + e.what());
            // A failed load is treated like one that ended without a result, so the player still
            // sees the avatar.
            more = false;
        }
        // The step may have run code that destroyed the list or the cell, so both are checked
        // again before use.
        list = self.get();
        if (!list || !cell) co_return;
        if (!more) {
            // Ended without a template: the avatar serves.
            list->ShowAvatar(cell.get());
            co_return;
        }
        if (load.Current<EmptyLoadResult>()) {
            list->ShowAvatar(cell.get());
            co_return;
        }
        if (const auto* loaded = load.Current<LoadedObjectResult>()) {
            // An empty value is no end of the load; the loop asks for the next step at once,
            // without waiting.
            if (!loaded->Value) continue;
            engine::Transform* area = list->tCharacterShow.get();
            if (area) area->gameObject()->SetActive(true);
            if (engine::Image* avatar = list->imgCharacterAvatar.get()) avatar->gameObject()->SetActive(false);
            // Made under the preview area, which was switched on just before; the avatar is hidden
            // so that the two are not shown together.
            engine::GameObject* made = engine::Instantiate(*loaded->Value, area);
            if (!made) co_return;
            if (list->isResetPosition) made->transform()->setLocalPosition({0, 0, 0});
            made->transform()->setLocalRotation(engine::Quaternion{});
            list->ShowSkills(cell.get());
            if (DownloadButtonUI* button = cell->downloadButton.get()) button->gameObject()->SetActive(false);
            // Named first: g++ 12 may destroy a temporary of a co_yield expression twice.
            PreviewObjectResult result{engine::Ref<engine::GameObject>(made)};
            co_yield result;
            co_return;
        }
        if (load.currentKind() == engine::WaitKind::Nested) {
            // The nested routine is moved out of the load and handed to the caller to run. The
            // exchange leaves an empty handle behind, so that two owners do not destroy the same
            // routine.
            engine::Routine child(std::exchange(load.handle().promise().child, {}));
            co_yield PassOn(std::move(child));
        } else {
            co_yield engine::WaitAs{load};
        }
    }
}

engine::Routine CharacterResourceCollectionController::PreviewCellRoutine(CharacterSelectCell* cell) {
    return PreviewThenGuide(engine::Ref<CharacterResourceCollectionController>(this),
                            engine::Ref<CharacterSelectCell>(cell), BasePreviewCellRoutine(cell));
}

engine::Routine CharacterResourceCollectionController::PreviewThenGuide(
    engine::Ref<CharacterResourceCollectionController> self, engine::Ref<CharacterSelectCell> cell,
    engine::Routine base) {
    // Waits for the base preview to finish, so the guide text is written last and list and cell
    // are checked after the wait.
    co_yield std::move(base);
    CharacterResourceCollectionController* list = self.get();
    if (!list || !cell) co_return;
    // Only a character the player does not own yet is "received from event only".
    SetLabel(list->guideText, cell->canUnlockByAds || !cell->isLock ? std::string() : Translated(EVENT_ONLY_TEXT));
}

// The base class handles the click first; the skills are then cleared until a preview shows them
// again.
void CharacterResourceCollectionController::OnCellClick(CharacterSelectCell* cell) {
    CharacterSelect::OnCellClick(cell);
    ClearSkills();
}

void CharacterResourceCollectionController::UseCell(CharacterSelectCell* cell) {
    CharacterSelect::UseCell(cell);
    if (!cell) return;
    SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
    if (!selected) return;
    // The list's role decides which slot of the shared selection changes; the other slots are left
    // alone.
    std::shared_ptr<CharacterResource> resource = cell->GetCharacterResource();
    if (IsHeroList()) selected->SetHero(SelectedCharacter::ForHero(resource));
    else if (IsPartnerList()) selected->SetPartner(SelectedCharacter::ForPartner(resource));
    else if (IsOpponentList()) selected->SetOpponent(SelectedCharacter::ForOpponent(resource));
}

void CharacterResourceCollectionController::UnlockSelected() {
    CharacterSelectCell* cell = selectedCell.get();
    if (!cell) return;
    // Copied, so the id stays usable through the calls below whatever they do to the cell.
    // Ownership is recorded before the cell is used, and the click handling comes last, when the
    // character already counts as owned.
    const std::string id = cell->characterModel;
    SetOwned(id);
    UseCell(cell);
    SendListEvent("CharacterUnlock", id);
    OnCellClick(cell);
}

void CharacterResourceCollectionController::OnPreviewObjectCreated(engine::GameObject* object) {
    if (!object) return;
    // Objects without a Character, or with one that has no foot transform, keep the position they
    // were given.
    if (Character* character = object->GetComponent<Character>())
        if (character->footTranform) character->SetPosition(engine::Vector3{0, 0, 0});
}

void CharacterResourceCollectionController::OnDisable() {
    CharacterSelect::OnDisable();
    if (engine::Image* avatar = imgCharacterAvatar.get()) avatar->gameObject()->SetActive(false);
    ClearSkills();
}

// Asks the engine to drop unused assets; the cells and the collection pointer stay as they are, so
// assets they still use are kept.
void CharacterResourceCollectionController::ClearCollection() { engine::Resources::UnloadUnusedAssets(); }
