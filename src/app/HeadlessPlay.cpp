#include "app/HeadlessPlay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>
#include <tuple>

#include "app/Boot.h"
#include "app/GameRegistration.h"
#include "app/HeadlessChallenge.h"
#include "app/InputScriptPlayer.h"
#include "app/RunFrontEnd.h"
#include "app/TouchScriptPlayer.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "frame/core/SharedRandom.h"
#include "gameplay/assists/TutorialController.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/screens/ReplayGame.h"
#include "gameplay/screens/RewardFullAutoShow.h"
#include "modes/battle/TwoBrakkanGameController.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "gameplay/activity/GameActivityCenter.h"
#include "progression/AchievementHandlers.h"
#include "progression/RiloGameResult.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/ShottingGameController.h"
#include "modes/food/FoodGameController.h"
#include "modes/food/RiloGameResultFood.h"
#include "songs/EventData.h"
#include "songs/MusicController.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "modes/chartest/RegisterCharacterTestMode.h"
#include "modes/hopping/RegisterHopping.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// Seconds of the fixed clock the play may wait for its music before it counts as hung.
constexpr double kLoadWaitSeconds = 60.0;
// Seconds the run waits in the result scene for the result panel to show every line.
constexpr double kResultTextWaitSeconds = 15.0;
// The longest the run stays in the result scene for the play's activity to be dispatched.
constexpr double kActivityWaitSeconds = 5.0;

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string ModeNames() {
    std::string names;
    for (int32_t i = 0; i < GameModeCount; ++i) {
        if (!names.empty()) names += ", ";
        names += ToString(static_cast<GameMode>(i));
    }
    return names;
}

// A player who gives up on a lost play: the game-over panel's next button, then no to the
// revival offer; without a HUD to answer, the play ends at once. One press per frame.
void GiveUpLostPlay(GameController& game) {
    if (game.isGameOverFinal) return;
    GameUI* ui = game.gameUI.get();
    if (!ui) {
        game.gameOver();
        return;
    }
    const auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); };
    if (shown(ui->gGameOver)) {
        if (auto* panel = ui->gGameOver->GetComponent<GameOverController>(); panel && !panel->nextPressed)
            panel->OnClickNextBtn();
        else if (!panel) game.CheckAndShowRevivalPopup();
    } else if (shown(ui->gReplayScreen)) {
        if (auto* offer = ui->gReplayScreen->GetComponent<ReplayGame>()) offer->Skip();
        else game.gameOver();
    } else if (shown(ui->gReplayAutoScreen)) {
        if (auto* offer = ui->gReplayAutoScreen->GetComponent<RewardFullAutoShow>()) offer->Skip();
        else game.gameOver();
    }
}

std::string SongIds(const std::vector<std::shared_ptr<Song>>& songs) {
    std::string ids;
    for (const auto& song : songs) {
        if (!song) continue;
        if (!ids.empty()) ids += ", ";
        ids += engine::Debug::Printable(song->id);
    }
    return ids.empty() ? "none" : ids;
}

// What the running play has done, taken at the end of each frame's updates (before the
// frame's scene loads can take the play away).
// The figures a mode family reports of its live play, taken every frame while it runs. Which
// families a game controller belongs to follows from its type alone, so it is looked up on the
// first frame of each controller; the other frames ask only the family it belongs to.
struct ModeFigures {
    // Looks the controller's families up when it is not the one of the last frame.
    void See(const GameController& game) {
        if (game.GetInstanceID() == controllerId_) return;
        controllerId_ = game.GetInstanceID();
        hopping_ = characterTest_ = true;
        battle_ = dynamic_cast<const TwoBrakkanGameController*>(&game);
        shooting_ = dynamic_cast<const ShottingGameController*>(&game);
    }
    // The controller as a battle or a shooting play; null when it is not one.
    const TwoBrakkanGameController* battle() const { return battle_; }
    const ShottingGameController* shooting() const { return shooting_; }
    void Take(HeadlessPlaySummary& summary) {
        // The ball-hopping figures are built again only when one of them changed.
        static std::uint64_t lastHopStamp = 0;
        if (hopping_) {
            const std::uint64_t stamp = Tarnwick::HopSummaryStamp();
            hopping_ = stamp != 0;
            if (stamp != 0 && stamp != lastHopStamp) {
                lastHopStamp = stamp;
                Tarnwick::UpdateHopSummary(summary.hopping);
            }
        }
        if (characterTest_) {
            nlohmann::json test = CharacterTest::TestSummary();
            characterTest_ = !test.is_null();
            if (characterTest_) summary.characterTest = std::move(test);
        }
    }

private:
    // The controller the families were looked up for (0: none yet), and whether it may be one.
    int controllerId_ = 0;
    bool hopping_ = true;
    bool characterTest_ = true;
    const TwoBrakkanGameController* battle_ = nullptr;
    const ShottingGameController* shooting_ = nullptr;
};

struct PlayState {
    std::string scoreLine;
    bool gameFound = false;
    bool chartLoaded = false;
    bool musicLoaded = false;
    bool playing = false;
    bool songEnded = false;
    bool musicLoadFailed = false;
    // The game controller's play state, as a number.
    int gameState = 0;
    // Why the chart could not be read, and where it was looked for; empty when it was read.
    std::string chartError;
    std::string chartSource;
    int notesInChart = 0;
    int chartTempo = 0;
    int tempoSegments = 0;
    int notesHandedOut = 0;
    int notesSkipped = 0;
    int notesHit = 0;
    int notesMissed = 0;
    int beatsTicked = 0;
    int events = 0;
    int score = 0, perfect = 0, good = 0, cool = 0, bad = 0, miss = 0, maxCombo = 0;
    double accuracy = 100;
    double boxSpeed = 0;
    bool gameOver = false;
    nlohmann::json notes = nlohmann::json::array();
    double musicLength = 0;
    double musicTime = 0;
    double songEndTime = 0;
    double health = 0;
    double maxHealth = 0;
    // Boxes put on the lanes, by side, and the opponent's among them that were spawned hidden.
    int playerBoxes = 0;
    int opponentBoxes = 0;
    int hiddenBoxes = 0;
    int notesThinned = 0;
    int dialogueLines = 0;
    // Nobody reads along (false: a person plays in the window and skips the lines themselves).
    bool skipDialogues = true;

    // A box counts once per note it is set up for: a pooled box that comes back for another
    // note carries another note start, id or lane. The game reports each set-up as it spawns
    // the box; the box is counted at the end of that frame's updates if it is then still on
    // screen in the container (a box is on screen for far longer than a frame, so every set-up
    // is seen), without walking the container's other boxes.
    void CountBoxes(GameController& game) {
        if (watched_.get() != &game) Watch(game);
        const engine::GameObject* container = game.boxsContainer.get();
        auto spawned = std::move(spawned_);
        spawned_.clear();
        if (!container) return;
        for (const engine::Ref<BoxBase>& ref : spawned)
            if (const BoxBase* box = ref.get(); box && box->gameObject()->activeInHierarchy() &&
                                                 IsUnder(*box->transform(), *container->transform()))
                Count(*box);
    }
    // Stops listening to the game (before the state goes away).
    void StopWatching() {
        if (GameController* game = watched_.get()) game->onBoxSpawned.RemoveListener(listener_);
        watched_ = nullptr;
    }
    ~PlayState() { StopWatching(); }

    // Nobody reads along in a headless play: once a second of game time every dialogue that
    // is showing gets the skip button (which completes a typing line or shows the next one).
    // A line counts once each time a dialogue shows it. A dialogue changes its line only when it
    // starts and when it is skipped, and only this skip ends it, so looking once a second (before
    // and after the skip) sees every line without searching the scene every frame.
    void DriveDialogues() {
        if (engine::Time::time() < nextSkip_) return;
        nextSkip_ = engine::Time::time() + kDialogueSkipSeconds;
        // The scene is searched again only when objects or components came or went since the
        // last search (a skip that does so has the next look search again).
        const engine::World& world = engine::World::Get();
        if (!dialoguesSearched_ || world.structureChanges() != dialoguesStamp_) {
            dialoguesStamp_ = world.structureChanges();
            dialoguesSearched_ = true;
            dialogues_ = engine::FindObjectsOfType<Dialog>(true);
        }
        for (Dialog* dialog : dialogues_) {
            CountDialogueLine(*dialog);
            if (skipDialogues && dialog->gameObject()->activeInHierarchy() && dialog->lineIndex >= 0) {
                dialog->OnSkip();
                CountDialogueLine(*dialog);
            }
        }
    }
    void CountDialogueLine(const Dialog& dialog) {
        int& shown = dialogueLine_[dialog.GetInstanceID()];
        if (dialog.lineIndex >= 0 && dialog.lineIndex != shown - 1) {
            shown = dialog.lineIndex + 1;
            ++dialogueLines;
        }
    }
    int stars = 0;

    void Take(GameController& game) {
        CountBoxes(game);
        DriveDialogues();
        gameFound = true;
        notesHandedOut = game.notesHandedOut;
        notesSkipped = game.notesSkipped;
        notesThinned = game.notesThinned;
        notesHit = game.notesHit;
        notesMissed = game.notesMissed;
        beatsTicked = game.beatsTicked;
        score = game.score;
        perfect = game.perfectCount;
        good = game.goodCount;
        cool = game.coolCount;
        bad = game.badCount;
        miss = game.missCount;
        maxCombo = game.maxCombo;
        // The accuracy is a function of the five judgement counts alone: computed again only
        // when one of them moved.
        const std::array<int, 5> judged{perfect, good, cool, bad, miss};
        if (!accuracyTaken_ || judged != accuracyCounts_) {
            accuracy = game.GetAccuracy();
            accuracyCounts_ = judged;
            accuracyTaken_ = true;
        }
        gameOver = game.gameOverShownCount > 0;
        if (const GameUI* ui = game.gameUI.get())
            if (const engine::Text* text = ui->textInfo.get()) scoreLine = text->text;
        // The list only grows during a play (a restart empties it): the notes judged since the
        // last frame are appended, so a frame's cost does not grow with the notes played before.
        if (game.playedNotes.size() < notes.size()) notes = nlohmann::json::array();
        for (std::size_t i = notes.size(); i < game.playedNotes.size(); ++i) {
            const auto& n = game.playedNotes[i];
            nlohmann::json note(nlohmann::json::value_t::object);
            note.emplace("start", n.start);
            note.emplace("lane", n.lane);
            note.emplace("length", n.length);
            note.emplace("judgement", n.result);
            notes.push_back(std::move(note));
        }
        events = game.eventsHandled;
        songEnded = game.songEnded;
        gameState = static_cast<int>(game.gameState);
        songEndTime = game.songEndTime;
        musicLoadFailed = musicLoadFailed || game.musicLoadFailed;
        if (!playing && game.isPlaying()) boxSpeed = game.boxSpeed;
        playing = playing || game.isPlaying() || game.songEnded;
        if (const HealthBar* bar = game.healthBar.get()) {
            health = bar->currentHealth;
            maxHealth = bar->MAX_HEALTH;
        }
        MusicController* music = game.musicController.get();
        if (!music) return;
        musicLoadFailed = musicLoadFailed || music->musicLoadFailed;
        stars = music->GetGameStarByNotePass(game.boxPassCount);
        if (const LevelData* chart = music->levelData.get()) {
            chartLoaded = true;
            chartError = chart->loadError;
            chartSource = chart->chartSource;
            notesInChart = static_cast<int>(chart->boxes.size());
            chartTempo = chart->bpm;
            tempoSegments = static_cast<int>(chart->listBPMChanged.size());
        }
        if (music->CanStartGame() || playing) {
            musicLoaded = true;
            musicLength = music->GetTotalTimePlay();
        }
        musicTime = music->GetCurrentTimePlay();
    }

private:
    // Starts listening to a game controller's spawns; the boxes it set up before are counted
    // from its container once.
    void Watch(GameController& game) {
        StopWatching();
        watched_ = &game;
        listener_ = game.onBoxSpawned.AddListener([this](BoxBase* box) { spawned_.emplace_back(box); });
        spawned_.clear();
        if (const engine::GameObject* container = game.boxsContainer.get())
            for (const BoxBase* box : container->GetComponentsInChildren<BoxBase>(false)) Count(*box);
    }
    static bool IsUnder(const engine::Transform& t, const engine::Transform& container) {
        for (const engine::Transform* p = t.parent(); p; p = p->parent())
            if (p == &container) return true;
        return false;
    }
    void Count(const BoxBase& box) {
        const BoxKey key{box.noteStartTime, box.noteId, box.lane, box.boxID};
        const auto [at, added] = boxNotes_.try_emplace(box.GetInstanceID(), key);
        if (!added && at->second == key) return;
        at->second = key;
        if (box.isOpponent) {
            ++opponentBoxes;
            if (!box.isShowNote) ++hiddenBoxes;
        } else {
            ++playerBoxes;
        }
    }

    engine::Ref<GameController> watched_;
    int listener_ = 0;
    std::vector<engine::Ref<BoxBase>> spawned_;
    using BoxKey = std::tuple<float, int, int, int>;
    // The note each box object was last seen set up for, by the object's instance id.
    std::map<int, BoxKey> boxNotes_;
    static constexpr double kDialogueSkipSeconds = 1.0;
    double nextSkip_ = kDialogueSkipSeconds;
    // The line each dialogue was last seen showing, plus one (0: none yet).
    std::map<int, int> dialogueLine_;
    // The dialogues the last search found, and the world's structure count it was made at.
    std::vector<Dialog*> dialogues_;
    std::uint64_t dialoguesStamp_ = 0;
    bool dialoguesSearched_ = false;
    // The judgement counts the accuracy was last computed from.
    std::array<int, 5> accuracyCounts_{};
    bool accuracyTaken_ = false;
};

// The battle block of the summary: per side its score, multiplier and counts, then the outcome.
nlohmann::json BattleSummary(const BattleScorePair& pair) {
    auto side = [](const BattlePlayerStats& s) {
        return nlohmann::json{{"name", s.shortName},        {"score", s.score},
                              {"multiplier", std::round(static_cast<double>(s.scoreMultiplier) * 100.0) / 100.0}, {"missCount", s.missCount},
                              {"hitCount", s.hitCount},      {"perfectCount", s.perfectCount},
                              {"goodCount", s.goodCount},    {"coolCount", s.coolCount},
                              {"badCount", s.badCount}};
    };
    return {{"firstPlayer", side(pair.firstPlayer)},
            {"secondPlayer", side(pair.secondPlayer)},
            {"outcome", ToString(pair.outcome)}};
}

// The shooting mode's figures of a play, kept while its controller is there.
struct ShootingFigures {
    bool seen = false;
    int shots = 0;
    std::string gun;
    void Take(const ShottingGameController* shooting) {
        if (!shooting) return;
        seen = true;
        shots = shooting->shots;
        const GunController* g = shooting->gun.get();
        gun = g ? g->gunID : std::string();
    }
    nlohmann::json ToJson() const {
        if (!seen) return nullptr;
        return {{"shots", shots}, {"gun", gun.empty() ? nlohmann::json(nullptr) : nlohmann::json(gun)}};
    }
};

// The stage the play runs on (a chosen stage's song id, else the song's own) and the note
// theme in use ("default-note" for the stage's own notes), as the play loaded them.
struct StageSkins {
    std::string stage, noteSkin;
    void Take(const GameController& game) {
        if (!game.isGameLoaded) return;
        stage = game.isUseCustomMap ? game.mapId : game.songID;
        if (noteSkin.empty())
            if (IProfileStore* profile = StoreRegistry::Instance->GetProfileStore()) noteSkin = profile->GetInUseNote();
    }
    void Into(HeadlessPlaySummary& summary) const {
        summary.stage = stage;
        summary.noteSkin = noteSkin;
    }
};

// The chosen characters on the stage: the character resource of the player, partner and
// opponent figures, as the play last showed them.
struct StageCharacters {
    std::string hero, partner, opponent;
    static std::string IdOf(const Character* figure) {
        if (!figure || !figure->characterResource || !figure->characterResource->resource) return {};
        return figure->characterResource->resource->Id();
    }
    void Take(const GameController& game) {
        const MapData* map = game.mapData.get();
        if (!map) return;
        hero = IdOf(map->myPlayer.get());
        partner = IdOf(map->partnerPlayer.get());
        opponent = IdOf(map->opPlayer.get());
    }
    void Into(HeadlessPlaySummary& summary) const {
        summary.hero = hero;
        summary.partner = partner;
        summary.opponent = opponent;
    }
};

// The front end of a food run: once the table is unlocked it deals the chosen song to the
// first plate and taps it; once the song is won and the food served it taps the plate to eat;
// the run is over when the eating has finished (the plate is covered with its next song).
struct FoodRunDriver {
    std::shared_ptr<Song> song;
    bool opened = false;
    bool eatTapped = false;

    static FoodGameController* Game() { return dynamic_cast<FoodGameController*>(GameController::THIS.get()); }
    // A tap at the plate's place on the screen, through the table's own hit test.
    static void Tap(FoodGameController& game, Disk& disk) {
        engine::Camera* camera = game.mainCamera ? game.mainCamera.get() : engine::Camera::main();
        if (camera) {
            const engine::Vector3 at = camera->WorldToScreenPoint(disk.transform()->position());
            if (game.TapTableAt({at.x, at.y})) return;
        }
        disk.OnClick();
    }
    // True once the run is over; the summary's food record is then filled.
    bool Step(HeadlessPlaySummary& summary) {
        FoodGameController* game = Game();
        if (!game || game->disks.empty() || !game->disks.front()) return false;
        Disk& plate = *game->disks.front();
        if (!opened) {
            if (!game->isAnimationDone || game->currentDisk || !plate.canOpen()) return false;
            plate.song = std::make_shared<Song>(*song);
            Tap(*game, plate);
            opened = game->currentDisk.get() == &plate;
            return false;
        }
        if (!eatTapped) {
            if (!plate.hasFood() || !game->isAnimationDone || game->gameState != GameState::PREPARING) return false;
            Tap(*game, plate);
            eatTapped = DataTransaction::Instance()->totalDisk > 0;
            return false;
        }
        if (!game->isAnimationDone) return false;
        HeadlessPlaySummary::FoodRun run;
        run.disksEaten = DataTransaction::Instance()->totalDisk;
        run.foodHealth = game->lastFoodHealth;
        run.healthBeforeEat = game->healthBeforeEat;
        run.healthAfterEat = game->healthAfterEat;
        summary.food = run;
        RiloGameResultFood::StoreBestDisks(run.disksEaten);
        return true;
    }
};

}  // namespace

double HeadlessPlaySummary::TimesFasterThanRealTime() const {
    const double played = songEnded ? songEndTime : 0.0;
    return wallTimeSeconds > 0 && played > 0 ? played / wallTimeSeconds : 0.0;
}

const std::vector<std::string>& HeadlessPlaySummary::WallTimeKeys() {
    static const std::vector<std::string> keys = {"wallTimeSeconds", "timesFasterThanRealTime"};
    return keys;
}

nlohmann::json HeadlessPlaySummary::ToJson() const {
    nlohmann::json j = {
        {"song", songId},
        {"songName", songName},
        {"difficulty", difficulty},
        {"mode", mode},
        {"scene", scene},
        {"bot", bot},
        {"fps", fps},
        {"input", input},
        {"notesInChart", notesInChart},
        {"notesHandedOut", notesHandedOut},
        {"notesSkipped", notesSkipped},
        {"notesHit", notesHit},
        {"notesMissed", notesMissed},
        {"playerBoxes", playerBoxes},
        {"opponentBoxes", opponentBoxes},
        {"hiddenBoxes", hiddenBoxes},
        {"notesThinned", notesThinned},
        {"dialogueLines", dialogueLines},
        {"beatsTicked", beatsTicked},
        {"events", events},
        {"score", score},
        {"perfect", perfect},
        {"good", good},
        {"cool", cool},
        {"bad", bad},
        {"miss", miss},
        {"maxCombo", maxCombo},
        {"accuracy", accuracy},
        {"boxSpeed", boxSpeed},
        {"gameOver", gameOver},
        {"scoreLine", scoreLine},
        {"notes", notes},
        {"musicLengthSeconds", musicLength},
        {"songEndSeconds", songEndTime},
        {"songEnded", songEnded},
        {"gameState", gameState},
        {"state", state},
        {"topPercent", topPercent},
        {"outcome", outcome},
        {"stars", stars},
        {"coinBonus", coinBonus},
        {"xCoinTimes", xCoinTimes},
        {"musicLoadFailed", musicLoadFailed},
        {"health", health},
        {"maxHealth", maxHealth},
        {"frames", frames},
        {"wallTimeSeconds", wallTimeSeconds},
        {"timesFasterThanRealTime", TimesFasterThanRealTime()},
        {"exitCode", exitCode},
    };
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [item, count] : gachaItems) items.push_back({{"item", item}, {"count", count}});
    j["gachaItems"] = items;
    j["tutorialSteps"] = tutorialSteps;
    if (!hopping.is_null()) j["hopping"] = hopping;
    if (!characterTest.is_null()) j["characterTest"] = characterTest;
    j["resultText"] = resultText;
    if (!shooting.is_null()) j["shooting"] = shooting;
    j["hero"] = hero;
    j["partner"] = partner;
    j["opponent"] = opponent;
    j["stage"] = stage;
    j["noteSkin"] = noteSkin;
    if (food)
        j["food"] = {{"disksEaten", food->disksEaten},
                     {"foodHealth", food->foodHealth},
                     {"healthBeforeEat", food->healthBeforeEat},
                     {"healthAfterEat", food->healthAfterEat}};
    j["achievementsCollected"] = achievementsCollected;
    if (mode == "EventMode") {
        j["eventId"] = eventId;
        j["week"] = week;
    }
    if (input == "touches") {
        j["touchEvents"] = touchEvents;
        j["touchEventsDelivered"] = touchEventsDelivered;
    }
    if (!battle.is_null()) j["battle"] = battle;
    if (!challenge.is_null()) j["challenge"] = challenge;
    if (!error.empty()) j["error"] = error;
    return j;
}

std::string HeadlessPlaySummary::ToText() const {
    std::ostringstream out;
    out << "song: " << songId << " (" << songName << "), " << difficulty << ", " << mode << (bot ? ", bot" : "")
        << "\n";
    out << "input: " << input;
    if (input == "touches") out << " (" << touchEventsDelivered << " of " << touchEvents << " events delivered)";
    out << ", " << Format("%g", fps) << " fps\n";
    out << "notes handed out: " << notesHandedOut << " of " << notesInChart << " (skipped " << notesSkipped
        << ", hit " << notesHit << ", missed " << notesMissed << ")\n";
    out << "boxes: " << playerBoxes << " player, " << opponentBoxes << " opponent (" << hiddenBoxes
        << " hidden), notes thinned " << notesThinned << "\n";
    out << "dialogue lines: " << dialogueLines << "\n";
    out << "score: " << score << ", perfect " << perfect << ", good " << good << ", cool " << cool << ", bad " << bad
        << ", miss " << miss << ", max combo " << maxCombo << ", accuracy " << Format("%.2f", accuracy) << "%"
        << (gameOver ? ", game over" : "") << "\n";
    out << "beats ticked: " << beatsTicked << "\n";
    out << "events: " << events << "\n";
    out << "music length: " << Format("%.3f", musicLength) << " s, song ended at " << Format("%.3f", songEndTime)
        << " s\n";
    out << "health: " << Format("%g", health) << " of " << Format("%g", maxHealth) << "\n";
    out << "frames: " << frames << ", play state " << gameState << " (" << state << ")\n";
    out << "outcome: " << (outcome.empty() ? "none" : outcome) << ", top percent " << topPercent << ", stars "
        << stars << ", coins " << coinBonus << " (x" << xCoinTimes << ")";
    for (const auto& [item, count] : gachaItems) out << ", " << item << " x" << count;
    out << "\n";
    if (!shooting.is_null())
        out << "shooting: " << shooting.value("shots", 0) << " shots, gun "
            << (shooting["gun"].is_string() ? shooting["gun"].get<std::string>() : std::string("none")) << "\n";
    if (food)
        out << "food: " << food->disksEaten << " eaten, worth " << food->foodHealth << ", health "
            << Format("%g", food->healthBeforeEat) << " -> " << Format("%g", food->healthAfterEat) << "\n";
    if (!challenge.is_null())
        out << "challenge: " << challenge.value("node", "") << ":" << challenge.value("achievement", "") << " in "
            << challenge.value("gameModeChallenge", "") << ", "
            << (challenge["outcome"].is_string() ? challenge["outcome"].get<std::string>() : std::string("no outcome"))
            << ", " << challenge.value("progressReports", 0) << " progress reports"
            << (challenge.value("passedByPlay", false) ? ", passed by play" : "") << "\n";
    if (!resultText.empty()) out << "result: " << engine::Debug::Printable(resultText, 1000) << "\n";
    out << "wall time: " << Format("%.3f", wallTimeSeconds * 1000.0) << " ms ("
        << Format("%.0f", TimesFasterThanRealTime()) << " times real time)\n";
    if (!error.empty()) out << "error: " << error << "\n";
    return out.str();
}

// An event play starts as the event screen starts it: event mode, the current week, and the
// week's difficulty in place of the one asked for. Empty, or why the event cannot be played.
static std::string EnterEventPlay(LevelController& level, HeadlessPlaySummary& summary) {
    const EventData* event = level.eventSongData ? level.eventSongData->eventData.get() : nullptr;
    if (!event) return "mode EventMode needs an event, and this build packages none";
    level.EnterEventMode();
    const EventWeekSetting* setting = event->GetWeekSetting(level.currentWeek);
    if (!setting) return "event '" + event->eventId + "' has no setting for week " + std::to_string(level.currentWeek);
    level.gameDifficultMode = setting->hardMode;
    summary.eventId = level.eventId;
    summary.week = level.currentWeek;
    summary.difficulty = ToString(setting->hardMode);
    return {};
}

// A finished or lost play is still waiting in the activity queue for its handlers.
static bool PlayActivityQueued() {
    for (const auto& activity : GameActivityCenter::Instance()->activities())
        if (dynamic_cast<const FinishedSongActivity*>(activity.get()) ||
            dynamic_cast<const LostGameActivity*>(activity.get()))
            return true;
    return false;
}

HeadlessPlaySummary RunHeadlessPlay(const HeadlessPlayOptions& options) {
    const double fps = options.framesPerSecond;
    if (!(fps >= engine::HeadlessHost::MinFramesPerSecond && fps <= engine::HeadlessHost::MaxFramesPerSecond)) {
        HeadlessPlaySummary refused;
        refused.exitCode = 2;
        refused.error = "frames per second must be from " + std::to_string(engine::HeadlessHost::MinFramesPerSecond) +
                        " to " + std::to_string(engine::HeadlessHost::MaxFramesPerSecond);
        return refused;
    }
    HeadlessFrontEnd frontEnd(fps, engine::Screen::width(), engine::Screen::height());
    return RunSongPlay(options, frontEnd);
}

// The tutorial's freezes of the play just run.
static nlohmann::json TutorialStepsJson() {
    nlohmann::json steps = nlohmann::json::array();
    for (const TutorialController::Step& s : TutorialController::ShownSteps)
        // To the millisecond: the moment is worked out in single precision.
        steps.push_back({{"step", s.step}, {"noteTime", s.noteTime}, {"songTime", std::round(s.songTime * 1000.0) / 1000.0}});
    return steps;
}

HeadlessPlaySummary RunSongPlay(const HeadlessPlayOptions& options, RunFrontEnd& frontEnd) {
    const Clock::time_point started = Clock::now();
    TutorialController::ShownSteps.clear();
    HeadlessPlaySummary summary;
    summary.songId = options.songId;
    summary.difficulty = options.difficulty;
    summary.mode = options.mode;
    summary.bot = options.bot;
    summary.fps = frontEnd.fixedStep() > 0 ? 1.0 / frontEnd.fixedStep() : 0.0;
    summary.input = options.bot ? "bot" : options.touches ? "touches" : "none";
    if (options.touches) summary.touchEvents = static_cast<int>(options.touches->events().size());
    auto phase = [&](const std::string& line) {
        if (options.onPhase) options.onPhase(line);
    };
    auto finish = [&](int code, std::string error) {
        summary.exitCode = code;
        summary.error = std::move(error);
        summary.wallTimeSeconds = std::chrono::duration<double>(Clock::now() - started).count();
        return summary;
    };

    // Names from the command line are echoed as text: control characters escaped, cut short.
    using engine::Debug;
    const std::optional<Difficulty> difficulty = DifficultyFromString(options.difficulty);
    if (!difficulty)
        return finish(2, "unknown difficulty '" + Debug::Printable(options.difficulty) + "' (easy, normal, hard or hell)");
    const std::optional<GameMode> mode = GameModeFromString(options.mode);
    if (!mode) return finish(2, "unknown mode '" + Debug::Printable(options.mode) + "' (one of " + ModeNames() + ")");
    if (options.songId.empty()) return finish(2, "no song id given");
    if (*mode == GameMode::Challenge && options.challenge.empty())
        return finish(2, "mode Challenge needs --challenge NODE:ACHIEVEMENT");
    if (*mode != GameMode::Challenge && !options.challenge.empty())
        return finish(2, "--challenge belongs to mode Challenge");
    if (options.bot && options.touches)
        return finish(2, "bot play and a touch file cannot be combined: the bot plays every note itself");
    if (options.characterIndex && *mode != GameMode::CharacterTest)
        return finish(2, "a character index belongs to mode CharacterTest");
    if (options.touches && !options.touches->ok()) return finish(2, options.touches->error());
    // The fixed clock's rate, or the window's (measured at the end).
    const double step = frontEnd.fixedStep();
    const double fps = step > 0 ? 1.0 / step : 0.0;
    if (options.seed) {
        engine::Random::InitState(*options.seed);
        SharedRandom::SetSeed(*options.seed);
    }

    // Boot: the remote configuration, then the level state, which loads the packaged catalogues.
    // The configuration settles in the first frame and its notification rebuilds the song lists
    // and resets the difficulty, so that frame runs before mode, difficulty and song are picked.
    if (!RegisterAll()) return finish(1, "the game's registrations clash (see the errors logged)");
    LevelController* level = CreateBootObjects();
    if (!level) return finish(1, "the level state could not be created");
    if (!frontEnd.Frame()) return finish(0, "");
    if (LevelController::ins != level) return finish(1, "the level state did not survive its first frame");
    const std::size_t catalogueSize = level->songData ? level->songData->listSong.size() : 0;
    phase("boot: catalogue of " + std::to_string(catalogueSize) + " songs loaded");
    // A packaged catalogue that does not read is a broken installation, not an unknown song.
    const char* catalogue = *mode == GameMode::CharacterTest ? SongData::CharacterTestResource
                            : *mode == GameMode::EventMode  ? nullptr
                                                            : SongData::MainResource;
    if (catalogue)
        if (const std::string broken = SongData::CheckResource(catalogue); !broken.empty())
            return finish(1, "catalogue could not be read: " + broken);

    // The song, difficulty and mode of the play.
    level->SetGameMode(*mode);
    const std::size_t achievementsBefore = AchievementEventHandler::collectedIds.size();
    std::shared_ptr<Song> chosen;
    for (const auto& song : level->listSong)
        if (song && song->id == options.songId) chosen = song;
    if (!chosen)
        return finish(2, "unknown song '" + Debug::Printable(options.songId) + "' in mode " + options.mode +
                             " (songs: " + SongIds(level->listSong) + ")");
    level->gameDifficultMode = *difficulty;
    if (*mode == GameMode::EventMode)
        if (const std::string why = EnterEventPlay(*level, summary); !why.empty()) return finish(2, why);
    level->isBotPlay = options.bot;
    if (options.characterIndex) level->currentCharacterIndex = *options.characterIndex;
    if (options.beforeStart) options.beforeStart(*level);
    std::optional<HeadlessChallengeRun> challengeRun;
    if (*mode == GameMode::Challenge) {
        // Started as the achievement's detail panel starts it, which loads the scene itself.
        challengeRun.emplace();
        if (const std::string why = challengeRun->Start(options.challenge, chosen->id); !why.empty())
            return finish(2, why);
        summary.difficulty = ToString(level->gameDifficultMode);
    } else {
        level->PrepareStartGame(*mode, chosen->id, false);
    }
    summary.songName = chosen->songName;
    summary.scene = LevelController::GetSceneGameName();
    if (!engine::SceneManager::HasScene(summary.scene))
        return finish(2, "mode " + options.mode + " plays in the scene '" + summary.scene +
                             "', which this build does not have yet");
    phase("song: " + chosen->id + " (" + chosen->songName + "), " + options.difficulty + ", " + options.mode +
          (options.bot ? ", bot play" : options.touches ? ", touches from a file" : "") + ", scene " + summary.scene);

    // The play: the game scene, on the front end's clock, until the song ends.
    PlayState state;
    state.skipDialogues = !options.personPlays;
    std::shared_ptr<BattleScorePair> battleScores;
    ShootingFigures shooting;
    StageCharacters characters;
    StageSkins skins;
    ModeFigures modeFigures;
    const int hook = engine::World::Get().AddHook(engine::FramePhase::LateUpdate, [&state, &options, &battleScores, &summary, &shooting, &characters, &challengeRun, &skins, &modeFigures] {
        GameController* game = GameController::THIS.get();
        if (!game) return;
        modeFigures.See(*game);
        if (const TwoBrakkanGameController* battle = modeFigures.battle(); battle && battle->battleScores)
            battleScores = battle->battleScores;
        const bool ended = state.songEnded;
        state.Take(*game);
        modeFigures.Take(summary);
        shooting.Take(modeFigures.shooting());
        characters.Take(*game);
        if (challengeRun) challengeRun->Take(*game);
        skins.Take(*game);
        if (!ended && state.songEnded && options.onSongEnded) options.onSongEnded(*game);
    });
    // The screen turns for the scene as a start from the menus turns it.
    SceneController::SetScreenOrientation(summary.scene);
    if (!challengeRun) engine::SceneManager::LoadScene(summary.scene);
    std::optional<TouchScriptPlayer> touches;
    if (options.touches) {
        touches.emplace(*options.touches);
        touches->Install();
    }
    bool chartReported = false, musicReported = false, playReported = false, endReported = false, gameOverReported = false;
    int loadedAtFrame = -1;
    const double playStarted = engine::Time::state().unscaledTime;
    double loadedAt = -1;
    double resultSince = 0;
    bool stoppedByFrontEnd = false;
    std::string failure;
    // Input the play could not start with (exit code 2).
    std::string badInput;
    std::optional<FoodRunDriver> foodRun;
    if (*mode == GameMode::Food) foodRun.emplace(FoodRunDriver{chosen});
    while (true) {
        const bool open = frontEnd.Frame();
        ++summary.frames;
        if (options.input) WriteScriptShots(frontEnd, *options.input, summary.failedShots);
        if (options.input && options.input->quitRequested()) {
            stoppedByFrontEnd = true;
            phase("stop: the input script quit");
            break;
        }
        if (!open) {
            stoppedByFrontEnd = true;
            phase(std::string("stop: ") + (frontEnd.window() && !engine::Application::quitRequested()
                                                ? "the window was closed"
                                                : "the game asked to quit"));
            break;
        }
        if (state.chartLoaded && !state.chartError.empty()) {
            phase("chart: could not be read");
            failure = "the chart could not be read: " + state.chartSource + ": " +
                      engine::Debug::Printable(state.chartError, 300);
            break;
        }
        if (state.chartLoaded && !chartReported) {
            chartReported = true;
            phase("chart: " + std::to_string(state.notesInChart) + " notes, tempo " + std::to_string(state.chartTempo) +
                  ", " + std::to_string(state.tempoSegments) + " tempo segments");
            GameController* game = GameController::THIS.get();
            if (options.onChartLoaded && game && !options.onChartLoaded(*game)) {
                phase("stop: chart loaded");
                break;
            }
        }
        if (state.musicLoadFailed) {
            phase("music: could not be loaded");
            failure = "the music of '" + options.songId + "' could not be loaded";
            break;
        }
        if (state.musicLoaded && !musicReported) {
            musicReported = true;
            loadedAtFrame = summary.frames;
            loadedAt = engine::Time::state().unscaledTime;
            phase("music: " + Format("%.3f", state.musicLength) + " s loaded");
        }
        if (state.playing && !playReported) {
            playReported = true;
            phase("play: started at " + Format("%.3f", state.musicTime) + " s");
        }
        if (state.gameOver && !gameOverReported) {
            gameOverReported = true;
            phase("end: game over after " + std::to_string(summary.frames) + " frames");
        }
        // A person in the window answers the game-over panel themselves; the run gives up.
        if (state.gameOver && !options.personPlays)
            if (GameController* game = GameController::THIS.get(); game && game->gameState == GameState::GAME_OVER)
                GiveUpLostPlay(*game);
        if (state.songEnded && !endReported) {
            endReported = true;
            phase("end: song ended at " + Format("%.3f", state.songEndTime) + " s after " +
                  std::to_string(summary.frames) + " frames");
        }
        if (foodRun && foodRun->Step(summary)) {
            phase("food: " + std::to_string(summary.food->disksEaten) + " eaten, the plate is dealt its next song");
            break;
        }
        // The play is over once its result reached the result scene, or once the first
        // launch's song went home.
        const std::string active = engine::SceneManager::GetActiveScene().name;
        const bool resultScene = active == SceneController::SCENE_GAME_RESULT() ||
                                 active == SceneController::SCENE_TWO_BRAKKAN_GAME_RESULT() ||
                                 active == SceneController::SCENE_FOOD_GAME_RESULT() ||
                                 active == SceneController::SCENE_CHALLENGE_GAME_RESULT();
        if (summary.resultHandedOver || (state.gameFound && resultScene)) {
            // Then the result panel writes its summary line by line; the run waits for the last.
            const double now = engine::Time::state().unscaledTime;
            if (!summary.resultHandedOver) {
                summary.resultHandedOver = true;
                resultSince = now;
                phase("result: handed to the scene " + active);
            }
            const RiloGameResult* panel = resultScene
                                              ? engine::FindObjectOfType<RiloGameResult>(true)
                                              : nullptr;
            if (panel && panel->txtResult) summary.resultText = panel->txtResult->text;
            // The play's activity reaches the achievement handler within a few frames.
            const bool activityWaits = PlayActivityQueued() && now - resultSince < kActivityWaitSeconds;
            const bool challengeShown = challengeRun && resultScene && challengeRun->TakeResult();
            if ((!panel || panel->isShown || challengeShown || now - resultSince >= kResultTextWaitSeconds) &&
                !activityWaits)
                break;
            if (options.maxFrames >= 0 && summary.frames >= options.maxFrames) {
                phase("stop: " + std::to_string(summary.frames) + " frames run");
                break;
            }
            continue;
        }
        // A play that cannot start leaves its scene for a menu (a character test without its
        // test character goes back to its song list).
        const bool characterTest = *mode == GameMode::CharacterTest || *mode == GameMode::CharacterTestV2;
        if (characterTest && state.gameFound && !state.songEnded && active != summary.scene) {
            // One that could not start says why: a character the list does not have is bad input.
            const std::string why = summary.characterTest.is_object()
                                        ? summary.characterTest.value("leftForSongList", std::string())
                                        : std::string();
            if (!why.empty()) {
                badInput = "the character test could not start: " + why + "; it went back to the song list " + active;
                phase("stop: " + badInput);
                break;
            }
            failure = "the play left the scene " + summary.scene + " for " + active + " before its song ended";
            phase("stop: " + failure);
            break;
        }
        if (state.songEnded && active == SceneController::SCENE_HOME()) {
            summary.wentHome = true;
            phase("home: the play went home");
            break;
        }
        if (options.maxFrames >= 0 && summary.frames >= options.maxFrames) {
            phase("stop: " + std::to_string(summary.frames) + " frames run");
            break;
        }
        // A play that neither loads nor ends is reported instead of run for ever: counted in
        // frames of the fixed clock, in seconds of the window's.
        bool hung;
        if (step > 0) {
            const double limit = loadedAtFrame < 0 ? kLoadWaitSeconds * fps
                                                   : loadedAtFrame + (state.musicLength + kEndGraceSeconds) * fps;
            hung = summary.frames >= limit;
        } else {
            const double now = engine::Time::state().unscaledTime;
            hung = loadedAt < 0 ? now - playStarted >= kLoadWaitSeconds
                                : now - loadedAt >= state.musicLength + kEndGraceSeconds;
        }
        if (hung) {
            failure = loadedAtFrame < 0
                          ? "the play did not start: its music never finished loading"
                          : "the play did not hand its result over within " + Format("%.0f", kEndGraceSeconds) +
                                " s after its " + Format("%.3f", state.musicLength) + " s of music: it stopped in " +
                                ToString(static_cast<GameState>(state.gameState)) + " at " +
                                Format("%.3f", state.musicTime) + " s of music";
            phase("stop: " + failure);
            break;
        }
    }
    engine::World::Get().RemoveHook(hook);
    state.StopWatching();
    if (touches) {
        touches->Uninstall();
        summary.touchEventsDelivered = static_cast<int>(touches->delivered());
    }

    summary.notesInChart = state.notesInChart;
    summary.notesHandedOut = state.notesHandedOut;
    summary.notesSkipped = state.notesSkipped;
    summary.notesHit = state.notesHit;
    summary.notesMissed = state.notesMissed;
    summary.beatsTicked = state.beatsTicked;
    summary.playerBoxes = state.playerBoxes;
    summary.opponentBoxes = state.opponentBoxes;
    summary.hiddenBoxes = state.hiddenBoxes;
    summary.notesThinned = state.notesThinned;
    summary.dialogueLines = state.dialogueLines;
    summary.score = state.score;
    summary.perfect = state.perfect;
    summary.good = state.good;
    summary.cool = state.cool;
    summary.bad = state.bad;
    summary.miss = state.miss;
    summary.maxCombo = state.maxCombo;
    summary.accuracy = state.accuracy;
    summary.boxSpeed = state.boxSpeed;
    summary.gameOver = state.gameOver;
    summary.scoreLine = state.scoreLine;
    summary.notes = state.notes;
    summary.tutorialSteps = TutorialStepsJson();
    summary.events = state.events;
    summary.musicLength = state.musicLength;
    summary.songEndTime = state.songEndTime;
    summary.songEnded = state.songEnded;
    summary.gameState = state.gameState;
    summary.state = ToString(static_cast<GameState>(state.gameState));
    summary.stars = state.stars;
    if (summary.resultHandedOver) {
        const DataTransaction& data = *DataTransaction::Instance();
        summary.topPercent = data.topPercent;
        summary.outcome = data.IsWin() ? "WIN" : "LOSE";
        summary.coinBonus = data.coinBonus;
        summary.xCoinTimes = data.xCoinTimes;
        for (const auto& reward : data.listGachaItemRewards)
            if (reward) summary.gachaItems.emplace_back(reward->item.id, reward->count);
    }
    // A battle has no lost end: its song always closes through the win step, whose scores
    // the battle result scene got.
    if (battleScores) {
        summary.battle = BattleSummary(*battleScores);
        if (summary.resultHandedOver) summary.outcome = "WIN";
    }
    {
        const auto& ids = AchievementEventHandler::collectedIds;
        if (ids.size() > achievementsBefore)
            summary.achievementsCollected.assign(ids.begin() + static_cast<std::ptrdiff_t>(achievementsBefore), ids.end());
    }
    summary.musicLoadFailed = state.musicLoadFailed;
    summary.shooting = shooting.ToJson();
    characters.Into(summary);
    if (challengeRun) summary.challenge = challengeRun->ToJson();
    skins.Into(summary);
    summary.health = state.health;
    summary.maxHealth = state.maxHealth;
    if (!state.gameFound && failure.empty()) failure = "the game scene has no game controller";
    if (step <= 0) {
        // The window's frames per second over the play.
        const double played = engine::Time::state().unscaledTime - playStarted;
        summary.fps = played > 0 ? std::round(summary.frames / played * 10.0) / 10.0 : 0.0;
    }
    HeadlessPlaySummary done =
        !badInput.empty() ? finish(2, badInput) : finish(failure.empty() ? 0 : 1, failure);
    // An input script goes on past the play, for the screens after it (the result's buttons),
    // until its end, its quit or the frame limit.
    InputScriptPlayer* input = options.input;
    if (input && stoppedByFrontEnd == false && !input->quitRequested() && !input->finished()) {
        const int left = options.maxFrames >= 0 ? std::max(0, options.maxFrames - summary.frames) : -1;
        if (left != 0) {
            const ScriptedFrames after = RunScriptedFrames(frontEnd, input, left, true);
            done.failedShots.insert(done.failedShots.end(), after.failedShots.begin(), after.failedShots.end());
        }
    }
    return done;
}

}  // namespace app
