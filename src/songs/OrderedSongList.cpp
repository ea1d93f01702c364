#include "songs/OrderedSongList.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string>

#include "frame/core/GameSettings.h"

const OrderedSongList::CatalogueTerms& OrderedSongList::TermsOf(const std::shared_ptr<Song>& song) {
    auto it = catalogueTerms_.find(song);
    if (it == catalogueTerms_.end())
        it = catalogueTerms_.emplace(song, CatalogueTerms{song->week, song->unlockType, song->numCoinUnlock}).first;
    return it->second;
}

OrderedSongList::SongList OrderedSongList::Build(const SongList& songs) {
    std::erase_if(catalogueTerms_, [](const auto& entry) { return entry.first.expired(); });
    SongList ordered;
    const std::string order = std::to_string(GameSettings::WEEK_SORT_ORDER);
    for (const auto& song : songs)
        if (song) TermsOf(song);

    // Coin songs: every N-th song from the first on is bought with coins at a rising price, the
    // others are unlocked by ads; a price the catalogue set itself is kept.
    const int n = GameSettings::NUM_SONG_BUY_WITH_COIN;
    if (GameSettings::IS_COIN_SYSTEM_ENABLED > 0 && n > 0) {
        const int64_t cap = GameSettings::MAX_COIN_UNLOCK_SONG < 1 ? 99999999 : GameSettings::MAX_COIN_UNLOCK_SONG;
        for (std::size_t i = 1; i < songs.size(); ++i) {
            const std::shared_ptr<Song>& song = songs[i];
            if (!song) continue;
            const CatalogueTerms& terms = TermsOf(song);
            if (terms.unlockType == SongUnlockType::BY_COIN && terms.numCoinUnlock != -1) {
                song->unlockType = terms.unlockType;
                song->numCoinUnlock = terms.numCoinUnlock;
                continue;
            }
            const int64_t index = static_cast<int64_t>(i);
            if (index % n != 0) {
                song->unlockType = SongUnlockType::BY_ADS;
                song->numCoinUnlock = -1;
            } else {
                const int64_t price = GameSettings::COIN_UNLOCK_SONG +
                                      (static_cast<int64_t>(GameSettings::COIN_INCREASE_PER_SONG) * (index - n)) / n;
                song->unlockType = SongUnlockType::BY_COIN;
                song->numCoinUnlock = static_cast<int>(std::clamp<int64_t>(std::min(price, cap), INT_MIN, INT_MAX));
            }
        }
    }

    // Week order: the digits of the order text name catalogue weeks (digit - 1) in the order
    // they are placed; weeks no digit names follow in catalogue order.
    std::set<int> placed;
    for (const char c : order) {
        if (c < '0' || c > '9') continue;
        const int week = c - '0' - 1;
        for (const auto& song : songs)
            if (song && TermsOf(song).week == week) ordered.push_back(song);
        placed.insert(week);
    }
    for (const auto& song : songs)
        if (song && !placed.contains(TermsOf(song).week)) ordered.push_back(song);

    // Renumber: one number per run of equal catalogue weeks, 0, 1, 2, ... in list order.
    if (!ordered.empty()) {
        int counter = 0;
        int previous = TermsOf(ordered.front()).week;
        for (const auto& song : ordered) {
            const int week = TermsOf(song).week;
            if (week != previous) {
                ++counter;
                previous = week;
            }
            song->week = counter;
        }
    }
    return ordered;
}
