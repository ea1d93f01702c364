/*
 * Builds the free play interface in code: the song cells, the list with its tab bar and search
 * box, the difficulty picker, the song options dialog and the battle side chooser. Each builder
 * creates the objects, hands the parts to the component that drives them and binds the buttons to
 * that component's methods. Handlers hold engine::Ref and look the target up at the click, doing
 * nothing if it is gone. Cells and tabs are made as inactive templates to be copied, and the list
 * is returned inactive, so its caller has to activate it.
 */
#include "menus/FreePlayScreen.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/UIUtils.h"
#include "menus/CharacterViews.h"
#include "menus/FreePlayController.h"
#include "menus/HighScore.h"
#include "menus/ListSongController.h"
#include "menus/SelectMode.h"
#include "menus/DownloadButtonUI.h"
#include "menus/SongOptionPopup.h"
#include "menus/SongUI.h"
#include "menus/TwoBrakkanSongUI.h"
#include "songs/SwapCharacterSelect.h"

using namespace screenparts;

namespace {

constexpr engine::Color kLockedRow{0.30f, 0.20f, 0.24f, 1};
constexpr engine::Color kUnlockedRow{0.20f, 0.26f, 0.40f, 1};
constexpr engine::Color kStarColor{1.0f, 0.82f, 0.2f, 1};
constexpr engine::Color kTabColor{0.18f, 0.2f, 0.3f, 1};
// Cells are 500 wide inside a 540 wide scroll view, which leaves 20 at either side when they are
// centred.
constexpr float kCellWidth = 500;

engine::Text* Label(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 at,
                    const std::string& text, int fontSize) {
    // The text component is returned so that the caller can keep it and fill it later; many labels
    // start out empty.
    engine::Text* label = AddLabel(CreateRect(name, parent, size, at), text);
    label->fontSize = fontSize;
    return label;
}

// Binds a button of a cell template to an operation of that cell; copies bind to themselves.
void OnCell(engine::Button* button, SongUI* cell, void (SongUI::*handler)()) {
    // Taking the method as a pointer lets one helper serve every plain cell button. The cell is
    // looked up again at each click, and a null result makes the click do nothing.
    engine::Ref<SongUI> ref(cell);
    button->onClick.AddListener([ref, handler] {
        if (SongUI* c = ref.get()) (c->*handler)();
    });
}

// A tab template: a dark button whose label turns the accent colour while active, with an
// underline shown while active.
template <class T>
T* TabTemplate(engine::Transform* parent, const std::string& name, float width) {
    // The label starts empty because FreePlayTabHeaderController::MakeTab writes the real caption
    // into each copy. T is TabHeader for the fixed tabs and FreePlayTabHeader for the week tabs,
    // which also carry an icon and a week number.
    engine::Text* label = nullptr;
    engine::Button* button = CreateButton(name, parent, {width, 46}, {0, 0}, "", &label);
    button->GetComponent<engine::Image>()->color = kTabColor;
    label->fontSize = 15;
    auto* tab = button->gameObject()->AddComponent<T>();
    tab->text = label;
    engine::GameObject* line = CreateRect("Active", button->transform(), {width - 8, 4}, {0, -20});
    line->AddComponent<engine::Image>()->color = engine::Color::white();
    tab->listObjActive.emplace_back(line);
    // The template itself stays hidden; MakeTab switches each copy on.
    button->gameObject()->SetActive(false);
    return tab;
}

// The row of skin buttons along the cell's foot: each opens one cosmetic list.
void AddSkinButtons(engine::Transform* cell) {
    // One BoostItemUI on the row serves all its buttons, so they share a single target instead of
    // having one each.
    auto* boost = CreateRect("BoostItems", cell, {kCellWidth, 20}, {0, -134})->AddComponent<BoostItemUI>();
    engine::Ref<BoostItemUI> boostRef(boost);
    struct Entry {
        const char* name;
        const char* text;
        void (BoostItemUI::*open)();
    };
    const Entry entries[] = {{"NotesButton", "Notes", &BoostItemUI::OnClickListNotes},
                             {"MapsButton", "Maps", &BoostItemUI::OnClickListMaps},
                             {"SongsButton", "Songs", &BoostItemUI::OnClickListSongs},
                             {"HealthBarsButton", "Bars", &BoostItemUI::OnClickListHealthBars},
                             {"TouchEffectButton", "Touch", &BoostItemUI::OnClickTouchEffectButton},
                             {"ComboTextButton", "Combo", &BoostItemUI::OnClickComboTextButton},
                             {"CountDownButton", "Count", &BoostItemUI::OnClickCountDownButton}};
    constexpr float kWidth = 66;
    // With a step of 66 + 4 = 70 the seven buttons sit at -210, -140 and so on up to 210. The row
    // then reaches from -243 to 243, within the 500 wide cell.
    float x = -3 * (kWidth + 4);
    for (const Entry& entry : entries) {
        engine::Text* label = nullptr;
        engine::Button* button = CreateButton(entry.name, boost->transform(), {kWidth, 20}, {x, 0}, entry.text, &label);
        button->GetComponent<engine::Image>()->color = engine::Color{0.3f, 0.42f, 0.6f, 1};
        label->fontSize = 13;
        // Copied out of the table, because `entries` is gone by the time a button is clicked.
        const auto open = entry.open;
        button->onClick.AddListener([boostRef, open] {
            if (BoostItemUI* b = boostRef.get()) (b->*open)();
        });
        x += kWidth + 4;
    }
}

}  // namespace

engine::GameObject* CreateSongCellTemplate(engine::Transform* parent, GameMode mode, SelectMode* picker,
                                           ListSongController* list, bool withOptions,
                                           const std::function<SongUI*(engine::GameObject*)>& addCell) {
    // The cell is 12 lower than the list's row height, which leaves a gap between neighbouring
    // rows. The object name tells the variant with an options button from the plain one.
    engine::GameObject* root = CreateRect(withOptions ? "SongUINew" : "SongUI", parent, {kCellWidth, ListSongController::SONG_ROW_HEIGHT - 12}, {0, 0});
    auto* background = root->AddComponent<engine::Image>();
    // The battle list's cells open the side chooser before their play.
    SongUI* cell = addCell                         ? addCell(root)
                   : mode == GameMode::TwoBrakkan ? root->AddComponent<TwoBrakkanSongUI>()
                                                  : root->AddComponent<SongUI>();
    // A custom addCell may return null. The code below uses the cell without checking it, so a
    // plain SongUI steps in.
    if (!cell) cell = root->AddComponent<SongUI>();
    cell->gameMode = mode;
    // The picker and the list are shared: every cell made from this template works with the same
    // difficulty choice and the same list.
    cell->selectMode = picker;
    cell->listSongController = list;
    cell->mainBackground = background;
    // The order matters: entry 0 is the locked colour and entry 1 the unlocked one.
    cell->backgroundColor = {kLockedRow, kUnlockedRow};
    engine::Transform* t = root->transform();

    cell->indexTxt = Label(t, "Index", {60, 50}, {-210, 105}, "", 26);
    cell->songNameTxt = Label(t, "SongName", {340, 50}, {0, 105}, "", 28);
    cell->singerTxt = Label(t, "Singer", {340, 36}, {0, 62}, "", 19);
    for (int i = 0; i < 3; ++i) {
        // The stars land at x = -36, 0 and 36; being 26 wide, they have gaps of 10 between them.
        // They are added from left to right, so the index in Stars is also the position on screen,
        // and all three start hidden.
        engine::GameObject* star = CreateRect("Star" + std::to_string(i), t, {26, 26}, {-36.0f + 36.0f * i, 24});
        star->AddComponent<engine::Image>()->color = kStarColor;
        star->SetActive(false);
        cell->Stars.emplace_back(star);
    }

    // The favourite toggle: a star that is bright while the song is a favourite.
    engine::Button* like = CreateButton("Favorite", t, {56, 56}, {205, 105}, "");
    like->GetComponent<engine::Image>()->color = engine::Color{0.3f, 0.3f, 0.36f, 1};
    // A TabHeader serves here as a plain two-state switch: the bright star is its only
    // active-state object, so favouriteness is shown the way a selected tab is.
    auto* likeTab = like->gameObject()->AddComponent<TabHeader>();
    engine::GameObject* on = CreateRect("On", like->transform(), {36, 36}, {0, 0});
    on->AddComponent<engine::Image>()->color = kStarColor;
    likeTab->listObjActive.emplace_back(on);
    cell->favoriteStar = likeTab;
    OnCell(like, cell, &SongUI::toggleLikeSong);

    // The options button of the cells that offer custom play: shown while the song is unlocked.
    if (withOptions) {
        engine::Text* optionsLabel = nullptr;
        engine::Button* options = CreateButton("SongOption", t, {56, 56}, {205, 40}, "...", &optionsLabel);
        options->GetComponent<engine::Image>()->color = engine::Color{0.42f, 0.42f, 0.55f, 1};
        optionsLabel->fontSize = 22;
        cell->songOption = options->gameObject();
        OnCell(options, cell, &SongUI::OnClickCustomSongOptionPopup);
    }

    // Unlocked: the play button and the high score.
    engine::GameObject* unlockGroup = CreateRect("UnlockGroup", t, {kCellWidth, 150}, {0, -60});
    // The play button and the high score share this parent, so a single switch shows or hides
    // both.
    cell->unlockGroup = unlockGroup;
    engine::Button* play = CreateButton("PlayButton", unlockGroup->transform(), {220, 70}, {0, -25}, "Play");
    OnCell(play, cell, &SongUI::Play);
    // The high score sits right on the path "UnlockGroup/Highscore".
    engine::GameObject* highScore = CreateRect("Highscore", unlockGroup->transform(), {360, 34}, {0, 40});
    auto* highScoreText = highScore->AddComponent<engine::Text>();
    highScoreText->fontSize = 20;
    highScoreText->alignment = engine::TextAnchor::MiddleCenter;
    highScoreText->supportRichText = false;
    auto* highScoreUI = highScore->AddComponent<HighScore>();
    // The score display gets the cell's own mode, so both refer to the same one.
    highScoreUI->gameMode = mode;
    highScoreUI->textUI = highScoreText;

    // Locked: the lock mark and the two unlock buttons.
    engine::GameObject* lock = CreateRect("IconLock", t, {150, 40}, {0, -25});
    lock->AddComponent<engine::Image>()->color = engine::Color{0.55f, 0.12f, 0.12f, 1};
    AddLabel(lock, "Locked")->fontSize = 20;
    cell->iconLock = lock;
    engine::Text* adsLabel = nullptr;
    // The two unlock buttons are 200 wide at -115 and 115, so 30 stays free between them and their
    // outer edges at -215 and 215 remain inside the cell.
    engine::Button* ads = CreateButton("UnlockButton", t, {200, 60}, {-115, -95}, "Watch ad", &adsLabel);
    adsLabel->fontSize = 18;
    adsLabel->GetComponent<engine::RectTransform>()->setAnchoredPosition({0, 0});
    cell->numAdsRemainText = Label(ads->transform(), "NumAdsRemain", {60, 30}, {70, 14}, "", 16);
    cell->unlockButton = ads->gameObject();
    OnCell(ads, cell, &SongUI::viewAdsToUnlock);
    engine::Button* coins = CreateButton("UnlockByCoin", t, {200, 60}, {115, -95}, "Coins", nullptr);
    cell->numCoinNeedText = Label(coins->transform(), "NumCoinNeed", {80, 30}, {60, 14}, "", 16);
    cell->unlockByCoinObject = coins->gameObject();
    OnCell(coins, cell, &SongUI::OnClickUnlockByCoin);
    // Both unlock buttons start hidden, so a copied cell offers neither until it is filled with a
    // song.
    ads->gameObject()->SetActive(false);
    coins->gameObject()->SetActive(false);

    // The portrait list's cells carry the character button: it opens the character lists.
    if (mode == GameMode::FreePlay) {
        engine::Text* charLabel = nullptr;
        engine::Button* character = CreateButton("CharacterButton", t, {70, 56}, {205, -25}, "Char", &charLabel);
        character->GetComponent<engine::Image>()->color = engine::Color{0.55f, 0.3f, 0.6f, 1};
        charLabel->fontSize = 16;
        // This button has a BoostItemUI of its own, apart from the one that the skin button row
        // creates for itself.
        auto* boost = character->gameObject()->AddComponent<BoostItemUI>();
        engine::Ref<BoostItemUI> boostRef(boost);
        character->onClick.AddListener([boostRef] {
            if (BoostItemUI* b = boostRef.get()) b->OnClickListHeroes();
        });
    }
    if (mode == GameMode::FreePlay) AddSkinButtons(t);

    // Hidden only after all parts are bound. A copy starts hidden as well and has to be activated
    // by whoever makes it.
    root->SetActive(false);
    return root;
}

engine::GameObject* BuildFreePlayList(engine::Transform* parent, GameMode mode, SelectMode* picker) {
    engine::GameObject* root = CreateRect("SongList", parent, {540, 820}, {0, -60});
    // Inactive while it is being built, so the components added below do not start before their
    // fields are set. It is also returned that way.
    root->SetActive(false);
    // The list first: it starts (empty) before the screen chooses its first tab.
    auto* list = root->AddComponent<ListSongController>();
    auto* screen = root->AddComponent<FreePlayController>();
    // The mode is needed in two places: the screen passes its copy to the level controller, while
    // the tab bar reads the list's copy to find the weeks that have songs.
    screen->gameMode = mode;
    screen->listSongController = list;
    list->gameMode = mode;

    // The tab bar, with the search box at its end.
    engine::GameObject* bar = CreateRect("TabBar", root->transform(), {536, 50}, {0, 375});
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 3;
    // A hidden, zero-sized holder for everything that is only copied: the tab templates, the two
    // cell templates and the notice row. Nothing under it is drawn, even if a template were
    // switched on.
    engine::GameObject* templates = CreateRect("Templates", root->transform(), {0, 0}, {0, 0});
    templates->SetActive(false);
    auto* tabs = bar->AddComponent<FreePlayTabHeaderController>();
    tabs->listSongController = list;
    tabs->tabAllPrefab = TabTemplate<TabHeader>(templates->transform(), "TabAll", 56);
    tabs->tabNewPrefab = TabTemplate<TabHeader>(templates->transform(), "TabNew", 56);
    tabs->tabFavoritePrefab = TabTemplate<TabHeader>(templates->transform(), "TabFavorite", 76);
    auto* weekTab = TabTemplate<FreePlayTabHeader>(templates->transform(), "TabWeek", 82);
    weekTab->text->fontSize = 13;
    tabs->tabHeaderPrefab = weekTab;

    // Created as a child of the bar before any tab exists, so it is the first child for now;
    // FreePlayTabHeaderController::Start moves it behind the tabs.
    engine::GameObject* searchBox = CreateRect("SearchBox", bar->transform(), {110, 46}, {0, 0});
    searchBox->AddComponent<engine::Image>()->color = engine::Color{0.9f, 0.9f, 0.94f, 1};
    auto* field = searchBox->AddComponent<engine::InputField>();
    engine::Text* fieldText = AddLabel(searchBox, "");
    fieldText->fontSize = 16;
    fieldText->color = engine::Color{0.1f, 0.1f, 0.16f, 1};
    // What the player types is shown as typed: no markup.
    fieldText->supportRichText = false;
    field->textComponent = fieldText;
    field->characterLimit = 64;
    // A grey hint while the field is empty.
    engine::Text* hint = AddLabel(searchBox, "Search");
    hint->fontSize = 16;
    hint->color = engine::Color{0.45f, 0.45f, 0.5f, 1};
    hint->gameObject()->setName("Placeholder");
    engine::Ref<ListSongController> listRef(list);
    engine::Ref<engine::GameObject> hintRef(hint->gameObject());
    // Runs on typing and also when FreePlayController::SearchSong sets the text, which is how a
    // remembered search reaches the list. The hint is hidden as soon as there is text and returns
    // when the field is emptied.
    field->onValueChanged.AddListener([listRef, hintRef](const std::string& text) {
        if (engine::GameObject* h = hintRef.get()) h->SetActive(text.empty());
        if (ListSongController* l = listRef.get()) l->searchSongValueChange();
    });
    // SearchSong reaches the field through the list, so without this link it could not put the
    // remembered text into the box.
    list->searchInputField = field;
    tabs->gSearchBox = searchBox;

    // The rows, under the bar.
    // It ends above the mode select screen's settings button.
    engine::GameObject* view = CreateRect("Scroller", root->transform(), {540, 680}, {0, 8});
    view->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.15f};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    auto* recycling = view->AddComponent<engine::RecyclingList>();
    recycling->scrollRect = scroll;
    list->scroller = recycling;

    // Hidden at first; the list holds a reference to it and so can show it when there are no rows
    // to display.
    engine::Text* inform = Label(root->transform(), "InformText", {480, 60}, {0, 250}, "No song found", 22);
    inform->supportRichText = false;
    inform->gameObject()->SetActive(false);
    list->informText = inform;

    // Two variants are made with the same mode, picker and list; they differ only in the options
    // button and the object's name. Both stay under the hidden holder.
    list->songPrefab = CreateSongCellTemplate(templates->transform(), mode, picker, list)->GetComponent<SongUI>();
    list->songPrefabNew =
        CreateSongCellTemplate(templates->transform(), mode, picker, list, true)->GetComponent<SongUI>();
    engine::GameObject* notice = CreateRect("TextNoticeSong", templates->transform(),
                                            {kCellWidth, ListSongController::NOTICE_ROW_HEIGHT - 10}, {0, 0});
    notice->AddComponent<engine::Image>()->color = engine::Color{0.16f, 0.3f, 0.22f, 1};
    // The notice is no song, but songs and notices are both handed to the list as SongUI
    // references. Only its mode is set here: it has no buttons, stars or unlock parts, so those
    // references stay empty on it.
    notice->AddComponent<SongUI>()->gameMode = mode;
    Label(notice->transform(), "Text", {480, 90}, {0, 0}, "Watch an ad to unlock the next songs!", 20);
    notice->SetActive(false);
    list->textNoticeSongPrefab = notice->GetComponent<SongUI>();
    return root;
}

namespace {

// A two-state toggle: a button whose child `on` shows while the choice is made.
engine::Button* ChoiceButton(engine::Transform* parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 at, const std::string& text, engine::GameObject** on) {
    // `on` is an output and must not be null: it receives the lit patch, which the caller stores
    // so that the popup can switch it. The patch is 10 smaller than the button each way, so a 200
    // by 56 button keeps a dark rim of 5 around a 190 by 46 patch.
    engine::Text* label = nullptr;
    engine::Button* button = CreateButton(name, parent, size, at, "", &label);
    button->GetComponent<engine::Image>()->color = engine::Color{0.25f, 0.27f, 0.36f, 1};
    *on = CreateRect("On", button->transform(), {size.x - 10, size.y - 10}, {0, 0});
    (*on)->AddComponent<engine::Image>()->color = engine::Color{0.25f, 0.6f, 0.95f, 1};
    (*on)->SetActive(false);
    // The patch was created after the label and would cover it, so the label is moved to the end
    // to be drawn on top.
    label->transform()->SetAsLastSibling();
    label->text = text;
    label->fontSize = 18;
    return button;
}

}  // namespace

SelectMode* CreateDifficultyPicker(engine::Transform* parent, engine::Vector2 at, float height,
                                   engine::Vector2 stepButton) {
    // The middle button is 240 wide, reaching from -120 to 120. With the options dialog's 60 wide
    // step buttons, "<" covers -200 to -140, so 20 stay free beside it and the whole fits the
    // width of 420.
    engine::GameObject* picker = CreateRect("SelectMode", parent, {420, height}, at);
    auto* select = picker->AddComponent<SelectMode>();
    engine::Ref<SelectMode> selectRef(select);
    engine::Button* previous = CreateButton("PreviousDifficulty", picker->transform(), stepButton, {-170, 0}, "<");
    engine::Button* current = CreateButton("CurrentDifficulty", picker->transform(), {240, stepButton.y}, {0, 0}, "");
    engine::Button* next = CreateButton("NextDifficulty", picker->transform(), stepButton, {170, 0}, ">");
    // The order is the index order in listDifficultMode: easy is 0, normal 1, hard 2 and hell 3.
    // All four labels fill the same middle button and start hidden, so that one at a time can be
    // shown.
    for (const char* name : {"easy", "normal", "hard", "hell"}) {
        engine::GameObject* label = UIUtils::CreateStretched(name, current->transform());
        AddLabel(label, name);
        label->SetActive(false);
        select->listDifficultMode.emplace_back(label);
    }
    previous->onClick.AddListener([selectRef] {
        if (SelectMode* m = selectRef.get()) m->PreviousMode();
    });
    next->onClick.AddListener([selectRef] {
        if (SelectMode* m = selectRef.get()) m->NextMode();
    });
    current->onClick.AddListener([selectRef] {
        if (SelectMode* m = selectRef.get()) m->OnClickCurrentMode();
    });
    return select;
}

SongOptionPopup* BuildSongOptionPopup(engine::Transform* parent) {
    engine::GameObject* root = UIUtils::CreateStretched("SongOptionPopup", parent);
    // Kept inactive until every field and handler is in place, so the popup component cannot start
    // half wired; the end of this function turns it on.
    root->SetActive(false);
    auto* popup = root->AddComponent<SongOptionPopup>();
    engine::Ref<SongOptionPopup> ref(popup);
    // Binds a button to a method of the popup. `ref` is captured by value in both lambdas, because
    // the inner one outlives this function.
    auto onClick = [ref](engine::Button* button, void (SongOptionPopup::*handler)()) {
        button->onClick.AddListener([ref, handler] {
            if (SongOptionPopup* p = ref.get()) (p->*handler)();
        });
    };

    // The dimmed screen takes every touch; the dialog box sits in the middle.
    engine::GameObject* container = UIUtils::CreateStretched("Container", root->transform());
    container->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};
    popup->container = container;
    engine::GameObject* box = CreateRect("Box", container->transform(), {480, 640}, {0, 0});
    box->AddComponent<engine::Image>()->color = engine::Color{0.14f, 0.15f, 0.22f, 1};
    engine::Transform* b = box->transform();
    Label(b, "Title", {360, 50}, {0, 285}, "Song options", 28);
    onClick(CreateButton("CloseButton", b, {56, 56}, {205, 285}, "X"), &SongOptionPopup::Hide);

    // The side: the player's character (1) or the opponent's (2).
    Label(b, "SideLabel", {400, 30}, {0, 225}, "Play as", 18);
    // Creates one side's button with a bright and a dimmed picture stacked at the same spot, and
    // stores them through the reference parameters. Both are left visible here, so the popup has
    // to choose one; otherwise the dimmed picture, created later, lies on top.
    auto side = [&](const std::string& name, float x, engine::Ref<engine::Image>& enable,
                    engine::Ref<engine::Image>& disable, void (SongOptionPopup::*handler)()) {
        engine::Button* button = CreateButton(name, b, {110, 110}, {x, 150}, "");
        button->GetComponent<engine::Image>()->color = engine::Color{0.25f, 0.27f, 0.36f, 1};
        engine::Image* on = CreateRect("Enable", button->transform(), {100, 100}, {0, 0})->AddComponent<engine::Image>();
        on->color = engine::Color::white();
        engine::Image* off = CreateRect("Disable", button->transform(), {100, 100}, {0, 0})->AddComponent<engine::Image>();
        off->color = engine::Color{0.4f, 0.4f, 0.45f, 0.8f};
        enable = on;
        disable = off;
        onClick(button, handler);
    };
    side("Character1", -80, popup->character1Enable, popup->character1Disable, &SongOptionPopup::OnSelectCharacter1);
    side("Character2", 80, popup->character2Enable, popup->character2Disable, &SongOptionPopup::OnSelectCharacter2);

    // The note direction: two choices, one lit.
    engine::GameObject* down = nullptr;
    engine::GameObject* up = nullptr;
    onClick(ChoiceButton(b, "NoteDown", {200, 56}, {-105, 60}, "Falling notes", &down), &SongOptionPopup::OnSelectNoteDown);
    onClick(ChoiceButton(b, "NoteUp", {200, 56}, {105, 60}, "Rising notes", &up), &SongOptionPopup::OnSelectNoteUp);
    // These can only be read after the two ChoiceButton calls above, which fill `down` and `up`.
    popup->noteDownEnable = down;
    popup->noteUpEnable = up;

    engine::GameObject* bot = nullptr;
    onClick(ChoiceButton(b, "BotPlay", {200, 56}, {0, -5}, "Bot play", &bot), &SongOptionPopup::OnSelectBotPlay);
    popup->botPlayEnable = bot;

    // The difficulty: its own picker, reset to normal whenever the dialog opens.
    popup->selectMode = CreateDifficultyPicker(b, {0, -70}, 56, {60, 50});

    // Start and end of the played part, in whole seconds; empty plays the whole song.
    auto timeField = [&](const std::string& name, float x, const std::string& caption) {
        // Each caption takes its object name from its field, as in "StartTimeLabel", so the two
        // captions stay distinct.
        Label(b, name + "Label", {200, 28}, {x, -118}, caption, 16);
        engine::GameObject* go = CreateRect(name, b, {180, 46}, {x, -152});
        go->AddComponent<engine::Image>()->color = engine::Color{0.9f, 0.9f, 0.94f, 1};
        auto* field = go->AddComponent<engine::InputField>();
        engine::Text* text = AddLabel(go, "");
        text->fontSize = 20;
        text->color = engine::Color{0.1f, 0.1f, 0.16f, 1};
        text->supportRichText = false;
        field->textComponent = text;
        // Six characters allow entries up to 999999.
        field->characterLimit = 6;
        // Both fields call the same method and the changed text is not passed on, so the popup has
        // to read the fields itself.
        field->onValueChanged.AddListener([ref](const std::string&) {
            if (SongOptionPopup* p = ref.get()) p->OnStartEndTimeValueChanged();
        });
        return field;
    };
    popup->startTime = timeField("StartTime", -105, "Start (s)");
    popup->endTime = timeField("EndTime", 105, "End (s)");

    engine::Text* guide = Label(b, "GuideText", {440, 30}, {0, -200}, "", 16);
    guide->supportRichText = false;
    popup->guideText = guide;
    engine::Button* play = CreateButton("PlayButton", b, {220, 60}, {0, -260}, "Play");
    onClick(play, &SongOptionPopup::Play);
    popup->buttonPlay = play->gameObject();
    // It lies exactly over the Play button, at 0, -260 with the same size, so just one of them may
    // be visible; the advert variant starts hidden.
    engine::Button* ads = CreateButton("PlayByAdsButton", b, {220, 60}, {0, -260}, "Watch ad & play");
    ads->GetComponent<engine::Image>()->color = engine::Color{0.9f, 0.5f, 0.1f, 1};
    onClick(ads, &SongOptionPopup::PlayWithAds);
    popup->buttonPlayByAds = ads->gameObject();
    ads->gameObject()->SetActive(false);

    // The song's week in story mode.
    engine::Text* storyLabel = nullptr;
    // At -175 and 110 wide it ends at -120, which leaves 10 before the play button's left edge at
    // -110.
    onClick(CreateButton("StoryModeButton", b, {110, 60}, {-175, -260}, "Story", &storyLabel),
            &SongOptionPopup::OpenStoryMode);
    storyLabel->fontSize = 18;

    // The visible part is hidden before the root is switched on, so the dialog does not flash up.
    // The root then stays active with the popup component on it, and opening or closing only has
    // to switch the container.
    container->SetActive(false);
    root->SetActive(true);
    return popup;
}

TwoBrakkanSongUIDetail* BuildBattleSideChooser(engine::Transform* holder, engine::Transform* parent) {
    // The component sits on an empty object under `holder`, apart from the visible panel under
    // `parent`. Hiding the panel therefore does not deactivate the chooser that has to show it
    // again.
    auto* chooser = CreateRect("TwoBrakkanSongUIDetail", holder, {0, 0}, {0, 0})->AddComponent<TwoBrakkanSongUIDetail>();
    engine::GameObject* panel = CreateRect("SideChooser", parent, {480, 560}, {0, -20});
    panel->AddComponent<engine::Image>()->color = engine::Color{0.14f, 0.15f, 0.22f, 1};
    chooser->container = panel;
    engine::Transform* t = panel->transform();
    Label(t, "Title", {440, 50}, {0, 230}, "Who plays the player's notes?", 22);
    // The frame is made before the picture and so lies behind it. Being 170 against 150, it shows
    // as a rim of 10 on every side, which marks the chosen character when the chooser leaves it
    // visible.
    auto side = [&](const char* name, float x, engine::Ref<engine::Image>& picture, engine::Ref<engine::GameObject>& mark) {
        engine::GameObject* frame = CreateRect(std::string(name) + "Mark", t, {170, 170}, {x, 110});
        frame->AddComponent<engine::Image>()->color = kStarColor;
        mark = frame;
        auto* image = CreateRect(name, t, {150, 150}, {x, 110})->AddComponent<engine::Image>();
        image->preserveAspect = true;
        picture = image;
    };
    side("Character1", -115, chooser->character1, chooser->selectCharacter1);
    side("Character2", 115, chooser->character2, chooser->selectCharacter2);
    engine::Ref<TwoBrakkanSongUIDetail> ref(chooser);
    auto button = [&](const char* name, engine::Vector2 at, engine::Vector2 size, const char* text,
                      void (TwoBrakkanSongUIDetail::*step)()) {
        engine::Button* b = CreateButton(name, t, size, at, text);
        // `ref` and `step` are copied into the handler because it outlives this builder; the outer
        // lambda may capture by reference, as it is only called here.
        b->onClick.AddListener([ref, step] {
            if (TwoBrakkanSongUIDetail* c = ref.get()) (c->*step)();
        });
    };
    button("Player1Button", {-115, -20}, {200, 60}, "Player 1", &TwoBrakkanSongUIDetail::SelectCharacter1);
    button("Player2Button", {115, -20}, {200, 60}, "Player 2", &TwoBrakkanSongUIDetail::SelectCharacter2);
    button("RandomButton", {0, -100}, {200, 60}, "Random", &TwoBrakkanSongUIDetail::SelectRandomCharacter);
    button("PlayButton", {0, -180}, {240, 70}, "Play", &TwoBrakkanSongUIDetail::PlaySong);
    button("CloseButton", {185, 230}, {70, 50}, "X", &TwoBrakkanSongUIDetail::Hide);
    // Hidden until the chooser opens it; the chooser is returned so that the caller can reach it.
    panel->SetActive(false);
    return chooser;
}
