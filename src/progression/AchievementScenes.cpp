/*
 * Builds the achievement and event interface in code and ties it to scene loading.
 * RegisterAchievementScenes gives the event scenes one shared builder and makes sure that a game,
 * challenge or result scene has an achievement handler once loaded. AttachAchievementScreens
 * separately adds the achievement centre and its buttons to an existing mode select screen. The
 * builders create the objects, assign the controllers' fields and leave the row templates
 * inactive. Button listeners hold engine::Ref handles and test them at click time, since a
 * controller may be destroyed before the click.
 */
#include "progression/AchievementScenes.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/core/GameModeInfo.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/MenuScenes.h"
#include "menus/ModeSelectController.h"
#include "progression/AchievementHandlers.h"
#include "progression/AchievementScreens.h"
#include "progression/EventController.h"

using namespace screenparts;

namespace {

// Above the scene's own panels, below the reward popup and the exit prompt.
constexpr int kAchievementSortingOrder = 320;
constexpr engine::Color kEntryColor{0.2f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color kBarBack{0.1f, 0.1f, 0.12f, 1.0f};
constexpr engine::Color kBarFill{0.3f, 0.8f, 0.4f, 1.0f};
constexpr engine::Color kGlowColor{1.0f, 0.85f, 0.3f, 0.45f};
constexpr engine::Color kDoneColor{0.3f, 0.8f, 0.4f, 1.0f};

// Creates the text empty, so whoever receives the pointer has to set it. Captions that never
// change are assigned by the caller at once.
engine::Text* Label(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                    int fontSize) {
    engine::Text* text = AddLabel(CreateRect(name, parent, size, at), "");
    text->fontSize = fontSize;
    return text;
}

engine::Image* Box(engine::Transform* parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                   engine::Color color) {
    auto* image = CreateRect(name, parent, size, at)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// One list entry: texts, icons, the locked marks, the progress bar and the reward text.
engine::GameObject* BuildItemTemplate(engine::Transform* parent) {
    engine::GameObject* entry = CreateRect("AchievementItem", parent, {500, 120}, {0, 0});
    entry->AddComponent<engine::Image>()->color = kEntryColor;
    auto* item = entry->AddComponent<AchievementItemController>();
    engine::Transform* t = entry->transform();
    item->icon = Box(t, "Icon", {80, 80}, {-200, 0}, engine::Color::white());
    item->secondaryIcon = Box(t, "SecondaryIcon", {36, 36}, {-170, -30}, engine::Color::white());
    item->txtTitle = Label(t, "Title", {300, 30}, {10, 38}, 20);
    item->txtContent = Label(t, "Content", {300, 30}, {10, 8}, 16);
    item->txtReward = Label(t, "Reward", {140, 100}, {175, 0}, 13);
    // The fill and the detail text are children of the bar, so hiding progressContainer hides the
    // whole progress display. The fill is created before the detail text, which keeps the text on
    // top.
    engine::GameObject* bar = CreateRect("Progress", t, {300, 26}, {10, -32});
    bar->AddComponent<engine::Image>()->color = kBarBack;
    engine::Image* fill = Box(bar->transform(), "Fill", {300, 26}, {0, 0}, kBarFill);
    item->progress = fill;
    item->txtProgressDetail = Label(bar->transform(), "Detail", {300, 26}, {0, 0}, 15);
    item->progressContainer = bar;
    // Covers the whole entry and comes after the texts and icons, so it dims them. A new child
    // created before this line is dimmed as well; one created after it is not.
    engine::Image* blur = Box(t, "Blur", {500, 120}, {0, 0}, engine::Color{0, 0, 0, 0.35f});
    item->blur = blur->gameObject();
    // Created after the blur so that the locked mark keeps its full colour.
    engine::GameObject* locked = CreateRect("Locked", t, {70, 24}, {205, 40});
    locked->AddComponent<engine::Image>()->color = engine::Color{0.55f, 0.2f, 0.2f, 1};
    AddLabel(locked, "locked")->fontSize = 14;
    item->locked = locked;
    engine::Ref<AchievementItemController> ref(item);
    entry->AddComponent<engine::Button>()->onClick.AddListener([ref] {
        if (AchievementItemController* i = ref.get()) i->OnClick();
    });
    // The entry is a template only, so it stays hidden itself.
    entry->SetActive(false);
    return entry;
}

// One notification: icon, title and content.
engine::GameObject* BuildNotificationTemplate(engine::Transform* parent) {
    engine::GameObject* entry = CreateRect("CollectedAchievement", parent, {460, 90}, {0, 0});
    entry->AddComponent<engine::Image>()->color = kEntryColor;
    auto* item = entry->AddComponent<AchievementNotificationItemController>();
    engine::Transform* t = entry->transform();
    item->icon = Box(t, "Icon", {64, 64}, {-180, 0}, engine::Color::white());
    item->secondaryIcon = Box(t, "SecondaryIcon", {30, 30}, {-155, -25}, engine::Color::white());
    item->txtTitle = Label(t, "Title", {340, 30}, {40, 18}, 20);
    item->txtContent = Label(t, "Content", {340, 30}, {40, -14}, 16);
    entry->SetActive(false);
    return entry;
}

}  // namespace

// Adds the hidden achievement centre and the button that opens it below the given root, and
// returns the centre's controller, or null without a root. A missing mode select screen is
// accepted: the centre still works, but there is no event button and the drawing order is left as
// created.
AchievementCenterController* AttachAchievementScreens(const ModeSelectParts& parts) {
    if (!parts.root) return nullptr;
    engine::Transform* root = parts.root->transform();
    engine::GameObject* center = UIUtils::CreateStretched("AchievementCenter", root);
    center->AddComponent<engine::Canvas>()->sortingOrder = kAchievementSortingOrder;
    center->AddComponent<engine::Image>()->color = kPanelColor;
    auto* controller = center->AddComponent<AchievementCenterController>();
    AddLabel(CreateRect("Title", center->transform(), {300, 50}, {0, 430}), "Achievements");
    engine::Ref<AchievementCenterController> centerRef(controller);
    CreateButton("CloseButton", center->transform(), {100, 50}, {-210, 430}, "Back")->onClick.AddListener([centerRef] {
        if (AchievementCenterController* c = centerRef.get()) c->Hide();
    });
    engine::GameObject* listObject = CreateRect("AchievementList", center->transform(), {520, 800}, {0, -20});
    auto* list = listObject->AddComponent<AchievementListController>();
    auto* layout = listObject->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10;
    // Six entries fill the list: 10 of padding, 6 * 120 of entries and 5 * 10 of spacing make 780
    // of the 800 available. Check this sum when changing the entry height.
    layout->paddingStart = 10;
    list->achievementContainer = listObject->transform();
    // The template hangs under the centre, not under the list, so the layout group does not count
    // it as an entry.
    list->achievementItemPrefab = BuildItemTemplate(center->transform());
    controller->achievementListController = list;
    center->SetActive(false);

    engine::Button* open = CreateButton("AchievementsButton", root, {220, 56}, {-130, -255}, "Achievements");
    open->onClick.AddListener([centerRef] {
        if (AchievementCenterController* c = centerRef.get()) c->ShowAchievementList();
    });
    if (ModeSelectController* screen = parts.screen) {
        // Hands the panel object itself to the mode select screen, which otherwise has no link to
        // the centre.
        screen->achievement = center;
        engine::Ref<ModeSelectController> screenRef(screen);
        engine::Button* event = CreateButton("EventButton", root, {220, 56}, {130, -255}, "Event");
        event->onClick.AddListener([screenRef] {
            // The name is looked up at click time and front() needs at least one entry, so the
            // list of event scenes must not be empty.
            if (ModeSelectController* s = screenRef.get()) s->OnClickEvent(EventSceneNames().front());
        });
        // Both buttons belong with the mode buttons: drawn under the sub-screens and their
        // dialogs, which cover them while open.
        for (const auto& panel : screen->subScenes) {
            engine::GameObject* first = panel.get();
            // Sibling indexes can be compared only under the same parent, so panels that are
            // missing or placed elsewhere are passed over. The first match in list order decides
            // the position and ends the loop.
            if (!first || first->transform()->parent() != root) continue;
            // Each insertion pushes the panel up by one. With the panel at index 3, the
            // achievements button takes 3, the event button 4, and the panel ends at 5, above
            // both.
            const int at = first->transform()->GetSiblingIndex();
            open->transform()->SetSiblingIndex(at);
            event->transform()->SetSiblingIndex(at + 1);
            break;
        }
    }
    return controller;
}

// Returns the handler already present, inactive ones included, or builds a new one with its
// notification panel. Repeated calls therefore do not add a second handler, which would evaluate
// the same activities again.
AchievementEventHandler* CreateAchievementHandler() {
    if (auto* existing = engine::FindObjectOfType<AchievementEventHandler>(true)) return existing;
    engine::GameObject* root = UIUtils::CreateStretched("AchievementNotification");
    root->AddComponent<engine::Canvas>()->sortingOrder = kAchievementSortingOrder;
    // The handler sits on the root and the notification on a child panel, so the panel can start
    // hidden, and be hidden again, while the handler's own object stays active.
    auto* handler = root->AddComponent<AchievementEventHandler>();
    engine::GameObject* panel = CreateRect("Panel", root->transform(), {480, 300}, {0, 300});
    auto* notification = panel->AddComponent<AchievementNotificationController>();
    engine::GameObject* container = CreateRect("Container", panel->transform(), {480, 300}, {0, 0});
    auto* layout = container->AddComponent<engine::VerticalLayoutGroup>();
    // Three notifications fit: 3 * 90 plus 2 * 6 of spacing is 282 of the container's 300.
    layout->spacing = 6;
    notification->collectedAchievementContainer = container->transform();
    notification->collectedAchievementPrefab = BuildNotificationTemplate(panel->transform());
    engine::Ref<AchievementNotificationController> ref(notification);
    CreateButton("CloseButton", panel->transform(), {40, 40}, {220, 130}, "x")->onClick.AddListener([ref] {
        if (AchievementNotificationController* n = ref.get()) n->Hide();
    });
    panel->SetActive(false);
    handler->achievementNotificationController = notification;
    return handler;
}

namespace {

// One week row or reward row of the event list.
engine::GameObject* BuildEventRow(engine::Transform* parent, WeekEventItem::Type type) {
    // The type decides which fields of the item are set. A week row gets its name, hard mode and
    // track texts; a reward row gets the holder, the icon template and the claim button. Code that
    // handles an item has to go by its type before using these fields.
    const bool week = type == WeekEventItem::Type::week;
    engine::GameObject* row = CreateRect(week ? "WeekItem" : "RewardItem", parent, {500, week ? 150.0f : 100.0f}, {0, 0});
    row->AddComponent<engine::Image>()->color = week ? kEntryColor : kDialogBox;
    auto* item = row->AddComponent<WeekEventItem>();
    item->type = type;
    engine::Transform* t = row->transform();
    // Created first, so the glow lies over the row's background but beneath its texts and marks.
    engine::Image* glow = Box(t, "Glow", {500, week ? 150.0f : 100.0f}, {0, 0}, kGlowColor);
    item->gGlow = glow->gameObject();
    engine::GameObject* done = CreateRect("Finished", t, {90, 26}, {195, week ? 55.0f : 30.0f});
    done->AddComponent<engine::Image>()->color = kDoneColor;
    AddLabel(done, "DONE")->fontSize = 14;
    item->gFinished = done;
    // Half the row height plus half the marker's height of 14 puts the marker directly below the
    // row: 75 + 7 = 82 for a week, 50 + 7 = 57 for a reward. Change these offsets together with
    // the row heights.
    item->gNext = Box(t, "Next", {8, 14}, {0, week ? -82.0f : -57.0f}, engine::Color::white())->gameObject();
    if (week) {
        item->txtName = Label(t, "Name", {330, 34}, {-60, 50}, 22);
        item->txtHardMode = Label(t, "HardMode", {110, 30}, {190, 10}, 18);
        // Three track lines, 28 apart, at heights 10, -18 and -46. The list keeps them in this
        // order, top line first.
        for (int i = 0; i < 3; ++i)
            item->listTxtTrackName.emplace_back(Label(t, "Track", {330, 26}, {-60, 10.0f - 28.0f * i}, 16));
    } else {
        Label(t, "Caption", {140, 30}, {-170, 0}, 18)->text = "REWARD";
        engine::GameObject* holder = CreateRect("RewardHolder", t, {300, 90}, {30, 0});
        auto* layout = holder->AddComponent<engine::HorizontalLayoutGroup>();
        // Three reward icons fit side by side: 3 * 90 plus 2 * 10 of spacing is 290 of the
        // holder's 300.
        layout->spacing = 10;
        item->tRewardHolder = holder->transform();
        engine::GameObject* icon = CreateRect("RewardIcon", holder->transform(), {90, 80}, {0, 0});
        icon->AddComponent<engine::Image>()->color = engine::Color::white();
        Label(icon->transform(), "Label", {110, 22}, {0, -30}, 14)->color = engine::Color::black();
        icon->SetActive(false);
        item->rewardIconTemplate = icon;
        // The button is on the row itself, so the whole row is the claim area and not just a part
        // of it.
        item->claimButton = row->AddComponent<engine::Button>();
    }
    row->SetActive(false);
    return row;
}

void BuildEventSceneObjects() {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("Event");
    // Kept inactive until the end of the build, so that the controller becomes active only when
    // all its fields are assigned.
    root->SetActive(false);
    root->AddComponent<engine::Image>()->color = kPanelColor;
    auto* screen = root->AddComponent<EventController>();
    engine::Transform* t = root->transform();
    screen->txtName = Label(t, "EventName", {440, 50}, {0, 430}, 28);
    engine::GameObject* view = CreateRect("Scroll", t, {520, 720}, {0, 20});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* list = CreateRect("List", view->transform(), {520, 720}, {0, 0});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 12;
    // The view is the fixed window and the list is the content moved inside it. Only vertical
    // scrolling is left on.
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    scroll->content = list->GetComponent<engine::RectTransform>();
    screen->scrollbar = scroll;
    screen->tListHolder = list->transform();
    // Both templates are children of the root and not of the list, so they take no place among the
    // real rows.
    screen->gWeekItem = BuildEventRow(t, WeekEventItem::Type::week);
    screen->gRewardItem = BuildEventRow(t, WeekEventItem::Type::reward);
    engine::Ref<EventController> ref(screen);
    screen->btnQuit = CreateButton("QuitButton", t, {200, 60}, {-130, -420}, "Quit");
    screen->btnQuit->onClick.AddListener([ref] {
        if (EventController* c = ref.get()) c->OnClickQuit();
    });
    screen->btnNext = CreateButton("NextButton", t, {200, 60}, {130, -420}, "Next");
    screen->btnNext->onClick.AddListener([ref] {
        if (EventController* c = ref.get()) c->OnClickNext();
    });
    // The received popup: a reward row over a dimmed screen.
    engine::GameObject* popup = UIUtils::CreateStretched("RewardReceive", t);
    popup->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    popup->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    Label(popup->transform(), "Title", {400, 40}, {0, 110}, 24)->text = "REWARDS RECEIVED";
    engine::GameObject* received = BuildEventRow(popup->transform(), WeekEventItem::Type::reward);
    // BuildEventRow returns its row hidden. This one is shown directly and not used as a template,
    // so it is switched on here, and the popup around it controls whether it is seen.
    received->SetActive(true);
    // The received row only displays rewards, so the claim button made by BuildEventRow is
    // removed, and the item's pointer to it is cleared below to leave nothing that refers to a
    // destroyed component.
    if (auto* button = received->GetComponent<engine::Button>()) engine::Object::DestroyImmediate(button);
    auto* receivedItem = received->GetComponent<WeekEventItem>();
    receivedItem->claimButton = nullptr;
    // The screen keeps the row, not the popup. The dimmed background and the title belong to the
    // row's parent, so that parent is the object to switch on or off.
    screen->gRewardReceive = receivedItem;
    popup->SetActive(false);
    root->SetActive(true);
    CreateExitGamePopup();
}

// The result scene and every mode's game and challenge scenes.
bool IsPlayEndScene(const std::string& name) {
    // Refused first, because a mode with an empty scene name in its info would otherwise match an
    // unnamed scene.
    if (name.empty()) return false;
    if (name == SceneController::SCENE_GAME_RESULT()) return true;
    // Goes through the mode values by number; a value for which Find returns null is skipped.
    for (int m = 0; m < GameModeCount; ++m)
        if (const GameModeInfo* info = GameModeInfo::Find(static_cast<GameMode>(m)))
            if (name == info->gameScene || name == info->challengeScene) return true;
    return false;
}

}  // namespace

// Makes the file-local builder callable from outside, for building the event screen without going
// through the scene registry.
void BuildEventScene() { BuildEventSceneObjects(); }

void RegisterAchievementScenes() {
    // Each event scene gets the same objects. The builder does not look at which scene was loaded,
    // so anything specific to one event has to come from the controller.
    for (const std::string& name : EventSceneNames())
        engine::FeatureRegistry::Scene(name, [](const engine::Scene&) { BuildEventSceneObjects(); });
    // Runs after every scene load, so the name check keeps the handler out of menus and event
    // scenes. Each call of this function adds another listener, so one call at startup is enough,
    // before the first play scene loads.
    engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& scene, engine::LoadSceneMode) {
        if (IsPlayEndScene(scene.name)) CreateAchievementHandler();
    });
}
