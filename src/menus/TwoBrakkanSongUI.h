#pragma once
// TwoBrakkanSongUI: a song cell of the two-player battle list. Its play opens the side chooser
// (TwoBrakkanSongUIDetail), whose play button starts the song in the cell's own mode.
#include "menus/SongUI.h"

class TwoBrakkanSongUI : public SongUI {
public:
    static constexpr const char* BATTLE_PLAY_EVENT = "TwoBrakkanFreePlay:PlaySong:";
    static constexpr const char* BATTLE_WATCH_ADS_EVENT = "TwoBrakkanFreePlay:WatchAds:";

    TwoBrakkanSongUI() { gameMode = GameMode::TwoBrakkan; }

    bool EndsLoadingAfterPrepare() override { return true; }
    void UnlockWithAd() override { UnlockWithAdSending(BATTLE_WATCH_ADS_EVENT); }
    // The base fill, then the high score is hidden.
    void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain, bool isFavorite,
                 bool isUnlocked, int numAdsToUnlock, ListSongController* list) override;
    // Opens the side chooser with this cell.
    void BeginPlay() override;
    void StartPlaySong();
};

// The battle-mode side chooser, one per scene: the player's and the opponent's pictures with a
// selection mark each; the selected side's picture stands upright, the other is turned 180
// degrees in the screen's plane.
class TwoBrakkanSongUIDetail : public engine::Component {
public:
    static inline engine::Ref<TwoBrakkanSongUIDetail> ins;
    static constexpr int RANDOM_MIN_PICKS = 15;
    static constexpr int RANDOM_MAX_PICKS = 30;

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Image> character1, character2;
    engine::Ref<engine::GameObject> selectCharacter1, selectCharacter2;
    engine::Ref<SongUI> currentSongUI;

    void Start() override { ins = this; }
    void OnDestroy() override {
        if (ins.get() == this) ins = nullptr;
    }

    void Show(SongUI* cell);
    void Hide();
    void SelectCharacter1();
    void SelectCharacter2();
    // Alternates the two sides a drawn number of times (15 to 30), starting with player 1; the
    // last pick stands.
    void SelectRandomCharacter();
    void PlaySong();
    // Marks and picture turns from the level state's chosen side.
    void UpdateSelection();
    // The number of picks of the last random choice (0 before any).
    int lastRandomPicks() const { return lastRandomPicks_; }
    bool isPicking() const { return picking_; }

private:
    static engine::Routine RandomPicks(engine::Ref<TwoBrakkanSongUIDetail> self, int count);
    int lastRandomPicks_ = 0;
    bool picking_ = false;
};
