/*
 * Builds the selection pages for notes, stages, songs, health bars, touch effects, combo texts and
 * count-downs in code and hands them to a SelectCharacterViewUI. MakePage lays out what the pages
 * share; each page function then adds its own preview, a strip or scroller, and a cell template
 * under an inactive holder. The pages are built hidden, and the view's OpenList methods open them
 * later. Button listeners hold Refs to the lists and the display, so they check at each press
 * whether the target still exists. The view's display has to be set before the build, because its
 * Ref is copied into the back buttons.
 */
#include "menus/CosmeticListScreen.h"

#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/stores/ProfileStore.h"
#include "frame/ui/ColorPicker.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/CharacterViews.h"
#include "menus/CosmeticLists.h"
#include "menus/SelectionListParts.h"
#include "menus/SongSelectCell.h"

using namespace screenparts;
using namespace selectionparts;

namespace {

constexpr engine::Color kLockText{1.0f, 0.55f, 0.45f, 1};
constexpr engine::Color kInUseText{0.05f, 0.2f, 0.08f, 1};

// The marks every cell shows: a yellow frame while selected (behind the cell), a shade with a
// red "locked" while locked, a green "In use" band while in use. The cell's own picture and
// labels go between the frame and the marks.
void AddFrame(CharacterSelectCell* cell, engine::Transform* root, engine::Vector2 size) {
    // The frame is 8 larger than the cell in both directions and the cell's back is drawn over it,
    // so a border 4 wide shows on each side. A stage cell of 150 by 104 gets a frame of 158 by
    // 112.
    engine::GameObject* frame = CreateRect("Select", root, {size.x + 8, size.y + 8}, {0, 0});
    frame->AddComponent<engine::Image>()->color = kSelectColor;
    // The frame and the marks are only decoration and must not take the press meant for the cell's
    // button.
    frame->GetComponent<engine::Image>()->raycastTarget = false;
    auto* back = CreateRect("Back", root, size, {0, 0})->AddComponent<engine::Image>();
    back->color = kCellColor;
    cell->gSelect = frame;
    // A copy of the template starts unselected; the cell reaches the frame through gSelect.
    frame->SetActive(false);
}

// Called after the icon is made, so that the shade and the band lie over it. For a cell 104 high
// the "locked" line is centred at 41 and ends 1 below the top edge, while the "In use" band is
// centred at -41 and spans -52 to -30, flush with the bottom edge.
void AddMarks(CharacterSelectCell* cell, engine::Transform* root, engine::Vector2 size) {
    engine::GameObject* lock = CreateRect("Lock", root, size, {0, 0});
    lock->AddComponent<engine::Image>()->color = kLockShade;
    lock->GetComponent<engine::Image>()->raycastTarget = false;
    Label(lock->transform(), "Text", {size.x, 20}, {0, size.y / 2 - 11}, "locked", 13)->color = kLockText;
    engine::GameObject* inUse = CreateRect("InUse", root, {size.x, 22}, {0, -size.y / 2 + 11});
    inUse->AddComponent<engine::Image>()->color = kInUseColor;
    inUse->GetComponent<engine::Image>()->raycastTarget = false;
    Label(inUse->transform(), "Text", {size.x, 22}, {0, 0}, "In use", 14)->color = kInUseText;
    cell->gLock = lock;
    cell->gInUse = inUse;
    // Both marks start hidden, so a cell shows neither until its state is known.
    lock->SetActive(false);
    inUse->SetActive(false);
}

// A square cell of the horizontal strips: the icon, and the item's id under it.
template <class Cell>
Cell* SquareCell(engine::Transform* parent) {
    // The button and the cell component sit on the same root, so one copy of the template brings
    // the picture, marks and click handling together.
    engine::GameObject* root = CreateRect("Cell", parent, {kCellSize, kCellSize}, {0, 0});
    // The button's hit area: a clear picture over the whole cell.
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    auto* button = root->AddComponent<engine::Button>();
    auto* cell = root->AddComponent<Cell>();
    // The order of these calls is the drawing order: frame and back, then the icon, then the
    // marks.
    AddFrame(cell, root->transform(), {kCellSize, kCellSize});
    // The icon is 14 smaller than the cell and raised by 4, which leaves 7 at the sides, 3 above
    // and 11 below.
    auto* icon = CreateRect("Icon", root->transform(), {kCellSize - 14, kCellSize - 14}, {0, 4})->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    cell->image = icon;
    AddMarks(cell, root->transform(), {kCellSize, kCellSize});
    // The handler is bound through the base class, so Cell has to derive from CharacterSelectCell.
    OnClick<CharacterSelectCell>(button, cell, &CharacterSelectCell::OnClick);
    root->SetActive(false);
    return cell;
}

// A stage cell: wider, with the three-line label (singer, rule, name) over the icon.
MapSelectCell* StageCell(engine::Transform* parent) {
    // This height is repeated in MapPage, which passes 104 to AddStrip; change both together or
    // the strip no longer fits its cells.
    const engine::Vector2 size{150, 104};
    engine::GameObject* root = CreateRect("MapCell", parent, size, {0, 0});
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    auto* button = root->AddComponent<engine::Button>();
    auto* cell = root->AddComponent<MapSelectCell>();
    AddFrame(cell, root->transform(), size);
    auto* icon = CreateRect("Icon", root->transform(), {60, 60}, {0, 0})->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // The icon is faded because the label covers nearly the whole cell and has to stay readable
    // over it.
    icon->color = engine::Color{1, 1, 1, 0.35f};
    cell->image = icon;
    // The label over the lock shade: a locked stage still reads clearly.
    AddMarks(cell, root->transform(), size);
    cell->label = Label(root->transform(), "Text", {146, 100}, {0, 0}, "", 15);
    OnClick<CharacterSelectCell>(button, cell, &CharacterSelectCell::OnClick);
    root->SetActive(false);
    return cell;
}

// One song row of the song list's recycling view.
SongSelectCellView* SongRow(engine::Transform* parent) {
    // The row is 16 lower than the list's cell height, which leaves a gap between neighbouring
    // rows.
    const engine::Vector2 size{500, ListSongSelectController::CELL_HEIGHT - 16};
    engine::GameObject* root = CreateRect("SongSelectCellView", parent, size, {0, 0});
    auto* view = root->AddComponent<SongSelectCellView>();
    // The row has two levels: the root carries the view the recycling list works with, and this
    // body carries the button and the cell. The view's songSelectCell joins the two, so it has to
    // be set for the list to reach the cell.
    engine::GameObject* body = CreateRect("SongSelectCell", root->transform(), size, {0, 0});
    body->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    auto* button = body->AddComponent<engine::Button>();
    auto* cell = body->AddComponent<SongSelectCell>();
    AddFrame(cell, body->transform(), size);
    // The icon spans -230 to -110 across and the title -80 to 220, so they stay apart inside the
    // row's 500. The description runs beneath both.
    auto* icon = CreateRect("Icon", body->transform(), {120, 120}, {-170, 30})->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    cell->image = icon;
    cell->text = Label(body->transform(), "Text", {300, 110}, {70, 50}, "", 22);
    engine::Text* description = Label(body->transform(), "Description", {460, 70}, {0, -70}, "", 17);
    cell->descriptionText = description;
    AddMarks(cell, body->transform(), size);
    view->songSelectCell = cell;
    OnClick<CharacterSelectCell>(button, cell, &CharacterSelectCell::OnClick);
    root->SetActive(false);
    return view;
}

// What a page function needs to go on building after MakePage: the list, the page's transform and
// the holder for cell templates. The pointers do not own anything. The list is kept as its base
// type, and the caller casts it back to the type it gave MakePage.
struct Page {
    CharacterSelect* list = nullptr;
    engine::Transform* t = nullptr;
    engine::Transform* templates = nullptr;
};

// A list's page: the bars, its title and back button, the name, description and hint lines, the
// use and unlock buttons at height `buttonsY`, and its preview area (a world object).
template <class List>
Page MakePage(engine::Transform* parent, const std::string& name, const std::string& title, const std::string& prefix,
              const std::string& defaultId, float buttonsY, const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen,
              const engine::Ref<ObjectDisplayController>& display) {
    engine::GameObject* root = UIUtils::CreateStretched(name, parent);
    // The page is switched off before its parts are added, so nothing of it shows during the
    // build.
    root->SetActive(false);
    auto* list = root->AddComponent<List>();
    list->selectId = prefix;
    // The list of defaults holds just the one id that the page function passes in.
    list->listSpriteDefault = {defaultId};
    list->listDisable = hideWhileOpen;
    engine::Transform* t = root->transform();
    // The page's own bars cover the character tabs of the panel beneath.
    CreateRect("TopBar", t, {540, 150}, {0, 405})->AddComponent<engine::Image>()->color = kBarColor;
    CreateRect("BottomBar", t, {540, 460}, {0, -250})->AddComponent<engine::Image>()->color = kBarColor;
    Label(t, "Title", {320, 50}, {0, 430}, title, 28);
    engine::Button* back = CreateButton("BackButton", t, {100, 50}, {-210, 430}, "Back");
    // The listener keeps Refs, so a press after the list or the display is gone skips that part.
    // Both steps are needed: opening a list also shows the preview display, and closing the list
    // here is paired with hiding that display.
    engine::Ref<CharacterSelect> listRef(list);
    engine::Ref<ObjectDisplayController> displayRef = display;
    back->onClick.AddListener([listRef, displayRef] {
        if (CharacterSelect* l = listRef.get()) l->Close();
        if (ObjectDisplayController* d = displayRef.get()) d->Hide();
    });
    // The holder is inactive, so a cell template placed under it stays out of sight whatever the
    // template's own state.
    engine::GameObject* templates = CreateRect("Templates", t, {0, 0}, {0, 0});
    templates->SetActive(false);
    // The area is created without the page as parent, so hiding the page does not by itself hide
    // what stands in it. Its name comes from the page's: "ListMaps" gives "ListMapsPreview".
    engine::GameObject* area = engine::GameObject::Create(name + "Preview");
    list->tCharacterShow = area->transform();

    // SongPage finds these three labels again by the names "Name", "Description" and "Guide" to
    // move them, so a renamed label would stay where it is put here.
    list->tName = Label(t, "Name", {480, 36}, {0, -40}, "", 26);
    list->tDescription = Label(t, "Description", {480, 28}, {0, -75}, "", 18);
    engine::Text* guide = Label(t, "Guide", {500, 28}, {0, -105}, "", 17);
    guide->color = kSelectColor;
    list->guideText = guide;
    // Three buttons 150 wide at -170, 0 and 170 leave 20 between them. Their handlers are bound to
    // the CharacterSelect base, so the same wiring serves every type of list.
    engine::Button* use = CreateButton("UseButton", t, {150, 56}, {-170, buttonsY}, "Use");
    OnClick<CharacterSelect>(use, list, &CharacterSelect::OnPreviewUse);
    list->gButtonUse = use->gameObject();
    engine::Button* ads = CreateButton("UnlockAdsButton", t, {150, 56}, {0, buttonsY}, "FREE");
    // The small mark sits in the button's upper right corner: 35 to 69 across and 6 to 26 up,
    // within the button's 75 by 28 half size.
    engine::GameObject* adMark = CreateRect("InUse", ads->transform(), {34, 20}, {52, 16});
    adMark->AddComponent<engine::Image>()->color = kInUseColor;
    Label(adMark->transform(), "Text", {34, 20}, {0, 0}, "AD", 12);
    OnClick<CharacterSelect>(ads, list, &CharacterSelect::OnPreviewUnlockWithAds);
    list->gButtonUnlockAds = ads->gameObject();
    engine::Text* coinLabel = nullptr;
    // CreateButton returns the caption through coinLabel; the caption starts empty and the list
    // keeps it as tCoinNumber to write the price into.
    engine::Button* coin = CreateButton("UnlockCoinButton", t, {150, 56}, {170, buttonsY}, "", &coinLabel);
    coin->GetComponent<engine::Image>()->color = engine::Color{0.75f, 0.55f, 0.12f, 1};
    list->tCoinNumber = coinLabel;
    OnClick<CharacterSelect>(coin, list, &CharacterSelect::OnUnlockWithCoin);
    list->gButtonUnlockCoin = coin->gameObject();
    // All three start hidden; the list holds them and decides which ones an item offers.
    for (engine::Button* b : {use, ads, coin}) b->gameObject()->SetActive(false);
    return {list, t, templates->transform()};
}

// The horizontal strip of cells at the page's bottom.
void AddStrip(const Page& page, float cellHeight) {
    // The strip is 26 higher than a cell and its content 10 higher, so the content has 8 free
    // above and below. For stage cells of 104 that is a strip of 130 around a content of 114.
    engine::GameObject* view = CreateRect("Strip", page.t, {530, cellHeight + 26}, {0, -350});
    view->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.25f};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The strip moves sideways only.
    scroll->vertical = false;
    engine::GameObject* content = CreateRect("Content", view->transform(), {520, cellHeight + 10}, {0, 0});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 12;
    scroll->content = content->GetComponent<engine::RectTransform>();
    // The strip's own rectangle is the viewport, so no separate object is needed for it.
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    page.list->scrollRect = scroll;
    // The list puts its cells under this transform, where the layout group spaces them 12 apart.
    page.list->tParentIcon = content->transform();
}

// A flat picture for the preview of the collection pages. It takes no presses and stays hidden
// until the list has something to show in it.
engine::Image* Avatar(const Page& page) {
    auto* avatar = CreateRect("Avatar", page.t, {220, 220}, {0, 150})->AddComponent<engine::Image>();
    avatar->preserveAspect = true;
    avatar->raycastTarget = false;
    avatar->gameObject()->SetActive(false);
    return avatar;
}

// One builder for the four collections that differ only in their list type, cell type, texts and
// folder. List has to offer prefabFolder, imgCharacterAvatar and characterResourcePrefab; Cell has
// to be a CharacterSelectCell.
template <class List, class Cell>
List* CollectionPage(engine::Transform* parent, const std::string& name, const std::string& title,
                     const std::string& prefix, const std::string& defaultId, const std::string& folder,
                     const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen,
                     const engine::Ref<ObjectDisplayController>& display) {
    Page page = MakePage<List>(parent, name, title, prefix, defaultId, -230, hideWhileOpen, display);
    // The cast is valid because MakePage was given the same List type just above; the other page
    // functions rely on the same pairing.
    auto* list = static_cast<List*>(page.list);
    list->prefabFolder = folder;
    list->imgCharacterAvatar = Avatar(page);
    AddStrip(page, kCellSize);
    list->characterResourcePrefab = SquareCell<Cell>(page.templates);
    return list;
}

// A red, green or blue slider of the colour picker, with its letter.
engine::Slider* ColourSlider(engine::Transform* parent, const char* letter, float y, engine::Color tint) {
    // The letter also forms the object names: "R" makes "RLabel" and "RSlider". The label ends at
    // -155 and the bar begins at -140, so they do not touch.
    Label(parent, std::string(letter) + "Label", {30, 22}, {-170, y}, letter, 16);
    engine::GameObject* bar = CreateRect(std::string(letter) + "Slider", parent, {300, 16}, {10, y});
    bar->AddComponent<engine::Image>()->color = tint;
    auto* slider = bar->AddComponent<engine::Slider>();
    // The start value is set before NotePage adds its listeners, so building the slider reports no
    // change to the picker.
    slider->setValue(1);
    return slider;
}

// The buttons sit at -250 here, 20 lower than on the collection pages, to clear the colour picker.
// The picker spans -210 to -120 and the buttons -278 to -222, which leaves 12 between them; at
// -230 the buttons would reach up to -202 and overlap it.
ListNoteSelect* NotePage(engine::Transform* parent, const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen,
                         const engine::Ref<ObjectDisplayController>& display) {
    Page page = MakePage<ListNoteSelect>(parent, "ListNotes", "Note themes", "NOTE-", ProfileStore::DEFAULT_NOTE, -250,
                                         hideWhileOpen, display);
    auto* list = static_cast<ListNoteSelect*>(page.list);
    list->prefabFolder = "notes";
    AddStrip(page, kCellSize);
    list->noteResourcePrefab = SquareCell<CharacterSelectCell>(page.templates);
    engine::GameObject* pickerObject = CreateRect("ColorPicker", page.t, {400, 90}, {0, -165});
    auto* picker = pickerObject->AddComponent<ColorPicker>();
    picker->rSlider = ColourSlider(pickerObject->transform(), "R", 28, engine::Color{0.8f, 0.25f, 0.25f, 1});
    picker->gSlider = ColourSlider(pickerObject->transform(), "G", 0, engine::Color{0.25f, 0.7f, 0.3f, 1});
    picker->bSlider = ColourSlider(pickerObject->transform(), "B", -28, engine::Color{0.25f, 0.4f, 0.85f, 1});
    // The three listeners share this Ref, so a slider that outlives the picker changes nothing.
    // Each slider reports to its own channel handler; crossing them would mix up the colours.
    engine::Ref<ColorPicker> ref(picker);
    picker->rSlider->onValueChanged.AddListener([ref](float v) {
        if (ColorPicker* p = ref.get()) p->OnColorRChanged(v);
    });
    picker->gSlider->onValueChanged.AddListener([ref](float v) {
        if (ColorPicker* p = ref.get()) p->OnColorGChanged(v);
    });
    picker->bSlider->onValueChanged.AddListener([ref](float v) {
        if (ColorPicker* p = ref.get()) p->OnColorBChanged(v);
    });
    // The picker starts hidden and is handed to the list, which can show it when it applies.
    pickerObject->SetActive(false);
    list->colorPicker = picker;
    return list;
}

MapSelect* MapPage(engine::Transform* parent, const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen,
                   const engine::Ref<ObjectDisplayController>& display) {
    Page page = MakePage<MapSelect>(parent, "ListMaps", "Stages", "MAP-", ProfileStore::DEFAULT_MAP, -230, hideWhileOpen,
                                    display);
    auto* list = static_cast<MapSelect*>(page.list);
    list->prefabFolder = "maps";
    list->customScale = 0.5f;
    // The container spans 30 to 290 in height and the preview button below it ends at 25, so the
    // two do not overlap. Icon and text are its children and appear and vanish with it.
    engine::GameObject* container = CreateRect("PreviewContainer", page.t, {300, 260}, {0, 160});
    container->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.35f};
    auto* icon = CreateRect("Icon", container->transform(), {120, 120}, {0, 50})->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    list->iconChar = icon;
    list->textInfo = Label(container->transform(), "Info", {280, 100}, {0, -60}, "", 18);
    container->SetActive(false);
    list->previewContainer = container;
    engine::Button* preview = CreateButton("PreviewButton", page.t, {160, 50}, {0, 0}, "Preview");
    OnClick<MapSelect>(preview, list, &MapSelect::PreviewMap);
    // The button starts hidden; the list keeps it as buttonPreview so it can offer it.
    preview->gameObject()->SetActive(false);
    list->buttonPreview = preview->gameObject();
    // The height has to equal that of StageCell's template.
    AddStrip(page, 104);
    list->mapSelectCellPrefab = StageCell(page.templates);
    return list;
}

// Songs use a vertical recycling list in place of the strip, so this page sets scroller and
// cellView and leaves scrollRect and tParentIcon unset. The scroller spans -240 to 320, and the
// buttons at -300 reach up to -272, clear of it.
ListSongSelectController* SongPage(engine::Transform* parent,
                                   const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen,
                                   const engine::Ref<ObjectDisplayController>& display) {
    Page page = MakePage<ListSongSelectController>(parent, "ListSongs", "Songs", "SONG-", ProfileStore::DEFAULT_SONG,
                                                   -300, hideWhileOpen, display);
    // Below, the three lines move down by 300: the name goes from -40 to -340, the description
    // from -75 to -375 and the hint from -105 to -405. Their sideways position is 0 before and
    // after.
    auto* list = static_cast<ListSongSelectController*>(page.list);
    // The song page shows no preview: its rows fill the middle, the lines sit under them.
    for (const char* line : {"Name", "Description", "Guide"})
        if (engine::Transform* label = page.t->Find(line))
            if (auto* rect = label->gameObject()->GetComponent<engine::RectTransform>())
                rect->setAnchoredPosition({0, rect->anchoredPosition().y - 300});
    engine::GameObject* view = CreateRect("Scroller", page.t, {520, 560}, {0, 40});
    view->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.25f};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    // The rows fill the width, so only vertical movement is left on.
    scroll->horizontal = false;
    auto* recycling = view->AddComponent<engine::RecyclingList>();
    // The recycling list needs the scroll rect to follow, so it is set before the list receives
    // the scroller.
    recycling->scrollRect = scroll;
    list->scroller = recycling;
    list->cellView = SongRow(page.templates);
    return list;
}

}  // namespace

// Every call builds a new set of pages under the view, so it is meant to run once for each view; a
// null view is ignored. The objects in hideWhileOpen are copied into each list's listDisable. The
// view's listHeroes is not touched and has to be set elsewhere.
void BuildCosmeticLists(SelectCharacterViewUI* view, const std::vector<engine::Ref<engine::GameObject>>& hideWhileOpen) {
    if (!view) return;
    engine::Transform* parent = view->transform();
    // This is a copy: a display assigned to the view after this call does not reach the pages'
    // back buttons.
    const engine::Ref<ObjectDisplayController> display = view->objectDisplayController;
    view->listNotes = NotePage(parent, hideWhileOpen, display);
    view->listMaps = MapPage(parent, hideWhileOpen, display);
    view->listSongs = SongPage(parent, hideWhileOpen, display);
    view->listHealthBars = CollectionPage<HealthBarListController, HealthBarSelectCell>(
        parent, "ListHealthBars", "Health bars", "healthbar-", ProfileStore::DEFAULT_HEALTH_BAR, "healthbars/prefabs",
        hideWhileOpen, display);
    view->listTouchEffect = CollectionPage<TouchEffectListController, TouchEffectSelectCell>(
        parent, "ListTouchEffects", "Touch effects", "toucheffect-", ProfileStore::DEFAULT_TOUCH_EFFECT,
        "toucheffects/prefabs", hideWhileOpen, display);
    view->listComboText = CollectionPage<ComboTextListController, CustomObjectSelectCell>(
        parent, "ListComboTexts", "Combo texts", "combotext-", ProfileStore::DEFAULT_COMBO_TEXT, "combotexts/prefabs",
        hideWhileOpen, display);
    view->countDownStartGame = CollectionPage<CountDownStartGameListController, CustomObjectSelectCell>(
        parent, "ListCountDowns", "Count-downs", "countdown-", ProfileStore::DEFAULT_COUNT_DOWN,
        "countdownstartgame/prefabs", hideWhileOpen, display);
    // The panel's own back (and its key) closes an open skin list as well, so the screen's
    // objects the list hid come back whichever back answers.
    if (engine::Transform* panelBack = parent->Find("BackButton"))
        if (auto* button = panelBack->GetComponent<engine::Button>()) {
            // The Refs are copied into the listener, so this has to follow the assignments above;
            // taken earlier they would be empty and the panel's back would close nothing.
            const std::vector<engine::Ref<CharacterSelect>> lists{view->listNotes,      view->listMaps,
                                                                  view->listSongs,      view->listHealthBars,
                                                                  view->listTouchEffect, view->listComboText,
                                                                  view->countDownStartGame};
            // The test reads the page's own flag, which stays true when only the panel above it is
            // hidden. Asking for activity in the hierarchy would miss an open list if the panel's
            // other listener ran first.
            button->onClick.AddListener([lists] {
                // The panel may already be hidden: a list counts as open while its page is shown.
                for (const auto& ref : lists)
                    if (CharacterSelect* list = ref.get(); list && list->gameObject()->activeSelf()) list->Close();
            });
        }
}
