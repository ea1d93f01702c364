#pragma once
// The screens around the character test simulators: the song cell of the character test song
// list (unlocks by adverts are kept per test character), the test scene's HUD score line and
// its health bar, which never moves.
#include <memory>
#include <string>

#include "gameplay/screens/GameUI.h"
#include "gameplay/stage/CharacterConfig.h"
#include "gameplay/stage/HealthBar.h"
#include "menus/CharacterViews.h"
#include "menus/SongUI.h"

// One row of the character test song list, for the chosen test character.
class CharacterTestSongUI : public SongUI, public ICharacterSongRow {
public:
    static constexpr const char* PLAY_EVENT = "CharacterTestFreePlay:PlaySong:";
    static constexpr const char* WATCH_ADS_EVENT = "CharacterTest:WatchAds:";
    static constexpr const char* NO_ADS_LOG = "No ads avaiable now";

    CharacterTestSongUI() { gameMode = GameMode::CharacterTest; }

    // The test character the row unlocks and plays for.
    CharacterData currentCharacter;
    void SetCurrentCharacter(const CharacterData& data) override { currentCharacter = data; }

    // A rewarded advert (none while auto play is on: the advert counts at once).
    void UnlockWithAd() override;
    // The mode's scene, "GameCharTestSimulator".
    void LoadGameScene() override;
    // The lock state is the row's own: an online song without an advert price is open, any
    // other is open once unlocked for the character; the adverts left are counted for the
    // character. The high score is the one kept under "<character>_<song>"; no favourite star.
    void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain, bool isFavorite,
                 bool isUnlocked, int numAdsToUnlock, ListSongController* list) override;
    void BeginPlay() override;

    // One more advert watched for the song and character; at the last one the song is stored
    // unlocked for the character (with the toast, unless `quiet`). Returns the adverts left.
    int OnUnlockAdRewarded(bool quiet = false);
    // The high-score key of the row.
    std::string HighScoreKey() const;
};

// The test scene's score line: "<song> | Speed:x<rate>" and " Score:<score> | Accuracy:<a>%".
// The back key pauses the play while it waits at a note too (most of a person's test play), as
// the pause button does.
class CharacterTestGameUI : public GameUI {
public:
    static constexpr const char* SCORE_PATTERN = "{4} | Speed:x{5:0.#}\n Score:{0} | Accuracy:{2}%";
    void UpdateScoreInfo() override;
    void Update() override;
};

// The test scene's health bar: it stays where the load put it.
class CharacterTestHealthBar : public HealthBar {
public:
    void UpdateBar(bool) override {}
};
