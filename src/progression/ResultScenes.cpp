/*
 * Builds the result scene in code: a camera, one canvas with the song result, game-over and
 * week-clear panels, and the controller that switches between them. BuildResultSceneWith creates
 * the controller first, because the panels' buttons are wired to it, and activates it last, when
 * its panel fields are set. The panel builders create labels and buttons and store them in the
 * fields of the panel's component, which fills the empty texts later. A mode can supply its own
 * controller and result panel; the registered scene uses the defaults.
 */
#include "progression/ResultScenes.h"

#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/screens/GameOverController.h"
#include "progression/CoinRewardInfo.h"
#include "progression/GameResultSceneController.h"
#include "progression/RiloGameResult.h"
#include "progression/RiloWeekClear.h"
#include "progression/WeekProgressionUI.h"
#include "services/BannerAds.h"
#include "services/BannerSlot.h"

using namespace screenparts;

namespace {

constexpr engine::Color kScreenColor{0.10f, 0.10f, 0.15f, 1};
// Lower than the reward popup's order of 350 in RewardScenes.cpp, which is placed in this same
// scene, so a received item shows above the result.
constexpr int kResultSortingOrder = 100;

// A full-screen panel, hidden, on the dark screen colour.
engine::GameObject* CreatePanel(const std::string& name, engine::Transform* parent) {
    engine::GameObject* panel = UIUtils::CreateStretched(name, parent);
    panel->AddComponent<engine::Image>()->color = kScreenColor;
    // The panels all stretch over the same canvas, so each starts hidden and the one to be seen
    // has to be activated.
    panel->SetActive(false);
    return panel;
}

engine::Text* CreateLabel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, const std::string& text, int fontSize) {
    engine::Text* label = AddLabel(CreateRect(name, parent, size, position), text);
    label->fontSize = fontSize;
    return label;
}

// The coin reward view: the coins (with their multiplier), the ad boost's button and a row of
// slots for the gacha items the play dropped.
CoinRewardInfo* CreateCoinView(engine::Transform* parent, engine::Vector2 position) {
    constexpr int kItemSlots = 4;
    engine::GameObject* view = CreateRect("CoinReward", parent, {440, 90}, position);
    auto* coins = view->AddComponent<CoinRewardInfo>();
    coins->coinText = CreateLabel("Coins", view->transform(), {220, 40}, {-80, 20}, "", 30);
    engine::Button* boost = CreateButton("BoostCoinButton", view->transform(), {150, 40}, {130, 20}, "More coins");
    // The listener holds a Ref, not the raw pointer: it looks the view up at each click and does
    // nothing when there is none.
    engine::Ref<CoinRewardInfo> ref(coins);
    boost->onClick.AddListener([ref] {
        if (CoinRewardInfo* info = ref.get()) info->OnBoostCoin();
    });
    coins->boostCoinButton = boost->gameObject();
    for (int i = 0; i < kItemSlots; ++i) {
        // The slots are 110 apart and 100 wide, which leaves gaps of 10. For i = 0 to 3 the x
        // positions are -165, -55, 55 and 165, so the row is symmetric about the middle of the 440
        // wide view. Changing kItemSlots alone would push the row off centre.
        engine::GameObject* slot =
            CreateRect("Item" + std::to_string(i), view->transform(), {100, 40}, {-165.0f + 110.0f * i, -25});
        engine::GameObject* icon = CreateRect("Icon", slot->transform(), {36, 36}, {-28, 0});
        // The three lists grow together: index i stands for the same slot, its icon and its count
        // text. An entry added to one list must be added to the others.
        coins->listItemReward.push_back(engine::Ref<engine::GameObject>(slot));
        coins->listItemRewardIcon.push_back(engine::Ref<engine::Image>(icon->AddComponent<engine::Image>()));
        coins->listItemRewardNum.push_back(
            engine::Ref<engine::Text>(CreateLabel("Count", slot->transform(), {60, 36}, {20, 0}, "", 20)));
        // A slot stays hidden until there is an item for it, so its empty icon and count are not
        // seen.
        slot->SetActive(false);
    }
    return coins;
}

// Connects a button to a member function through a Ref, so a click after the target is gone does
// nothing. Target is deduced from both the pointer and the handler, so the two must name the same
// class; a derived pointer with a base class handler does not compile.
template <typename Target>
void OnClick(engine::Button* button, Target* target, void (Target::*handler)()) {
    engine::Ref<Target> ref(target);
    button->onClick.AddListener([ref, handler] {
        if (Target* t = ref.get()) (t->*handler)();
    });
}

// The song result: the VICTORY / LOSE label, the summary, the coins, and the buttons in two
// rows (Home, Replay or its unlock, Next or its two unlocks).
RiloGameResult* CreateResultPanel(engine::Transform* root, RiloGameResult* (*addPanel)(engine::GameObject*)) {
    engine::GameObject* panel = CreatePanel("GameResult", root);
    // A mode's addPanel must put its component on the object it is given and return it, never
    // null: the fields are filled through the result right away. The function pointer returns the
    // base type, so the wiring below is the same for every mode.
    RiloGameResult* result = addPanel ? addPanel(panel) : panel->AddComponent<RiloGameResult>();
    engine::Transform* t = panel->transform();
    result->gameResultText = CreateLabel("GameResultText", t, {440, 90}, {0, 330}, "", 64);
    engine::Text* summary = CreateLabel("ResultText", t, {480, 300}, {0, 100}, "", 22);
    summary->alignment = engine::TextAnchor::UpperCenter;
    result->txtResult = summary;
    result->coinRewardInfo = CreateCoinView(t, {0, -110});
    result->container = CreateRect("Recommended", t, {480, 100}, {0, -220})->transform();

    // Replay and its unlock share the place at x 0, and Next and its ad unlock the one at x 160,
    // so just one of each pair should be shown at a time. The coin unlock sits 80 lower, at y
    // -410, and can stand beside either Next button.
    engine::Button* home = CreateButton("HomeButton", t, {140, 64}, {-160, -330}, "Home");
    engine::Button* replay = CreateButton("ReplayButton", t, {140, 64}, {0, -330}, "Replay");
    engine::Text* adsCurrent = nullptr;
    engine::Button* unlockReplay =
        CreateButton("UnlockAndReplayButton", t, {140, 64}, {0, -330}, "Unlock\n& replay", &adsCurrent);
    engine::Button* next = CreateButton("NextButton", t, {140, 64}, {160, -330}, "Next");
    engine::Button* unlockNext = CreateButton("UnlockAndNextButton", t, {140, 64}, {160, -330}, "Unlock\n& next");
    engine::Button* coinNext = CreateButton("UnlockByCoinAndNextButton", t, {140, 64}, {160, -410}, "Coins\n& next");
    // The count and price labels are children of their unlock buttons, so they appear and vanish
    // with them and need no switching of their own.
    result->txtNumAdsRemainCurrentSong =
        CreateLabel("AdsRemain", unlockReplay->transform(), {60, 30}, {55, 40}, "", 18);
    result->txtNumAdsRemainNextSong = CreateLabel("AdsRemain", unlockNext->transform(), {60, 30}, {55, 40}, "", 18);
    result->txtNumCoinNeedNextSong = CreateLabel("CoinNeed", coinNext->transform(), {80, 30}, {50, 40}, "", 18);
    (void)adsCurrent;
    result->btnHome = home->gameObject();
    result->btnReplay = replay->gameObject();
    result->btnUnlockAndReplay = unlockReplay->gameObject();
    result->btnNext = next->gameObject();
    result->btnUnlockAndNext = unlockNext->gameObject();
    result->btnUnlockByCoinAndNext = coinNext->gameObject();
    // Home is left out of this list and stays usable whatever the result. The other five start
    // hidden, and the panel has to activate those that fit the play.
    for (engine::GameObject* b : {replay->gameObject(), unlockReplay->gameObject(), next->gameObject(),
                                  unlockNext->gameObject(), coinNext->gameObject()})
        b->SetActive(false);
    // The result panel handles its own buttons, while the buttons of the other two panels call the
    // scene controller.
    OnClick(home, result, &RiloGameResult::OnClickBtnHome);
    OnClick(replay, result, &RiloGameResult::OnClickBtnReplay);
    OnClick(unlockReplay, result, &RiloGameResult::OnClickBtnUnlockAndReplay);
    OnClick(next, result, &RiloGameResult::OnClickBtnNext);
    OnClick(unlockNext, result, &RiloGameResult::OnClickBtnUnlockAndNext);
    OnClick(coinNext, result, &RiloGameResult::OnClickButtonUnlockByCoinAndNext);
    // The result slot of the promotional banners; the panel names it after the week's singer.
    result->banner = CreateBannerSlot("result-");
    return result;
}

// The game-over panel of the result scene: its label, the player's picture and the ways on.
engine::GameObject* CreateGameOverPanel(engine::Transform* root, GameResultSceneController* scene) {
    engine::GameObject* panel = CreatePanel("GameOver", root);
    // The component gets only the label to work with; the two buttons below go to the scene
    // controller, so leaving the panel does not pass through GameOverController.
    auto* over = panel->AddComponent<GameOverController>();
    engine::Transform* t = panel->transform();
    engine::GameObject* label = CreateRect("GameOverText", t, {440, 90}, {0, 300});
    AddLabel(label, "<color=#FF1300>GAME OVER</color>")->fontSize = 56;
    over->listGameOverObject.emplace_back(label);
    engine::Button* home = CreateButton("HomeButton", t, {160, 64}, {-100, -300}, "Home");
    engine::Button* replay = CreateButton("ReplayButton", t, {160, 64}, {100, -300}, "Replay");
    OnClick(home, scene, &GameResultSceneController::OnBtnHomeClick);
    OnClick(replay, scene, &GameResultSceneController::OnBtnReplayClick);
    return panel;
}

// The week clear: the week's summary, the unlocked week's songs, the coins, the week road and
// the ways on (Next clears the week and goes on, Home).
engine::GameObject* CreateWeekClearPanel(engine::Transform* root, GameResultSceneController* scene) {
    engine::GameObject* panel = CreatePanel("WeekClear", root);
    auto* clear = panel->AddComponent<RiloWeekClear>();
    engine::Transform* t = panel->transform();
    CreateLabel("Title", t, {440, 80}, {0, 340}, "<color=#FBEF73>WEEK CLEAR</color>", 52);
    engine::Text* summary = CreateLabel("ResultText", t, {480, 120}, {0, 210}, "", 24);
    summary->alignment = engine::TextAnchor::UpperCenter;
    clear->txtResult = summary;
    // The heading and the song list are children of this object, so activating gUnlockWeek shows
    // both and a clear that unlocks no week can leave the whole block hidden.
    engine::GameObject* unlock = CreateRect("UnlockWeek", t, {480, 120}, {0, 60});
    CreateLabel("Title", unlock->transform(), {480, 36}, {0, 45}, "New week unlocked", 24);
    clear->txtResult2 = CreateLabel("Songs", unlock->transform(), {480, 80}, {0, -15}, "", 22);
    clear->gUnlockWeek = unlock;
    unlock->SetActive(false);
    clear->coinRewardInfo = CreateCoinView(t, {0, -60});
    engine::GameObject* road = CreateRect("WeekProgression", t, {480, 100}, {0, -180});
    // The component sits on the road's own object, so hiding the object hides the road and its
    // component together until the panel activates it.
    clear->weekProgressionUI = road->AddComponent<WeekProgressionUI>();
    road->SetActive(false);
    engine::Button* home = CreateButton("HomeButton", t, {160, 64}, {-100, -330}, "Home");
    engine::Button* next = CreateButton("NextButton", t, {160, 64}, {100, -330}, "Next");
    OnClick(home, scene, &GameResultSceneController::OnBtnHomeClick);
    // Next goes through the controller's week-clear handler, not through the handlers of the song
    // result's Next button.
    OnClick(next, scene, &GameResultSceneController::OnBtnClearWeekClick);
    return panel;
}

// The result scene: a camera, the screen controller and its three panels on one canvas, the
// scene's dialog. The controller shows the result panel when the scene starts.
}  // namespace

GameResultSceneController* BuildResultSceneWith(const ResultSceneParts& parts) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("ResultCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = kResultSortingOrder;
    engine::GameObject* controllerObject = engine::GameObject::Create("GameResult");
    // Kept inactive while the panels are built, so the controller does not start with empty panel
    // fields. The activation must stay below the three assignments.
    controllerObject->SetActive(false);
    // A mode's addController must return the component it added, never null, because the panel
    // fields are set through it.
    GameResultSceneController* scene = parts.addController ? parts.addController(controllerObject)
                                                           : controllerObject->AddComponent<GameResultSceneController>();
    // The controller keeps the panel's object, not its RiloGameResult, so all three panels are
    // shown and hidden in the same way.
    scene->resultPanel = CreateResultPanel(root->transform(), parts.addPanel)->gameObject();
    scene->gGameOver = CreateGameOverPanel(root->transform(), scene);
    scene->gWeekClear = CreateWeekClearPanel(root->transform(), scene);
    controllerObject->SetActive(true);
    CreateCommonPopup();
    return scene;
}

namespace {

// The empty braces leave both function pointers null, which selects GameResultSceneController and
// RiloGameResult.
void BuildGameResultScene(const engine::Scene&) { BuildResultSceneWith({}); }

}  // namespace

void RegisterResultScenes() {
    engine::FeatureRegistry::Scene(SceneController::SCENE_GAME_RESULT(), BuildGameResultScene);
}
