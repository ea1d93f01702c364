#include "songs/SongsResets.h"

#include "engine/ProcessReset.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"

void RegisterSongsResets() {
    // Scene singletons: raw instances would dangle once their objects are gone.
    engine::ProcessReset::Register("Scene singletons (songs)", [] {
        LevelController::ins = nullptr;
        DataEventHandler::ins = nullptr;
        GameStatic::ins = nullptr;
        Rilo::EventHandler::ins = nullptr;
    });
}
