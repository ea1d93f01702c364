#pragma once
// OrderedSongList: the level state's week-ordered song list with its coin prices, built from
// the main catalogue. Every N-th song is bought with coins at a rising price (a price the
// catalogue set itself is kept), the others are unlocked by ads; the weeks are placed in
// the order the settings' week-order digits give, the rest after them in catalogue order,
// and then renumbered 0, 1, 2... in list order. The songs are the catalogue's own objects
// and get these terms written into them.
//
// The terms the catalogue gave a song (week, unlock type, coin price) are remembered the
// first time the song is seen, so every rebuild starts from the catalogue and not from its
// own previous output: building twice gives the same list, and settings that arrive later
// (week order, coin prices) take effect.
#include <map>
#include <memory>
#include <vector>

#include "songs/Song.h"

class OrderedSongList {
public:
    using SongList = std::vector<std::shared_ptr<Song>>;

    // The ordered list of a catalogue's songs (null entries left out), prices and weeks written.
    SongList Build(const SongList& catalogue);

private:
    struct CatalogueTerms {
        int week = 0;
        SongUnlockType unlockType = SongUnlockType::BY_ADS;
        int numCoinUnlock = -1;
    };
    const CatalogueTerms& TermsOf(const std::shared_ptr<Song>& song);

    std::map<std::weak_ptr<Song>, CatalogueTerms, std::owner_less<std::weak_ptr<Song>>> catalogueTerms_;
};
