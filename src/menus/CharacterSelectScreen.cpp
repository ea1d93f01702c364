/*
 * Builds the character selection panel in code, as a tree of objects whose references are wired by
 * hand. BuildCharacterSelectionPanel makes the bars, the back button and the tabs, and calls
 * BuildList once per role; BuildList in turn uses SkillRow and CellTemplate for the parts that the
 * list copies. Each list and the panel itself are left hidden. From then on control runs through
 * the click listeners: a tab swaps the open list, and the back button closes it and hides the
 * panel.
 */
#include "menus/CharacterSelectScreen.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/assists/SkillItemController.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "menus/CharacterResourceCollectionController.h"
#include "menus/CharacterViews.h"
#include "menus/CharacterVoiceButton.h"
#include "menus/MenuKeyBinding.h"
#include "menus/SelectionListParts.h"

using namespace screenparts;
using namespace selectionparts;

namespace {

constexpr engine::Color kTabColor{0.18f, 0.2f, 0.3f, 1};

// One cell: the icon on a square button, a yellow frame while selected, a shade with "locked"
// while not owned and a green "In use" band while in use.
CharacterSelectCell* CellTemplate(engine::Transform* parent) {
    engine::GameObject* root = CreateRect("CharacterCell", parent, {kCellSize, kCellSize}, {0, 0});
    // The frame is 8 units larger than the cell, so 4 units of it show on each side of the back,
    // which is created after it to lie on top.
    engine::GameObject* frame = CreateRect("Select", root->transform(), {kCellSize + 8, kCellSize + 8}, {0, 0});
    frame->AddComponent<engine::Image>()->color = kSelectColor;
    auto* back = CreateRect("Back", root->transform(), {kCellSize, kCellSize}, {0, 0})->AddComponent<engine::Image>();
    back->color = kCellColor;
    auto* button = root->AddComponent<engine::Button>();
    auto* cell = root->AddComponent<CharacterSelectCell>();
    auto* icon = CreateRect("Icon", root->transform(), {kCellSize - 10, kCellSize - 10}, {0, 0})->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    // The icon takes no taps, so they go to the button on the root.
    icon->raycastTarget = false;
    cell->image = icon;
    engine::GameObject* lock = CreateRect("Lock", root->transform(), {kCellSize, kCellSize}, {0, 0});
    lock->AddComponent<engine::Image>()->color = kLockShade;
    Label(lock->transform(), "Text", {kCellSize, 24}, {0, 0}, "locked", 15);
    // The band is 22 high and placed by its centre, so adding 11 puts its lower edge on the
    // cell's. With a cell of 100 the centre is at -39 and the band spans -50 to -28.
    engine::GameObject* inUse = CreateRect("InUse", root->transform(), {kCellSize, 22}, {0, -kCellSize / 2 + 11});
    inUse->AddComponent<engine::Image>()->color = kInUseColor;
    Label(inUse->transform(), "Text", {kCellSize, 22}, {0, 0}, "In use", 14);
    cell->gSelect = frame;
    cell->gLock = lock;
    cell->gInUse = inUse;
    // The marks start hidden; the cell's UpdateStatus switches them through the three references
    // set above.
    frame->SetActive(false);
    lock->SetActive(false);
    inUse->SetActive(false);
    OnClick(button, cell, &CharacterSelectCell::OnClick);
    root->SetActive(false);
    return cell;
}

// The skill row of the previewed character: small square buttons with the skill's icon.
SkillContainerController* SkillRow(engine::Transform* parent, engine::Transform* templates) {
    constexpr float kSize = 52;
    engine::GameObject* row = CreateRect("Skills", parent, {300, kSize}, {0, -150});
    auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 8;
    auto* skills = row->AddComponent<SkillContainerController>();
    skills->container = row->transform();
    // The item is a pattern for the row's buttons, so it is made under the templates object and
    // not in the row, where the layout would give it a place.
    engine::GameObject* item = CreateRect("SkillItem", templates, {kSize, kSize}, {0, 0});
    item->AddComponent<engine::Image>()->color = kButtonColor;
    auto* controller = item->AddComponent<SkillItemController>();
    controller->button = item->AddComponent<engine::Button>();
    auto* icon = UIUtils::CreateStretched("Icon", item->transform())->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    controller->icon = icon;
    item->SetActive(false);
    skills->itemPrefab = controller;
    return skills;
}

// What differs between the three roles. BuildList turns each entry into one list: the name goes to
// its root and preview area, the path to its collection, the prefix to its selectId and the ids to
// its default items.
struct RoleList {
    const char* objectName;
    const char* collectionPath;
    const char* prefix;
    const char* defaultId;
    // A second character owned from the start (none when null).
    const char* extraOwnedId;
};

CharacterResourceCollectionController* BuildList(engine::Transform* parent, const RoleList& role, TabHeader* tab,
                                                 const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen) {
    engine::GameObject* root = UIUtils::CreateStretched(role.objectName, parent);
    // Switched off before the list component is added, so the list is not active while its
    // references are still being filled in.
    root->SetActive(false);
    auto* list = root->AddComponent<CharacterResourceCollectionController>();
    list->selectId = role.prefix;
    list->collectionResourcePath = role.collectionPath;
    // The default id comes first and the extra one, if there is one, after it. The hero role ends
    // up with two ids, the partner and opponent roles with one each.
    list->listSpriteDefault = {role.defaultId};
    if (role.extraOwnedId) list->listSpriteDefault.emplace_back(role.extraOwnedId);
    list->tabCharacter = tab;
    list->listDisable = hideWhileOpen;
    engine::Transform* t = root->transform();
    engine::GameObject* templates = CreateRect("Templates", t, {0, 0}, {0, 0});
    // Being inactive, this holder keeps the patterns below it out of sight even while the list is
    // open.
    templates->SetActive(false);

    // The preview area is a world object: the figure stands with its feet on the origin.
    engine::GameObject* area = engine::GameObject::Create(std::string(role.objectName) + "Preview");
    // Each list gets an area of its own, named after its role, and it is not a child of the list's
    // root.
    list->tCharacterShow = area->transform();
    auto* avatar = CreateRect("Avatar", t, {220, 260}, {0, 130})->AddComponent<engine::Image>();
    avatar->preserveAspect = true;
    avatar->raycastTarget = false;
    avatar->gameObject()->SetActive(false);
    list->imgCharacterAvatar = avatar;
    // The voice switch of a character with voice data; hidden otherwise.
    engine::Button* voice = CreateButton("CharacterVoiceButton", t, {90, 44}, {200, 250}, "Voice");
    voice->gameObject()->SetActive(false);
    list->gButtonVoice = voice->gameObject();
    // Its look: a lit mark while the character's voice is on, a grey one while it is off.
    auto* voiceSwitch = voice->gameObject()->AddComponent<CharacterVoiceButton>();
    // Both marks lie on the same spot of the button, so they are meant to show one at a time. The
    // conditional at the end of the loop body picks the field to assign: the first pass fills
    // gEnable, the second gDisable.
    for (const bool on : {true, false}) {
        engine::GameObject* mark = CreateRect(on ? "VoiceOn" : "VoiceOff", voice->transform(), {12, 12}, {34, 12});
        auto* image = mark->AddComponent<engine::Image>();
        image->color = on ? engine::Color{0.3f, 0.95f, 0.4f, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
        image->raycastTarget = false;
        (on ? voiceSwitch->gEnable : voiceSwitch->gDisable) = mark;
    }
    OnClick(voice, voiceSwitch, &CharacterVoiceButton::OnTogged);

    // The texts and controls are stacked downwards from the figure: name at -40, description at
    // -75, guide at -105, skills at -150, buttons at -230 and the strip at -340. Moving or
    // enlarging one means checking its neighbours.
    list->tName = Label(t, "Name", {480, 36}, {0, -40}, "", 26);
    list->tDescription = Label(t, "Description", {480, 28}, {0, -75}, "", 18);
    engine::Text* guide = Label(t, "Guide", {500, 28}, {0, -105}, "", 17);
    guide->color = kSelectColor;
    list->guideText = guide;
    list->skillContainer = SkillRow(t, templates->transform());

    engine::Button* use = CreateButton("UseButton", t, {150, 56}, {-170, -230}, "Use");
    // The handler is a member of the base class, so CharacterSelect is named to have the list
    // taken as that type and not as its derived one. The other two buttons do the same.
    OnClick<CharacterSelect>(use, list, &CharacterSelect::OnPreviewUse);
    list->gButtonUse = use->gameObject();
    engine::Text* adsLabel = nullptr;
    engine::Button* ads = CreateButton("UnlockAdsButton", t, {150, 56}, {0, -230}, "FREE", &adsLabel);
    engine::GameObject* adMark = CreateRect("InUse", ads->transform(), {34, 20}, {52, 16});
    adMark->AddComponent<engine::Image>()->color = kInUseColor;
    Label(adMark->transform(), "Text", {34, 20}, {0, 0}, "AD", 12);
    OnClick<CharacterSelect>(ads, list, &CharacterSelect::OnPreviewUnlockWithAds);
    list->gButtonUnlockAds = ads->gameObject();
    engine::Text* coinLabel = nullptr;
    // The label starts empty and is handed to the list as tCoinNumber, the text for the price.
    engine::Button* coin = CreateButton("UnlockCoinButton", t, {150, 56}, {170, -230}, "", &coinLabel);
    coin->GetComponent<engine::Image>()->color = engine::Color{0.75f, 0.55f, 0.12f, 1};
    list->tCoinNumber = coinLabel;
    OnClick<CharacterSelect>(coin, list, &CharacterSelect::OnUnlockWithCoin);
    list->gButtonUnlockCoin = coin->gameObject();
    // All three start hidden. The list holds a reference to each, so it can show the ones that fit
    // the previewed cell.
    for (engine::Button* b : {use, ads, coin}) b->gameObject()->SetActive(false);

    // The strip of cells.
    engine::GameObject* view = CreateRect("Strip", t, {530, kCellSize + 26}, {0, -340});
    view->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.25f};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The cells stand in one row, so the strip moves sideways only.
    scroll->vertical = false;
    engine::GameObject* content = CreateRect("Content", view->transform(), {520, kCellSize + 10}, {0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    list->scrollRect = scroll;
    // The list puts its cells under the scrolled content, where the layout spaces them 12 apart;
    // under the strip itself they would not move with it.
    list->tParentIcon = content->transform();
    list->characterResourcePrefab = CellTemplate(templates->transform());
    return list;
}

}  // namespace

SelectCharacterViewUI* BuildCharacterSelectionPanel(engine::Transform* parent,
                                                    const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen) {
    engine::GameObject* root = UIUtils::CreateStretched("CharacterSelection", parent);
    // With a canvas of its own the panel is sorted as a whole, above canvases whose order is below
    // 40.
    root->AddComponent<engine::Canvas>()->sortingOrder = 40;
    auto* display = root->AddComponent<ObjectDisplayController>();
    auto* view = root->AddComponent<SelectCharacterViewUI>();
    view->objectDisplayController = display;
    engine::Transform* t = root->transform();
    // The bars above and below the figure; the middle shows the screen's own background.
    engine::GameObject* top = CreateRect("TopBar", t, {540, 150}, {0, 405});
    top->AddComponent<engine::Image>()->color = kBarColor;
    engine::GameObject* bottom = CreateRect("BottomBar", t, {540, 460}, {0, -250});
    bottom->AddComponent<engine::Image>()->color = kBarColor;
    Label(t, "Title", {300, 50}, {0, 430}, "Characters", 28);
    engine::Button* back = CreateButton("BackButton", t, {100, 50}, {-210, 430}, "Back");
    // The key of the sub-screens' back buttons (theirs are hidden while the lists are open).
    back->gameObject()->AddComponent<MenuKeyBinding>()->key = "backspace";

    engine::GameObject* bar = CreateRect("Tabs", t, {520, 50}, {0, 365});
    bar->AddComponent<TabController>();
    // The order matters: the index of a role is also that of its tab name, its tab button and its
    // list, and index 0 must stay the heroes because the view takes that list.
    const RoleList roles[] = {
        {CharacterResourceCollectionController::HERO_LIST_NAME, SelectedCharacterResource::HEROES_PATH,
         CharacterResourceCollection::HERO_PREFIX, SelectedCharacter::HERO_DEFAULT_ID, "hero-rival-blue"},
        {CharacterResourceCollectionController::PARTNER_LIST_NAME, SelectedCharacterResource::PARTNERS_PATH,
         CharacterResourceCollection::PARTNER_PREFIX, SelectedCharacter::PARTNER_DEFAULT_ID, nullptr},
        {CharacterResourceCollectionController::OPPONENT_LIST_NAME, SelectedCharacterResource::OPPONENTS_PATH,
         CharacterResourceCollection::OP_PREFIX, SelectedCharacter::OPPONENT_DEFAULT_ID, nullptr}};
    const char* const tabNames[] = {"Character", "Partner", "Opponent"};
    std::vector<engine::Ref<CharacterSelect>> lists;
    std::vector<engine::Button*> tabButtons;
    // The tab centres come out at -172, 0 and 172. At a width of 164 this leaves gaps of 8, and
    // the row reaches 254 to either side, inside the 520 wide bar.
    for (int i = 0; i < 3; ++i) {
        engine::Text* label = nullptr;
        engine::Button* button =
            CreateButton(std::string(tabNames[i]) + "Tab", bar->transform(), {164, 46}, {-172.0f + 172.0f * i, 0}, tabNames[i], &label);
        button->GetComponent<engine::Image>()->color = kTabColor;
        label->fontSize = 18;
        auto* tab = button->gameObject()->AddComponent<TabHeader>();
        tab->text = label;
        // A thin line near the lower edge of the tab. It starts hidden and goes into the header's
        // listObjActive, the objects that mark the chosen tab.
        engine::GameObject* line = CreateRect("Active", button->transform(), {156, 4}, {0, -20});
        line->AddComponent<engine::Image>()->color = engine::Color::white();
        line->SetActive(false);
        tab->listObjActive.emplace_back(line);
        tabButtons.push_back(button);
        lists.emplace_back(BuildList(t, roles[i], tab, hideWhileOpen));
    }
    // The view is given just the first list; the partner and opponent lists are reached through
    // their tabs.
    view->listHeroes = lists[0];
    // A tab shows its list in place of the others (the panel stays open).
    for (int i = 0; i < 3; ++i) {
        // The listener keeps its own copy of the references and checks each before use. The other
        // lists are switched off and not closed, because Close would bring back the objects hidden
        // behind the panel. A tap on Partner (i = 1) switches off lists 0 and 2, then opens list
        // 1.
        tabButtons[static_cast<std::size_t>(i)]->onClick.AddListener([lists, i] {
            for (int k = 0; k < 3; ++k)
                if (k != i)
                    if (CharacterSelect* other = lists[static_cast<std::size_t>(k)].get()) other->gameObject()->SetActive(false);
            if (CharacterSelect* chosen = lists[static_cast<std::size_t>(i)].get()) chosen->Open();
        });
    }
    // Back closes the open list (the hidden objects come back) and the panel.
    engine::Ref<ObjectDisplayController> displayRef(display);
    back->onClick.AddListener([lists, displayRef] {
        bool closed = false;
        for (const auto& ref : lists)
            if (CharacterSelect* list = ref.get(); list && list->IsOpen()) {
                // Close goes to the first list that reports being open, as it also restores the
                // hidden objects. A further list that reports the same is just switched off, so
                // restoring happens once.
                if (!closed) list->Close();
                else list->gameObject()->SetActive(false);
                closed = true;
            }
        // Runs even when no list was open, so the back button still hides the panel.
        if (ObjectDisplayController* d = displayRef.get()) d->Hide();
    });
    // Hidden last, once the whole tree is built; the caller gets the view and opens the panel
    // through it.
    root->SetActive(false);
    return view;
}
