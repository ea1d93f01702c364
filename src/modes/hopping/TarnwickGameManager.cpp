#include "modes/hopping/TarnwickGameManager.h"

#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/TarnwickGameController.h"

namespace Tarnwick {

void TarnwickGameManager::Awake() { ins = this; }

void TarnwickGameManager::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}

void TarnwickGameManager::InitGame() {
    ++initCount;
    if (LevelGenerator* generator = levelGenerator.get()) generator->Init();
    if (TarnwickGameController* game = gameController.get()) game->startGame(1);
}

void TarnwickGameManager::StartGame() { ++startCount; }

}  // namespace Tarnwick
