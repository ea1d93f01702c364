#pragma once
// ProfileStore: the profile keys. The "in use" texts are ids of the chosen cosmetic items;
// the "default-..." texts stand for the built-in item. The cosmetics code writes those keys
// itself; this store only reads them.
//
// Cache times are kept as StoredDate text and aged against StoreClock::LocalNow(). A time
// text that cannot be read counts as expired, so the content is fetched again instead of
// the check failing.
#include <functional>
#include <string>

#include "frame/stores/IProfileStore.h"
#include "frame/stores/PrefsStore.h"

class ProfileStore : public PrefsStore, public IProfileStore {
public:
    static constexpr const char* MAP_KEY = "MAP-InUseCharacter";
    static constexpr const char* SONG_KEY = "SONG-InUseCharacter";
    static constexpr const char* NOTE_KEY = "NOTE-InUseCharacter";
    static constexpr const char* CHARACTER_KEY = "InUseCharacter";
    static constexpr const char* OPPONENT_KEY = "OP-InUseCharacter";
    static constexpr const char* PARTNER_KEY = "PT-InUseCharacter";
    static constexpr const char* HEALTH_BAR_KEY = "healthbar-InUseCharacter";
    static constexpr const char* TOUCH_EFFECT_KEY = "toucheffect-InUseCharacter";
    static constexpr const char* COMBO_TEXT_KEY = "combotext-InUseCharacter";
    static constexpr const char* COUNT_DOWN_KEY = "countdown-InUseCharacter";
    static constexpr const char* PLAYER_NAME_KEY = "PlayerNameKey";
    static constexpr const char* SONG_DATA_CACHE_KEY = "CachedSongDataKey";
    static constexpr const char* SONG_DATA_ADS_CACHE_KEY = "CachedSongDataAdsKey";
    static constexpr const char* SONG_ASSET_KEY_PREFIX = "SongAssetKey_";

    static constexpr const char* DEFAULT_MAP = "default-map";
    static constexpr const char* DEFAULT_SONG = "default-song";
    static constexpr const char* DEFAULT_NOTE = "default-note";
    static constexpr const char* DEFAULT_CHARACTER = "default-hero";
    static constexpr const char* DEFAULT_OPPONENT = "default-op";
    static constexpr const char* DEFAULT_PARTNER = "default-partner";
    static constexpr const char* DEFAULT_HEALTH_BAR = "default-health-bar";
    static constexpr const char* DEFAULT_TOUCH_EFFECT = "default-touch-effect";
    static constexpr const char* DEFAULT_COMBO_TEXT = "default-combo-text";
    static constexpr const char* DEFAULT_COUNT_DOWN = "default-count-down-start-game";
    static constexpr const char* DEFAULT_PLAYER_NAME = "Anonymous";

    std::string GetInUseMap() override;
    std::string GetInUseSong() override;
    std::string GetInUseNote() override;
    bool IsCustomNoteInUse() override;
    std::string GetInUseCharacter() override;
    bool IsCustomCharacterInUse() override;
    std::string GetInUseOpponent() override;
    bool IsCustomOpponentInUse() override;
    std::string GetInUsePartner() override;
    bool IsCustomPartnerInUse() override;
    std::string GetInUseHealthBar() override;
    bool IsCustomHealthBarInUse() override;
    std::string GetInUseTouchEffect() override;
    bool IsCustomTouchEffectInUse() override;
    std::string GetInUseComboText() override;
    bool IsCustomComboTextInUse() override;
    std::string GetInUseCountDown() override;
    bool IsCustomCountDownInUse() override;
    // Key: event id + "current-week-unlock".
    int GetEventWeekUnlocked() override;
    void SetEventWeekUnlocked(int value) override;
    void ClearInUseMap() override;
    void ClearInUseSong() override;
    void ClearInUseOpponent() override;
    void ClearInUseCharacters() override;
    // Key: "current-week-unlock_" + event id + "note-up".
    void SetEventNoteUpWeekUnlocked(int value) override;
    int GetEventNoteUpWeekUnlocked() override;
    void SetPlayerName(const std::string& name) override;
    std::string GetPlayerName() override;
    bool HasPlayerName() override;
    // Empty: expired (nothing cached). Older than SONG_DATA_EXPIRE_HOURS: expired.
    bool IsSongDataCacheExpired() override;
    void SetSongDataCacheTime(GameDateTime time) override;
    // Empty: expired. Older than SONG_DATA_ADS_EXPIRE_HOURS: expired.
    bool IsSongDataAdsCacheExpired() override;
    void SetSongDataAdsCacheTime(GameDateTime time) override;
    // Empty: not expired. Older than SONG_ASSET_EXPIRE_HOURS: expired.
    bool IsSongAssetExpired(const std::string& key) override;
    void SetSongAssetTime(const std::string& key, GameDateTime time) override;
    void DeleteSongAssetTime(const std::string& key) override;

    // The id of the event currently chosen in the level state, which the event week keys
    // contain. The level state installs its reader; until then the id reads as empty.
    static void SetEventIdSource(std::function<std::string()> source);
    static std::string CurrentEventId();

private:
    bool IsCustom(const char* key, const char* builtIn);
    // Age check of a stored cache time against the local clock.
    bool IsTimeExpired(const std::string& key, int limitHours, bool expiredWhenEmpty);
};
