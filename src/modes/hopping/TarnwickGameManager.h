#pragma once
// TarnwickGameManager: the scene-wide hub of a ball-hopping play. It ties the ball, the track
// and the colour theme together: once the music is loaded it resets the play (counters, the
// first platforms, the ball on the first one, a new theme); after the countdown it plays the
// music and starts the ball when the music passes the level's start; and it scores every
// landing by its distance from the platform's centre.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/core/JudgeResult.h"
#include "frame/core/Pool.h"

class GameTheme;

namespace Tarnwick {

class GameUI;
class LevelGenerator;
class Player;
class TarnwickGameController;

class TarnwickGameManager : public engine::Component {
public:
    static inline engine::Ref<TarnwickGameManager> ins;
    // Counts the managers woken in this process (each scene's play has its own number).
    static inline std::uint64_t wakeCount = 0;

    int score = 0;
    int bestScore = 0;
    int star = 0;
    int round = 1;
    int perfectCount = 0;
    bool isRevival = false;
    int revivalTime = 0;

    engine::Ref<Player> player;
    engine::Ref<LevelGenerator> levelGenerator;
    engine::Ref<::GameTheme> gameTheme;
    engine::Ref<Pool> roundRingPool;
    engine::Ref<TarnwickGameController> gameController;
    engine::Ref<engine::GameObject> mapObject;
    // The mode's HUD: the score, the song's progress with its three stars (one for each quarter
    // of the song played) and the judgement of each landing.
    engine::Ref<GameUI> gameUI;
    static constexpr int STARS = 3;
    // How many times the play was reset and started (for tests and the summary).
    int initCount = 0;
    int startCount = 0;

    void Awake() override;
    void OnDestroy() override;
    // Moves the HUD's progress bar with the music and hands out its stars.
    void Update() override;
    // Both reset the play (ResetGame).
    void InitGame();
    void Replay();
    // Counters to their start, then the track, the ball and the theme, in this order.
    void ResetGame();
    // Plays the music and starts the ball once the music passes the level's start.
    void StartGame();
    // Scores a landing `distance` away from the platform's point.
    void AddScore(float distance);

    static JudgeResult JudgeDistance(float distance);
    // The share of the song the music has played (0 without a song or a length).
    float SongFraction() const;

private:
    engine::Routine StartGameRoutine();
    engine::RoutineHandle starting_;
};

}  // namespace Tarnwick
