#pragma once
// SongUI: one row of a song list. It shows the song's number, name, singer, stars, favourite
// mark, high score and lock state with its unlock prices, and carries the buttons to play, to
// unlock by rewarded ads or by coins, to mark a favourite, to open the song options and to
// download the song's map ahead of time. Play (and every unlock) first makes sure the map is on
// the device, then hands song, mode and difficulty to the level state, may show an interstitial
// and loads the game scene. The mode variants change how play starts and which scene loads.
//
// A cell is recycled by its list: every SetInfo fully redraws it for the new row, and download
// callbacks check that the cell still shows the same song before they touch it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
// Complete here: a cell is copied with its references when the list instantiates its template.
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "menus/DownloadButtonUI.h"
#include "menus/SelectGameNoteDirection.h"
#include "menus/SelectMode.h"
#include "songs/SwapCharacterSelect.h"

class ListSongController;
class Song;

class SongUI : public engine::Component {
public:
    // Design events sent on play and on a watched unlock ad, each followed by the song id.
    static constexpr const char* PLAY_EVENT = "FreePlay:PlaySong:";
    static constexpr const char* WATCH_ADS_EVENT = "FreePlay:WatchAds:";
    static constexpr const char* ADS_SONG_PREFIX = "<color=#00FF00>[ADS]</color>";
    static constexpr const char* HIGH_SCORE_PATH = "UnlockGroup/Highscore";

    engine::Ref<engine::Text> indexTxt, songNameTxt, singerTxt;
    engine::Ref<engine::Text> numVoteTxt, rankText;
    std::vector<engine::Ref<engine::GameObject>> Stars;
    engine::Ref<TabHeader> favoriteStar;
    engine::Ref<engine::GameObject> unlockGroup;
    engine::Ref<engine::GameObject> unlockButton;
    engine::Ref<engine::Text> numAdsRemainText;
    engine::Ref<engine::GameObject> iconLock;
    engine::Ref<engine::Image> mainBackground;
    // [0] while locked, [1] while unlocked.
    std::vector<engine::Color> backgroundColor;
    engine::Ref<engine::Image> tabHeader;
    engine::Ref<engine::GameObject> unlockByCoinObject;
    engine::Ref<engine::Text> numCoinNeedText;
    engine::Ref<engine::GameObject> songOption;
    std::string songID;
    std::shared_ptr<Song> song;
    int totalNumAdsToUnlock = 0;
    engine::Ref<engine::Image> avatar;
    engine::Ref<SelectMode> selectMode;
    engine::Ref<SwapCharacterSelect> swapCharacterSelect;
    // The note-direction choice used at play (the cell's direction toggle sets it).
    NoteDirection noteDirection = NoteDirection::UP_TO_DOWN;
    // The cell's falling/rising toggle, when its layout has one; SetInfo initialises it.
    engine::Ref<SelectGameNoteDirection> selectGameNoteDirection;
    GameMode gameMode = GameMode::FreePlay;
    engine::Ref<DownloadButtonUI> downloadButton;
    // The owning list, set in the scene; rebuilt after an unlock made during auto-play.
    ListSongController* listSongController = nullptr;
    // Declared for the cell layouts; the cell itself does not use them.
    bool IS_USE_TWO_PREFAB = false;
    engine::Ref<engine::GameObject> rankBg, starContainer;
    engine::Ref<engine::Text> guildText;
    engine::Ref<engine::GameObject> gSelectMode;
    engine::Color headerColor{1, 1, 1, 1};
    std::string songName;
    engine::Ref<engine::GameObject> customTimeSelectedIcon;

    // --- virtual operations, in slot order ---
    // Flips the song's favourite mark for `mode` and shows the new state.
    virtual void ToggleFavorite(GameMode mode);
    // Whether the prepare routine hides the loading overlay after its callback.
    virtual bool EndsLoadingAfterPrepare() { return false; }
    virtual void UnlockWithAd();
    virtual void LoadGameScene();
    // Fills the row. The owning list is not kept (it comes from the scene).
    virtual void SetInfo(const std::string& index, std::shared_ptr<Song> song, int stars, int numAdsRemain,
                         bool isFavorite, bool isUnlocked, int numAdsToUnlock, ListSongController* list);
    virtual void toggleLikeSong();
    virtual void BeginPlay();

    // --- buttons ---
    void Play();
    void viewAdsToUnlock();
    void OnClickUnlockByCoin();
    void OnClickCustomSongOptionPopup();
    void DownloadSong();
    void ShowLeaderBoard() {}

    // --- other operations ---
    void updateInfo(std::shared_ptr<Song> song);
    // A text-only fill without a song record.
    void SetInfo(const std::string& index, const std::string& name, const std::string& singer, int stars,
                 const std::string& songId, int numAdsRemain, bool isFavorite, bool isUnlocked, int numAdsToUnlock);
    void UpdateLockState(bool isUnlocked, int numAdsRemain);
    void SetVoteNumber(int n);
    void OnEnable() override;

    // Song data as it is shown: a text that cannot open a styling tag of its own.
    static std::string PlainText(const std::string& text);
    // The coin price of `song` (its own, or the game default when -1).
    static int CoinPrice(const Song& song);

    // Hooks set by the layers above: refreshes the coin displays after a purchase; opens the
    // song options for a song and mode; rebuilds the owning list's current tab (scrolling on)
    // after an unlock made during auto-play. Each may be empty.
    static inline std::function<void()> onCoinsChanged;
    static inline std::function<void(std::shared_ptr<Song>, GameMode)> openSongOptions;
    static inline std::function<void(ListSongController*)> rebuildOwningList;

    // Waits the loading animation, then runs `load`, after an interstitial once the app has been
    // launched often enough; nothing runs once `alive` says the caller has gone. The song cells
    // and the song options dialog start their plays through it.
    static engine::Routine InterstitialThenLoad(std::function<bool()> alive, std::function<void()> load);

protected:
    // Makes sure the song's map is on the device, then runs `callback`; see the .cpp.
    void PrepareSong(std::function<void()> callback);
    // The callback of play: checks the network when required and begins play.
    void PlayWhenKnown();
    // The shared unlock-ad flow; `watchEvent` is the cell kind's design event prefix.
    void UnlockWithAdSending(const std::string& watchEvent);
    // The common play start: difficulty, swap, StartGame(mode), music, sound, overlay, the
    // interstitial-then-load routine and the play event.
    void StartPlayWith(GameMode mode, Difficulty difficulty, const std::string& playEvent);
    // Loads `sceneName` asynchronously, showing the percentage on the loading overlay.
    void LoadSceneWithProgress(const std::string& sceneName);
    void ShowStars(int count);
    // Set from the start of a play until its scene load is refused: a second press while the
    // game scene loads starts nothing.
    bool playStarting_ = false;
    void RefreshDownloadButton();
};
