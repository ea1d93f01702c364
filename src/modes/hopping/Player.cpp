/*
 * Runs the ball along the track and judges its landings. Each Update samples the music clock,
 * steers, moves the runner along z, and derives the hop from how far the runner is between the
 * current and the next platform. Reaching the next platform's z leads to CheckLanding, which
 * reports the hit or miss and asks the LevelGenerator for the platform after it. The sideways
 * offset and the hop height sit on jumpingPart, while the runner itself only moves forward.
 * StartMoving, StopMoving, Reset and Revive turn this loop on and off.
 */
#include "modes/hopping/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "frame/core/BoostState.h"
#include "frame/core/DNBSettings.h"
#include "frame/ui/MovingLoop.h"
#include "frame/ui/SettingController.h"
#include "gameplay/stage/HealthBar.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/Platform.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickMusicController.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/Song.h"

namespace Tarnwick {

namespace {

Platform* PlatformOf(engine::Transform* t) { return t ? t->gameObject()->GetComponent<Platform>() : nullptr; }

// The primary pointer this frame: where it is, and whether it went down or up.
struct Pointer {
    engine::Vector2 position{};
    bool down = false;
    bool up = false;
};

Pointer ReadPointer() {
    Pointer p;
    const auto& touches = engine::Input::touches();
    if (!touches.empty()) {
        // The lowest finger is the primary one; all its events of this frame count.
        int finger = touches.front().fingerId;
        for (const engine::Touch& t : touches) finger = std::min(finger, t.fingerId);
        // Events are merged over the frame, so a finger that both began and ended within it sets
        // down and up together.
        for (const engine::Touch& t : touches) {
            if (t.fingerId != finger) continue;
            p.position = t.position;
            if (t.phase == engine::TouchPhase::Began) p.down = true;
            if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) p.up = true;
        }
        return p;
    }
    // The mouse is read only while there are no touches.
    p.position = engine::Input::mousePosition();
    p.down = engine::Input::GetMouseButtonDown(0);
    p.up = engine::Input::GetMouseButtonUp(0);
    return p;
}

}  // namespace

void Player::Awake() {
    // PointerOnGround compares against this to tell whether a pointer has ever been used.
    pointerAtWake_ = engine::Input::mousePosition();
    if (engine::Transform* part = jumpingPart.get())
        ballBody = part->gameObject()->GetComponent<engine::Rigidbody>();
    isMoving = false;
}

// The player's own reference wins over the manager's. The result may be null, and the callers
// check for that.
LevelGenerator* Player::Generator() const {
    if (LevelGenerator* own = levelGenerator.get()) return own;
    const TarnwickGameManager* manager = TarnwickGameManager::ins.get();
    return manager ? manager->levelGenerator.get() : nullptr;
}

// An arch over the hop: the cosine is 0 at p 0 and p 1 and 1 at p 0.5. A distance of 10 with
// factor 2 peaks at 10 * 2 * 1 * 0.1 = 2, unless MAX_HOP_HEIGHT is lower.
float Player::HopHeight(float distance, float factor, float p) {
    const float arc = std::fabs(std::cos((p - 0.5f) * std::numbers::pi_v<float>));
    return std::clamp(distance * factor * std::min(arc, 1.0f) * 0.1f, 0.0f, MAX_HOP_HEIGHT);
}

void Player::Update() {
    const TarnwickGameController* game = gameController.get();
    // Without a game controller the state counts as PLAYING, so the ball can run on its own.
    const GameState state = game ? game->gameState : GameState::PLAYING;
    if (state == GameState::PAUSE) return;
    // The music clock over this frame (the swinging platforms run on it).
    MusicController* music = game ? game->musicController.get() : nullptr;
    // The last frame's end is this frame's start. On the first frame with music both ends are the
    // same time, so no false jump appears between them.
    musicBefore_ = musicSeen_ ? musicNow_ : (music ? music->GetCurrentTimePlayAsDouble() : 0.0);
    musicNow_ = music ? music->GetCurrentTimePlayAsDouble() : 0.0;
    musicSeen_ = music != nullptr;
    // Steering needs PLAYING, but a ball that is moving keeps going in the other states except
    // PAUSE.
    if (state == GameState::PLAYING) UpdateSteering();
    if (!isMoving) return;
    MoveForward(engine::Time::deltaTime());
    UpdateJump();
    UpdateStretch();
}

std::optional<engine::Vector3> Player::PointerOnGround() const {
    if (botSteering) {
        // The point whose displacement from the drag's start brings the ball over the next platform.
        const engine::Transform* target = nextPlatform.get();
        // UpdateSteering multiplies the drag by the sensitivity, so the way to the platform is
        // divided by it here. With the platform 2 to the right and a sensitivity of 4 the point
        // lies 0.5 from the drag's start, and 0.5 * 4 gives 2 again. A sensitivity of 0 must not
        // be divided by.
        const float x = target ? target->position().x - transform()->position().x : 0.0f;
        const float k = sensitivity != 0.0f ? sensitivity : 1.0f;
        return engine::Vector3{dragStart.x + x / k, 0.0f, transform()->position().z};
    }
    engine::Camera* camera = mainCamera.get();
    if (!camera) return std::nullopt;
    const Pointer p = ReadPointer();
    // A pointer that never moved nor touched is no pointer (a run without input devices).
    if (!pointerSeen_) {
        pointerSeen_ = !engine::Input::touches().empty() || p.down || p.up || !(p.position == pointerAtWake_);
        if (!pointerSeen_) return std::nullopt;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({p.position.x, p.position.y, 0}), hit, RAY_LENGTH,
                                  groundLayer))
        return std::nullopt;
    return hit.point;
}

// The share of the remaining way covered in the given time, independent of the frame rate. If
// STEER_FOLLOW were 0.5, one reference frame would cover 0.5 and two 1 - 0.25 = 0.75, whether they
// came as two frames or one long one.
float Player::SteerFollow(float seconds) {
    if (!(seconds > 0.0f)) return 0.0f;
    return 1.0f - std::pow(1.0f - STEER_FOLLOW, seconds * STEER_REFERENCE_FPS);
}

// The offset at a moment inside the frame, 0 being its start and 1 its end. It repeats the step of
// UpdateSteering from the offset before it, so fraction 1 gives the offset already applied. Both
// must keep the same formula and limit.
float Player::OffsetAt(float fraction) const {
    if (!steered_) return offsetX;
    const float part = SteerFollow(engine::Time::deltaTime() * fraction);
    return std::clamp(offsetBefore_ + (steerGoal_ - offsetBefore_) * part, -OFFSET_LIMIT, OFFSET_LIMIT);
}

float Player::PlatformXAt(const engine::Transform& platform, float fraction) const {
    // A swinging platform stood elsewhere at the moment than at the end of the frame.
    const auto* swing = platform.gameObject()->GetComponent<MovingLoop>();
    if (!swing || !swing->isActiveAndEnabled()) return platform.position().x;
    if (swing->clock && musicSeen_) {
        // It swings on the music: the moment lies between the music's times of the frame's ends.
        return swing->XAt(musicBefore_ + fraction * (musicNow_ - musicBefore_));
    }
    // Without the music the swing's own clock is wound back by the rest of the frame: fraction
    // 0.75 of a 0.02 s frame goes back 0.005 s.
    return swing->XAt(swing->Now() - (1.0 - fraction) * engine::Time::deltaTime());
}

void Player::UpdateSteering() {
    // Cleared before the early return, so that without a ground point OffsetAt uses the unchanged
    // offset and not an older goal.
    steered_ = false;
    const std::optional<engine::Vector3> ground = PointerOnGround();
    if (!ground) return;
    // The bot gets an empty pointer, so real presses neither move the drag's start nor end the
    // drag that StartMoving opened.
    const Pointer p = botSteering ? Pointer{} : ReadPointer();
    if (p.down) {
        isDragging = true;
        dragStart = *ground;
    }
    if (p.up) isDragging = false;
    // The frame of the press only sets the drag's start; the offset follows from the next frame
    // on.
    if (!p.down && !p.up && isDragging) {
        offsetBefore_ = offsetX;
        steerGoal_ = (ground->x - dragStart.x) * sensitivity;
        steered_ = true;
        offsetX += (steerGoal_ - offsetX) * SteerFollow(engine::Time::deltaTime());
        offsetX = std::clamp(offsetX, -OFFSET_LIMIT, OFFSET_LIMIT);
    }
}

void Player::MoveForward(float seconds) {
    engine::Transform* runner = transform();
    // Kept because a landing is judged at a point between this z and the new one.
    frameStartZ_ = runner->position().z;
    runner->setPosition(runner->position() + engine::Vector3{0.0f, 0.0f, 1.0f} * SpeedMoving * seconds);
}

void Player::UpdateJump() {
    LevelGenerator* generator = Generator();
    // The two platforms are fetched on separate calls, so the first hop is computed on the third
    // call after a Reset at the earliest.
    if (!currentPlatform) {
        currentPlatform = generator ? generator->GetSpecificPlatform(0) : nullptr;
        return;
    }
    if (!nextPlatform) {
        nextPlatform = generator ? generator->GetSpecificPlatform(1) : nullptr;
        return;
    }
    if (!nextBack && generator) nextBack = generator->GetSpecificPlatformBack(1);
    // Comparing with the last target logs each new one once, not on every frame of the hop.
    if (isMoving && nextPlatform.get() != lastTarget_) {
        // A new platform to head for: the moment and its x.
        lastTarget_ = nextPlatform.get();
        const TarnwickGameController* game = gameController.get();
        MusicController* music = game ? game->musicController.get() : nullptr;
        steerTargets.push_back({music ? music->GetCurrentTimePlay() : 0.0f, nextPlatform->position().x});
    }
    const engine::Vector3 from = currentPlatform->position();
    const engine::Vector3 to = nextPlatform->position();
    // The full distance, sideways part included, so a hop across lanes rises higher than a
    // straight one over the same z.
    jumpDistance = engine::Vector3::Distance(from, to);
    const float z = transform()->position().z;
    const float span = to.z - from.z;
    // From z 10 to z 18 a runner at 14 is at 0.5. Platforms at the same z would divide by zero and
    // count as reached.
    const float q = span != 0.0f ? (z - from.z) / span : 1.0f;
    jumpProgress = q < 0.0f ? 0.0f : std::min(q, 1.0f);
    const float height = HopHeight(jumpDistance, jumpHeigh, jumpProgress);
    if (engine::Transform* part = jumpingPart.get()) part->setLocalPosition({offsetX, height, 0.0f});
    if (jumpProgress >= 1.0f) {
        // The ball as it was when the runner reached the platform's z inside this frame.
        const engine::Vector3 runner = transform()->position();
        // A frame from z 19.8 to 20.2 over a platform at 20 gives a fraction of 0.5. The clamp
        // keeps the landing within this frame's travel even if the platform already lies behind
        // its start.
        const float landingZ = std::clamp(to.z, std::min(frameStartZ_, z), std::max(frameStartZ_, z));
        const float travelled = z - frameStartZ_;
        const float fraction = travelled != 0.0f ? std::clamp((landingZ - frameStartZ_) / travelled, 0.0f, 1.0f) : 1.0f;
        const engine::Vector3 ball{runner.x + OffsetAt(fraction), runner.y + HopHeight(jumpDistance, jumpHeigh, 1.0f),
                                   landingZ};
        CheckLanding(ball, PlatformXAt(*nextPlatform, fraction));
    }
}

// Judges against the platform where it stands now.
void Player::CheckLanding(engine::Vector3 ball) {
    CheckLanding(ball, nextPlatform ? nextPlatform->position().x : 0.0f);
}

// Tests the ball against the next platform, with that platform's x at the moment of landing. Hit
// or missed, the track moves on by one platform and the landing is logged.
void Player::CheckLanding(engine::Vector3 ball, float platformX) {
    TarnwickGameController* game = gameController.get();
    LevelGenerator* generator = Generator();
    engine::Transform* target = nextPlatform.get();
    if (!target) return;
    Platform* landedOn = PlatformOf(target);
    // The tile and the id are read now because advance() points nextPlatform at the following
    // platform.
    HopTileNode* tile = landedOn ? landedOn->noteData : nullptr;
    const int noteId = landedOn ? landedOn->noteID : 0;
    // The platform where it stood at the landing's moment (a swinging one moves on).
    const engine::Vector3 standing = target->position();
    const bool moved = platformX != standing.x;
    // The platform is shifted only for the sphere check and for reading the point the distance is
    // measured from, then put back, so its swing is undisturbed.
    if (moved) target->setPosition({platformX, standing.y, standing.z});
    const bool landed = engine::Physics::CheckSphere(ball, LANDING_RADIUS, platformLayer);
    const engine::Vector3 point = target->position();
    if (moved) target->setPosition(standing);
    // The order matters: the reached platform becomes the current one before the generator shifts
    // its list, and the back plate at index 1 is read after that shift.
    auto advance = [&] {
        currentPlatform = nextPlatform;
        nextPlatform = generator ? generator->GetNextPlatform() : nullptr;
        nextBack = generator ? generator->GetSpecificPlatformBack(1) : nullptr;
    };
    if (landed) {
        if (engine::ParticleSystem* effect = hitEffect.get()) {
            effect->transform()->setPosition(point);
            effect->Play();
        }
        const float distance =
            engine::Vector3::Distance(ball, point + engine::Vector3{0.0f, LANDING_POINT_HEIGHT, 0.0f});
        if (landedOn) landedOn->Hit(distance < DNBSettings::PERFECT_DISTANCE);
        // A platform without a tile (the first one, a dry feed) is judged and scored, and sings nothing.
        if (tile && game) {
            // A tile longer than two steps is a held note in pieces: the first piece starts the
            // singing, the one marked isLongEnd ends it, and pieces in between call neither.
            if (tile->length > 2.0f * DNBSettings::LONG_NOTE_STEP) {
                if (!tile->isLongContinuation) game->PlayCharacterSingLongStart(noteId, true);
                if (tile->isLongEnd) game->PlayCharacterSingLongEnd(noteId, true);
            } else {
                game->PlayCharacterSing(noteId, true);
            }
        }
        advance();
        ++landings;
        landingLog.push_back({tile, tile ? tile->time : 0.0f, noteId, distance, true});
        if (TarnwickGameManager* manager = TarnwickGameManager::ins.get()) manager->AddScore(distance);
        if (game) {
            if (HealthBar* health = game->healthBar.get()) health->Increase(1);
            game->TruePressButton(false);
            game->countBoxPass(true);
            game->OnBoxTriggerPrefectLine(tile);
        }
        return;
    }
    // Comes before advance(), while nextBack is still the plate under the missed platform.
    if (Platform* back = PlatformOf(nextBack.get())) back->PlayFailEff();
    if (game) game->OnBoxTriggerPrefectLine(tile);
    advance();
    ++missedLandings;
    landingLog.push_back({tile, tile ? tile->time : 0.0f, noteId, 0.0f, false});
    // The penalty and the miss animation name the missed platform's direction.
    const int lane = ((noteId % 4) + 4) % 4;
    if (game) {
        game->MissPressButton(lane, false);
        game->PlayCharacterMiss(lane, true);
        game->countBoxPass(true);
    }
}

void Player::UpdateStretch() {
    engine::Transform* part = jumpingPart.get();
    if (!part) return;
    const engine::Vector3 now = part->position();
    // Movement per frame, not per second, so the stretch below depends on the frame's length as
    // well as on the speed.
    velocity = now - lastPosition;
    lastPosition = now;
    const float s = velocity.magnitude() * scaleMultiplyer;
    // A ball at rest keeps its last facing, and the division by a zero length is avoided.
    if (s > 0.0f) {
        // Face along the motion: yaw about y, then pitch about x.
        const engine::Vector3 d = velocity / velocity.magnitude();
        const float yaw = std::atan2(d.x, d.z) * 180.0f / std::numbers::pi_v<float>;
        // Rounding can push d.y just past 1, where asin has no result; the clamp prevents that.
        const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
        part->setRotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
    }
    // The ball gets thinner as it gets longer: a baseSize of 1 and s of 0.3 give 0.7 wide and 1.3
    // long. The limits keep a large jump in position from turning it inside out.
    const float width = std::clamp(baseSize - s, 0.4f, 2.0f);
    const float length = std::clamp(baseSize + s, 0.4f, 3.0f);
    part->setLocalScale({width, width, length});
}

// Puts the ball at the start of the track. The generator's first platform gives the z and the
// ball's x, so the track has to be laid before this call for the ball to stand on it.
void Player::Reset() {
    isMoving = false;
    if (engine::Rigidbody* body = ballBody.get()) {
        body->setKinematic(true);
        body->setVelocity({});
    }
    // With these cleared, UpdateJump takes platforms 0 and 1 from the generator afresh.
    currentPlatform = nullptr;
    nextPlatform = nullptr;
    nextBack = nullptr;
    velocity = {};
    LevelGenerator* generator = Generator();
    engine::Transform* first = generator ? generator->GetSpecificPlatform(0) : nullptr;
    const engine::Vector3 p = transform()->position();
    if (first) transform()->setPosition({p.x, p.y, first->position().z});
    offsetX = 0.0f;
    if (engine::Transform* part = jumpingPart.get()) {
        part->setLocalPosition({first ? first->position().x : 0.0f, 0.0f, 0.0f});
        part->setLocalRotation(engine::Quaternion::identity());
        part->setLocalScale({baseSize, baseSize, baseSize});
    }
    lastPosition = {};
}

// Puts the ball back on the platform it last hopped from and keeps the track as it is. Without
// such a platform it only stops the motion. The ball stays still until StartMoving.
void Player::Revive() {
    isMoving = false;
    if (engine::Rigidbody* body = ballBody.get()) {
        body->setKinematic(true);
        body->setVelocity({});
    }
    velocity = {};
    engine::Transform* platform = currentPlatform.get();
    if (!platform) return;
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 at = platform->position();
    transform()->setPosition({p.x, p.y, at.z});
    frameStartZ_ = at.z;
    // The offset has to match the local x set on jumpingPart below, or the next UpdateJump would
    // pull the ball off the platform.
    offsetX = at.x;
    if (engine::Transform* part = jumpingPart.get()) {
        part->setLocalPosition({at.x, 0.0f, 0.0f});
        part->setLocalRotation(engine::Quaternion::identity());
        part->setLocalScale({baseSize, baseSize, baseSize});
        // Taken after the move, so that the next UpdateStretch does not see the way back as
        // motion.
        lastPosition = part->position();
    }
    // The platform stops swinging so that it stays under the waiting ball.
    if (auto* swing = platform->gameObject()->GetComponent<MovingLoop>()) swing->setEnabled(false);
    // The song goes back to the platform's tile time, which keeps the music and the ball's place
    // on the track together.
    if (TarnwickGameController* game = gameController.get())
        if (MusicController* music = game->musicController.get())
            if (const Platform* own = PlatformOf(platform)) music->SetTimePlayMusic(own->timePlay);
}

void Player::StartMoving() {
    // The drag counts as open from the start, so the pointer steers without a new press, measured
    // from the dragStart already held.
    isDragging = true;
    isMoving = true;
    // Read at each start, so a changed setting takes effect the next time the ball sets off.
    sensitivity = SettingController::PlayerSensitivity();
    frameStartZ_ = transform()->position().z;
}

// Hands the ball over to physics: its body leaves at running speed in the direction jumpingPart
// faces. The check on isMoving keeps a second call from launching it again.
void Player::StopMoving() {
    if (!isMoving) return;
    isMoving = false;
    if (engine::Rigidbody* body = ballBody.get()) {
        engine::Transform* part = jumpingPart.get();
        const engine::Vector3 forward = part ? part->rotation() * engine::Vector3{0.0f, 0.0f, 1.0f}
                                             : engine::Vector3{0.0f, 0.0f, 1.0f};
        body->setVelocity(forward * SpeedMoving);
        body->setKinematic(false);
    }
    velocity = {};
}

void Player::ChangeSpeed() {
    float offset = 0.0f;
    float multiplier = 1.0f;
    const TarnwickGameController* game = gameController.get();
    const MusicController* music = game ? game->musicController.get() : nullptr;
    if (music)
        if (const LevelData* level = music->levelData.get()) offset = level->offsetSpeed;
    const LevelController* levels = LevelController::ins;
    // The music controller's song comes first and the level state's is the fallback. With neither,
    // the multiplier stays 1.
    std::shared_ptr<Song> song = music && music->currentSong ? music->currentSong : nullptr;
    if (!song && levels) song = levels->GetCurrentSong();
    if (song) multiplier = song->GetSpeedMultiple(levels ? levels->gameDifficultMode : Difficulty::normal);
    // A base of 10, an offset of 2, a multiplier of 1.5 and a boost factor of 1 would give (10 +
    // 2) * 1.5 = 18.
    SpeedMoving = (DNBSettings::BALL_SPEED + offset) * multiplier * BoostState::GetSpeedScoreFactor();
    // The track is laid at the ball's speed, so that each platform is reached at its tile's time.
    if (LevelGenerator* generator = Generator()) generator->ballSpeed = SpeedMoving;
}

}  // namespace Tarnwick
