/*
 * Registers the challenge road map with the engine: loaders that fill its components from prefab
 * JSON, a reset of the challenge's static state, and builders for its screen.
 * RegisterChallengeMode is the entry point; it passes the feature registry's guard, registers
 * types, resets and screens, and ends by handing over to RegisterChallengePlay. Whether the
 * challenge screen also gets a scene of its own depends on whether the challenge and mode select
 * share one scene name. The loaders are only handed over here as functions.
 */
#include "modes/challenge/RegisterChallengeMode.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/PrefabFields.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "menus/MenuScenes.h"
#include "menus/ModeSelectController.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "modes/challenge/ChallengeScenes.h"
#include "modes/challenge/ChallengeScreens.h"
#include "modes/challenge/RegisterChallengePlay.h"

namespace {

using nlohmann::json;

// Each string is the field's key in the prefab JSON, so renaming a C++ member needs no prefab
// change, while changing a key cuts the link to existing prefabs.
void LoadAchievementItem(ChallengeAchievementItemController& c, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "icon", ctx, c.icon);
    ReadRef(j, "txtTitle", ctx, c.txtTitle);
    ReadRef(j, "byPassIcon", ctx, c.byPassIcon);
    ReadRef(j, "collectedIcon", ctx, c.collectedIcon);
}

void LoadItem(ChallengeItemController& c, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "left", ctx, c.left);
    ReadRef(j, "right", ctx, c.right);
    ReadRef(j, "bottom", ctx, c.bottom);
    ReadRef(j, "lockObject", ctx, c.lockObject);
    ReadRef(j, "challengeAchievementContainer", ctx, c.challengeAchievementContainer);
    ReadRef(j, "achievementItemTemplate", ctx, c.achievementItemTemplate);
    ReadRef(j, "txtName", ctx, c.txtName);
}

void LoadDetail(ChallengeAchievementDetail& d, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "txtDescription", ctx, d.txtDescription);
    ReadRef(j, "txtTitle", ctx, d.txtTitle);
    ReadRef(j, "adsIcon", ctx, d.adsIcon);
    ReadRef(j, "imgIcon", ctx, d.imgIcon);
    ReadRef(j, "noteDownButton", ctx, d.noteDownButton);
    ReadRef(j, "noteUpButton", ctx, d.noteUpButton);
    ReadRef(j, "tarnwickButton", ctx, d.tarnwickButton);
    ReadRef(j, "shootingGameButton", ctx, d.shootingGameButton);
    ReadRef(j, "gameDificultModeEasy", ctx, d.gameDificultModeEasy);
    ReadRef(j, "gameDificultModeNormal", ctx, d.gameDificultModeNormal);
    ReadRef(j, "gameDificultModeHard", ctx, d.gameDificultModeHard);
    ReadRef(j, "gameDificultModeHell", ctx, d.gameDificultModeHell);
}

// ReadRef takes the prefab context because its fields point at other objects; the two spacings at
// the end are plain values, which Read takes from the JSON alone.
void LoadController(ChallengeController& c, const json& j, engine::PrefabContext& ctx) {
    using namespace engine::fields;
    ReadRef(j, "rootContainer", ctx, c.rootContainer);
    ReadRef(j, "challengeItemTemplate", ctx, c.challengeItemTemplate);
    ReadRef(j, "challengeForkTemplate", ctx, c.challengeForkTemplate);
    ReadRef(j, "challengeAchievementDetail", ctx, c.challengeAchievementDetail);
    ReadRef(j, "scrollContainer", ctx, c.scrollContainer);
    Read(j, "itemSpacingY", c.itemSpacingY);
    Read(j, "forkSpacingX", c.forkSpacingX);
}

}  // namespace

void RegisterChallengeTypes() {
    // The function-local static runs the lambda on the first call only, so the component types are
    // registered once per process, even if RegisterChallengeMode passes its own guard again later.
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<ChallengeAchievementItemController>("ChallengeAchievementItemController",
                                                                       LoadAchievementItem);
        FeatureRegistry::Component<ChallengeItemController>("ChallengeItemController", LoadItem);
        FeatureRegistry::Component<ChallengeAchievementDetail>("ChallengeAchievementDetail", LoadDetail);
        FeatureRegistry::Component<ChallengeController>("ChallengeController", LoadController);
        return true;
    }();
    (void)registered;
}

void RegisterChallengeResets() {
    // The lambda defers the work: ResetStatics runs when the registered reset is carried out, not
    // here.
    engine::ProcessReset::Register("Playing challenge", [] { BaseChallenge::ResetStatics(); });
}

void RegisterChallengeMode() {
    // A false from Begin ends the call before anything is registered, so a repeated call adds no
    // second scene or reset.
    if (!engine::FeatureRegistry::Begin("modes/challenge")) return;
    RegisterChallengeTypes();
    RegisterChallengeResets();
    // In the single-scene layout the road map is mode select's "Challenge" sub-screen; else
    // the challenge screen is a scene of its own.
    SetModeSelectSubScreenBuilder(ModeSelectController::SUBSCENE_CHALLENGE,
                                  [](engine::GameObject* panel) { BuildChallengeRoadMapScreen(panel->transform()); });
    // With equal names the challenge builder would be registered under mode select's own scene
    // name, so the scene is added only when the names differ.
    if (SceneController::SCENE_CHALLENGE() != SceneController::SCENE_MODE_SELECT())
        engine::FeatureRegistry::Scene(SceneController::SCENE_CHALLENGE(),
                                       [](const engine::Scene&) { BuildChallengeScene(); });
    // The challenge game scenes and the challenge result scene register next to this.
    RegisterChallengePlay();
}
