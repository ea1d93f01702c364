#pragma once
// SwapCharacterSelect: the chooser of which of a song's two characters the player plays. The
// second (the opponent's side) is locked per song until a rewarded ad is watched, unless the
// lock is switched off remotely or the song is one whose swap is always free. Every Init starts
// on the first character; the song start copies `isSwapCharacter` into the level state.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class Song;

class SwapCharacterSelect : public engine::Component {
public:
    // The songs whose second character is free from the start: the tutorial and the first song
    // after it in the story weeks of the packaged catalogue (assets/SongData.json).
    static inline const std::vector<std::string> defaultUnlockSongIds = {"tutorial", "sunrise"};
    static constexpr const char* UNLOCK_EVENT = "SwapCharacter:Unlock:";

    engine::Ref<engine::Image> char1Image, char2Image;
    engine::Ref<engine::GameObject> gSelect1, gSelect2;
    engine::Ref<engine::GameObject> gLockChar2;
    std::shared_ptr<Song> song;
    bool isSwapCharacter = false;

    void Init(std::shared_ptr<Song> song);
    void UpdateLockMark();
    void SelectChar1();
    // Selects the second character when its swap is unlocked; otherwise asks for a rewarded ad.
    void SelectChar2();
    void SwapCharacter();
    void OnSwapAdRewarded();
};
