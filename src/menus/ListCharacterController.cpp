/*
 * Fills a container with one row per configured character and lets each row unlock its character
 * through a rewarded ad or open its details. The prefab loaders at the end supply the references
 * and the parsed configuration, which LoadListCharacter needs before it can build rows. Default
 * unlocks are stored before the rows are made, since each row reads its lock state from the
 * progress store. A row's index in the configuration is its id, and it is also what the level
 * state receives as the current character.
 */
#include "menus/ListCharacterController.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "menus/CharacterViews.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

void ToastNoAds() {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator
                                 ? translator->GetCurrentLanguageText(CharacterItemUI::NO_ADS_TEXT_ID,
                                                                      CharacterItemUI::NO_ADS_TEXT)
                                 : std::string(CharacterItemUI::NO_ADS_TEXT);
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

// The ids of a comma-separated list, in order; nothing between two commas is no id.
std::vector<std::string> SplitIds(const std::string& list) {
    std::vector<std::string> ids;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        // The last id has no comma after it, so it ends at the end of the text. For "a,,b", start
        // 0 gives "a", start 2 meets a comma at once and adds nothing, and start 3 gives "b".
        // Spaces are kept as part of an id.
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        if (end > start) ids.push_back(list.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

}  // namespace

void UnlockTestCharacter(const CharacterData& character) {
    PlayerProgressStore::SetCharacterUnlockFlag(character.characterID, true);
    // This check has to precede front() below, which is undefined on an empty vector.
    if (character.songIds.empty()) {
        engine::Debug::LogWarning("ListCharacterController: character " +
                                  engine::Debug::Printable(character.characterID) +
                                  " has no songs; only the character is unlocked");
        return;
    }
    // Only the first song is unlocked along with the character: with songs s1 and s2, s2 is left
    // as it was.
    PlayerProgressStore::SetSongUnlockForCharacter(character.songIds.front(), character.characterID, 1);
}

// ---------------------------------------------------------------- CharacterItemUI

void CharacterItemUI::SetInfo(int position, const CharacterData& character) {
    id = position;
    data = character;
    if (engine::Image* image = icon.get()) {
        image->sprite = data.characterIcon;
        image->preserveAspect = true;
    }
    // The lock state comes from the store, so a row made after an unlock shows it without being
    // told.
    ShowLock(!PlayerProgressStore::IsCharacterUnlocked(data.characterID));
}

// The lock icon and the detail button are opposites: exactly one of them is switched on, provided
// both are set.
void CharacterItemUI::ShowLock(bool locked) {
    SetActive(iconLock, locked);
    SetActive(btnDetail, !locked);
}

void CharacterItemUI::UnlockCharacter() {
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        ToastNoAds();
        return;
    }
    // The ad finishes later, when this row may already be destroyed; the Ref then yields null and
    // the callback does nothing, where a captured this would dangle.
    engine::Ref<CharacterItemUI> self(this);
    // A skipped ad grants nothing and says the same as a missing one.
    ads->ShowRewardedAd(
        [self] {
            if (CharacterItemUI* item = self.get()) item->OnUnlockAdRewarded();
        },
        ToastNoAds, ToastNoAds, true);
}

void CharacterItemUI::OnUnlockAdRewarded() {
    // The unlock is stored first, then the row is updated directly, as nothing here reads the
    // store again for a row already built.
    UnlockTestCharacter(data);
    ShowLock(false);
}

void CharacterItemUI::ShowCharacterDetail() {
    // Set before any view opens, so whichever view is used finds the index already in place.
    if (LevelController* level = LevelController::ins) level->currentCharacterIndex = id;
    // A callback set on the row takes precedence over the shared detail view, which is only the
    // fallback.
    if (showCharacterDetail) {
        showCharacterDetail(id, data);
        return;
    }
    if (CharacterDetailUI* view = CharacterDetailUI::ins.get()) {
        view->Show(id, data);
        return;
    }
    engine::Debug::LogWarning("CharacterItemUI: no character detail view to open for " +
                              engine::Debug::Printable(data.characterID));
}

// ---------------------------------------------------------------- ListCharacterController

void ListCharacterController::UnlockCharacterDefault() {
    if (!characterConfig) return;
    for (const std::string& charId : SplitIds(GameSettings::DEFAULT_UNLOCKED_CHARACTER_IDS)) {
        for (const CharacterData& character : characterConfig->characterData) {
            if (character.characterID != charId) continue;
            UnlockTestCharacter(character);
            // The first entry with a matching id wins. An id that matches no entry is passed over
            // without a log.
            break;
        }
    }
}

void ListCharacterController::LoadListCharacter() {
    // The list is built at most once; a second call would otherwise append the same rows again.
    if (isLoaded) return;
    UnlockCharacterDefault();
    // Set before the checks below, so a call that fails on a missing configuration, template or
    // container is not retried by a later one.
    isLoaded = true;
    if (!characterConfig) {
        engine::Debug::LogWarning("ListCharacterController: no character configuration; the list stays empty");
        return;
    }
    CharacterItemUI* prefab = itemPrefab.get();
    engine::GameObject* parent = container.get();
    if (!prefab || !parent) {
        engine::Debug::LogError(std::string("ListCharacterController: no ") + (prefab ? "container" : "item template") +
                                "; the list stays empty");
        return;
    }
    const auto& list = characterConfig->characterData;
    for (std::size_t i = 0; i < list.size(); ++i) {
        CharacterItemUI* item = UIUtils::InstantiateUnder<CharacterItemUI>(prefab->gameObject(), parent->transform());
        if (!item) {
            engine::Debug::LogError("ListCharacterController: the item template has no CharacterItemUI");
            // Every row is copied from the same template, so the next copy would fail in the same
            // way and the loop stops here.
            return;
        }
        // Switched on explicitly, so the template itself can stay inactive.
        item->gameObject()->SetActive(true);
        // Passes the position in the configuration, so the third character gets id 2.
        item->SetInfo(static_cast<int>(i), list[i]);
    }
}

// ---------------------------------------------------------------- prefab fields

namespace {

using namespace engine::fields;

void LoadCharacterItem(CharacterItemUI& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "icon", ctx, c.icon);
    ReadRef(j, "iconLock", ctx, c.iconLock);
    ReadRef(j, "btnDetail", ctx, c.btnDetail);
}

void LoadListCharacter(ListCharacterController& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "itemPrefab", ctx, c.itemPrefab);
    ReadRef(j, "container", ctx, c.container);
    // The configuration by resource path (the packaged one when the key is absent).
    std::string path = CharacterConfig::RESOURCE_PATH;
    Read(j, "characterConfig", path);
    // A resource that isn't found logs nothing here and leaves the configuration unset;
    // LoadListCharacter warns about that when it runs. Text that does not parse is reported at
    // once, with the parser's reason.
    if (const auto asset = engine::Resources::TryLoad<engine::TextAsset>(path)) {
        std::string error;
        c.characterConfig = CharacterConfig::Parse(asset->text, &error);
        if (!c.characterConfig) engine::Debug::LogError("ListCharacterController: " + path + " does not read: " + error);
    }
}

}  // namespace

void RegisterListCharacterTypes() {
    // The initialiser of a function-local static runs on the first call only, so calling this
    // again registers nothing twice.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<CharacterItemUI>("CharacterItemUI", LoadCharacterItem);
        engine::FeatureRegistry::Component<ListCharacterController>("ListCharacterController", LoadListCharacter);
        return true;
    }();
    (void)registered;
}
