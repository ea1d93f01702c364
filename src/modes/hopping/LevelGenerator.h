#pragma once
// LevelGenerator: lays the ball-hopping track while the song plays: a window of platforms
// ahead of the ball, one per player tile, placed along z by time and across five lanes by the
// tiles' note ids and the time gaps between them, each with a back plate under it. When the
// ball leaves a platform the oldest pair goes back to the pools and one pair is added.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "frame/core/DNBSettings.h"
#include "frame/core/Pool.h"
#include "modes/hopping/HopTileNode.h"

namespace Tarnwick {

class Platform;
class TarnwickGameController;

// A plain colour with a brightness scale.
struct GameColor {
    float r = 1, g = 1, b = 1, a = 1;
    // r, g and b times the factor; a unchanged.
    GameColor Scale(float factor) const { return {r * factor, g * factor, b * factor, a}; }
};

// A lane (0..4) and the side the step went to.
struct LaneChoice {
    int lane = 2;
    int direction = 0;
};

class LevelGenerator : public engine::Component {
public:
    static constexpr int DIRECTION_LEFT = 0;
    static constexpr int DIRECTION_RIGHT = 1;
    static constexpr int LANE_0 = 0, LANE_1 = 1, LANE_2 = 2, LANE_3 = 3, LANE_4 = 4;
    // Platforms this far ahead of the ball (or farther) are inactive.
    static constexpr float ACTIVE_DISTANCE = 80.0f;
    // Tries in a row Init gives up after when tiles are refused.
    static constexpr int MAX_INIT_REJECTS = 50;
    // Seconds after the last platform a platform without a tile is placed at.
    static constexpr float DRY_FEED_GAP = 30.0f;
    static constexpr const char* MOVING_TAG = "Moving";

    // Platforms placed since the scene began (never reset).
    int platformsPassed = 0;
    // Platforms on the track at a time.
    int platformsDrawn = 7;
    float platformTurnStep = 0.5f;
    // The ball's transform; the track is laid ahead of it. Without one the ball stands at z 0.
    engine::Ref<engine::Transform> player;
    // The ball's forward speed in world units per second.
    float ballSpeed = DNBSettings::BALL_SPEED;
    engine::Ref<Pool> platformPool;
    engine::Ref<Pool> movingPlatformPool;
    engine::Ref<Pool> platformBackPool;
    engine::Ref<TarnwickGameController> gameController;
    int placedCount = 0;
    float lastPlacedZ = 0.0f;
    float lastPlacedTime = 0.0f;
    // Oldest first: 0 is the platform the ball hops from, 1 the one it hops to.
    std::vector<engine::Ref<engine::GameObject>> placedPlatforms;
    std::vector<engine::Ref<engine::GameObject>> placedBacks;
    DNBChangeLaneConfig laneConfig;
    float movingChance = 0.0f;
    std::array<float, 5> laneX{-4.0f, -2.0f, 0.0f, 2.0f, 4.0f};
    // Moving platforms placed since the scene began.
    int movingPlatformsPlaced = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    // The first entry of the configured thresholds whose range holds the player's experience.
    void SelectLaneConfig();
    // Clears the track and places the first platformsDrawn platforms.
    void Init();
    // Recycles the oldest pair, places one new pair, returns the platform the ball hops to.
    engine::Transform* GetNextPlatform();
    engine::Transform* GetSpecificPlatform(int index) const;
    engine::Transform* GetSpecificPlatformBack(int index) const;
    void Reposition(engine::GameObject* platform, int index);
    LaneChoice ChooseLane(engine::GameObject* previous, engine::GameObject* platform);
    bool IsPlatformMoving(float gapToNext, float gapFromPrevious);
    bool IsProbabilityMovingNote(int roll);
    // Only platforms less than ACTIVE_DISTANCE ahead of the ball are active.
    void UpdateActiveWindow();

    float BallZ() const;
    // The track's own random numbers (lanes, swinging platforms and their swing), so that what
    // it draws does not depend on how many frames drew from the shared ones before. Seeded
    // from the shared random numbers when the generator wakes.
    void SeedTrack(std::uint32_t seed) { random_.seed(seed); }

private:
    std::mt19937 random_;
    // An integer in [minInclusive, maxExclusive) and a float in [0, 1) of the track's numbers.
    int DrawRange(int minInclusive, int maxExclusive);
    float DrawValue();
    // A swinging platform swings on the music, from a phase of the track's numbers.
    void StartSwing(engine::GameObject& platform);
    // Takes a platform, gives it its tile's icon and colour, places it with its back plate.
    void PlacePair(Pool* pool, HopTileNode* tile, float time, bool spawnTrigger);
    void ReturnPlatform(engine::GameObject* platform);
    void ReturnBack(engine::GameObject* back);
    void ApplyTileLook(Platform& platform, const HopTileNode& tile);
    float SongStartTime() const;
    float MusicTime() const;
    HopTileNode* NextTile();
    HopTileNode* PeekTile() const;
};

}  // namespace Tarnwick
