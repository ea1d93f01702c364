#include "app/TouchFileGenerator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "frame/core/DNBSettings.h"
#include "modes/hopping/HoppingScene.h"
#include "modes/hopping/Player.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicController.h"

namespace app {

namespace {
// A chart is read within the first few frames of the game scene; this only bounds a scene
// that never reads one.
constexpr int kFramesToReadTheChart = 600;

// The battle: both boards' notes, each as points on its own board's perfect line at its lane's
// x (a board is chosen by the touch's height). The bottom board's fingers count from 0, the top
// board's from half the fingers up, so the two players never share a finger.
TouchScript BattleTouches(GameController& game, const std::vector<BoxBaseData>& notes, double noteTimeOffset,
                          double offsetMs) {
    const bool selectPlayer1 = !LevelController::ins || LevelController::ins->isSelectPlayer1;
    std::vector<ScriptedTouch> events;
    for (const bool top : {false, true}) {
        // The spawner puts a note on the top board when its side differs from isSelectPlayer1.
        std::vector<BoxBaseData> board;
        for (BoxBaseData note : notes)
            if ((note.mustHitSection != selectPlayer1) == top) {
                note.mustHitSection = true;
                board.push_back(note);
            }
        const engine::Transform* line = game.GetPerfectArea(top);
        const float lineY = line ? line->position().y
                                 : (top ? 1.0f : -1.0f) * GameSettings::TWO_PLAYER_TAP_LINE_POSITION_Y;
        const int fingerBase = top ? (TouchScript::MaxFinger + 1) / 2 : 0;
        const TouchScript boardScript = TouchScript::ForNotes(board, noteTimeOffset, offsetMs);
        for (ScriptedTouch e : boardScript.events()) {
            const auto lane = static_cast<std::size_t>(e.lane);
            const auto& anchors = game.GetDefaultBoxPos(top, false);
            const engine::Transform* anchor = lane < anchors.size() ? anchors[lane].get() : nullptr;
            e.point = {anchor ? anchor->position().x : 0.0f, lineY};
            e.lane = -1;
            e.finger += fingerBase;
            if (e.finger > TouchScript::MaxFinger) continue;
            events.push_back(e);
        }
    }
    return TouchScript::FromEvents(std::move(events));
}

// The ball-hopping mode: a bot play of the song, and one drag that follows it. The finger goes
// down where the ball starts and, each time the ball leaves a platform, moves over the next
// platform's lane, along the row where a touch's move is the same move on the ground.
GeneratedTouches HopTouches(HeadlessPlayOptions options, double offsetMs) {
    GeneratedTouches result;
    std::vector<Tarnwick::Player::SteerTarget> targets;
    float sensitivity = DNBSettings::DEFAULT_PLAYER_SENSITIVITY;
    options.bot = true;
    options.touches.reset();
    options.onSongEnded = [&](GameController&) {
        const Tarnwick::TarnwickGameManager* manager = Tarnwick::TarnwickGameManager::ins.get();
        if (const Tarnwick::Player* ball = manager ? manager->player.get() : nullptr) {
            targets = ball->steerTargets;
            if (ball->sensitivity != 0.0f) sensitivity = ball->sensitivity;
        }
    };
    const HeadlessPlaySummary summary = RunHeadlessPlay(options);
    if (summary.exitCode != 0 && targets.empty()) {
        result.exitCode = summary.exitCode;
        result.error = summary.error;
        return result;
    }
    if (targets.empty()) {
        result.exitCode = 1;
        result.error = "the play of '" + options.songId + "' laid no platforms to steer to";
        return result;
    }
    const float row = Tarnwick::TrackCamera::TouchRow();
    const double shift = offsetMs / 1000.0;
    std::vector<ScriptedTouch> events;
    auto add = [&](double time, ScriptedTouch::Kind kind, float x) {
        ScriptedTouch e;
        e.time = std::max(0.0, time + shift);
        e.finger = 0;
        e.kind = kind;
        e.point = {x, row};
        events.push_back(e);
    };
    add(targets.front().time, ScriptedTouch::Kind::Down, 0.0f);
    for (const auto& target : targets) add(target.time, ScriptedTouch::Kind::Move, target.x / sensitivity);
    add(targets.back().time + 1.0, ScriptedTouch::Kind::Up, targets.back().x / sensitivity);
    result.script = TouchScript::FromEvents(std::move(events));
    return result;
}

}  // namespace

GeneratedTouches GenerateTouchesForChart(HeadlessPlayOptions options, double offsetMs) {
    if (options.mode == "TarnwickFreePlay") return HopTouches(std::move(options), offsetMs);
    GeneratedTouches result;
    bool loaded = false;
    options.bot = false;
    options.touches.reset();
    options.maxFrames = kFramesToReadTheChart;
    options.onChartLoaded = [&](GameController& game) {
        MusicController* music = game.musicController.get();
        const LevelData* chart = music ? music->levelData.get() : nullptr;
        if (!chart) return false;
        loaded = true;
        result.noteTimeOffset = game.GetNoteTimeOffset();
        result.script = game.isTwoBrakkanMode
                            ? BattleTouches(game, chart->boxes, result.noteTimeOffset, offsetMs)
                            : TouchScript::ForNotes(chart->boxes, result.noteTimeOffset, offsetMs);
        return false;
    };
    const HeadlessPlaySummary summary = RunHeadlessPlay(options);
    if (summary.exitCode != 0) {
        result.exitCode = summary.exitCode;
        result.error = summary.error;
    } else if (!loaded) {
        result.exitCode = 1;
        result.error = "the play of '" + options.songId + "' did not read its chart";
    }
    return result;
}

}  // namespace app
