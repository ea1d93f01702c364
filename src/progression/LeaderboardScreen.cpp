/*
 * Fills a leaderboard screen with one row per player, and builds both that scene and the mode
 * select buttons beside it. A click on the leaderboard button puts the mode and colour into static
 * fields and loads the scene, whose controller reads them in Start. The controller then asks for a
 * missing player name or loads straight away, and the answer arrives in OnLoaded or OnFailed.
 * OnLoaded rebuilds the whole list on each call, so it can serve the first load and a later redraw
 * alike. Callbacks hold an engine::Ref and test it before use, because an answer can come after
 * the screen is gone.
 */
#include "progression/LeaderboardScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/SomethingWentWrong.h"
#include "frame/ui/UIUtils.h"
#include "menus/MenuKeyBinding.h"
#include "menus/MenuScenes.h"
#include "menus/PlayerNamePopup.h"
#include "progression/LeaderboardRegistry.h"
#include "services/AnalyticsService.h"

namespace {

// Does nothing when there is no current loading overlay, so each path that ends a load can call it
// without checking first.
void EndLoadingOverlay() {
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
}

}  // namespace

void LeaderboardItemController::Show(const LeaderboardPlayer& player, int order) {
    // The order is shown as given, so the caller passes a rank that already counts from 1. Each
    // view is optional, and a missing one just leaves its part of the row out.
    if (engine::Text* t = txtOrder.get()) t->text = std::to_string(order);
    if (engine::Text* t = txtPlayerName.get()) {
        // A name is whatever its player typed into another copy of the game: never markup.
        t->supportRichText = false;
        t->text = player.Name();
    }
    // Sets white explicitly for other players, so a row's colour never depends on what the
    // template or an earlier Show left there.
    if (engine::Image* image = background.get())
        image->color = player.IsMainPlayer() ? MainPlayerColor : engine::Color::white();
    if (engine::Text* t = textPlayerScore.get()) t->text = TextUtils::FormatNumber(player.score);
}

void LeaderboardController::Start() {
    SceneController::Start();
    if (engine::Image* image = background.get()) image->color = backgroundColor;
    PlayerNamePopup* popup = playerNamePopup.get();
    // Without a popup there is no way to ask for a name, so the list loads even for a player who
    // has none.
    if (StoreRegistry::Instance->GetProfileStore()->HasPlayerName() || !popup) {
        Load();
        return;
    }
    // The overlay has to go before the question is shown: otherwise it would stay until OnLoaded
    // or OnFailed, and neither can run before the popup has been answered or closed.
    EndLoadingOverlay();
    engine::Ref<LeaderboardController> self(this);
    auto load = [self] {
        if (LeaderboardController* c = self.get()) c->Load();
    };
    // A new name and a plain close both lead to Load, so declining to give a name still shows the
    // list. Should both callbacks fire for one visit, the second answer replaces the rows of the
    // first.
    popup->onPlayerNameChanged = [load](const std::string&) { load(); };
    popup->onClose = load;
    popup->gameObject()->SetActive(true);
}

// Starts the request and returns; the rows appear when the board calls back. The mode is read from
// the static field at this moment, so it must be set before the scene starts.
void LeaderboardController::Load() {
    engine::Ref<LeaderboardController> self(this);
    LeaderboardRegistry::GetLeaderboard(gameMode)->Load(
        [self](const std::vector<LeaderboardPlayer>& players) {
            if (LeaderboardController* c = self.get()) c->OnLoaded(players);
        },
        [self] {
            if (LeaderboardController* c = self.get()) c->OnFailed();
        });
}

void LeaderboardController::OnLoaded(const std::vector<LeaderboardPlayer>& players) {
    EndLoadingOverlay();
    engine::Transform* container = leaderboardContainer.get();
    engine::GameObject* tmpl = itemTemplate.get();
    if (container) {
        // Walks backwards because SetParent takes a child out of the list being walked. With the
        // template at 0 and rows at 1 and 2, it removes 2, then 1, and keeps 0; a forward walk
        // would skip row 2 after removing row 1.
        for (int i = container->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = container->GetChild(i)->gameObject();
            // The template lives in the same container as its copies and must survive, since the
            // next redraw copies it again.
            if (child == tmpl) continue;
            // Gone from the list at once, so a redraw in the same frame starts from nothing.
            child->transform()->SetParent(nullptr, false);
            engine::Object::Destroy(child);
        }
    }
    if (container && tmpl) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            engine::GameObject* row = engine::Instantiate(tmpl, container);
            if (!row) continue;
            row->transform()->setLocalScale({1, 1, 1});
            // The template is kept inactive, so a fresh copy has to be switched on to be seen.
            row->SetActive(true);
            // The list's own order decides the rank: players[0] is shown as 1, players[1] as 2.
            // Nothing is sorted here.
            if (auto* item = row->GetComponent<LeaderboardItemController>())
                item->Show(players[i], static_cast<int>(i) + 1);
        }
    }
    // Posting comes after the rows are drawn, so the list is visible while the score is on its
    // way. The callback leads back into OnLoaded, which posts the stored total again, so the
    // exchange ends when PostScore no longer answers with a list.
    if (gameMode == GameMode::StoryMode) {
        engine::Ref<LeaderboardController> self(this);
        LeaderboardRegistry::GetLeaderboard(gameMode)->PostScore(
            PlayerProgressStore::GetHighScore(GameMode::StoryMode, "mode-story"),
            Leaderboard::OnPlayers([self](const std::vector<LeaderboardPlayer>& list) {
                if (LeaderboardController* c = self.get()) c->OnLoaded(list);
            }),
            std::function<void()>());
    }
}

// Leaves the container alone, so rows from an earlier successful load stay behind the warning.
void LeaderboardController::OnFailed() {
    EndLoadingOverlay();
    if (SomethingWentWrong* warning = somethingWentWrong.get()) warning->ShowWarning(LoadFailedText);
}

void LeaderboardController::OnBack() { LoadScene(SCENE_MODE_SELECT()); }

// Reads the rows back from the container's children, with no separate list to keep in step. The
// template has the same component as a real row, so it must be left out by identity.
std::vector<LeaderboardItemController*> LeaderboardController::Rows() const {
    std::vector<LeaderboardItemController*> rows;
    engine::Transform* container = leaderboardContainer.get();
    if (!container) return rows;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        if (child == itemTemplate.get() || child->isPendingDestroy()) continue;
        if (auto* item = child->GetComponent<LeaderboardItemController>()) rows.push_back(item);
    }
    return rows;
}

void LeaderboardButtonController::Start() {
    if (GameSettings::IS_CALL_API_REQUEST <= 0) gameObject()->SetActive(false);
}

void LeaderboardButtonController::OnClick() {
    // Both statics must be set before LoadScene, because the new scene's controller takes its
    // colour and mode from them and has no link to this button.
    LeaderboardController::backgroundColor = leaderboardBackgroundColor;
    LeaderboardController::gameMode = gameMode;
    LoadScene(SCENE_LEADERBOARD());
    // For each mode the event name is the prefix, "Leaderboard_" and the mode's text, so changing
    // any of these starts a different event in the statistics.
    AnalyticsService::NewDesignEvent(std::string(EventPrefix) + "Leaderboard_" + ::ToString(gameMode));
}

namespace {

constexpr engine::Color kRowText{0.1f, 0.1f, 0.14f, 1};

// One row: order, name and score on a white (or green) strip.
engine::GameObject* CreateRowTemplate(engine::Transform* parent) {
    using namespace screenparts;
    engine::GameObject* row = CreateRect("LeaderboardItem", parent, {480, 44}, {0, 0});
    auto* item = row->AddComponent<LeaderboardItemController>();
    item->background = row->AddComponent<engine::Image>();
    // Captures the row by reference, which is fine because the lambda is used only inside this
    // function. Reading the offsets as centres, the columns span -235 to -175, -165 to 85 and 85
    // to 235, all within the 480 wide strip.
    auto label = [&](const char* name, engine::Vector2 size, engine::Vector2 at) {
        engine::Text* t = AddLabel(CreateRect(name, row->transform(), size, at), "");
        t->color = kRowText;
        t->fontSize = 20;
        return t;
    };
    item->txtOrder = label("Order", {60, 40}, {-205, 0});
    item->txtPlayerName = label("Name", {250, 40}, {-40, 0});
    item->textPlayerScore = label("Score", {150, 40}, {160, 0});
    row->SetActive(false);
    return row;
}

}  // namespace

void BuildLeaderboardScene() {
    using namespace screenparts;
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("Leaderboard");
    // The root stays inactive until the last line, so the controller does not go live before its
    // container, template and popups are assigned.
    root->SetActive(false);
    auto* screen = root->AddComponent<LeaderboardController>();
    auto* background = root->AddComponent<engine::Image>();
    screen->background = background;
    AddLabel(CreateRect("Title", root->transform(), {300, 50}, {0, 430}), "Top players");
    engine::Ref<LeaderboardController> screenRef(screen);
    engine::Button* back = CreateButton("BackButton", root->transform(), {100, 50}, {-210, 430}, "Back");
    back->onClick.AddListener([screenRef] {
        if (LeaderboardController* c = screenRef.get()) c->OnBack();
    });
    back->gameObject()->AddComponent<MenuKeyBinding>()->key = "escape";

    // The list: rows from the top down.
    engine::GameObject* list = CreateRect("List", root->transform(), {480, 800}, {0, -20});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 4;
    screen->leaderboardContainer = list->transform();
    // Made as a child of the list itself, which is why OnLoaded and Rows both have to skip it.
    screen->itemTemplate = CreateRowTemplate(list->transform());

    engine::GameObject* warningRoot = UIUtils::CreateStretched("SomethingWentWrong", root->transform());
    // A canvas of its own with the popup sorting order lets the warning be drawn over the rows,
    // whatever the order of the siblings.
    warningRoot->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    warningRoot->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    auto* warning = warningRoot->AddComponent<SomethingWentWrong>();
    engine::GameObject* box = CreateRect("Box", warningRoot->transform(), {440, 300}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    engine::Text* content = AddLabel(CreateRect("Content", box->transform(), {400, 190}, {0, 40}), "");
    content->fontSize = 20;
    warning->txtContent = content;
    engine::Ref<SomethingWentWrong> warningRef(warning);
    DialogButton("OkButton", box->transform(), {160, 56}, {0, -100}, "OK")->onClick.AddListener([warningRef] {
        if (SomethingWentWrong* w = warningRef.get()) w->Hide();
    });
    warningRoot->SetActive(false);
    screen->somethingWentWrong = warning;

    screen->playerNamePopup = CreatePlayerNamePopup(root->transform());
    root->SetActive(true);
}

void AttachLeaderboardButtons(const ModeSelectParts& parts) {
    using namespace screenparts;
    // With no mode select root there is nothing to attach to, so neither the buttons nor the name
    // dialog is made.
    if (!parts.root) return;
    engine::Transform* root = parts.root->transform();
    engine::Text* label = nullptr;
    engine::Button* board = CreateButton("LeaderboardButton", root, {150, 56}, {-185, -430}, "Top players", &label);
    auto* opener = board->gameObject()->AddComponent<LeaderboardButtonController>();
    // These two values are what OnClick copies into the screen's statics; a button for another
    // mode would differ here.
    opener->gameMode = GameMode::StoryMode;
    opener->leaderboardBackgroundColor = engine::Color{0.12f, 0.1f, 0.24f, 1};
    engine::Ref<LeaderboardButtonController> openerRef(opener);
    board->onClick.AddListener([openerRef] {
        if (LeaderboardButtonController* o = openerRef.get()) o->OnClick();
    });

    PlayerNamePopup* popup = CreatePlayerNamePopup(root);
    engine::Text* name = nullptr;
    engine::Button* nameButton = CreateButton("PlayerNameButton", root, {150, 56}, {185, -430}, "", &name);
    // The label is meant for a name the player typed, so it is treated as plain text, like the
    // names in the rows.
    name->supportRichText = false;
    auto* controller = nameButton->gameObject()->AddComponent<PlayerNameButtonController>();
    controller->playerNamePopup = popup;
    controller->playerName = name;
    engine::Ref<PlayerNameButtonController> controllerRef(controller);
    nameButton->onClick.AddListener([controllerRef] {
        if (PlayerNameButtonController* c = controllerRef.get()) c->OnPlayerNameEdittingButtonClicked();
    });
}
