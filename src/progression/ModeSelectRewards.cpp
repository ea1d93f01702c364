#include "progression/ModeSelectRewards.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/MenuKeyBinding.h"
#include "menus/MenuScenes.h"
#include "progression/GachaController.h"
#include "progression/GachaPopup.h"
#include "progression/LoginBonus.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardSystem.h"

using namespace screenparts;

RewardSystem* EnsureSceneRewardSystem(engine::Transform* parent) {
    if (RewardSystem* existing = RewardSystem::ins.get();
        existing && existing->gameObject()->sceneHandle() == parent->gameObject()->sceneHandle())
        return existing;
    engine::GameObject* holder = engine::GameObject::Create("RewardSystem");
    holder->transform()->SetParent(parent, false);
    auto* system = holder->AddComponent<RewardSystem>();

    engine::GameObject* root = UIUtils::CreateStretched("RewardReceivedPopup", holder->transform());
    // Above the gacha and login popups it reports for.
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder + 10;
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};
    auto* popup = root->AddComponent<RewardReceivedPopup>();
    engine::GameObject* box = CreateRect("Box", root->transform(), {360, 320}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    AddLabel(CreateRect("Title", box->transform(), {320, 40}, {0, 125}), "You got");
    popup->rewardText = AddLabel(CreateRect("Message", box->transform(), {320, 120}, {0, 40}), "");
    engine::GameObject* container = CreateRect("Item", box->transform(), {320, 180}, {0, 20});
    engine::GameObject* icon = CreateRect("Icon", container->transform(), {96, 96}, {0, 30});
    popup->rewardIcon = icon->AddComponent<engine::Image>();
    popup->numText = AddLabel(CreateRect("Num", container->transform(), {200, 34}, {0, -40}), "");
    engine::Text* guide = AddLabel(CreateRect("Guide", container->transform(), {320, 30}, {0, -72}), "");
    guide->fontSize = 16;
    popup->guideText = guide;
    popup->container = container;
    engine::Ref<RewardReceivedPopup> ref(popup);
    DialogButton("RewardCloseButton", box->transform(), {140, 50}, {0, -125}, "OK")->onClick.AddListener([ref] {
        if (RewardReceivedPopup* p = ref.get()) p->Hide();
    });
    root->SetActive(false);
    system->rewardReceivedPopup = popup;
    return system;
}

void AttachModeSelectRewards(const ModeSelectParts& parts) {
    engine::Transform* root = parts.root->transform();
    EnsureSceneRewardSystem(root);

    // The login bonus: its button opens the calendar, which opens by itself when a day is due.
    engine::GameObject* login = engine::GameObject::Create("LoginBonusController");
    login->transform()->SetParent(root, false);
    auto* loginController = login->AddComponent<LoginBonusController>();
    loginController->loginBonusPopup = LoginBonusPopup::BuildBuiltIn(root);
    engine::Button* loginButton = CreateButton("LoginBonusButton", root, {220, 60}, {-130, -330}, "Login bonus");
    engine::Ref<LoginBonusController> loginRef(loginController);
    loginButton->onClick.AddListener([loginRef] {
        if (LoginBonusController* c = loginRef.get()) c->ShowLoginBonusPopup();
    });
    loginButton->gameObject()->AddComponent<MenuKeyBinding>()->key = "l";
    loginButton->gameObject()->SetActive(false);
    loginController->btnLoginBonus = loginButton->gameObject();

    // The gacha: popups are made under the controller when first opened.
    engine::GameObject* gachaHolder = UIUtils::CreateStretched("GachaController", root);
    auto* gacha = gachaHolder->AddComponent<GachaController>();
    engine::Button* gachaButton = CreateButton("GachaButton", root, {220, 60}, {130, -330}, "Gacha");
    engine::Ref<GachaController> gachaRef(gacha);
    gachaButton->onClick.AddListener([gachaRef] {
        if (GachaController* c = gachaRef.get()) c->OnClickGachaButton();
    });
    gachaButton->gameObject()->AddComponent<MenuKeyBinding>()->key = "g";
    gachaButton->gameObject()->SetActive(false);
    gacha->gachaButton = gachaButton->gameObject();
}
