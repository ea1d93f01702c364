/*
 * Gives callers typed access to the profile without exposing most of the storage keys. Most
 * cosmetic kinds pair a getter for the item in use with a query telling whether it is a custom
 * one; map and song have only the getter. Cache times work as a set and check pair: the caller
 * supplies the time, and the expiry query returns just a yes or no.
 */
#pragma once
// The player profile in the key-value store: the cosmetic items in use, event week
// progress, the player's name and the cache times of downloaded catalogues and song assets.
#include <string>

#include "frame/core/GameDateTime.h"

class IProfileStore {
public:
    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IProfileStore() = default;

    virtual std::string GetInUseMap() = 0;
    virtual std::string GetInUseSong() = 0;
    virtual std::string GetInUseNote() = 0;
    virtual bool IsCustomNoteInUse() = 0;
    virtual std::string GetInUseCharacter() = 0;
    virtual bool IsCustomCharacterInUse() = 0;
    virtual std::string GetInUseOpponent() = 0;
    virtual bool IsCustomOpponentInUse() = 0;
    virtual std::string GetInUsePartner() = 0;
    virtual bool IsCustomPartnerInUse() = 0;
    virtual std::string GetInUseHealthBar() = 0;
    virtual bool IsCustomHealthBarInUse() = 0;
    virtual std::string GetInUseTouchEffect() = 0;
    virtual bool IsCustomTouchEffectInUse() = 0;
    virtual std::string GetInUseComboText() = 0;
    virtual bool IsCustomComboTextInUse() = 0;
    virtual std::string GetInUseCountDown() = 0;
    virtual bool IsCustomCountDownInUse() = 0;
    virtual int GetEventWeekUnlocked() = 0;
    virtual void SetEventWeekUnlocked(int value) = 0;
    // Clearing is offered for map, song, opponent and characters only; the other cosmetic kinds
    // have no counterpart here.
    virtual void ClearInUseMap() = 0;
    virtual void ClearInUseSong() = 0;
    virtual void ClearInUseOpponent() = 0;
    virtual void ClearInUseCharacters() = 0;
    virtual void SetEventNoteUpWeekUnlocked(int value) = 0;
    virtual int GetEventNoteUpWeekUnlocked() = 0;
    virtual void SetPlayerName(const std::string& name) = 0;
    virtual std::string GetPlayerName() = 0;
    virtual bool HasPlayerName() = 0;
    // Song data and its ads variant each have a single time, unlike song assets, which have one
    // per key.
    virtual bool IsSongDataCacheExpired() = 0;
    virtual void SetSongDataCacheTime(GameDateTime time) = 0;
    virtual bool IsSongDataAdsCacheExpired() = 0;
    virtual void SetSongDataAdsCacheTime(GameDateTime time) = 0;
    // Pass the bare key: "abc" is stored under "SongAssetKey_abc", so a key already carrying the
    // prefix would name another entry.
    virtual bool IsSongAssetExpired(const std::string& key) = 0;
    // Stored under "SongAssetKey_" + key as "MM/dd/yyyy HH:mm".
    virtual void SetSongAssetTime(const std::string& key, GameDateTime time) = 0;
    virtual void DeleteSongAssetTime(const std::string& key) = 0;
};
