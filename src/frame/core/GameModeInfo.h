#pragma once
// GameModeInfo: the facts of one game mode, one record per GameMode value: the scenes it
// plays in, the prefixes of its stored keys, the switches the level state, the game
// controllers and the tools ask about, and where its song list comes from. The level state's
// mode answers (LevelController::GetSceneGameName, UpdateListSong, IsIgnoreHealthChangeFromTool,
// ...), the legacy song and score keys of PlayerProgressStore, GameStatic's key makers and
// the game scene names of SceneController are lookups in this table.
//
// The records of the modes built today are in the table from its first use (GameModeRecords.cpp).
// A mode family in a folder of its own adds its records with Register, from its registration
// function, which the app calls at start and again after every process reset (the reset drops
// the records registered that way; the built-in ones stay). CheckAtStart, called by the app
// once everything is registered, names every mode value without a record.
#include <string>
#include <vector>

#include "frame/core/GameMode.h"

// Where a mode's song list comes from.
enum class ModeSongSource {
    // The main catalogue in week order (LevelController::orderedSongs).
    OrderedSongs,
    // The event catalogue, as it is.
    EventCatalogue,
    // The character-test catalogue, as it is.
    CharacterTestCatalogue,
};

// The song list of a mode: the songs of its source that pass the filter.
struct ModeSongList {
    ModeSongSource source = ModeSongSource::OrderedSongs;
    // Only the songs with a note-up chart (Song::hasNoteUpMode).
    bool noteUpSongsOnly = false;
    // Leaves out the songs that are for free play only (Song::isFreePlayOnly).
    bool leavesOutFreePlayOnly = false;
    // A week's songs in this mode are only those with vocals (Song::hasVocal).
    bool weekSongsNeedVocal = false;
};

struct GameModeInfo {
    GameMode mode = GameMode::FreePlay;

    // --- scenes ---
    // The scene a play of this mode loads. Empty in the mode that plays the chosen challenge,
    // whose scene is the challenge scene of the challenge's kind.
    std::string gameScene;
    // The scene a challenge of this kind loads.
    std::string challengeScene;
    // The mode plays the chosen challenge (LevelController::gameModeChallenge): its scene and
    // the switches that say so follow the challenge's kind.
    bool playsChallenge = false;

    // --- song lists and weeks ---
    ModeSongList songList;
    // A story: the play goes week by week, unlocks the next week, replays start the week,
    // scores sum over the run ("mode-story").
    bool story = false;
    // The event weeks: a play starts with the current week's first song, chosen only among the
    // songs of that week, and ends with the week.
    bool eventWeeks = false;
    // The current week follows the song a play starts.
    bool followsSongWeek = false;
    // The unlocked event week is the note-up one of the profile store.
    bool noteUpWeekUnlock = false;
    // The charts come from the character-test folder.
    bool characterTestCharts = false;

    // --- switches ---
    // The landscape layout (LevelController::IsPCMode).
    bool landscape = false;
    // Notes come from the bottom and rise to the line.
    bool notesBottomToTop = false;
    // A song of the player's own music may be played (CanCustomMusicSong).
    bool customMusic = true;
    // The stage script's health commands do nothing: in this mode, and in a challenge of this
    // kind (the two differ for the vocal-only character test).
    bool ignoresHealthChangeFromTool = false;
    bool ignoresHealthChangeFromToolAsChallenge = false;
    // The ghost-tapping item is offered (also in a challenge of this kind).
    bool ghostTappingItem = true;
    // The lucky-star item is offered (when the remote switch allows it).
    bool luckyStarBoostItem = true;
    // The dialog that recommends adjusting the audio latency may be shown.
    bool latencyDialog = true;
    // The result screen recommends songs.
    bool songRecommendations = false;
    // The revival panel may offer its free revival (otherwise only the revival by ad).
    bool freeRevival = true;

    // --- stored keys ---
    // The mode's own song key: prefix + (character + "-" when keyed by character) + song id +
    // suffix. The legacy song keys of the progress store and GameStatic's key makers.
    std::string songKeyPrefix;
    std::string songKeySuffix;
    bool songKeyHasCharacter = false;
    // The level state's song id key (LevelController::GetSongIdKey) is the mode's song key;
    // otherwise the id itself.
    bool songIdKeyIsSongKey = false;
    // The mode's legacy score key: prefix + song id.
    std::string scoreKeyPrefix;

    std::string SongKey(const std::string& songId, const std::string& character = "") const;
    std::string ScoreKey(const std::string& songId) const;

    // The record of a mode that has none: every switch at its default, the scenes those of
    // free play followed by the mode's name ("GameFood", "GameChallengeFood").
    static GameModeInfo Default(GameMode mode);

    // Adds a mode family's record. False, with an error line naming the mode, when the mode
    // already has one (the first stays) or its value is negative.
    static bool Register(GameModeInfo record);
    // The mode's record; a mode without one answers with Default (an error line names it the
    // first time).
    static const GameModeInfo& Of(GameMode mode);
    // The mode's record; none when it has none.
    static const GameModeInfo* Find(GameMode mode);
    // One error line for every mode value from 0 to valueCount - 1 (every GameMode value)
    // without a record; returns the lines.
    static std::vector<std::string> CheckAtStart(int valueCount = GameModeCount);
};

// The records of the modes built today; the table holds them from its first use.
std::vector<GameModeInfo> BuiltInGameModeRecords();
