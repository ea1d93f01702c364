#pragma once
// LuckyStarItem: the lucky star that a health loss may drop down the lanes. Put out at the top
// of a random lane (`defaultPosY`), it falls at `speedRate` times the box speed it found when it
// first started and ends below y -10. Every `numBpmChangeLane` beats (it ticks with the music
// controller) it changes lane: from an outer lane inwards, from an inner one to either
// neighbour, sliding sideways at `speedChangeLane` until it reaches the new lane's x; in the
// landscape layouts the lane number changes by pairs (0 and 1, 2 and 3) with no sideways move.
// A tap activates it: it stops falling, flies in 0.5 s to the health bar's end while it shrinks
// to half, and pulses there until its active time is over, when it hides.
//
// Moves and ticks run on game time; the active time on real time (LuckyItem).
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "frame/core/GameMode.h"
#include "frame/core/IBeatTickReceiver.h"
#include "gameplay/assists/LuckyItem.h"

class LuckyStarItem : public LuckyItem, public IBeatTickReceiver {
public:
    // Below this height a falling star is over.
    static constexpr float LOWEST_Y = -10.0f;
    static constexpr float FLIGHT_TIME = 0.5f;
    static constexpr float FLIGHT_SCALE = 0.5f;
    static constexpr float PULSE_SCALE = 0.7f;
    static constexpr float PULSE_TIME = 0.2f;
    // How much lower the star stands by the bar in a challenge, whose HUD is laid out lower.
    static constexpr float CHALLENGE_DROP = 0.8f;

    std::shared_ptr<engine::AudioClip> activateSoundEff;
    // Fall speed over the box speed.
    float speedRate = 2.0f;
    int numBpmChangeLane = 4;
    float speedChangeLane = 3.0f;
    float defaultPosY = 10.0f;
    GameMode gameMode = GameMode::FreePlay;

    int lane = 0;
    int beatCount = 0;
    float targetX = 0.0f;
    engine::Vector3 velocity{};

    void End() override;
    void OnFinishActivating() override;
    void Init(const LuckyItemInfo& itemInfo) override;
    void Update() override;
    void OnActivate() override;
    void Tick(int bpm) override;
    // Its position less its velocity times the time from the touch's moment to its last move
    // (which is this frame's clock once it has moved this frame, the last frame's before).
    engine::Vector3 PositionAtAge(float age) const override;

    // Registers for the beats and takes the fall speed.
    void Start() override;
    void OnDestroy() override;

    // The move to the next lane (called every numBpmChangeLane beats).
    void ChangeLane();

private:
    // The x of a lane's spawn anchor in the running play, if it has one.
    static bool LaneX(int lane, float& x);
    void Pulse();
    // The frame clock (unscaled) at which its position was last set by its fall.
    double movedAt_ = 0.0;
};
