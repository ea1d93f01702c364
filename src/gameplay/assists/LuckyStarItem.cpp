/*
 * Moves a star down the lanes and, once it is tapped, to the health bar. Init picks the lane and
 * resets the run, Update applies the velocity, and Tick counts beats and lets ChangeLane set the
 * sideways part of that velocity, which Update clears on arrival. OnActivate clears isStarted,
 * which stops the fall and the beat count, and hands the transform over to tweens: a flight, then
 * a pulse. Those tweens carry the item as their id, so one kill call ends them.
 */
#include "gameplay/assists/LuckyStarItem.h"

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/audio/AudioManager2.h"
#include "gameplay/assists/LuckyItemPlacement.h"
#include "gameplay/controller/GameController.h"
#include "songs/MusicController.h"

// On failure x is left as it was; Init relies on this by passing in the star's present x as the
// fallback.
bool LuckyStarItem::LaneX(int lane, float& x) {
    GameController* game = GameController::THIS.get();
    if (!game || lane < 0) return false;
    const auto& anchors = game->GetDefaultBoxPos(game->isNoteDownToUp, false);
    if (lane >= static_cast<int>(anchors.size())) return false;
    const engine::Transform* anchor = anchors[lane].get();
    if (!anchor) return false;
    x = anchor->position().x;
    return true;
}

void LuckyStarItem::Start() {
    GameController* game = GameController::THIS.get();
    if (!game) return;
    if (MusicController* music = game->musicController.get()) music->Add(gameObject());
    // Init later clears x and z only, so this fall speed lasts through further runs. With boxSpeed
    // 5 and speedRate 2 it is -10 units a second.
    velocity = {0.0f, -(game->boxSpeed * speedRate), 0.0f};
}

void LuckyStarItem::OnDestroy() { engine::KillTweensById(this); }

void LuckyStarItem::Init(const LuckyItemInfo& itemInfo) {
    LuckyItem::Init(itemInfo);
    engine::KillTweensById(this);
    beatCount = 0;
    lane = SharedRandom::Next(4, &random);
    float x = transform()->position().x;
    LaneX(lane, x);
    targetX = x;
    transform()->setPosition({x, defaultPosY, 0.0f});
    movedAt_ = engine::Time::state().unscaledTime;
    // A star put out again starts straight down at its full size, whatever its last run left.
    velocity.x = velocity.z = 0.0f;
    transform()->setLocalScale({1.0f, 1.0f, 1.0f});
}

void LuckyStarItem::Update() {
    LuckyItem::Update();
    if (!isStarted) return;
    engine::Transform* t = transform();
    engine::Vector3 p = t->position() + velocity * engine::Time::deltaTime();
    t->setPosition(p);
    movedAt_ = engine::Time::state().unscaledTime;
    // The star halts on the first frame that reaches or passes targetX and is not snapped to it;
    // at speed 3 and 60 frames a second it may rest up to 0.05 beyond.
    if ((velocity.x > 0.0f && p.x >= targetX) || (velocity.x < 0.0f && p.x < targetX)) velocity.x = velocity.z = 0.0f;
    if (p.y < LOWEST_Y) End();
}

engine::Vector3 LuckyStarItem::PositionAtAge(float age) const {
    const engine::Vector3 now = transform()->position();
    if (!isStarted) return now;
    // Touched 0.050 s ago and last moved 0.016 s ago, a star has 0.034 s of travel to take back:
    // falling at 10 units a second, it was 0.34 higher. A touch newer than the last move gives a
    // negative value and carries the position forward.
    const double back = static_cast<double>(age) - (engine::Time::state().unscaledTime - movedAt_);
    return now - velocity * static_cast<float>(back);
}

void LuckyStarItem::Tick(int /*bpm*/) {
    if (!isStarted) return;
    ++beatCount;
    // With a value of 4, beats one to three only count and the fourth changes lane; zero or less
    // keeps the star in its lane.
    if (numBpmChangeLane <= 0 || beatCount < numBpmChangeLane) return;
    ChangeLane();
    beatCount = 0;
}

void LuckyStarItem::ChangeLane() {
    if (luckyitems::IsLandscape(gameMode)) {
        // Pairs of lanes swap in place: 0 and 1, 2 and 3.
        static constexpr int kPartner[4] = {1, 0, 3, 2};
        if (lane >= 0 && lane < 4) lane = kPartner[lane];
        return;
    }
    int next = lane;
    if (lane <= 0) next = 1;
    else if (lane >= 3) next = 2;
    else next = lane + (SharedRandom::Next(2, &random) == 0 ? -1 : 1);
    lane = next;
    float x = 0.0f;
    velocity.z = 0.0f;
    // A lane without an anchor still becomes the star's lane, but gives no x to slide to.
    if (!LaneX(next, x)) {
        velocity.x = 0.0f;
        return;
    }
    targetX = x;
    velocity.x = x > transform()->position().x ? speedChangeLane : -speedChangeLane;
}

void LuckyStarItem::OnActivate() {
    if (isActivated) return;
    isStarted = false;
    engine::Transform* t = transform();
    engine::KillTweensById(this);
    auto flight = engine::Sequence::Create();
    if (std::optional<engine::Vector3> end = luckyitems::HealthBarEnd(gameMode)) {
        engine::Vector3 target = *end;
        if (gameMode == GameMode::Challenge) target.y -= CHALLENGE_DROP;
        // Replaces the depth that came back from the camera, so the flight ends at z 110 wherever
        // the camera stands.
        target.z = luckyitems::BAR_END_DEPTH;
        flight->Append(engine::Tweens::Move(t, target, FLIGHT_TIME));
        flight->Join(engine::Tweens::Scale(t, {FLIGHT_SCALE, FLIGHT_SCALE, FLIGHT_SCALE}, FLIGHT_TIME));
    } else {
        // No bar to fly to: it shrinks where it was tapped.
        flight->Append(engine::Tweens::Scale(t, {FLIGHT_SCALE, FLIGHT_SCALE, FLIGHT_SCALE}, FLIGHT_TIME));
    }
    engine::Ref<LuckyStarItem> self(this);
    flight->SetId(this)->SetLink(gameObject())->OnComplete([self] {
        if (LuckyStarItem* star = self.get()) star->Pulse();
    });
    if (activateSoundEff)
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(activateSoundEff, "");
    LuckyItem::OnActivate();
}

void LuckyStarItem::Pulse() {
    engine::Transform* t = transform();
    engine::Sequence::Create()
        ->Append(engine::Tweens::Scale(t, {PULSE_SCALE, PULSE_SCALE, PULSE_SCALE}, PULSE_TIME))
        ->Append(engine::Tweens::Scale(t, {FLIGHT_SCALE, FLIGHT_SCALE, FLIGHT_SCALE}, PULSE_TIME))
        ->SetLoops(-1)
        ->SetId(this)
        ->SetLink(gameObject());
}

void LuckyStarItem::OnFinishActivating() {
    gameObject()->SetActive(false);
    engine::KillTweensById(this);
}

void LuckyStarItem::End() {
    engine::KillTweensById(this);
    LuckyItem::End();
}
