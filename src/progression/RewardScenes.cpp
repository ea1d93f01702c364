/*
 * Places the reward system and its popup in the mode select and result scenes, from a listener
 * that runs on each scene load. The system and popup are built under an inactive root, wired to
 * each other and then activated; after that RewardSystem feeds the popup and the OK button calls
 * its Hide.
 */
#include "progression/RewardScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardSystem.h"

using namespace screenparts;

namespace {
// Above the scene's dialog and the gacha and login popups it answers, below the exit prompt.
constexpr int kRewardPopupSortingOrder = 350;
}  // namespace

RewardSystem* CreateRewardSystem() {
    // Makes repeated calls harmless: a second system would take over RewardSystem::ins and bring a
    // second popup.
    if (RewardSystem* existing = engine::FindObjectOfType<RewardSystem>(true)) return existing;
    engine::GameObject* root = UIUtils::CreateStretched("RewardSystem");
    // Nothing under the root should start before the wiring is done: RewardSystem::Awake hides the
    // popup through rewardReceivedPopup, and with that field still empty the panel would stay open
    // over the scene.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = kRewardPopupSortingOrder;
    auto* system = root->AddComponent<RewardSystem>();

    engine::GameObject* panel = UIUtils::CreateStretched("RewardReceivedPopup", root->transform());
    // Black at 0.7 opacity over the whole canvas, so the scene stays visible but dimmed behind the
    // box.
    panel->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    auto* popup = panel->AddComponent<RewardReceivedPopup>();
    engine::GameObject* box = CreateRect("Box", panel->transform(), {440, 380}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    AddLabel(CreateRect("Title", box->transform(), {400, 40}, {0, 160}), "You received");
    // Holds just the icon, amount and guide. The message below is a child of the box instead,
    // since the popup switches this container off to show a message alone.
    engine::GameObject* container = CreateRect("Container", box->transform(), {400, 250}, {0, 20});
    popup->container = container;
    popup->rewardIcon = CreateRect("Icon", container->transform(), {120, 120}, {0, 50})->AddComponent<engine::Image>();
    popup->numText = AddLabel(CreateRect("Num", container->transform(), {360, 40}, {0, -30}), "");
    engine::Text* guide = AddLabel(CreateRect("Guide", container->transform(), {380, 60}, {0, -85}), "");
    guide->fontSize = 18;
    popup->guideText = guide;
    // Lies over the same area as the container; the popup clears this text whenever it shows an
    // icon entry.
    popup->rewardText = AddLabel(CreateRect("Message", box->transform(), {400, 200}, {0, 20}), "");
    engine::Ref<RewardReceivedPopup> popupRef(popup);
    DialogButton("OkButton", box->transform(), {160, 56}, {0, -140}, "OK")->onClick.AddListener([popupRef] {
        if (RewardReceivedPopup* p = popupRef.get()) p->Hide();
    });
    system->rewardReceivedPopup = popup;
    root->SetActive(true);
    return system;
}

void RegisterRewardScenes() {
    engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& scene, engine::LoadSceneMode) {
        // The builder runs after the load, so a system that the scene brings itself is found and
        // kept.
        if (scene.name == SceneController::SCENE_MODE_SELECT() || scene.name == SceneController::SCENE_GAME_RESULT())
            CreateRewardSystem();
    });
}
