#pragma once
// TarnwickGameManager: the scene-wide hub of a ball-hopping play. It lays the first platforms
// once the music is loaded and starts the play; the ball joins it later and is reached from
// here, so while the scene has no ball those calls do nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tarnwick {

class LevelGenerator;
class TarnwickGameController;

class TarnwickGameManager : public engine::Component {
public:
    static inline engine::Ref<TarnwickGameManager> ins;

    engine::Ref<LevelGenerator> levelGenerator;
    engine::Ref<TarnwickGameController> gameController;
    // How many times the play was started and the track laid (for tests and the summary).
    int initCount = 0;
    int startCount = 0;

    void Awake() override;
    void OnDestroy() override;
    // Lays the track's first platforms and starts the play's countdown.
    void InitGame();
    // The music runs again (start or resume): the ball would start here.
    void StartGame();
};

}  // namespace Tarnwick
