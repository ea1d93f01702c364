/*
 * Enter and Leave work as a pair around a delay screen, and the paused play is looked up afresh in
 * each. The stage and the clock are touched only while that play's state is PAUSE, so opening the
 * screen outside a play affects just the music.
 */
#include "menus/LatencyScreenHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "frame/ui/SettingController.h"
#include "gameplay/controller/GameController.h"
#include "frame/audio/AudioManager2.h"
#include "songs/GameStatic.h"

namespace {

// The game controller of a play that is paused under the screen.
GameController* PausedGame() {
    GameController* game = GameStatic::ins ? dynamic_cast<GameController*>(GameStatic::ins->gameController.get()) : nullptr;
    return game && game->gameState == GameState::PAUSE ? game : nullptr;
}

void ShowStage(GameController& game, bool shown) {
    if (MapData* map = game.mapData.get()) map->gameObject()->SetActive(shown);
}

}  // namespace

namespace LatencyScreenHost {

bool Enter() {
    AudioManager2* audio = AudioManager2::Instance();
    // Read before the pause below, because the answer has to describe the music as the screen
    // found it.
    const bool wasPlaying = audio->IsPlayingBGM();
    audio->PauseBGM();
    if (GameController* game = PausedGame()) {
        ShowStage(*game, false);
        engine::Time::setTimeScale(1);
    }
    return wasPlaying;
}

void Leave(bool resumeMusic) {
    if (SettingController* screen = engine::FindObjectOfType<SettingController>(true)) screen->UpdateDelayTimeText();
    if (resumeMusic) AudioManager2::Instance()->PlayBGM();
    if (GameController* game = PausedGame()) {
        ShowStage(*game, true);
        // Scale 0 freezes the clock again, as the play underneath is still paused.
        engine::Time::setTimeScale(0);
    }
}

}  // namespace LatencyScreenHost
