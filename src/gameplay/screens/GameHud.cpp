/*
 * Builds the in-game HUD in code and hands its parts to one GameUI. One canvas holds the score
 * line, the pause and skip buttons and the count-down; a second, with its own sorting order, holds
 * the pause, game-over and two revival panels, which start hidden. Buttons reach their controllers
 * through OnClick, which holds a checked reference to its target. The game controller gets the
 * GameUI last, and its healthBar should be set beforehand if the bar is to be listed among the
 * start objects.
 */
#include "gameplay/screens/GameHud.h"

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TimeCountDown.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/PauseGameUI.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/screens/ReplayGame.h"
#include "gameplay/screens/RewardFullAutoShow.h"
#include "gameplay/stage/HealthBar.h"

using namespace screenparts;
using namespace gamehud;

namespace {

// An alpha of 0.72 lets 28 percent of the scene show through; the game-over dim lets 14 percent
// through.
constexpr engine::Color kDim{0, 0, 0, 0.72f};
constexpr engine::Color kGameOverDim{0.12f, 0.02f, 0.04f, 0.86f};
constexpr engine::Vector2 kPanelButton{260, 64};

// Both anchors go to one point, so the size stays fixed and at is an offset from that point, which
// need not be at the top: {1, 0} with {-80, 60} lies 80 left of and 60 above the bottom right
// corner. The object must already have a RectTransform.
engine::RectTransform* AnchorTop(engine::GameObject* go, engine::Vector2 pivotAnchor, engine::Vector2 at) {
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = pivotAnchor;
    rect->setAnchoredPosition(at);
    return rect;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
                    const std::string& text, int fontSize) {
    engine::Text* label = AddLabel(CreateRect(name, parent, size, at), text);
    label->fontSize = fontSize;
    // Keeps the label from catching clicks meant for what lies beneath it.
    label->raycastTarget = false;
    return label;
}

// A dimmed full-screen panel, hidden.
engine::GameObject* Panel(const std::string& name, engine::Transform* parent, engine::Color dim) {
    engine::GameObject* panel = UIUtils::CreateStretched(name, parent);
    panel->AddComponent<engine::Image>()->color = dim;
    // Hidden before the caller adds children and controllers, so those are attached to an inactive
    // object.
    panel->SetActive(false);
    return panel;
}

// The listener holds a Ref and looks the target up on each click, so a click after the target is
// gone does nothing. A captured raw pointer would dangle.
template <class T, class Fn>
void OnClick(engine::Button* button, T* target, Fn fn) {
    engine::Ref<T> ref(target);
    button->onClick.AddListener([ref, fn] {
        if (T* t = ref.get()) fn(*t);
    });
}

// One count-down step: the packaged sprite, else its word.
engine::GameObject* CountDownSprite(const std::string& name, engine::Transform* parent, const char* sprite,
                                    const std::string& word, engine::Color colour) {
    engine::GameObject* go = CreateRect(name, parent, {360, 140}, {0, 0});
    if (auto picture = engine::Resources::TryLoad<engine::Sprite>(sprite)) {
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = picture;
        image->preserveAspect = true;
        image->raycastTarget = false;
    } else {
        auto* text = go->AddComponent<engine::Text>();
        text->text = word;
        text->fontSize = 96;
        // The colour applies to the word only; a packaged sprite keeps its own.
        text->color = colour;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
    }
    // The step and its parent "StartGameCountDown" both start inactive, so a step is visible only
    // once both have been activated.
    go->SetActive(false);
    return go;
}

TimeCountDown* CountDownLabel(engine::Transform* parent, engine::Vector2 at) {
    engine::Text* text = Label("CountDown", parent, {200, 160}, at, "3", 120);
    auto* countdown = text->gameObject()->AddComponent<TimeCountDown>();
    countdown->text = text;
    return countdown;
}

}  // namespace

GameUI* CreateGameHud(GameController& game) { return CreateGameHud(game, nullptr); }

GameUI* CreateGameHud(GameController& game, GameUI* (*addHud)(engine::GameObject*)) {
    engine::GameObject* root = UIUtils::CreateStretched("HudCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = kHudCanvasOrder;
    // addHud lets the caller attach a GameUI of its own kind to the root. It must not return null,
    // since the result is used below without a check.
    GameUI* ui = addHud ? addHud(root) : root->AddComponent<GameUI>();
    engine::Transform* hud = root->transform();

    // The score line under the health bar.
    engine::GameObject* scoreObject = CreateRect("ScoreLine", hud, {520, 64}, {0, 0});
    AnchorTop(scoreObject, {0.5f, 1.0f}, {0, kScoreLineY});
    auto* score = scoreObject->AddComponent<engine::Text>();
    score->fontSize = 20;
    score->alignment = engine::TextAnchor::MiddleCenter;
    score->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    score->verticalOverflow = engine::VerticalWrapMode::Overflow;
    score->raycastTarget = false;
    ui->textInfo = score;

    engine::Button* pause = CreateButton("ButtonPause", hud, {44, 40}, {0, 0}, "II");
    AnchorTop(pause->gameObject(), {1.0f, 1.0f}, {-30, kPauseButtonY});
    OnClick(pause, ui, [](GameUI& u) { u.OnPauseButtonClick(); });
    ui->buttonPause = pause->gameObject();

    engine::Button* skip = CreateButton("ButtonSkip", hud, {120, 48}, {0, 0}, "SKIP");
    AnchorTop(skip->gameObject(), {1.0f, 0.0f}, {-80, 60});
    // Goes straight to the game controller, unlike the pause button, which goes through the
    // GameUI. The button starts hidden and is reachable through gButtonSkip.
    OnClick(skip, &game, [](GameController& g) { g.SkipAnimation(); });
    skip->gameObject()->SetActive(false);
    ui->gButtonSkip = skip->gameObject();

    // The default count-down: go, set, ready.
    engine::GameObject* count = CreateRect("StartGameCountDown", hud, {360, 140}, {0, 80});
    ui->gStartGameCountDown = count;
    // Stored in the reverse of the spoken order: index 0 is GO! and index 2 is READY. Code that
    // walks the list depends on this order.
    ui->listCountDown = {
        CountDownSprite("Go", count->transform(), kGoSprite, "GO!", {0.35f, 1, 0.45f, 1}),
        CountDownSprite("Set", count->transform(), kSetSprite, "SET", {1, 0.85f, 0.3f, 1}),
        CountDownSprite("Ready", count->transform(), kReadySprite, "READY", {1, 0.45f, 0.35f, 1}),
    };
    count->SetActive(false);

    // The health bar is optional. With it the score line is the second entry, without it the
    // first, so the position in this list does not tell which object it is.
    if (HealthBar* bar = game.healthBar.get()) ui->listStartGame.emplace_back(bar->gameObject());
    ui->listStartGame.emplace_back(score->gameObject());

    // The panels, above the HUD.
    engine::GameObject* panels = UIUtils::CreateStretched("HudPanels");
    // A root of its own, not a child of HudCanvas, so hiding that canvas leaves the panels as they
    // are.
    panels->AddComponent<engine::Canvas>()->sortingOrder = kPanelCanvasOrder;
    engine::Transform* over = panels->transform();

    engine::GameObject* pausePanel = Panel("PausePanel", over, kDim);
    Label("Title", pausePanel->transform(), {400, 80}, {0, 200}, "PAUSED", 48);
    OnClick(CreateButton("Resume", pausePanel->transform(), kPanelButton, {0, 60}, "RESUME"), ui,
            [](GameUI& u) { u.OnPauseScreenPlayButtonClick(); });
    // PauseGameUI sits on the panel and serves Replay only; Resume and Home go to the GameUI.
    auto* replay = pausePanel->AddComponent<PauseGameUI>();
    OnClick(CreateButton("Replay", pausePanel->transform(), kPanelButton, {0, -30}, "REPLAY"), replay,
            [](PauseGameUI& p) { p.OnBtnReplayClick(); });
    OnClick(CreateButton("Home", pausePanel->transform(), kPanelButton, {0, -120}, "HOME"), ui,
            [](GameUI& u) { u.OnPauseScreenExitButtonClick(); });
    ui->pausePanel = pausePanel;

    // The game-over panel: the player's picture slides to the centre, then NEXT grows in.
    engine::GameObject* gameOver = Panel("GameOverPanel", over, kGameOverDim);
    engine::Text* title = Label("Title", gameOver->transform(), {460, 90}, {0, 260}, "GAME OVER", 60);
    title->color = {1, 0.3f, 0.3f, 1};
    engine::GameObject* picture = CreateRect("CharSprite", gameOver->transform(), {160, 160}, {0, 40});
    auto* image = picture->AddComponent<engine::Image>();
    image->color = {0.95f, 0.95f, 0.95f, 1};
    image->raycastTarget = false;
    engine::Button* next = CreateButton("BtnNext", gameOver->transform(), kPanelButton, {0, -220}, "NEXT");
    auto* overController = gameOver->AddComponent<GameOverController>();
    // Title and picture are handed over as one list, and NEXT separately through btnNext, so the
    // controller can treat it on its own. The picture appears both in the list and as charSprite.
    overController->listGameOverObject = {title->gameObject(), picture};
    overController->charSprite = picture->transform();
    overController->btnNext = next->transform();
    OnClick(next, overController, [](GameOverController& g) { g.OnClickNextBtn(); });
    ui->gGameOver = gameOver;

    // The plain revival offer.
    engine::GameObject* revival = Panel("ReplayScreen", over, kDim);
    Label("Title", revival->transform(), {460, 80}, {0, 260}, "CONTINUE?", 52);
    auto* replayGame = revival->AddComponent<ReplayGame>();
    replayGame->txtCountDown = CountDownLabel(revival->transform(), {0, 90});
    engine::Button* adRevival = CreateButton("BtnRevival", revival->transform(), kPanelButton, {0, -60}, "REVIVE (AD)");
    OnClick(adRevival, replayGame, [](ReplayGame& r) {
        // The panel is hidden before the ad is requested, so anything that call does to the
        // panel's visibility is not undone here.
        r.gameObject()->SetActive(false);
        r.ShowAdsRewardToRevival();
    });
    // Has the same place and size as the ad button, so the two cover each other when both are
    // active. Both are left active here, and ReplayGame gets a reference to each.
    engine::Button* freeRevival =
        CreateButton("BtnFreeRevival", revival->transform(), kPanelButton, {0, -60}, "FREE REVIVE");
    OnClick(freeRevival, replayGame, [](ReplayGame& r) { r.FreeRevival(); });
    replayGame->btnRevival = adRevival->gameObject();
    replayGame->btnFreeRevival = freeRevival->gameObject();
    OnClick(CreateButton("BtnGiveUp", revival->transform(), kPanelButton, {0, -160}, "NO THANKS"), replayGame,
            [](ReplayGame& r) { r.Skip(); });
    ui->gReplayScreen = revival;

    // The offer a rewarded interstitial drives by itself.
    engine::GameObject* autoRevival = Panel("ReplayAutoScreen", over, kDim);
    Label("Title", autoRevival->transform(), {460, 120}, {0, 260}, "REVIVE AFTER AN AD", 40);
    auto* autoShow = autoRevival->AddComponent<RewardFullAutoShow>();
    autoShow->txtCountDown = CountDownLabel(autoRevival->transform(), {0, 90});
    {
        // The listener outlives this function, so it holds a Ref to the GameUI and checks it when
        // the event comes.
        engine::Ref<GameUI> hudRef(ui);
        autoShow->onAutoRun.AddListener([hudRef] {
            if (GameUI* u = hudRef.get()) u->OnRevivalAdRewarded();
        });
        autoShow->onSkip.AddListener([] {
            // The controller is looked up when the offer is skipped, not captured now, so an event
            // that comes after it has gone does nothing.
            if (GameController* g = GameController::THIS.get()) g->gameOver();
        });
    }
    OnClick(CreateButton("BtnGiveUp", autoRevival->transform(), kPanelButton, {0, -160}, "NO THANKS"), autoShow,
            [](RewardFullAutoShow& r) { r.Skip(); });
    ui->gReplayAutoScreen = autoRevival;

    // Set last, so the controller does not get a GameUI whose panels and buttons are still
    // missing.
    game.gameUI = ui;
    return ui;
}
