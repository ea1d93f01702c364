#pragma once
// GunController: the gun of a shooting play. The sight moves left and right along the tap line
// as the player drags (the first touch, or the mouse where the host has no touch): a drag of
// dx screen pixels moves it dx / screen width times twice the span between its limits from
// where the drag began, clamped to the limits; the barrel turns its yaw towards the sight.
// A shot plays the muzzle particles and the shot sound (when the gun sound setting is on) and
// pulses the sight; a looping shot repeats while a long note is held.
//
// GunsConfig: the list of guns in chooser order, read from the packaged JSON "GunsConfig"
// ({"listGuns": ["gun-1", ...]}); each gun's template is the prefab "Prefabs/Guns/" + its id.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Prefab;
}  // namespace engine

class GunController : public engine::Component {
public:
    static constexpr const char* GUN_PREFAB_FOLDER = "Prefabs/Guns/";
    // Limits of the barrel's yaw, degrees.
    static constexpr float MIN_YAW = -63.0f;
    static constexpr float MAX_YAW = 23.0f;
    // Degrees of yaw over the whole span of the sight.
    static constexpr float YAW_RANGE = 86.0f;

    // The gun of the running play (the last one started); none outside a shooting play.
    static inline engine::Ref<GunController> ins;

    engine::Ref<engine::Transform> gunSightTrans;
    engine::Ref<engine::Transform> gunTrans;
    engine::Ref<engine::ParticleSystem> gunShotEff;
    engine::Ref<engine::AudioSource> audioSource;
    std::string gunID;
    float initialSightX = 0.0f;
    engine::Vector3 gunLocalPosition{0.5f, -1.15f, -8.0f};
    engine::Vector3 gunLocalRotation{-13.0f, -20.0f, 0.0f};
    float sightMaxX = 3.0f;
    float sightMinX = -3.0f;
    float dragStartX = 0.0f;
    float sightStartX = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Follows this frame's drag, once a frame (the shooting controller calls it before it tests
    // the boxes against the sight; the gun's own Update then does nothing more).
    void FollowInput();
    // Puts the sight at a world x (within the limits), as a drag to there would.
    void PlaceSightAtWorldX(float worldX);
    void SetGunPosXConfig(float min, float max);
    // Begins a drag at screen x: the sight's place now is where it moves from.
    void BeginDrag(float screenX);
    void MoveSight(float dx);
    void PlayShotEff() { PlayShot(false); }
    void PlayShotEffLoop() { PlayShot(true); }
    void PlayShot(bool loop);
    void StopShotEffLoop();

    // The barrel's yaw as last set (degrees, not wrapped).
    float barrelYaw = 0.0f;
    // Shots started (single and looping), for the play's summary.
    int shotCount = 0;
    bool IsLooping() const { return looping_; }

private:
    bool looping_ = false;
    int followedFrame_ = -1;
};

struct GunsConfig {
    static constexpr const char* RESOURCE = "GunsConfig";
    std::vector<std::string> listGuns;
    // The packaged config; an empty list (logged) when it is missing or unreadable.
    static GunsConfig Load(const std::string& resource = RESOURCE);
    // The template of a gun id, or none (no such prefab).
    static std::shared_ptr<engine::Prefab> LoadTemplate(const std::string& gunId);
};
