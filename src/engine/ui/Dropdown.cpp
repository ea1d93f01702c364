/*
 * Keeps a selected index within the options and builds the popup list from scratch each time it
 * opens. Show creates two object trees: a transparent blocker under the root canvas and the list
 * with its rows under the control. Row and blocker clicks come back through a Ref to the dropdown
 * and end in Hide, which destroys both trees. Changes to the index finish in RefreshShownValue,
 * which also updates the caption.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

GameObject* Child(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<RectTransform>();
    return go;
}

void Stretch(RectTransform* rt) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    rt->setAnchoredPosition({0, 0});
}

}  // namespace

int Dropdown::Clamp(int index) const {
    if (options.empty()) return -1;
    return std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int index) {
    const int next = Clamp(index);
    if (next == value_) {
        // Picking the same index raises no event, but the caption is still rewritten in case the
        // option's text has changed.
        RefreshShownValue();
        return;
    }
    value_ = next;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamp(index);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    // The first options added to an empty dropdown select index 0 without raising onValueChanged.
    if (value_ < 0) value_ = Clamp(0);
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = -1;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Brings the index back in range after `options` was edited directly: value 5 with three
    // options becomes 2, again without an event.
    value_ = options.empty() ? -1 : Clamp(value_ < 0 ? 0 : value_);
    if (Text* caption = captionText.get()) caption->text = value_ >= 0 ? options[static_cast<std::size_t>(value_)].text : "";
}

bool Dropdown::IsExpanded() const { return list_.get() != nullptr; }

void Dropdown::Show() {
    if (IsExpanded() || !interactable || !isActiveAndEnabled()) return;
    // The click handlers hold this Ref instead of a raw pointer, so they do nothing once the
    // dropdown is gone.
    Ref<Dropdown> self(this);
    // A layer over the whole screen under the list: a touch outside the list closes it.
    if (Canvas* root = GetComponentInParent<Canvas>()) {
        GameObject* blocker = Child("Dropdown Blocker", root->rootCanvas()->transform());
        Stretch(blocker->GetComponent<RectTransform>());
        auto* canvas = blocker->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        // One below the list, 29999 by default, so rows win over the blocker while the blocker
        // covers canvases of lower order.
        canvas->sortingOrder = listSortingOrder - 1;
        // Alpha 0 hides the layer, yet raycasts don't look at colour, so it still takes touches.
        blocker->AddComponent<Image>()->color = Color{0, 0, 0, 0};
        blocker->AddComponent<Button>()->onClick.AddListener([self] {
            if (Dropdown* d = self.get()) d->Hide();
        });
        blocker_ = blocker;
    }
    auto* own = GetComponent<RectTransform>();
    const float width = own ? own->sizeDelta.x : 200;
    const float height = own ? own->sizeDelta.y : itemHeight;
    GameObject* list = Child("Dropdown List", transform());
    auto* rt = list->GetComponent<RectTransform>();
    rt->sizeDelta = {width, itemHeight * static_cast<float>(options.size())};
    // Just under the control.
    rt->setAnchoredPosition({0, -height / 2 - rt->sizeDelta.y / 2});
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = listSortingOrder;
    // This background shows through as thin lines, because each row is 4 units narrower than the
    // list and 2 shorter than its slot.
    list->AddComponent<Image>()->color = itemTextColor;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* row = Child("Item " + std::to_string(i) + ": " + options[i].text, list->transform());
        auto* rowRect = row->GetComponent<RectTransform>();
        rowRect->sizeDelta = {width - 4, itemHeight - 2};
        // Rows are placed by their centres from the top down: three rows of 44 make a list 132
        // high, with centres at 44, 0 and -44.
        rowRect->setAnchoredPosition({0, rt->sizeDelta.y / 2 - itemHeight * (static_cast<float>(i) + 0.5f)});
        row->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? selectedItemColor : itemColor;
        const int index = static_cast<int>(i);
        row->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.get()) {
                // Listeners of onValueChanged run while the list is still open. Picking the
                // selected row raises nothing but still closes it.
                d->setValue(index);
                d->Hide();
            }
        });
        GameObject* label = Child("Item Label", row->transform());
        Stretch(label->GetComponent<RectTransform>());
        auto* text = label->AddComponent<Text>();
        text->text = options[i].text;
        text->color = itemTextColor;
        text->fontSize = itemFontSize;
        text->alignment = TextAnchor::MiddleCenter;
        text->supportRichText = false;
    }
    list_ = list;
}

void Dropdown::Hide() {
    if (GameObject* list = list_.get()) Object::Destroy(list);
    if (GameObject* blocker = blocker_.get()) Object::Destroy(blocker);
    // Cleared here so that IsExpanded turns false at once and a second Hide does nothing.
    list_ = Ref<GameObject>();
    blocker_ = Ref<GameObject>();
}

std::vector<Button*> Dropdown::Rows() const {
    std::vector<Button*> rows;
    GameObject* list = list_.get();
    if (!list) return rows;
    for (int i = 0; i < list->transform()->childCount(); ++i)
        if (auto* b = list->transform()->GetChild(i)->gameObject()->GetComponent<Button>()) rows.push_back(b);
    return rows;
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (IsExpanded())
        Hide();
    else
        Show();
}

// The blocker is not a child of this object, so without this call it would stay behind and go on
// taking touches after the control is disabled.
void Dropdown::OnDisable() { Hide(); }

void Dropdown::OnDestroy() { Hide(); }

}  // namespace engine
