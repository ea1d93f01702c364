/*
 * Lays the track of platforms ahead of the ball and recycles them from pools as it runs. Init lays
 * the opening stretch; after that each GetNextPlatform call retires the oldest platform and
 * appends one for the next tile. Both go through PlacePair, which dresses a pooled object and has
 * Reposition turn its tile time into a z, with the lane picked by comparison with the platform
 * placed before. The lists run oldest first, and lastPlacedTime, written on each placement, is
 * what the spacing between tiles is measured from.
 */
#include "modes/hopping/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/MovingLoop.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickMusicController.h"

namespace Tarnwick {

// Seeds a private generator with one draw from the engine's, so later draws here don't advance the
// engine's sequence.
void LevelGenerator::Awake() { random_.seed(static_cast<std::uint32_t>(engine::Random::engine()())); }

void LevelGenerator::Start() { SelectLaneConfig(); }

// Both bounds are ints but only the lower one can come up: (3, 5) gives 3 or 4. An empty range
// returns the lower bound without using a random number.
int LevelGenerator::DrawRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

float LevelGenerator::DrawValue() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

// Gives a moving platform a random starting point and side. An object without a MovingLoop is left
// alone, so PlacePair can call this for both kinds.
void LevelGenerator::StartSwing(engine::GameObject& platform) {
    auto* swing = platform.GetComponent<MovingLoop>();
    if (!swing) return;
    TarnwickGameController* game = gameController.get();
    engine::Ref<MusicController> music(game ? game->musicController.get() : nullptr);
    // The swing follows song time through a Ref taken by value, looked up again on each reading;
    // once the controller is gone the clock reads 0.
    if (music)
        swing->clock = [music]() -> double {
            MusicController* m = music.get();
            return m ? m->GetCurrentTimePlayAsDouble() : 0.0;
        };
    // A speed of 0 would divide by zero, so it gets phase 0. Otherwise the phase lies between 0
    // and 1/|speed|: at speed 0.5, from 0 up to 2.
    const float phase = swing->speed != 0.0f ? DrawValue() / std::fabs(swing->speed) : 0.0f;
    swing->SetPhase(phase, DrawValue() < 0.5f);
}

void LevelGenerator::FixedUpdate() { UpdateActiveWindow(); }

// The first entry whose range holds the player's exp wins. Ranges include exp_from but not exp_to,
// so adjoining entries don't overlap at the border; exp outside them all gets the fallback.
void LevelGenerator::SelectLaneConfig() {
    const int exp = PlayerProgressStore::GetPlayerExp();
    for (const DNBChangeLaneConfig& entry : DNBSettings::laneChangeConfigs())
        if (entry.exp_from <= exp && exp < entry.exp_to) {
            laneConfig = entry;
            return;
        }
    laneConfig = DNBChangeLaneConfig::Fallback();
}

float LevelGenerator::BallZ() const {
    const engine::Transform* ball = player.get();
    return ball ? ball->position().z : 0.0f;
}

float LevelGenerator::MusicTime() const {
    const TarnwickGameController* game = gameController.get();
    MusicController* music = game ? game->musicController.get() : nullptr;
    return music ? music->GetCurrentTimePlay() : 0.0f;
}

float LevelGenerator::SongStartTime() const {
    const TarnwickGameController* game = gameController.get();
    const MusicController* music = game ? game->musicController.get() : nullptr;
    return music && music->currentSong ? music->currentSong->startTime : 0.0f;
}

HopTileNode* LevelGenerator::NextTile() {
    TarnwickGameController* game = gameController.get();
    return game ? game->GetNextNote(game->isMustHit) : nullptr;
}

HopTileNode* LevelGenerator::PeekTile() const {
    TarnwickGameController* game = gameController.get();
    return game ? game->GetNextNoteTemp(game->isMustHit) : nullptr;
}

// The tag decides which pool takes the object back, so a moving platform must keep MOVING_TAG
// while in use. With no pool it is only switched off.
void LevelGenerator::ReturnPlatform(engine::GameObject* platform) {
    if (!platform) return;
    Pool* pool = platform->CompareTag(MOVING_TAG) ? movingPlatformPool.get() : platformPool.get();
    if (pool) pool->ReturnItem(platform, false);
    else platform->SetActive(false);
}

void LevelGenerator::ReturnBack(engine::GameObject* back) {
    if (!back) return;
    if (Platform* plate = back->GetComponent<Platform>()) plate->Reset();
    if (Pool* pool = platformBackPool.get()) pool->ReturnItem(back, false);
    else back->SetActive(false);
}

void LevelGenerator::ApplyTileLook(Platform& platform, const HopTileNode& tile) {
    const TarnwickGameController* game = gameController.get();
    engine::GameObject* templ = game ? game->boxSquarePrefab.get() : nullptr;
    const BoxBase* box = templ ? templ->GetComponentInChildren<BoxBase>(true) : nullptr;
    if (!box) {
        // No tile template: the platform's own icons by direction.
        platform.SetSprite(tile.noteId);
        return;
    }
    // The cast makes a negative direction a huge index, so the one bounds test below covers both
    // ends and passes a null icon.
    const std::size_t direction = static_cast<std::size_t>(tile.Direction());
    platform.SetSprite(tile.noteId,
                       direction < box->iconSpriteList.size() ? box->iconSpriteList[direction] : nullptr);
    platform.SetSpriteColor(box->customColor);
}

// Places one platform and the back plate under it. A null tile gives a platform without an icon.
// If the pool hands out nothing, no list or counter changes, which is how callers detect failure.
void LevelGenerator::PlacePair(Pool* pool, HopTileNode* tile, float time, bool spawnTrigger) {
    engine::GameObject* object = pool ? pool->GetItem(pool->transform()) : nullptr;
    if (!object) return;
    Platform* platform = object->GetComponent<Platform>();
    if (platform) {
        if (tile) ApplyTileLook(*platform, *tile);
        else platform->HideSprite();
        platform->noteData = tile;
        // Must be set before Reposition, which computes z from it, and ChooseLane, which takes the
        // gap from it.
        platform->timePlay = time;
        if (spawnTrigger)
            if (engine::Animator* animator = platform->anim.get()) animator->SetTrigger("Spawn");
    }
    // Runs before the object joins placedPlatforms, because Reposition takes the last entry as the
    // previous platform; the other way round it would compare the platform with itself.
    Reposition(object, placedCount);
    StartSwing(*object);
    placedPlatforms.emplace_back(object);
    ++placedCount;
    ++platformsPassed;
    if (pool == movingPlatformPool.get() && pool) ++movingPlatformsPlaced;

    engine::GameObject* back = platformBackPool ? platformBackPool->GetItem(platformBackPool->transform()) : nullptr;
    if (back) {
        back->transform()->setLocalScale({4.5f, 1.0f, 1.0f});
        back->transform()->setPosition({0.0f, -0.2f, object->transform()->position().z});
        placedBacks.emplace_back(back);
    }
}

// Can be called again for a restart: everything placed goes back to its pool first. The emptied
// list also makes the first platform start in LANE_2.
void LevelGenerator::Init() {
    placedCount = 0;
    for (auto& platform : placedPlatforms) ReturnPlatform(platform.get());
    for (auto& back : placedBacks) ReturnBack(back.get());
    placedPlatforms.clear();
    placedBacks.clear();
    int rejects = 0;
    while (placedCount < platformsDrawn) {
        HopTileNode* tile = nullptr;
        float time = 0.0f;
        // The first platform uses up no tile: it stands at the song's start time, and placing it
        // resets lastPlacedTime before any tile's gap is tested.
        if (placedCount == 0) {
            time = SongStartTime();
        } else {
            tile = NextTile();
            if (!tile || tile->noteId < 0 || tile->time - lastPlacedTime < DNBSettings::MIN_PLATFORM_GAP) {
                // Rejects add up over the whole laying and aren't reset by an accepted tile. A
                // missing tile counts too, so a song that runs out ends the loop.
                if (++rejects < MAX_INIT_REJECTS) continue;
                break;
            }
            time = tile->time;
        }
        const std::size_t before = placedPlatforms.size();
        PlacePair(platformPool.get(), tile, time, false);
        // A pool that hands out nothing (no template) ends the laying instead of looping.
        if (placedPlatforms.size() == before) break;
    }
}

// Moves the track on by one. With A, B, C, D placed, A is retired, E is appended and C is
// returned, now at index 1. Returns null if the track can't be filled to three.
engine::Transform* LevelGenerator::GetNextPlatform() {
    // A short track (Init ran out of tiles) is first filled up to three platforms, so that
    // the platform after the next one always exists.
    while (placedPlatforms.size() < 3) {
        const std::size_t before = placedPlatforms.size();
        HopTileNode* tile = NextTile();
        while (tile && tile->time - lastPlacedTime < DNBSettings::MIN_PLATFORM_GAP) tile = NextTile();
        const float time = tile ? tile->time : lastPlacedTime + DRY_FEED_GAP;
        PlacePair(platformPool.get(), tile, time, true);
        if (placedPlatforms.size() == before) return nullptr;
    }
    // Picked before the front entry is erased, since that shifts the indexes down by one.
    engine::GameObject* target = placedPlatforms[2].get();

    ReturnPlatform(placedPlatforms.front().get());
    if (!placedBacks.empty()) {
        ReturnBack(placedBacks.front().get());
        placedBacks.erase(placedBacks.begin());
    }
    placedPlatforms.erase(placedPlatforms.begin());

    HopTileNode* tile = NextTile();
    while (tile && tile->time - lastPlacedTime < DNBSettings::MIN_PLATFORM_GAP) tile = NextTile();
    // When the tiles run out the track goes on with blank platforms, DRY_FEED_GAP apart.
    const float time = tile ? tile->time : lastPlacedTime + DRY_FEED_GAP;
    const HopTileNode* following = PeekTile();
    // With no following tile, a very large gap stands in for the missing one.
    const float gapToNext = following ? following->time - time : 9999.0f;
    // Both gaps are needed before PlacePair, which overwrites lastPlacedTime with the new time.
    const float gapFromPrevious = time - lastPlacedTime;
    Pool* pool = IsPlatformMoving(gapToNext, gapFromPrevious) ? movingPlatformPool.get() : platformPool.get();
    // Without a usable moving pool the plain one serves, so the track doesn't break off.
    if (!pool || !pool->prefab) pool = platformPool.get();
    PlacePair(pool, tile, time, true);
    return target ? target->transform() : nullptr;
}

// Index 0 is the oldest platform still placed. The negative test comes before the cast, which
// would turn -1 into a huge number.
engine::Transform* LevelGenerator::GetSpecificPlatform(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= placedPlatforms.size()) return nullptr;
    engine::GameObject* object = placedPlatforms[static_cast<std::size_t>(index)].get();
    return object ? object->transform() : nullptr;
}

engine::Transform* LevelGenerator::GetSpecificPlatformBack(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= placedBacks.size()) return nullptr;
    engine::GameObject* object = placedBacks[static_cast<std::size_t>(index)].get();
    return object ? object->transform() : nullptr;
}

void LevelGenerator::Reposition(engine::GameObject* platform, int /*index*/) {
    if (!platform) return;
    engine::GameObject* previous = placedPlatforms.empty() ? nullptr : placedPlatforms.back().get();
    const LaneChoice choice = ChooseLane(previous, platform);
    Platform* own = platform->GetComponent<Platform>();
    const float timePlay = own ? own->timePlay : 0.0f;
    if (own) own->currentLane = choice.lane;
    const float x = laneX[static_cast<std::size_t>(std::clamp(choice.lane, 0, 4))];
    // Puts the platform where a ball running at ballSpeed will be at its time. With timePlay 12,
    // music at 10, delay 0.5, speed 8 and the ball at z 100: (12 - 10 + 0.5) * 8 + 100 = 120.
    // Measuring from the current song time and ball position keeps late placements in line.
    const float z = (timePlay - MusicTime() + DNBSettings::GetPlacementDelay(false)) * ballSpeed + BallZ();
    lastPlacedZ = z;
    lastPlacedTime = timePlay;
    const engine::Vector3 now = platform->transform()->position();
    platform->transform()->setPosition({x, now.y, z});
}

// A higher note id than the previous one steps right, a lower one left; equal ids, and 1 next to
// 2, keep the lane. Without a previous platform the lane is LANE_2.
LaneChoice LevelGenerator::ChooseLane(engine::GameObject* previous, engine::GameObject* platform) {
    const Platform* before = previous ? previous->GetComponent<Platform>() : nullptr;
    const Platform* now = platform ? platform->GetComponent<Platform>() : nullptr;
    if (!before || !now) return {LANE_2, DIRECTION_LEFT};
    const int a = before->noteID;
    const int b = now->noteID;
    if (a == b || (a == 1 && b == 2) || (a == 2 && b == 1)) return {before->currentLane, DIRECTION_LEFT};
    const float gap = now->timePlay - before->timePlay;
    int step = 1;
    // Longest gap first, as a long gap would also pass the shorter thresholds. The steps are 3 or
    // 4, then 2 or 3, then 2, and 1 for short gaps.
    if (gap >= laneConfig.time_change_4_lane) step = DrawRange(3, 5);
    else if (gap >= laneConfig.time_change_3_lane) step = DrawRange(2, 4);
    else if (gap >= laneConfig.time_change_2_lane) step = 2;
    // Steps past the edge stop there: from lane 3, three to the right would be 6 and becomes
    // LANE_4. A platform already at the edge can therefore keep its lane.
    const int lane = std::clamp(b < a ? before->currentLane - step : before->currentLane + step, LANE_0, LANE_4);
    return {lane, b >= a ? DIRECTION_RIGHT : DIRECTION_LEFT};
}

// The order of tests matters: the probability test changes movingChance, so it runs only when both
// gaps are long enough. Auto play is tested last, so the chance still moves on while the answer is
// false.
bool LevelGenerator::IsPlatformMoving(float gapToNext, float gapFromPrevious) {
    const int roll = DrawRange(0, 100);
    if (gapToNext < DNBSettings::MOVING_MIN_GAP_NEXT) return false;
    if (gapFromPrevious < DNBSettings::MOVING_MIN_GAP_PREVIOUS) return false;
    if (!IsProbabilityMovingNote(roll)) return false;
    return !GameSettings::AUTO_PLAY_FLAG;
}

// Each miss raises the chance by a step and a hit sets it back to one step. With a step of 10,
// after a hit rolls 0 to 10 win; after one miss, 0 to 20.
bool LevelGenerator::IsProbabilityMovingNote(int roll) {
    if (static_cast<float>(roll) <= movingChance) {
        movingChance = static_cast<float>(DNBSettings::MOVING_CHANCE_STEP);
        return true;
    }
    movingChance += static_cast<float>(DNBSettings::MOVING_CHANCE_STEP);
    return false;
}

void LevelGenerator::UpdateActiveWindow() {
    const float ballZ = BallZ();
    for (auto& ref : placedPlatforms)
        if (engine::GameObject* platform = ref.get()) {
            // The distance is signed, so platforms behind the ball count as near and stay active
            // until they are retired.
            const bool near = platform->transform()->position().z - ballZ < ACTIVE_DISTANCE;
            if (platform->activeSelf() != near) platform->SetActive(near);
        }
}

}  // namespace Tarnwick
