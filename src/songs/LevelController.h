#pragma once
// LevelController: the level state that carries the chosen mode, difficulty, song and week
// across scenes.
//
// The first instance created survives every scene load and is `ins`; a copy placed in a later
// scene hands its catalogues over to the live one and destroys its own object. The level state
// holds the four song catalogues (main, ad songs, character test, event), builds from the main
// catalogue a week-ordered song list with coin prices (`orderedSongs`) and from that the list
// of the current mode (`listSong`), and answers the song screens, game controllers and result
// screens: which song is current, which comes next, which scene a mode plays in, which weeks
// exist, follow each other and are unlocked, and what a play scored.
//
// It is the facade over three parts: the ordered song list with its prices (OrderedSongList),
// the week graph (WeekGraph) and the stored week progress (WeekProgress); scores stay here.
//
// The lists share the catalogue's Song objects, and the week numbers, coin prices and song
// types written here are written into those objects. The terms the catalogue itself gave a
// song (its week, unlock type and coin price) are remembered the first time the song is seen,
// so every rebuild of the ordered list starts from the catalogue and not from its own
// previous output: rebuilding twice gives the same list, and remote settings that arrive
// later (week order, coin prices) take effect.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Routine.h"
#include "frame/core/GameMode.h"
#include "songs/OrderedSongList.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "songs/WeekGraph.h"

class RemoteConfig;

class LevelController : public engine::Component {
public:
    // Engine log line of a level id that is not in the list (followed by the id).
    static constexpr const char* LevelNotFoundText = "Can not find level id ";
    // Stored-key parts of the scores.
    static constexpr const char* RunScoreKey = "mode-story";
    static constexpr const char* WeekScoreKeyPrefix = "week-";
    // Remote key of the lucky-star boost switch.
    static constexpr const char* LuckyStarBoostRemoteKey = "OLSBT";
    // Resource folder of the stage templates ("maps/" + song id).
    static constexpr const char* MapResourcePrefix = "maps/";

    // The one live level state; none until a scene holds one.
    static inline LevelController* ins = nullptr;

    // --- catalogues ---
    std::shared_ptr<::SongData> songData;
    std::shared_ptr<::SongData> songDataCharacterTest;
    std::shared_ptr<::SongData> songDataAds;
    std::shared_ptr<::SongData> eventSongData;

    // --- lists ---
    // The song list of the current mode; the entries are the catalogue's own songs.
    std::vector<std::shared_ptr<Song>> listSong;
    std::vector<WeekRelationship> listWeekRelationships;
    std::vector<WeekInfo> weeksInfo;
    // The main catalogue's songs in week order; most mode lists are taken from it.
    std::vector<std::shared_ptr<Song>> orderedSongs;

    // --- play state ---
    // Index of the current song in listSong.
    int currentSongId = 0;
    GameMode gameMode = GameMode::FreePlay;
    // The mode the chosen challenge is played in (set by the challenge screen).
    GameMode gameModeChallenge = GameMode::FreePlay;
    // The current difficulty.
    Difficulty gameDifficultMode = Difficulty::normal;
    // Score summed over the songs played since the last start.
    int currentScore = 0;
    // The current story or event week number.
    int currentWeek = 0;
    bool isSwapCharacter = false;
    bool isSelectTapArea1 = true;
    // Music of a song built from an audio file.
    std::shared_ptr<engine::AudioClip> customAudioClip;
    // Id of the event being played; empty outside events.
    std::string eventId;
    int numRevival = 0;
    // The preloaded stage of the current week's first song, and that song's id.
    std::shared_ptr<engine::Prefab> mapPreload;
    std::string mapPreloadId;
    // Set by the jump commands so that PrepareStartGame keeps the chosen index.
    bool keepSongIndex = false;
    int weekScore = 0;
    int lastScoredWeek = 0;
    bool isTryWeek = false;
    // The list was changed during play and is rebuilt at the next menu scene.
    bool needUpdateListSong = false;
    bool isSelectPlayer1 = true;
    int currentCharacterIndex = 0;
    // The game plays itself; no score is recorded.
    bool isBotPlay = false;
    int startTimeCustom = 0;
    int endTimeCustom = 0;
    bool isCustomSong = false;
    // Real time when the load of the game scene was asked for.
    float timeStartLoadGame = 0.0f;
    engine::RoutineHandle mapPreloadRoutine;

    LevelController() = default;
    // A copy (scene-object clone) copies the state, never the copied instance's subscriptions.
    LevelController(const LevelController& other) = default;
    ~LevelController() override;

    // Creation: hands over to the live instance, or becomes it (see the class comment).
    void Awake() override;
    // Subscribes to a remote configuration service that appeared after the creation step.
    void Update() override;
    void OnDestroy() override;

    // ===== catalogues and lists =====
    // Rebuilds orderedSongs from songData (coin songs, week order, renumbered weeks), then
    // UpdateListSong. Without songData only UpdateListSong.
    void PrepareListSong();
    // A new main catalogue: songData = it, PrepareListSong, BuildWeekRelationships.
    void PrepareListSong(std::shared_ptr<::SongData> catalogue);
    std::shared_ptr<::SongData> SongData() const { return songData; }
    std::shared_ptr<::SongData> SongDataAds() const { return songDataAds; }
    // listSong becomes a new list chosen by gameMode.
    void UpdateListSong();
    bool CanUpdateNeedSongInScene(const std::string& sceneName) const;
    // "weekId:id1,id2,...": replaces the week's songs in listSong by the catalogue songs with
    // those ids; "all:..." makes the list those songs. A text without ":" changes nothing.
    void ChangeListSongWeek(const std::string& spec);
    std::vector<std::shared_ptr<Song>> GetWeekSong(int week) const;
    std::vector<std::shared_ptr<Song>> GetWeekSong(const std::string& weekId) const;
    std::vector<std::shared_ptr<Song>> GetWeekSong(const std::string& weekId, GameMode mode) const;
    std::vector<std::shared_ptr<Song>> GetWeekSong(int week, GameMode mode) const;

    // ===== mode and scenes =====
    void SetGameMode(GameMode mode);
    bool IsStoryMode() const;
    bool IsPCMode() const;
    void EnterEventMode();
    void QuitEventMode();
    // The game scene of the live instance's mode (FreePlay's without a live instance).
    static std::string GetSceneGameName();
    static std::string GetSceneGameChallengeName();

    // ===== difficulty =====
    // The difficulty's text in stored keys and chart file names: "-easy", "" for normal, "-hard",
    // and "-hard" for hell too, so hell and hard share every key built with it.
    static std::string GetDifficultyText(Difficulty difficulty);
    std::string gameDifficultyText() const { return GetDifficultyText(gameDifficultMode); }
    void ApplyDefaultDifficulty();

    // ===== current song and navigation =====
    // None (with an error line) when currentSongId is outside the list.
    std::shared_ptr<Song> GetCurrentSong() const;
    // listSong[i modulo size]; none (with an error line) for an empty list.
    std::shared_ptr<Song> GetSongByIndex(int i) const;
    std::shared_ptr<Song> GetSong(const std::string& id) const;
    // Index of the first song whose id contains `text`; -1 when none.
    int GetCurrentSongIndex(const std::string& text) const;
    std::shared_ptr<Song> GetNextSong() const;
    std::shared_ptr<Song> NextSong();
    std::shared_ptr<Song> PreviousSong();
    std::shared_ptr<Song> ReplaySong();
    std::shared_ptr<Song> SetRandomSong() const;
    void PrepareStartGame(GameMode mode, const std::string& levelId, bool isTryWeek);
    void StartGame(GameMode mode, const std::string& levelId, bool isTryWeek);

    // Jump commands of the debug console; they reload the game scene when one is running.
    static void ChangeLevel(int index);
    static void ChangeLevelId(const std::string& id);
    static void ChangeWeek(int week);
    static void NextLevel();

    // ===== recommendations =====
    std::vector<std::shared_ptr<Song>> GetListSongRecommend(const std::shared_ptr<Song>& current) const;
    bool CanShowListSongRecommend() const;

    // ===== mode switches =====
    bool IsTryWeek() const { return isTryWeek; }
    bool CanCustomMusicSong() const;
    bool IsIgnoreHealthChangeFromTool() const;
    bool HasGhostTappingItem() const;
    bool HasLuckyStarBoostItem() const;
    bool CanShowRecommendAdjustLatencyAudioDialog() const;
    void ResetCustomSong();
    bool IsDefaultEventID() const;
    std::string GetSongIdKey(const std::string& key) const;

    // ===== stage preload =====
    // Makes sure the stage of the current week's first song is preloaded; cb(true) once it is
    // (or the week has no song), cb(false) when it cannot be.
    void LoadMapData(bool isPlayBgMusic, std::function<void(bool)> cb);

    // ===== story weeks =====
    // The week of the last song of the list, capped at MAX_WEEK_SHOWN; -1 (logged) when empty.
    int GetMaxWeekLocal() const;
    int GetMaxWeek() const;
    int GetWeekBannerIndex() const;
    std::vector<WeekInfo> GetWeekInfos() const;
    std::vector<std::string> GetListWeekName() const;
    void BuildWeekRelationships();
    // Empty when no week info has the number.
    std::string GetWeekIdByWeek(int week) const;
    // 0 when no week info has the id.
    int GetWeekByWeekId(const std::string& weekId) const;
    static int CompareWeekIds(const std::string& a, const std::string& b);

    // Following weeks of the live instance's week graph.
    static std::vector<std::string> GetNextWeeksId(int week);
    static std::string GetNextWeekId(int week);
    static std::vector<std::string> GetNextWeeksIdCanUnlock(int week);
    static std::string GetNextWeekIdCanUnlock(int week);
    static std::vector<int> GetNextWeeks(int week);
    // -1 when there is no next week.
    static int GetNextWeek(int week);
    static std::vector<int> GetNextWeeksCanUnlock(int week);
    static int GetNextWeekCanUnlock(int week);

    // ===== week state =====
    bool IsWeekUnlocked(GameMode mode, int week) const;
    bool IsWeekCompleted(GameMode mode, int week) const;
    void SetWeekUnlockStatus(GameMode mode, int week, int value) const;
    void SetWeekCompleteStatus(GameMode mode, int week, int value) const;
    void UnlockWeek(int week, GameMode mode) const;
    int GetMaxWeekUnlocked(GameMode mode) const;
    void UnlockFirstWeek() const;
    void UnlockToWeek(int week) const;
    // The unlocked event week of the profile store (the note-up value in StoryModeNoteUp).
    static void SetCurrentWeekUnlock(int week);
    static int GetCurrentWeekUnlock();
    // Unlocks the weeks that finishing `week` unlocks and moves to the first song of the
    // first of them.
    static void CheckAndUnlockNextWeek(int week);
    bool IsWeekDownloaded(const std::string& weekId) const;

    // ===== week clear =====
    bool IsClearWeek() const;
    int GetCoinBonusWhenClearWeek() const;
    void ClearWeek();

    // ===== scores =====
    void AddScore(int score);
    void EndSong() {}
    int GetHighScore(int score, const std::string& key) const;
    void ConvertHighScoreOldToNew() const;

    // ===== unlocking and catalogues =====
    bool CanUnlockSong() const;
    void UpdateSongDataAds(std::shared_ptr<::SongData> catalogue);
    void ClearAllCachedSongAssets() const;

private:
    // What the catalogue itself said about a song, before this level state wrote into it.
    // Listener ids of this instance; a copy of the component starts without any.
    struct Subscriptions {
        int remoteConfigLoaded = 0;
        engine::Ref<RemoteConfig> remoteConfig;
        Subscriptions() = default;
        Subscriptions(const Subscriptions&) {}
        Subscriptions& operator=(const Subscriptions&) { return *this; }
    };

    // The week graph over weeksInfo and listWeekRelationships.
    WeekGraph Graph() const;
    void KeepCurrentSongInList();
    void SubscribeToRemoteConfig(RemoteConfig* remote);
    void OnRemoteConfigLoaded();
    void Unsubscribe();
    const WeekInfo* FindWeekInfo(int week) const;
    const WeekInfo* FindWeekInfo(const std::string& weekId) const;
    const WeekRelationship* FindRelationship(int week) const;
    std::shared_ptr<Song> FindCatalogueSong(const std::string& id) const;
    int IndexOfFirstSongOfWeek(const std::string& weekId) const;
    void PlayPreloadedStageMusic(bool isPlayBgMusic) const;
    static void ReloadGameScene();
    static engine::Routine PreloadMapRoutine(engine::Ref<LevelController> self, std::shared_ptr<Song> song,
                                             bool isPlayBgMusic, std::function<void(bool)> cb);

    // Builds orderedSongs from the main catalogue (and remembers the catalogue's own terms).
    OrderedSongList ordered_;
    Subscriptions subscriptions_;
};
