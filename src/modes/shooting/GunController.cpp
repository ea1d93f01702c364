/*
 * Turns horizontal drags into the sight's x and the barrel's yaw, and plays shots with particles,
 * sound, a pulse of the sight and a kick of the barrel. BeginDrag records where the drag and the
 * sight started, and MoveSight places both parts from that record, so a drag is measured from its
 * start and not summed frame by frame. PlayShot first ends the loop before it through
 * StopShotEffLoop, which finds the running pulse by using the sight as its id. The yaw kept in
 * barrelYaw lets that stop undo a kick without losing the aim. GunsConfig at the end reads the gun
 * list and the templates.
 */
#include "modes/shooting/GunController.h"

#include <algorithm>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/ui/SettingController.h"

// The barrel starts at its rest yaw whatever initialSightX is; it turns towards the sight with the
// first MoveSight. barrelYaw is set even without a barrel, so it matches the rest pose from the
// start.
void GunController::Start() {
    ins = this;
    if (engine::Transform* sight = gunSightTrans.get()) {
        engine::Vector3 p = sight->localPosition();
        p.x = initialSightX;
        sight->setLocalPosition(p);
    }
    if (engine::Transform* barrel = gunTrans.get()) {
        barrel->setLocalPosition(gunLocalPosition);
        barrel->setLocalEulerAngles(gunLocalRotation);
    }
    barrelYaw = gunLocalRotation.y;
}

void GunController::OnDestroy() {
    engine::Sequence::KillById(gunSightTrans.get());
    // A gun started later has already replaced ins, so only the gun still registered may clear it.
    if (ins.get() == this) ins = nullptr;
}

void GunController::Update() { FollowInput(); }

void GunController::FollowInput() {
    const int frame = engine::Time::frameCount();
    // A second pass in one frame would replay the touches: Began would take the already moved
    // sight as its start, and Moved would then add the same distance again.
    if (frame == followedFrame_) return;
    followedFrame_ = frame;
    if (engine::Input::touchSupported()) {
        const auto& touches = engine::Input::touches();
        if (touches.empty()) return;
        // The first finger's events of the frame, in order.
        const int finger = touches.front().fingerId;
        for (const engine::Touch& touch : touches) {
            if (touch.fingerId != finger) continue;
            if (touch.phase == engine::TouchPhase::Began) BeginDrag(touch.position.x);
            else if (touch.phase == engine::TouchPhase::Moved || touch.phase == engine::TouchPhase::Stationary)
                MoveSight(touch.position.x - dragStartX);
        }
        // Where touch is supported the mouse is not read, with or without a finger down.
        return;
    }
    // The press only records the start; movement is followed from the next frame on.
    if (engine::Input::GetMouseButtonDown(0)) BeginDrag(engine::Input::mousePosition().x);
    else if (engine::Input::GetMouseButton(0)) MoveSight(engine::Input::mousePosition().x - dragStartX);
}

void GunController::PlaceSightAtWorldX(float worldX) {
    engine::Transform* sight = gunSightTrans.get();
    if (!sight) return;
    const engine::Transform* parent = sight->parent();
    const float localX = parent ? parent->InverseTransformPoint({worldX, sight->position().y, sight->position().z}).x
                                : worldX;
    // Acts as a drag of length zero that starts at localX, so MoveSight applies the limits and
    // turns the barrel as usual.
    sightStartX = localX;
    dragStartX = 0.0f;
    MoveSight(0.0f);
}

// Moves nothing by itself; the new limits take effect at the next MoveSight.
void GunController::SetGunPosXConfig(float min, float max) {
    sightMinX = min;
    sightMaxX = max;
}

void GunController::BeginDrag(float screenX) {
    dragStartX = screenX;
    sightStartX = gunSightTrans ? gunSightTrans->localPosition().x : 0.0f;
}

void GunController::MoveSight(float dx) {
    const float span = sightMaxX - sightMinX;
    const float width = static_cast<float>(std::max(1, engine::Screen::width()));
    // With limits -3 and 3 the span is 6, so on a screen 1080 wide a drag of 270 pixels moves the
    // sight 270 / 1080 * 6 * 2 = 3, from the centre to a limit. The min and max calls are there
    // because std::clamp needs its lower bound first.
    const float x = std::clamp(sightStartX + dx / width * span * 2.0f, std::min(sightMinX, sightMaxX),
                               std::max(sightMinX, sightMaxX));
    if (engine::Transform* sight = gunSightTrans.get()) {
        const engine::Vector3 p = sight->localPosition();
        sight->setLocalPosition({x, p.y, 0.0f});
    }
    if (engine::Transform* barrel = gunTrans.get()) {
        // A span of zero leaves the barrel at its rest yaw.
        const float yaw = span != 0.0f ? gunLocalRotation.y + x * YAW_RANGE / span : gunLocalRotation.y;
        // With the default limits and rest yaw, x = 3 gives -20 + 3 * 86 / 6 = 23 and x = -3 gives
        // -63, exactly MAX_YAW and MIN_YAW. The clamp matters once a gun has other values.
        barrelYaw = std::clamp(yaw, MIN_YAW, MAX_YAW);
        const engine::Vector3 e = barrel->localEulerAngles();
        barrel->setLocalEulerAngles({e.x, barrelYaw, 0.0f});
    }
}

void GunController::PlayShot(bool loop) {
    ++shotCount;
    if (engine::ParticleSystem* eff = gunShotEff.get()) eff->Play();
    const bool sound = SettingController::IsGunSFXOn();
    if (sound)
        if (engine::AudioSource* source = audioSource.get()) {
            source->setTime(0.0);
            source->Play();
        }
    // Must come before the pose is read below: it puts scale and pitch back to rest, so quick
    // shots do not stack their kicks of 5 degrees.
    StopShotEffLoop();
    engine::Transform* sight = gunSightTrans.get();
    // Without a sight there is no pulse, kick or loop, and looping_ stays false, but the shot has
    // been counted.
    if (!sight) return;
    looping_ = loop;
    // One pulse takes 0.05 + 0.05 = 0.1 seconds, which is also the period of a looping shot.
    auto sequence = engine::Sequence::Create()
                        ->Append(engine::Tweens::Scale(sight, {1.6f, 1.6f, 1.6f}, 0.05f))
                        ->Append(engine::Tweens::Scale(sight, {1.0f, 1.0f, 1.0f}, 0.05f))
                        ->SetId(sight)
                        ->SetLink(sight);
    // The barrel's kick: a short pitch up and back.
    if (engine::Transform* barrel = gunTrans.get()) {
        const engine::Vector3 e = barrel->localEulerAngles();
        // The kick is a tween outside the sequence, so it plays once per PlayShot and not on each
        // loop step.
        engine::Tweens::LocalRotate(barrel, {e.x - 5.0f, e.y, e.z}, 0.05f)->SetId(sight)->OnComplete(
            [ref = engine::Ref<engine::Transform>(barrel), e] {
                if (engine::Transform* b = ref.get()) engine::Tweens::LocalRotate(b, e, 0.05f);
            });
    }
    if (!loop) return;
    engine::Ref<GunController> self(this);
    // Repeats until StopShotEffLoop kills it. Each step restarts the particles and rewinds the
    // sound, but shotCount stays, so a held note counts as one shot. The sound setting is the one
    // read when the shot began.
    sequence->SetLoops(-1)->OnStepComplete([self, sound] {
        GunController* gun = self.get();
        if (!gun) return;
        if (engine::ParticleSystem* eff = gun->gunShotEff.get()) {
            eff->Stop();
            eff->Play();
        }
        if (sound)
            if (engine::AudioSource* source = gun->audioSource.get()) source->setTime(0.0);
    });
}

void GunController::StopShotEffLoop() {
    looping_ = false;
    engine::Transform* sight = gunSightTrans.get();
    if (!sight) return;
    // The pulse is a sequence and the kick a plain tween, so each kind is killed by its own call.
    // Either may stop halfway, hence the scale and the angles are set back by hand.
    engine::Sequence::KillById(sight);
    engine::Tween::KillById(sight);
    sight->setLocalScale({1.0f, 1.0f, 1.0f});
    if (engine::Transform* barrel = gunTrans.get()) {
        barrel->setLocalEulerAngles({gunLocalRotation.x, barrelYaw, gunLocalRotation.z});
    }
}

GunsConfig GunsConfig::Load(const std::string& resource) {
    GunsConfig config;
    const auto asset = engine::Resources::TryLoad<engine::JsonAsset>(resource);
    if (!asset) {
        GameLog::LogError("GunsConfig: no gun list at " + resource);
        return config;
    }
    const auto it = asset->json.find("listGuns");
    if (it == asset->json.end() || !it->is_array()) {
        GameLog::LogError("GunsConfig: " + resource + " has no listGuns array");
        return config;
    }
    // Entries that are not strings, or are empty, are dropped; the others keep their order.
    for (const auto& id : *it)
        if (id.is_string() && !id.get<std::string>().empty()) config.listGuns.push_back(id.get<std::string>());
    return config;
}

std::shared_ptr<engine::Prefab> GunsConfig::LoadTemplate(const std::string& gunId) {
    // An empty id, or one with two dots in a row, gives none before any path is built.
    if (gunId.empty() || gunId.find("..") != std::string::npos) return nullptr;
    return engine::Resources::TryLoad<engine::Prefab>(std::string(GunController::GUN_PREFAB_FOLDER) + gunId);
}
