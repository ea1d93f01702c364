#pragma once
// FoodGameController: the food mode (game mode Food). One table scene holds covered plates, each
// hiding a dealt song. Tapping a covered plate loads its song onto a small stage on the table and
// plays it; winning it serves a food on the plate, and tapping the plate then feeds the player's
// character, which restores health, and the plate is covered again with a new song. Health is
// lost only to misses and wrong taps, so the run goes on until it runs out and no revival is
// taken; the result scene then counts the plates eaten and the summed score.
//
// Dealing: every deal takes a random song from a pool of the offline songs (refilled when empty)
// and sets the global difficulty to the deal count mod 3, so a song is played at the difficulty
// of the latest deal. A plate keeps the health its food was worth when its stage was set up, and
// a plate whose stage cannot be downloaded is closed and dealt a new song so the run goes on.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/Food.h"
#include "modes/food/Disk.h"

class FoodGameController : public GameController {
public:
    static constexpr const char* EAT_LOG = "OnEatFood";
    static constexpr const char* CLOSEST_COLOR_LOG = "ClosestColor ";
    // Seconds the food picture takes to fly to the character.
    static constexpr float EAT_FLY_SECONDS = 0.5f;
    // Health after a revival, with the flag set and without it.
    static constexpr float REVIVAL_HEALTH_HALF = 15.0f;
    static constexpr float REVIVAL_HEALTH_FULL = 30.0f;
    // Sorting order and offset below its plate of the opponent on the table.
    static constexpr int OPPONENT_SORTING_ORDER = 21;
    static constexpr float OPPONENT_BELOW_PLATE = 0.2f;
    static constexpr float OPPONENT_SCALE = 0.75f;

    engine::Ref<engine::GameObject> boxSquarePrefabDefault;
    engine::Ref<engine::GameObject> boxSquareLongPrefabDefault;
    std::vector<engine::Ref<Disk>> disks;
    engine::Ref<Character> defaultPlayer;
    std::vector<std::shared_ptr<Song>> songPool;
    engine::Ref<Disk> currentDisk;
    engine::Ref<engine::GameObject> videoPlayerEat;
    engine::Ref<engine::GameObject> videoPlayerEnter;
    engine::Ref<engine::GameObject> videoPlayerEndGame;
    std::vector<std::shared_ptr<Food>> listFoodDefault;
    engine::Ref<engine::GameObject> pauseButton;
    int dealCount = 0;
    // The plate whose stage was loaded last.
    engine::Ref<Disk> lastLoadedDisk;
    // Plates eaten and foods served in this run (also for the headless summary).
    int foodsServed = 0;
    float healthBeforeEat = 0.0f;
    float healthAfterEat = 0.0f;
    int lastFoodHealth = 0;
    // The run could not start (no songs or no foods): it left for mode select.
    bool runRefused = false;

    // Draws for dealing and for the random food; seeded from the shared generator when the
    // table starts, so a run with a seed deals alike.
    std::mt19937 random;

    // The run needs songs to deal: without an offline song it leaves for mode select at once.
    // The play record takes the level state's current song, or the first offline one.
    void Start() override;

    // ---- steps of the base controller
    void initGame(std::shared_ptr<Song> song, const std::string& text, bool flag) override;
    engine::Routine PlayIntroAnimationsRoutine() override;
    void SkipAnimation() override;
    engine::Routine LoadGameRoutine(std::shared_ptr<Song> song) override;
    void OnMapReady(MapData* map) override;
    engine::Routine LoadPlayerCharacterRoutine(MapData* map) override;
    engine::Routine LoadOpponentCharacterRoutine(MapData* map) override;
    engine::Routine SetupNoteSkinRoutine() override;
    void ApplyDifficultyConfig(Difficulty difficulty) override;
    void HandleTouchSuccessNote(BoxBase* box) override;
    void HandleEndTouchSuccessNote(BoxBase* box) override;
    bool IsUnDying() override;
    void FocusCharacter(Character* character) override;
    void WinGame() override;
    void ShowGameOver() override;
    void Revival(bool half) override;
    void ResumeGame() override;
    void GoToResultScreen(PlayOutcome outcome) override;
    void PushGameOverResult() override;
    void PushFinishedGameActivity() override;
    void GrantCoinBonus(PlayOutcome outcome) override;
    engine::Routine ShowAdThenContinueRoutine() override;
    void DebugNextGame(int index) override;
    void Update() override;

    // ---- the run
    // The offline songs dealt to every plate in order.
    void RandomDisks();
    void DealSong(Disk* disk);
    // A random song of the pool (refilled from the offline songs when empty), taken out of it.
    std::shared_ptr<Song> TakeRandomSong();
    void OnDiskClick(Disk* disk);
    void OpenDisk(Disk* disk);
    void EatFood(Disk* disk);
    // The plate's stage could not be had: the plate closes, is no longer current and gets a new song.
    void OnDiskDownloadFailed(Disk* disk);
    // A tap on the table at a screen point: the plate under it, if any, is clicked. Between
    // songs every frame's new touches (or left clicks on a host without touch) come here.
    bool TapTableAt(engine::Vector2 screenPoint);
    // The plate under a world point, or none.
    Disk* DiskAt(engine::Vector2 worldPoint) const;

    // Health a food is worth: the difficulty (0 to 2) + the whole part of the speed rate + the offset.
    static int ComputeFoodHealth(int difficulty, float speedRate);
    static float ColorDistance(engine::Color a, engine::Color b);
    // The stage's food: none without an opponent, a random one when the opponent has no health-bar
    // colour of its own, else the first nearest by colour.
    std::shared_ptr<Food> GetFood(const std::vector<std::shared_ptr<Food>>& foods, MapData* map);

    // The current plate's food health from the difficulty and the speed rate now.
    void AssignFoodHealth();

    // The offline songs of the level state (empty without one).
    static std::vector<std::shared_ptr<Song>> OfflineSongs();

private:
    engine::Routine EnsureMapRoutine(engine::Ref<Disk> disk);
    void ContinueOpen(engine::Ref<Disk> disk);
    engine::Routine EatRoutine(engine::Ref<Disk> disk);
    engine::Routine EatAnimationRoutine();
    // Leaves for mode select when the run cannot start.
    void RefuseRun(const std::string& why);
    bool firstSongLoaded_ = false;
};
