#pragma once
// The play of one song, on the headless fixed clock (RunHeadlessPlay) or through any front end
// (RunSongPlay; the window plays it in real time): boots the level state with the packaged
// catalogue, chooses the song, difficulty and mode, enters the mode's game scene and runs until
// the play's result is handed to the result scene (or, after the first launch's dialog, the
// play goes home; or its music cannot be loaded). It reports each phase as it happens and
// sums the play up.
//
// The caller owns the world: the run starts from the world as it finds it (the program
// starts it fresh; tests and benchmarks reset it between runs) and leaves it as it ends.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/TouchScript.h"

class GameController;
class LevelController;

namespace app {

class InputScriptPlayer;
class RunFrontEnd;

struct HeadlessPlayOptions {
    std::string songId;
    // A difficulty name: easy, normal, hard or hell.
    std::string difficulty = "normal";
    // A game mode name, e.g. FreePlay or StoryMode.
    std::string mode = "FreePlay";
    // A challenge play (mode Challenge): "NODE:ACHIEVEMENT" of the road map; started as the
    // achievement's detail panel starts it.
    std::string challenge;
    // Mode CharacterTest: the test character's position in the packaged character test list,
    // set as the level state's current character as the grid's songs button sets it; none:
    // the level state's own (the first). A position outside the list leaves the play for the
    // song list (logged) and ends the run with exit code 2.
    std::optional<int> characterIndex;
    // The game plays itself: every note is hit.
    bool bot = false;
    // Touches played into the play at their song times (TouchScriptPlayer); not with `bot`.
    std::optional<TouchScript> touches;
    // 1 to 1000 (engine::HeadlessHost's range).
    double framesPerSecond = 60;
    // Seeds engine::Random and SharedRandom before the boot, so that two runs play alike;
    // none: they keep their state.
    std::optional<std::uint32_t> seed;
    // Stop after this many frames (-1: when the song ends).
    int maxFrames = -1;
    // Receives one line per phase as it happens; none: quiet.
    std::function<void(const std::string&)> onPhase;
    // An input script played beside the play (installed by the caller), for the menus around
    // it: its pictures are written after their frames, its quit ends the run, and the run goes
    // on after the result until the script's end (or the frame limit). Not owned.
    InputScriptPlayer* input = nullptr;
    // A person plays in the window: the stage's dialogues and the game-over screen wait for
    // them instead of being skipped and given up.
    bool personPlays = false;
    // Called once with the level state after the song, difficulty and bot play are set and
    // before the play is prepared: the place of a menu's last choices (a song options dialog).
    std::function<void(LevelController&)> beforeStart;
    // Called once, after the frame in which the play's chart has been read, with the game
    // controller; false ends the run there (exit code 0), leaving the world as it is.
    std::function<bool(GameController&)> onChartLoaded;
    // Called once, in the frame in which the song ended, with the game controller (its scene
    // is still there; the result scene replaces it at the end of the frame).
    std::function<void(GameController&)> onSongEnded;
};

struct HeadlessPlaySummary {
    // Process exit code: 0 the song was played, 1 the play failed or did not end (see
    // RunHeadlessPlay), 2 bad options.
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
    // The play's score, judgement counts, misses, highest combo and accuracy (percent).
    int score = 0;
    int perfect = 0;
    int good = 0;
    int cool = 0;
    int bad = 0;
    int miss = 0;
    int maxCombo = 0;
    double accuracy = 100;
    // The scroll speed of the tiles when the play began, in world units a second: a hold's
    // tile is its note's length at this speed.
    double boxSpeed = 0;
    // The play was lost (health ran out; the run pressed on through the game-over panel and
    // gave up at the revival offer).
    bool gameOver = false;
    // The HUD's score line as last shown during the play (empty without a HUD).
    std::string scoreLine;
    // The tutorial's freezes in order: {"step", "noteTime", "songTime"} (empty outside it); the
    // song time is the step's moment (see TutorialController::Step), alike at every frame rate.
    nlohmann::json tutorialSteps = nlohmann::json::array();
    // Every player box judged or missed: start, lane, length and judgement (or "MISS").
    nlohmann::json notes = nlohmann::json::array();
    // The ball-hopping play's figures (tiles by side, opponent tiles sung, platforms placed
    // and moving); null for the other modes.
    nlohmann::json hopping;
    // A character test play's figures (the test character, the notes sounded in its voice and
    // the chart's jumps to notes on their way); null for the other modes.
    nlohmann::json characterTest;
    // Seconds of the music, and the music time at which the song ended.
    double musicLength = 0;
    double songEndTime = 0;
    bool songEnded = false;
    bool musicLoadFailed = false;
    // The game controller's play state at the end (GameState as a number: 4 once the song
    // has ended), and its name.
    int gameState = 0;
    // The health bar's health and full health at the end of the play (0 without a bar).
    double health = 0;
    double maxHealth = 0;
    std::string state = "PREPARING";
    // The play was handed to the result scene, or went home after the first launch's dialog.
    bool resultHandedOver = false;
    bool wentHome = false;
    // The hand-over record: top percent, "WIN" or "LOSE", coins and multiplier, items won
    // (item id and count), and the stars of the play at its end.
    int topPercent = 0;
    std::string outcome;
    int stars = 0;
    int coinBonus = 0;
    int xCoinTimes = 1;
    std::vector<std::pair<std::string, int>> gachaItems;
    // An event play: the event's id and the week played (written only for event plays).
    std::string eventId;
    int week = -1;
    // Ids of the achievements the play collected, in the order they were collected.
    std::vector<std::string> achievementsCollected;
    // The song result panel's summary once it has shown every line (empty without one).
    std::string resultText;
    // A battle play's two sides and outcome (null outside the battle mode).
    nlohmann::json battle;
    // A challenge play: {"node", "achievement", "gameModeChallenge", "outcome" (handed to the
    // result scene: WIN, LOSE or CHALLENGE_BROKEN), "progressReports", "passedByPlay", "resultScene",
    // "panel" (VICTORY, LOSE or BROKEN as the result scene showed it), "panelText"}; null otherwise.
    nlohmann::json challenge;
    // A shooting play's figures: {"shots": shots fired, "gun": the gun's id or null when the
    // play had none}; null for the other modes.
    nlohmann::json shooting;
    // The ids of the chosen characters the stage shows for the player, the partner and the
    // opponent ("" where the stage shows its own character or none).
    std::string hero;
    std::string partner;
    std::string opponent;
    // The stage the play ran on (a chosen stage's song id, else the song's own) and the note
    // theme in use ("default-note" for the stage's own notes).
    std::string stage;
    std::string noteSkin;
    int frames = 0;
    double wallTimeSeconds = 0;
    // A food run (mode Food): plates eaten, the health the eaten plate was worth, and the
    // health just before and after eating it.
    struct FoodRun {
        int disksEaten = 0;
        int foodHealth = 0;
        double healthBeforeEat = 0;
        double healthAfterEat = 0;
    };
    std::optional<FoodRun> food;
    // Pictures of the input script that could not be written ("<file>: <why>"); not part of
    // the summary's text or JSON.
    std::vector<std::string> failedShots;

    // Seconds of music played per second of wall time; 0 when nothing was played.
    double TimesFasterThanRealTime() const;
    // The keys of ToJson that measure the machine rather than the play: two runs with one seed
    // differ in these only.
    static const std::vector<std::string>& WallTimeKeys();
    nlohmann::json ToJson() const;
    // The summary as "key: value" lines.
    std::string ToText() const;
};

// Seconds of the fixed clock a play may run after its music loaded beyond the music's length
// before it counts as hung: the run then ends with exit code 1, naming the play state it
// stopped in.
constexpr double kEndGraceSeconds = 60.0;

// The play on the headless fixed clock at options.framesPerSecond, the screen as it stands.
HeadlessPlaySummary RunHeadlessPlay(const HeadlessPlayOptions& options);
// The same play through any front end (the window plays it in real time; its `fps` is then the
// frames per second it reached). The front end's frames run the boot too.
HeadlessPlaySummary RunSongPlay(const HeadlessPlayOptions& options, RunFrontEnd& frontEnd);

}  // namespace app
