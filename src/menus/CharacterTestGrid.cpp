#include "menus/CharacterTestGrid.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/CharacterViews.h"
#include "menus/FreePlayScreen.h"
#include "menus/ListCharacterController.h"

using namespace screenparts;

namespace {

constexpr engine::Color kEntryColor{0.22f, 0.24f, 0.34f, 1};
constexpr engine::Color kLockShade{0, 0, 0, 0.55f};
constexpr engine::Color kAdButtonColor{0.9f, 0.5f, 0.1f, 1};
constexpr engine::Color kDetailButtonColor{0.2f, 0.62f, 0.36f, 1};
constexpr engine::Vector2 kEntrySize{160, 250};
constexpr engine::Color kDetailColor{0.12f, 0.13f, 0.2f, 1};

// Places the active children of its object in rows of `columns` cells, left to right and top
// to bottom, each row centred; cells of kEntrySize with `spacing` between them.
class CharacterGridLayout : public engine::Component {
public:
    int columns = 3;
    float spacing = 16;

    void LateUpdate() override {
        std::vector<engine::RectTransform*> cells;
        for (engine::Transform* child : transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto* rt = child->gameObject()->GetComponent<engine::RectTransform>()) cells.push_back(rt);
        const int count = static_cast<int>(cells.size());
        for (int i = 0; i < count; ++i) {
            const int row = i / columns, column = i % columns;
            const int inRow = std::min(columns, count - row * columns);
            const float x = (column - (inRow - 1) / 2.0f) * (kEntrySize.x + spacing);
            const float y = -row * (kEntrySize.y + spacing);
            cells[static_cast<std::size_t>(i)]->setAnchoredPosition({x, y});
        }
    }
};

// Binds a button of the entry template to an operation of the entry; copies bind to themselves.
void OnItem(engine::Button* button, CharacterItemUI* item, void (CharacterItemUI::*handler)()) {
    engine::Ref<CharacterItemUI> ref(item);
    button->onClick.AddListener([ref, handler] {
        if (CharacterItemUI* c = ref.get()) (c->*handler)();
    });
}

CharacterItemUI* CreateEntryTemplate(engine::Transform* parent) {
    engine::GameObject* root = CreateRect("CharacterItem", parent, kEntrySize, {0, 0});
    root->AddComponent<engine::Image>()->color = kEntryColor;
    auto* item = root->AddComponent<CharacterItemUI>();
    engine::Transform* t = root->transform();

    engine::GameObject* icon = CreateRect("Icon", t, {140, 160}, {0, 35});
    item->icon = icon->AddComponent<engine::Image>();

    // Locked: a shade over the picture, the lock label and the ad button under it.
    engine::GameObject* lock = CreateRect("IconLock", t, kEntrySize, {0, 0});
    item->iconLock = lock;
    CreateRect("Shade", lock->transform(), {140, 160}, {0, 35})->AddComponent<engine::Image>()->color = kLockShade;
    engine::Text* locked = AddLabel(CreateRect("Locked", lock->transform(), {140, 40}, {0, 35}), "Locked");
    locked->fontSize = 22;
    engine::Text* adLabel = nullptr;
    engine::Button* unlock = CreateButton("UnlockButton", lock->transform(), {140, 56}, {0, -88}, "Watch ad", &adLabel);
    unlock->GetComponent<engine::Image>()->color = kAdButtonColor;
    adLabel->fontSize = 20;
    OnItem(unlock, item, &CharacterItemUI::UnlockCharacter);

    // Unlocked: the button to the character's songs.
    engine::Text* detailLabel = nullptr;
    engine::Button* detail = CreateButton("DetailButton", t, {140, 56}, {0, -88}, "Songs", &detailLabel);
    detail->GetComponent<engine::Image>()->color = kDetailButtonColor;
    detailLabel->fontSize = 20;
    item->btnDetail = detail->gameObject();
    OnItem(detail, item, &CharacterItemUI::ShowCharacterDetail);

    root->SetActive(false);
    return item;
}

}  // namespace

ListCharacterController* BuildCharacterTestGrid(engine::Transform* parent) {
    engine::GameObject* root = CreateRect("ListCharacter", parent, {540, 300}, {0, 220});
    auto* list = root->AddComponent<ListCharacterController>();
    list->characterConfig = CharacterConfig::Load();

    // The first row's centre; further rows go down from it.
    engine::GameObject* grid = CreateRect("Container", root->transform(), {540, kEntrySize.y}, {0, 0});
    grid->AddComponent<CharacterGridLayout>();
    list->container = grid;

    engine::GameObject* templates = CreateRect("Templates", root->transform(), {0, 0}, {0, 0});
    templates->SetActive(false);
    list->itemPrefab = CreateEntryTemplate(templates->transform());
    return list;
}

CharacterDetailUI* BuildCharacterDetailView(engine::Transform* parent, ListCharacterController* list,
                                            const std::function<SongUI*(engine::GameObject*)>& addRow) {
    // The view's component stays on an active holder, so that it is the scene's view while
    // its panel is hidden.
    engine::GameObject* holder = UIUtils::CreateStretched("CharacterDetail", parent);
    auto* view = holder->AddComponent<CharacterDetailUI>();
    view->characterList = list;
    // The panel covers the grid and takes every tap meant for it.
    engine::GameObject* panel = UIUtils::CreateStretched("Container", holder->transform());
    panel->AddComponent<engine::Image>()->color = kDetailColor;
    view->container = panel;
    engine::Transform* t = panel->transform();

    // Where the sub-screen's back button is, so its key (backspace) lands on this one.
    engine::Button* back = CreateButton("DetailBackButton", t, {100, 50}, {-210, 430}, "Back");
    engine::Ref<CharacterDetailUI> viewRef(view);
    back->onClick.AddListener([viewRef] {
        if (CharacterDetailUI* v = viewRef.get()) v->Hide();
    });
    view->nameText = AddLabel(CreateRect("CharacterName", t, {300, 50}, {0, 430}), "");
    // Its width stays; the picture's aspect sets its height.
    view->icon = CreateRect("Icon", t, {60, 150}, {0, 330})->AddComponent<engine::Image>();

    // The rows, one under the other from the top of the list's rectangle.
    engine::GameObject* rows = CreateRect("Songs", t, {540, 640}, {0, -90});
    auto* column = rows->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 10;
    view->listSongContainer = rows->transform();

    engine::GameObject* templates = CreateRect("Templates", t, {0, 0}, {0, 0});
    templates->SetActive(false);
    engine::GameObject* row = CreateSongCellTemplate(templates->transform(), GameMode::CharacterTest, nullptr, nullptr,
                                                     false, addRow);
    view->songUIPrefab = row->GetComponent<SongUI>();
    panel->SetActive(false);
    return view;
}
