#pragma once
// GameController: the base of every mode's game controller, one per game scene. `THIS` is the
// running controller; it reads as none outside a game scene.
#include "engine/Component.h"
#include "engine/Object.h"
#include "gameplay/GameState.h"
#include "gameplay/HealthBar.h"
#include "gameplay/MapData.h"

class MusicController;

class GameController : public engine::Component {
public:
    static inline engine::Ref<GameController> THIS;
    // While set, the play goes on when the health runs out.
    static inline bool notDie = false;

    engine::Ref<MapData> mapData;
    MusicController* musicController = nullptr;
    GameState gameState = GameState::PREPARING;
    engine::Ref<HealthBar> healthBar;

    void Awake() override { THIS = this; }

    bool isPlaying() const { return gameState == GameState::PLAYING; }
};
