/*
 * Grants rewards and shows what was granted. Apply stores each grant in PlayerProgressStore at
 * once and returns display entries; the handlers put these in pendingRewards, and
 * ShowRewardReceivedPopup takes one per call, called again by the popup as it closes. Grants
 * therefore do not depend on the popup. The unlock kinds each turn their source list into
 * Unlockable records and an UnlockKind with their rules, and share Unlock for choosing, storing
 * and describing.
 */
#include "progression/RewardSystem.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/SharedRandom.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "gameplay/cosmetics/ListNoteResourceCollection.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "progression/PlayerInfo.h"
#include "progression/PlayerInfoController.h"
#include "progression/RewardReceivedPopup.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"

namespace {

// The English sentence is itself what Formatted hands to the translator, so editing it changes the
// lookup too. {0} marks the place of the song name.
constexpr const char* BACKGROUND_MESSAGE = "You are unlocked the background of song: {0}";
constexpr const char* MUSIC_MESSAGE = "You are unlocked the custom music of song: {0}";

// One thing a reward can unlock, read from its source list.
struct Unlockable {
    std::string id;
    std::shared_ptr<engine::Sprite> icon;
    // Filled only from the song list; characters, notes and the other cosmetics leave the name
    // empty and the flag false.
    std::string songName;
    bool isSelectBackground = false;
};

// How one kind of thing unlocks: its flag prefix, its log line, what the special id must also
// satisfy, which items are candidates and what the display entry says.
struct UnlockKind {
    std::string prefix;
    std::string logLine;
    // Applies to the match by special id alone; the random pick follows eligible, which has to
    // test the flag itself where it matters.
    bool specialNeedsBackground = false;
    // specialMissed is true when the reward named a special id that gave no match, and false when
    // it named none, so a kind can narrow its fallback.
    std::function<bool(const Unlockable&, bool specialMissed)> eligible;
    std::function<void(const Unlockable&, RewardDisplayInfo&)> describe;
};

bool IsDefault(const std::string& id) { return id.find(CharacterResourceCollection::DEFAULT_ID_MARK) != std::string::npos; }

bool Owned(const std::string& prefix, const std::string& id) {
    return PlayerProgressStore::IsCharacterOfTypeUnlocked(prefix, id);
}

// Translates the sentence, then replaces the first {0}, three characters long, with the value:
// "song: {0}" and "Abc" give "song: Abc". A translation without the mark is returned unchanged.
std::string Formatted(const char* english, const std::string& value) {
    std::string text = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// Chooses the items, stores each as unlocked and adds a display entry for it. A special id that
// matches yields that one item, whatever Num says. Otherwise eligible items are drawn at random,
// up to Num. A null source means the list could not be had, and nothing is granted.
void Unlock(const IReward& reward, const std::vector<Unlockable>* source, const UnlockKind& kind,
            std::vector<RewardDisplayInfo>& shown) {
    if (!source) return;
    std::vector<Unlockable> chosen;
    const std::string special = reward.SpecialRewardId();
    bool specialMissed = false;
    if (!special.empty()) {
        // The match does not ask eligible, so a named item is chosen even when the random pick
        // would pass it over, for example because it is already owned.
        for (const Unlockable& item : *source)
            if (item.id == special && (!kind.specialNeedsBackground || item.isSelectBackground)) {
                chosen.push_back(item);
                break;
            }
        specialMissed = chosen.empty();
    }
    if (chosen.empty()) {
        std::vector<Unlockable> candidates;
        for (const Unlockable& item : *source)
            if (kind.eligible(item, specialMissed)) candidates.push_back(item);
        // The count is capped by the candidates: a Num of 3 with two candidates asks for 2, and
        // with none left it asks for 0, so nothing is stored or shown.
        chosen = SharedRandom::TakeRandom(candidates, std::min<int>(reward.Num(), static_cast<int>(candidates.size())));
    }
    for (const Unlockable& item : chosen) {
        PlayerProgressStore::SetCharacterUnlocked(kind.prefix, item.id, 1);
        GameLog::Log(kind.logLine, item.id);
        RewardDisplayInfo entry;
        // Keeps the type of the reward, which later decides whether the popup shows an icon or a
        // message.
        entry.rewardType = reward.RewardType();
        kind.describe(item, entry);
        shown.push_back(std::move(entry));
    }
}

// The cosmetic kinds share one rule: not owned under the prefix, an ad may unlock it, no default.
UnlockKind CosmeticKind(std::string prefix, std::string logLine) {
    UnlockKind kind;
    // Copies the prefix into the lambda, so it must come before the move below; after it the
    // lambda would capture a moved-from string and ask about ownership under the wrong prefix.
    kind.eligible = [prefix](const Unlockable& item, bool) { return !Owned(prefix, item.id) && !IsDefault(item.id); };
    kind.describe = [](const Unlockable& item, RewardDisplayInfo& entry) { entry.icon = item.icon; };
    kind.prefix = std::move(prefix);
    kind.logLine = std::move(logLine);
    return kind;
}

void UnlockCharacter(const IReward& reward, CharacterRole role, std::vector<RewardDisplayInfo>& shown) {
    SelectedCharacterResource* selected = SelectedCharacterResource::Instance();
    if (!selected) return;
    // Points at the shared pointer inside the singleton, so there are two ways to have no list: an
    // unmatched role leaves this null, and an unloaded collection leaves the shared pointer empty.
    // Both are tested before use.
    const std::shared_ptr<CharacterResourceCollection>* collection = nullptr;
    const char* prefix = CharacterResourceCollection::HERO_PREFIX;
    switch (role) {
    case CharacterRole::Hero: collection = &selected->heroes; break;
    case CharacterRole::Partner:
        collection = &selected->partners;
        prefix = CharacterResourceCollection::PARTNER_PREFIX;
        break;
    case CharacterRole::Opponent:
        collection = &selected->opponents;
        prefix = CharacterResourceCollection::OP_PREFIX;
        break;
    }
    if (!collection || !*collection) return;
    // The special id looks through the whole list; the random pick only through the unlockable ones.
    std::vector<Unlockable> all;
    for (const CharacterResource& c : (*collection)->characterResources) all.push_back({c.id, c.Icon(), {}, false});
    // Only the ids are kept. The lambda below copies them, so it does not depend on this
    // function's locals.
    std::vector<std::string> unlockable;
    for (const CharacterResource& c : (*collection)->FindUnlockableByPrefix(prefix)) unlockable.push_back(c.id);
    UnlockKind kind;
    kind.prefix = prefix;
    kind.logLine = std::string("REWARD UNLOCK character :: ") + prefix + " -- ";
    kind.eligible = [unlockable](const Unlockable& item, bool) {
        return std::find(unlockable.begin(), unlockable.end(), item.id) != unlockable.end();
    };
    kind.describe = [](const Unlockable& item, RewardDisplayInfo& entry) { entry.icon = item.icon; };
    Unlock(reward, &all, kind, shown);
}

// The offline song list, or none when the catalogue is not there.
std::optional<std::vector<Unlockable>> OfflineSongs() {
    // An empty optional means that there is no catalogue, while an empty vector means a catalogue
    // without songs. Neither unlocks anything.
    const LevelController* level = LevelController::ins;
    if (!level || !level->songData) return std::nullopt;
    std::vector<Unlockable> songs;
    // Null entries are skipped. Songs carry no icon, as their unlocks are shown by message.
    for (const auto& song : level->songData->listSongOffline())
        if (song) songs.push_back({song->id, nullptr, song->songName, song->isSelectBackground});
    return songs;
}

void UnlockBackground(const IReward& reward, std::vector<RewardDisplayInfo>& shown) {
    const auto songs = OfflineSongs();
    UnlockKind kind;
    kind.prefix = "MAP-";
    kind.logLine = "REWARD UNLOCK Background :: ";
    kind.specialNeedsBackground = true;
    // Ownership is asked under the same MAP- prefix that Unlock stores with; if the two differed,
    // a background already granted would stay a candidate.
    kind.eligible = [](const Unlockable& s, bool) { return s.isSelectBackground && !Owned("MAP-", s.id) && !IsDefault(s.id); };
    kind.describe = [](const Unlockable& s, RewardDisplayInfo& e) { e.message = Formatted(BACKGROUND_MESSAGE, s.songName); };
    // The pointer refers to the local optional, which lives until Unlock returns.
    Unlock(reward, songs ? &*songs : nullptr, kind, shown);
}

void UnlockMusic(const IReward& reward, std::vector<RewardDisplayInfo>& shown) {
    const auto songs = OfflineSongs();
    UnlockKind kind;
    kind.prefix = "SONG-";
    kind.logLine = "REWARD UNLOCK Music Song :: ";
    kind.specialNeedsBackground = true;
    // Without a special id any song not yet owned; after a special id that was not found, only
    // songs that take a background.
    kind.eligible = [](const Unlockable& s, bool specialMissed) {
        // With no special id a song without a background can be drawn; after a special id that
        // gave no match the same song is refused. Owned songs are refused in both cases.
        return !Owned("SONG-", s.id) && (!specialMissed || s.isSelectBackground);
    };
    kind.describe = [](const Unlockable& s, RewardDisplayInfo& e) { e.message = Formatted(MUSIC_MESSAGE, s.songName); };
    Unlock(reward, songs ? &*songs : nullptr, kind, shown);
}

void UnlockNote(const IReward& reward, std::vector<RewardDisplayInfo>& shown) {
    const std::shared_ptr<ListNoteResourceCollection> notes = ListNoteResourceCollection::LoadPackaged();
    if (!notes) return;
    // Only the ids of this list are used, as the filter for the random pick.
    std::vector<Unlockable> items;
    for (const NoteThemeDataResource& n : notes->listNotesThemeData)
        if (n.canUnlockByAds) items.push_back({n.id, n.iconSprite, {}, false});
    // The special id may name a skin an ad cannot unlock: look through the whole list for it.
    std::vector<Unlockable> all;
    for (const NoteThemeDataResource& n : notes->listNotesThemeData) all.push_back({n.id, n.iconSprite, {}, false});
    UnlockKind kind = CosmeticKind("NOTE-", "REWARD UNLOCK NOTE :: ");
    std::vector<std::string> byAds;
    for (const Unlockable& i : items) byAds.push_back(i.id);
    // The first rule is copied out before eligible is replaced, so the new lambda calls the old
    // rule and not itself. A note must then pass both: unlockable by ads, and neither owned nor a
    // default.
    auto base = kind.eligible;
    kind.eligible = [base, byAds](const Unlockable& item, bool missed) {
        return std::find(byAds.begin(), byAds.end(), item.id) != byAds.end() && base(item, missed);
    };
    Unlock(reward, &all, kind, shown);
}

// The shared path for touch effects, combo texts and health bars. One pass gathers the full list
// for the special id and the ids open to ads for the random pick, so a special id can name an item
// that is never drawn at random. Without a collection nothing is granted.
template <class Collection>
void UnlockCosmetic(const IReward& reward, const std::shared_ptr<Collection>& collection, const char* prefix,
                    const char* logLine, std::vector<RewardDisplayInfo>& shown) {
    if (!collection) return;
    std::vector<Unlockable> all;
    std::vector<std::string> byAds;
    for (const auto& r : collection->collection) {
        if (!r) continue;
        all.push_back({r->id, r->Icon(), {}, false});
        if (r->canUnlockByAds) byAds.push_back(r->id);
    }
    UnlockKind kind = CosmeticKind(prefix, logLine);
    auto base = kind.eligible;
    kind.eligible = [base, byAds](const Unlockable& item, bool missed) {
        return std::find(byAds.begin(), byAds.end(), item.id) != byAds.end() && base(item, missed);
    };
    Unlock(reward, &all, kind, shown);
}

}  // namespace

// Grants one reward and returns the entries to show, without touching the queue or the popup. An
// empty result is normal: the song mode types grant nothing here, and an unlock may have no
// candidate left.
std::vector<RewardDisplayInfo> RewardSystem::Apply(const IReward& reward) {
    std::vector<RewardDisplayInfo> shown;
    const ::RewardType type = reward.RewardType();
    switch (type) {
    case ::RewardType::UNLOCK_SONG_FREE_PLAY:
    case ::RewardType::UNLOCK_SONG_TARNWICK:
    case ::RewardType::UNLOCK_SONG_SHOOTING_GAME:
    case ::RewardType::UNLOCK_SONG_TWO_BRAKKAN:
    case ::RewardType::UNLOCK_SONG_CHARACTER_TEST:
    case ::RewardType::UNLOCK_SONG_RANDOM_MODE: break;
    case ::RewardType::UNLOCK_CHARACTER_HERO: UnlockCharacter(reward, CharacterRole::Hero, shown); break;
    case ::RewardType::UNLOCK_CHARACTER_PARTNER: UnlockCharacter(reward, CharacterRole::Partner, shown); break;
    case ::RewardType::UNLOCK_CHARACTER_OP: UnlockCharacter(reward, CharacterRole::Opponent, shown); break;
    case ::RewardType::UNLOCK_NOTE: UnlockNote(reward, shown); break;
    case ::RewardType::UNLOCK_BACKGROUND:
    case ::RewardType::UNLOCK_MUSIC_SONG: {
        // The setting decides what is unlocked. With both features on, the reward type chooses;
        // with one on, both types give that one, so a music reward in map-only mode unlocks a
        // background; with any other value nothing is granted. The entry keeps the reward's own
        // type, and the popup shows a message for either.
        const int mode = GameSettings::CUSTOM_MAP_OR_SONG_ENABLE;
        const bool background = type == ::RewardType::UNLOCK_BACKGROUND;
        if (mode == GameSettings::CUSTOM_MAP_AND_SONG_ENABLE) {
            if (background) UnlockBackground(reward, shown);
            else UnlockMusic(reward, shown);
        } else if (mode == GameSettings::CUSTOM_MAP_ENABLE) {
            UnlockBackground(reward, shown);
        } else if (mode == GameSettings::CUSTOM_SONG_ENABLE) {
            UnlockMusic(reward, shown);
        }
        break;
    }
    case ::RewardType::GET_COIN: {
        // The coins are stored before the header is refreshed, so that it can show the new total.
        PlayerProgressStore::AddCoins(reward.Num());
        PlayerInfoController::Instance()->UpdatePlayerCoin();
        RewardDisplayInfo entry;
        entry.rewardType = type;
        entry.icon = reward.Icon();
        entry.amountText = "x" + std::to_string(reward.Num());
        shown.push_back(std::move(entry));
        break;
    }
    case ::RewardType::GET_ITEM: {
        const std::string special = reward.SpecialRewardId();
        // The special id wins over the reward's own id, so several rewards with different ids can
        // add to the same item.
        const std::string itemId = special.empty() ? reward.Id() : special;
        PlayerProgressStore::AddGachaItemCount(itemId, reward.Num());
        RewardDisplayInfo entry;
        entry.rewardType = type;
        entry.icon = reward.Icon();
        entry.amountText = "x" + std::to_string(reward.Num());
        entry.guideText = reward.Description();
        shown.push_back(std::move(entry));
        // Called after the count is stored, so a listener that reads it sees the new value. Having
        // no listener is allowed.
        if (onGachaItemsChanged) onGachaItemsChanged();
        break;
    }
    case ::RewardType::UNLOCK_TOUCH_EFFECT:
        UnlockCosmetic(reward, SelectedTouchEffectResource::Instance()->touchEffectCollection, "toucheffect-",
                       "REWARD UNLOCK TOUCH EFFECT :: ", shown);
        break;
    case ::RewardType::UNLOCK_COMBO_TEXT:
        UnlockCosmetic(reward, SelectedComboTextResource::Instance()->comboTextCollection, "combotext-",
                       "REWARD UNLOCK COMBO TEXT :: ", shown);
        break;
    case ::RewardType::UNLOCK_HEALTH_BAR:
        UnlockCosmetic(reward, SelectedHealthBarResource::Instance()->healthBarCollection, "healthbar-",
                       "REWARD UNLOCK HEALTH BAR :: ", shown);
        break;
    // Reached by numbers outside the enum, which RewardData::FromJson keeps: a stored 99 is logged
    // and grants nothing.
    default: GameLog::Log("REWARD unknown type ignored: ", static_cast<int>(type)); break;
    }
    return shown;
}

// Applies the rewards in order, so a later one already sees what the earlier ones unlocked and
// does not draw the same item at random. Null rewards are skipped.
std::vector<RewardDisplayInfo> RewardSystem::Apply(const std::vector<std::shared_ptr<IReward>>& rewards) {
    std::vector<RewardDisplayInfo> shown;
    for (const auto& r : rewards) {
        if (!r) continue;
        auto one = Apply(*r);
        shown.insert(shown.end(), one.begin(), one.end());
    }
    return shown;
}

void RewardSystem::HandleReceivedReward(const IReward& reward) {
    // Entries still waiting from an earlier reward are dropped unshown; their grants were stored
    // by Apply and remain.
    pendingRewards.clear();
    pendingRewards = Apply(reward);
    ShowRewardReceivedPopup();
}

void RewardSystem::HandleReceivedRewards(const std::vector<std::shared_ptr<IReward>>& rewards) {
    pendingRewards.clear();
    pendingRewards = Apply(rewards);
    ShowRewardReceivedPopup();
}

// For entries whose grant has already been made, such as those returned by Apply. It replaces the
// queue and stores nothing.
void RewardSystem::ShowGranted(std::vector<RewardDisplayInfo> granted) {
    pendingRewards = std::move(granted);
    ShowRewardReceivedPopup();
}

// Shows the next waiting entry, one per call. With three entries the first call leaves two, and
// each close of the popup takes another; the close after the third finds the queue empty and the
// popup stays hidden.
void RewardSystem::ShowRewardReceivedPopup() {
    if (pendingRewards.empty()) return;
    // The entry leaves the queue before it is shown, so the next call cannot show it again.
    RewardDisplayInfo entry = std::move(pendingRewards.front());
    pendingRewards.erase(pendingRewards.begin());
    RewardReceivedPopup* popup = rewardReceivedPopup.get();
    if (!popup) {
        GameLog::LogError("RewardSystem: no reward popup in the scene; the grant stands unshown");
        // With no popup there is no close to ask for the next entry, so the rest of the queue is
        // dropped as well.
        pendingRewards.clear();
        return;
    }
    switch (entry.rewardType) {
    case ::RewardType::GET_COIN:
    case ::RewardType::GET_ITEM: popup->ShowRewardPopup(entry.icon, entry.amountText, entry.guideText); break;
    case ::RewardType::UNLOCK_BACKGROUND:
    case ::RewardType::UNLOCK_MUSIC_SONG: popup->ShowRewardPopup(entry.message); break;
    // Characters, notes and the other cosmetics show their icon alone; the empty strings clear the
    // amount and guide of an earlier entry.
    default: popup->ShowRewardPopup(entry.icon, "", ""); break;
    }
}

void RewardSystem::Awake() {
    ins = this;
    // The panel is built active, so it is hidden here until there is an entry to show.
    if (RewardReceivedPopup* popup = rewardReceivedPopup.get()) popup->gameObject()->SetActive(false);
}

void RewardSystem::OnDestroy() {
    // A newer system may already have set ins; clearing it without this test would cut that one
    // off from the popup's Hide.
    if (ins.get() == this) ins = nullptr;
}
