/*
 * Answers the yes button of the calibration dialogue: it places the settings screen in the
 * hierarchy, activates it together with the latency screen and steps the dialogue forward. The
 * button references that OnClickYes switches are filled from JSON by the loader, which the
 * registration hands to the feature registry under the component's name.
 */
#include "progression/RecommendAdjustLatencyDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "frame/ui/SettingController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/DialogTypes.h"
#include "gameplay/stage/HealthBar.h"
#include "menus/SettingAdjustLatencyAudioController.h"

void RecommendAdjustLatencyDialog::OnClickYes() {
    SettingController* settings = engine::FindObjectOfType<SettingController>(true);
    SettingAdjustLatencyAudioController* latency = engine::FindObjectOfType<SettingAdjustLatencyAudioController>(true);
    // Both objects are looked up before anything is changed, so when one is missing the dialogue
    // ends without a half-opened settings screen.
    if (!settings || !latency) {
        End();
        return;
    }
    // The health bar's parent comes first, then the parent of this dialogue's own parent. With
    // neither, the settings screen stays under its present parent.
    engine::Transform* parent = nullptr;
    if (GameController* game = GameController::THIS.get())
        if (HealthBar* bar = game->healthBar.get()) parent = bar->transform()->parent();
    if (!parent && transform()->parent()) parent = transform()->parent()->parent();
    if (parent) settings->transform()->SetParent(parent, false);
    settings->gameObject()->SetActive(true);
    latency->gameObject()->SetActive(true);
    NextLine();
    // Set after NextLine, so this is the button state that stands when the handler returns.
    if (engine::GameObject* yes = buttonYes.get()) yes->SetActive(false);
    if (engine::GameObject* no = buttonNo.get()) no->SetActive(false);
    if (engine::GameObject* go = buttonContinue.get()) go->SetActive(true);
}

namespace {

void LoadRecommendAdjustLatencyDialog(RecommendAdjustLatencyDialog& d, const nlohmann::json& j,
                                      engine::PrefabContext& ctx) {
    // The base dialogue's fields are read first, by the shared loader; only the three buttons are
    // added here.
    LoadDialog(d, j, ctx);
    engine::fields::ReadRef(j, "buttonYes", ctx, d.buttonYes);
    engine::fields::ReadRef(j, "buttonNo", ctx, d.buttonNo);
    engine::fields::ReadRef(j, "buttonContinue", ctx, d.buttonContinue);
}

}  // namespace

void RegisterRecommendAdjustLatencyDialogType() {
    // The initializer of a function static runs once per process, so a later call, such as the one
    // RegisterProgression makes after a process reset, does not register the component type again.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<RecommendAdjustLatencyDialog>("RecommendAdjustLatencyDialog",
                                                                         LoadRecommendAdjustLatencyDialog);
        return true;
    }();
    (void)registered;
}
