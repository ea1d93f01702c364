/*
 * Configures each challenge controller through the fields that ChallengeControllerOf and
 * ChallengePlay read later, and starts the two modes whose own start writes a game mode. Every
 * constructor declares the broken-challenge and finished-song activities, the two kinds that
 * ChallengePlay::Handle answers.
 */
#include "modes/challenge/ChallengeGameControllers.h"

#include "frame/core/GameSettings.h"
#include "frame/core/SupportedActivitiesAttribute.h"
#include "songs/LevelController.h"

namespace {

void PlayAsChallenge() {
    if (LevelController* level = LevelController::ins) level->gameMode = GameMode::Challenge;
}

}  // namespace

ChallengeGameController::ChallengeGameController() {
    SupportedActivitiesAttribute::Declare<ChallengeGameController, ChallengeBrokenActivity, FinishedSongActivity>();
    // replayScene holds the getter, not the name; StartLoadNextLevel calls it when the replay is
    // loaded.
    replayScene = &SceneController::SCENE_GAME_CHALLENGE;
    leaveDelay = 1.0f;
    logsBrokenChallenge = false;
}

DTUChallengeGameController::DTUChallengeGameController() {
    SupportedActivitiesAttribute::Declare<DTUChallengeGameController, ChallengeBrokenActivity, FinishedSongActivity>();
    replayScene = &SceneController::SCENE_GAME_CHALLENGE_NOTE_UP;
    leaveDelay = GameSettings::LOADING_ANIM_TIME;
}

ShootingChallengeGameController::ShootingChallengeGameController() {
    SupportedActivitiesAttribute::Declare<ShootingChallengeGameController, ChallengeBrokenActivity,
                                          FinishedSongActivity>();
    replayScene = &SceneController::SCENE_GAME_CHALLENGE_SHOOTING_GAME;
    leaveDelay = GameSettings::LOADING_ANIM_TIME;
    // The base wrong-press handling still runs; only the progress report after it is left out.
    reportsWrongPress = false;
}

void ShootingChallengeGameController::Start() {
    ShottingGameController::Start();
    // Must follow the base start, which writes its own mode over Challenge otherwise. The
    // template's Start is bypassed here, so the registration is called by hand.
    PlayAsChallenge();
    RegisterChallengeHandler();
}

TarnwickChallengeGameController::TarnwickChallengeGameController() {
    SupportedActivitiesAttribute::Declare<TarnwickChallengeGameController, ChallengeBrokenActivity,
                                          FinishedSongActivity>();
    replayScene = &SceneController::SCENE_GAME_CHALLENGE_TARNWICK;
    leaveDelay = 1.0f;
}

void TarnwickChallengeGameController::Start() {
    Tarnwick::TarnwickGameController::Start();
    PlayAsChallenge();
    RegisterChallengeHandler();
}
