/*
 * Builds the challenge scene's objects in code and connects them to their controllers.
 * BuildChallengeScene makes the camera, the common popup and the panel with its title and Back
 * button, and puts the road map screen inside; BuildChallengeRoadMapScreen takes any parent, so
 * the screen can be placed elsewhere too. The screen receives the scroll view, the inactive node,
 * achievement and fork templates, and the hidden detail panel. Click handlers hold a Ref to their
 * controller and test it on each click, so a click with no controller behind it does nothing.
 */
#include "modes/challenge/ChallengeScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/UIUtils.h"
#include "modes/challenge/ChallengeScreens.h"

using namespace screenparts;

namespace {

constexpr engine::Color kNodeColor{0.24f, 0.3f, 0.46f, 1};
// Also colours the bar that marks an active tab.
constexpr engine::Color kConnectorColor{0.95f, 0.8f, 0.3f, 1};
constexpr engine::Color kLockShade{0, 0, 0, 0.72f};
constexpr engine::Color kAchievementColor{0.9f, 0.9f, 0.95f, 1};
constexpr engine::Color kCollectedColor{0.2f, 0.7f, 0.3f, 1};
constexpr engine::Color kByAdsColor{0.85f, 0.45f, 0.15f, 1};
constexpr engine::Color kMarkerColor{0.75f, 0.2f, 0.25f, 1};

// Returns the image so that a caller can store it in a controller field or adjust it.
engine::Image* Fill(engine::GameObject* go, engine::Color color) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(engine::GameObject* go, const std::string& text, int size) {
    engine::Text* label = AddLabel(go, text);
    label->fontSize = size;
    return label;
}

// One achievement of a node: a light tile with the song's icon and the title, and the two
// badges (passed by play, passed by an ad).
engine::GameObject* BuildAchievementItemTemplate(engine::Transform* parent) {
    // Positions are measured from the tile's centre. The tile is 84 high, from -42 to 42: the icon
    // covers -15 to 35 and the title -42 to -18, so the two do not overlap.
    engine::GameObject* tile = CreateRect("AchievementTemplate", parent, {72, 84}, {0, 0});
    Fill(tile, kAchievementColor);
    auto* item = tile->AddComponent<ChallengeAchievementItemController>();
    auto* button = tile->AddComponent<engine::Button>();
    engine::Ref<ChallengeAchievementItemController> itemRef(item);
    button->onClick.AddListener([itemRef] {
        if (ChallengeAchievementItemController* i = itemRef.get()) i->OnClick();
    });
    engine::GameObject* icon = CreateRect("Icon", tile->transform(), {50, 50}, {0, 10});
    item->icon = Fill(icon, engine::Color::white());
    // The icon takes no pointer hits, which leaves them to the tile that carries the button.
    icon->GetComponent<engine::Image>()->raycastTarget = false;
    engine::Text* title = Label(CreateRect("Title", tile->transform(), {70, 24}, {0, -30}), "", 10);
    title->color = engine::Color{0.1f, 0.1f, 0.16f, 1};
    item->txtTitle = title;
    // The badges come after the icon and so draw over its top edge. This one spans x 6 to 36 and
    // the ad badge -36 to -6, so both can show at once.
    engine::GameObject* collected = CreateRect("CollectedIcon", tile->transform(), {30, 18}, {21, 32});
    Fill(collected, kCollectedColor);
    Label(collected, "done", 11);
    collected->SetActive(false);
    item->collectedIcon = collected;
    engine::GameObject* byAds = CreateRect("ByPassIcon", tile->transform(), {30, 18}, {-21, 32});
    Fill(byAds, kByAdsColor);
    Label(byAds, "AD", 11);
    byAds->SetActive(false);
    item->byPassIcon = byAds;
    // The template itself stays hidden, so whatever is made from it has to be activated.
    tile->SetActive(false);
    return tile;
}

// One node: a panel with the node's name, its achievements, the connectors to its fork
// neighbours and down to the next node, and the lock over it.
engine::GameObject* BuildNodeTemplate(engine::Transform* parent, float forkSpacingX, float itemSpacingY) {
    constexpr float kWidth = 160.0f;
    engine::GameObject* node = CreateRect("ChallengeTemplate", parent, {kWidth, 130}, {0, 0});
    auto* item = node->AddComponent<ChallengeItemController>();
    // The connectors first: they lie under the node's panel.
    // Each side connector reaches halfway to the neighbour's panel.
    const float side = (forkSpacingX - kWidth) / 2.0f + 2.0f;
    // The 2 added to the length makes neighbouring connectors overlap instead of leaving a seam.
    // With a fork spacing of 200 the gap between panels is 40 and side is 22: the right connector
    // runs from 80 to 102, just past the midpoint at 100, where the neighbour's left one meets it.
    engine::GameObject* left = CreateRect("LeftConnector", node->transform(), {side, 8}, {-kWidth / 2 - side / 2, 0});
    item->left = Fill(left, kConnectorColor);
    engine::GameObject* right = CreateRect("RightConnector", node->transform(), {side, 8}, {kWidth / 2 + side / 2, 0});
    item->right = Fill(right, kConnectorColor);
    // The gap between this panel, 130 high, and the one below it. With an item spacing of 180 drop
    // is 50 and the connector is centred at -90: it runs from -65, this panel's lower edge, to
    // -115, the next panel's upper edge.
    const float drop = itemSpacingY - 130.0f;
    engine::GameObject* bottom = CreateRect("BottomConnector", node->transform(), {8, drop}, {0, -65 - drop / 2});
    Fill(bottom, kConnectorColor);
    item->bottom = bottom;

    engine::GameObject* panel = CreateRect("Panel", node->transform(), {kWidth, 130}, {0, 0});
    Fill(panel, kNodeColor);
    // The button sits on the panel and not on the node, so the connectors are not part of its
    // clickable area.
    auto* button = panel->AddComponent<engine::Button>();
    engine::Ref<ChallengeItemController> itemRef(item);
    button->onClick.AddListener([itemRef] {
        if (ChallengeItemController* i = itemRef.get()) i->OnChallengeItemClickedCallback();
    });
    item->txtName = Label(CreateRect("Name", panel->transform(), {kWidth - 4, 26}, {0, 50}), "", 16);
    engine::GameObject* container = CreateRect("Achievements", panel->transform(), {kWidth, 90}, {0, -12});
    item->challengeAchievementContainer = container->transform();
    // The tile template lives in the node's own container, so it belongs to the node template and
    // not to the screen.
    item->achievementItemTemplate = BuildAchievementItemTemplate(container->transform());

    // The last child and as large as the panel, so while active it draws over the name and the
    // tiles; the shade is partly transparent and lets them show through.
    engine::GameObject* lock = CreateRect("Lock", node->transform(), {kWidth, 130}, {0, 0});
    Fill(lock, kLockShade);
    Label(lock, "locked", 18);
    lock->SetActive(false);
    item->lockObject = lock;
    node->SetActive(false);
    return node;
}

// CreateButton hands the label back through its last argument; the tab header keeps it together
// with the bar for its active state. The bar is 6 high at -19, so it ends at -22, the lower edge
// of the 44 high button.
TabHeader* BuildTab(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    const std::string& text) {
    engine::Text* label = nullptr;
    engine::Button* button = CreateButton(name, parent, {100, 44}, position, text, &label);
    label->fontSize = 14;
    auto* tab = button->gameObject()->AddComponent<TabHeader>();
    tab->text = label;
    engine::GameObject* active = CreateRect("Active", button->transform(), {100, 6}, {0, -19});
    Fill(active, kConnectorColor);
    active->SetActive(false);
    tab->listObjActive.emplace_back(active);
    return tab;
}

// The root stretches over the parent and dims it, with the box on top. Its sorting order is 10
// under kPopupSortingOrder, so a popup at that order still covers the panel.
ChallengeAchievementDetail* BuildDetailPanel(engine::Transform* parent) {
    engine::GameObject* root = UIUtils::CreateStretched("ChallengeAchievementDetail", parent);
    // Over everything else of the screen it opens in.
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder - 10;
    Fill(root, engine::Color{0, 0, 0, 0.7f});
    auto* detail = root->AddComponent<ChallengeAchievementDetail>();
    engine::Ref<ChallengeAchievementDetail> detailRef(detail);
    engine::GameObject* box = CreateRect("Box", root->transform(), {470, 600}, {0, -20});
    Fill(box, kDialogBox);
    detail->txtTitle = Label(CreateRect("Title", box->transform(), {430, 40}, {0, 260}), "", 24);
    engine::GameObject* icon = CreateRect("Icon", box->transform(), {110, 110}, {0, 170});
    detail->imgIcon = Fill(icon, engine::Color::white());
    engine::GameObject* ads = CreateRect("AdsIcon", box->transform(), {46, 26}, {90, 210});
    Fill(ads, kByAdsColor);
    Label(ads, "AD", 14);
    ads->SetActive(false);
    detail->adsIcon = ads;
    engine::Text* description = Label(CreateRect("Description", box->transform(), {430, 110}, {0, 50}), "", 18);
    detail->txtDescription = description;

    // The play-mode tabs.
    engine::GameObject* tabs = CreateRect("ModeTabs", box->transform(), {440, 50}, {0, -40});
    tabs->AddComponent<TabController>();
    // Each row ties a tab to the detail field that receives its header and to the method its click
    // runs, through pointers to members. Another mode needs a row here plus such a field and
    // method in ChallengeAchievementDetail.
    struct TabPlan {
        const char* name;
        const char* text;
        float x;
        engine::Ref<TabHeader> ChallengeAchievementDetail::*field;
        void (ChallengeAchievementDetail::*select)();
    };
    // The tabs are 100 wide and 110 apart, which leaves gaps of 10; the row runs from -215 to 215
    // and just fits the 440 wide parent. A further tab means spacing them anew.
    const TabPlan plans[] = {
        {"NoteDownTab", "Falling", -165, &ChallengeAchievementDetail::noteDownButton,
         &ChallengeAchievementDetail::SelectNoteDownMode},
        {"NoteUpTab", "Rising", -55, &ChallengeAchievementDetail::noteUpButton,
         &ChallengeAchievementDetail::SelectNoteUpMode},
        {"TarnwickTab", "Ball hop", 55, &ChallengeAchievementDetail::tarnwickButton,
         &ChallengeAchievementDetail::SelectTarnwickMode},
        {"ShootingTab", "Shooting", 165, &ChallengeAchievementDetail::shootingGameButton,
         &ChallengeAchievementDetail::SelectShootingGameMode},
    };
    for (const TabPlan& plan : plans) {
        TabHeader* tab = BuildTab(plan.name, tabs->transform(), {plan.x, 0}, plan.text);
        detail->*plan.field = tab;
        // Copied out of the row because the plans array ends with this function while the handler
        // lives on with the button; a captured reference to plan would dangle.
        auto select = plan.select;
        tab->GetComponent<engine::Button>()->onClick.AddListener([detailRef, select] {
            if (ChallengeAchievementDetail* d = detailRef.get()) (d->*select)();
        });
    }

    // The difficulty markers: only the achievement's own is shown.
    struct MarkerPlan {
        const char* name;
        const char* text;
        engine::Ref<engine::GameObject> ChallengeAchievementDetail::*field;
    };
    const MarkerPlan markers[] = {
        {"DifficultyEasy", "Easy", &ChallengeAchievementDetail::gameDificultModeEasy},
        {"DifficultyNormal", "Normal", &ChallengeAchievementDetail::gameDificultModeNormal},
        {"DifficultyHard", "Hard", &ChallengeAchievementDetail::gameDificultModeHard},
        {"DifficultyHell", "Hell", &ChallengeAchievementDetail::gameDificultModeHell},
    };
    for (const MarkerPlan& m : markers) {
        // All the markers share one place, so two active at once would draw over each other. They
        // start hidden, and the detail panel reaches each through its own field.
        engine::GameObject* marker = CreateRect(m.name, box->transform(), {140, 36}, {0, -110});
        Fill(marker, kMarkerColor);
        Label(marker, m.text, 18);
        marker->SetActive(false);
        detail->*m.field = marker;
    }

    engine::Button* play = DialogButton("PlayChallengeButton", box->transform(), {220, 64}, {0, -190}, "Play");
    play->onClick.AddListener([detailRef] {
        if (ChallengeAchievementDetail* d = detailRef.get()) d->OnPlayButtonClicked();
    });
    engine::Button* close = CreateButton("CloseDetailButton", box->transform(), {120, 44}, {0, -262}, "Close");
    close->onClick.AddListener([detailRef] {
        if (ChallengeAchievementDetail* d = detailRef.get()) d->Hide();
    });
    // Hidden once everything is wired; the returned component is what the screen uses to open it.
    root->SetActive(false);
    return detail;
}

}  // namespace

// Fills in the screen's references before returning it. The caller can keep the parent inactive
// during the call, as BuildChallengeScene does, so that the screen is complete when it first
// becomes active.
ChallengeController* BuildChallengeRoadMapScreen(engine::Transform* parent) {
    engine::GameObject* root = UIUtils::CreateStretched("ChallengeRoadMap", parent);
    auto* screen = root->AddComponent<ChallengeController>();
    // The map's view under the sub-screen's title.
    engine::GameObject* view = CreateRect("ScrollView", root->transform(), {540, 820}, {0, -50});
    // Clips the map to the view, since the content may grow taller than its 820.
    view->AddComponent<engine::RectMask2D>();
    // Takes the drags that land between the items.
    Fill(view, engine::Color{0, 0, 0, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* content = CreateRect("Content", view->transform(), {540, 820}, {0, 0});
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // Anchor and pivot at the top centre keep the content's upper edge on the view's upper edge
    // when its height changes. Made 1640 high, it hangs its extra 820 below the view, to be
    // reached by scrolling.
    contentRect->anchorMin = contentRect->anchorMax = {0.5f, 1.0f};
    contentRect->pivot = {0.5f, 1.0f};
    scroll->content = contentRect;
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    screen->scrollContainer = scroll;
    screen->rootContainer = content->transform();

    // The templates live beside the map, inactive.
    engine::GameObject* templates = CreateRect("Templates", root->transform(), {0, 0}, {0, 0});
    // The connector lengths are computed here from the screen's own spacing fields, so they fit a
    // layout that uses the same values. Changing a spacing after this call does not resize them.
    screen->challengeItemTemplate = BuildNodeTemplate(templates->transform(), screen->forkSpacingX, screen->itemSpacingY);
    // An empty object of no size: the panels and the side connectors belong to the nodes, so a
    // fork has nothing of its own to draw.
    engine::GameObject* fork = CreateRect("ForkTemplate", templates->transform(), {0, 0}, {0, 0});
    fork->SetActive(false);
    screen->challengeForkTemplate = fork;
    // Parented to the screen's root and not to the scrolled content, so the panel stays in place
    // when the map moves.
    screen->challengeAchievementDetail = BuildDetailPanel(root->transform());
    return screen;
}

void BuildChallengeScene() {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    CreateCommonPopup();
    engine::GameObject* panel = UIUtils::CreateStretched("Challenge");
    Fill(panel, engine::Color{0.14f, 0.14f, 0.2f, 1});
    // Inactive while its children are built and wired, and activated on the last line, so the
    // screen first becomes active with its references set.
    panel->SetActive(false);
    // The title covers y 405 to 455 and stays clear of the road map's view, whose upper edge is at
    // 820 / 2 - 50 = 360. The Back button shares its row.
    AddLabel(CreateRect("Title", panel->transform(), {300, 50}, {0, 430}), "Challenge");
    ChallengeController* screen = BuildChallengeRoadMapScreen(panel->transform());
    engine::Ref<ChallengeController> screenRef(screen);
    engine::Button* back = CreateButton("BackButton", panel->transform(), {100, 50}, {-210, 430}, "Back");
    back->onClick.AddListener([screenRef] {
        if (ChallengeController* c = screenRef.get()) c->OnBack();
    });
    panel->SetActive(true);
}
