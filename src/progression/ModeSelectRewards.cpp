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
#include "progression/RewardScenes.h"

using namespace screenparts;

void AttachModeSelectRewards(const ModeSelectParts& parts) {
    engine::Transform* root = parts.root->transform();
    // The received-item popup the claims and draws report through (kept when the scene has one).
    CreateRewardSystem();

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
