#pragma once
// The headless play of one song: boots the level state with the packaged catalogue, chooses
// the song, difficulty and mode, enters the mode's game scene and runs the fixed clock until
// the song ends (or its music cannot be loaded). It reports each phase as it happens and
// sums the play up.
//
// The caller owns the world: the run starts from the world as it finds it (the program
// starts it fresh; tests and benchmarks reset it between runs) and leaves it as it ends.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/TouchScript.h"

class GameController;

namespace app {

struct HeadlessPlayOptions {
    std::string songId;
    // A difficulty name: easy, normal, hard or hell.
    std::string difficulty = "normal";
    // A game mode name, e.g. FreePlay or StoryMode.
    std::string mode = "FreePlay";
    // The game plays itself: every note is hit.
    bool bot = false;
    // Touches played into the play at their song times (TouchScriptPlayer); not with `bot`.
    std::optional<TouchScript> touches;
    double framesPerSecond = 60;
    // Stop after this many frames (-1: when the song ends).
    int maxFrames = -1;
    // Receives one line per phase as it happens; none: quiet.
    std::function<void(const std::string&)> onPhase;
    // Called once, after the frame in which the play's chart has been read, with the game
    // controller; false ends the run there (exit code 0), leaving the world as it is.
    std::function<bool(GameController&)> onChartLoaded;
};

struct HeadlessPlaySummary {
    // Process exit code: 0 the song was played, 1 the play failed, 2 bad options.
    int exitCode = 0;
    std::string error;

    std::string songId;
    std::string songName;
    std::string difficulty;
    std::string mode;
    std::string scene;
    bool bot = false;
    double fps = 60;
    // Who played: "bot", "touches" (a touch script) or "none".
    std::string input = "none";
    // Events of the touch script, and how many of them reached the play.
    int touchEvents = 0;
    int touchEventsDelivered = 0;
    int notesInChart = 0;
    int notesHandedOut = 0;
    int notesSkipped = 0;
    int notesHit = 0;
    int notesMissed = 0;
    int beatsTicked = 0;
    int events = 0;
    // Boxes put on the lanes for the player and for the opponent, and how many of the
    // opponent's were spawned hidden.
    int playerBoxes = 0;
    int opponentBoxes = 0;
    int hiddenBoxes = 0;
    // Notes handed out that the spawner dropped (too close to the lane's last note, inside a
    // hold, ...): neither skipped by the chart nor put on a box.
    int notesThinned = 0;
    // Lines the stage's dialogues showed.
    int dialogueLines = 0;
    // Seconds of the music, and the music time at which the song ended.
    double musicLength = 0;
    double songEndTime = 0;
    bool songEnded = false;
    bool musicLoadFailed = false;
    // The game controller's play state at the end (GameState as a number: 4 once the song
    // has ended).
    int gameState = 0;
    // The health bar's health and full health at the end of the play (0 without a bar).
    double health = 0;
    double maxHealth = 0;
    int frames = 0;
    double wallTimeSeconds = 0;

    // Seconds of music played per second of wall time; 0 when nothing was played.
    double TimesFasterThanRealTime() const;
    nlohmann::json ToJson() const;
    // The summary as "key: value" lines.
    std::string ToText() const;
};

HeadlessPlaySummary RunHeadlessPlay(const HeadlessPlayOptions& options);

}  // namespace app
