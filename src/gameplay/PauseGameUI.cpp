/*
 * Replays the level from a coroutine, which stops the music, clears the boosts and starts the
 * load, then waits out the loading animation before asking the controller to replay.
 */
#include "gameplay/PauseGameUI.h"

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "gameplay/controller/GameController.h"
#include "songs/GameStatic.h"

PauseGameUI::PauseGameUI() {
    // The static local runs its lambda once per process, however many instances are constructed.
    static const bool registered = [] {
        engine::Messages::Register<PauseGameUI>("OnBtnReplayClick", &PauseGameUI::OnBtnReplayClick);
        return true;
    }();
    (void)registered;
}

void PauseGameUI::OnBtnReplayClick() {
    engine::Time::setTimeScale(1);
    StartCoroutine(Replay());
}

engine::Routine PauseGameUI::Replay() {
    AudioManager2::Instance()->StopBGM();
    BoostState::ResetBoosts();
    engine::Ref<GameController> controller =
        GameStatic::ins ? dynamic_cast<GameController*>(GameStatic::ins->gameController.get()) : nullptr;
    if (controller) controller->StartLoadNextLevel();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    // Tested again because frames pass during the wait and the controller may not outlive them.
    if (controller) controller->ReplayLevel();
}
