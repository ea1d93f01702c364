#pragma once
// Dropdown: a control that shows one option of a list. A click or a touch on it opens the list
// (one row per option, the selected one marked) below it, drawn above the rest of its canvas;
// a row picks its option and closes the list, and a touch outside the list closes it without a
// change. The selected index is clamped to the options (-1 only while there are none); each
// change raises onValueChanged with the new index.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UI.h"

namespace engine {

class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
    };
    std::vector<OptionData> options;
    // Shows the selected option's text, when set.
    Ref<Text> captionText;
    Event<int> onValueChanged;

    // The list's look: the height of a row, the rows' colours and the text size.
    float itemHeight = 44;
    Color itemColor{0.95f, 0.95f, 0.97f, 1};
    Color selectedItemColor{0.75f, 0.85f, 1.0f, 1};
    Color itemTextColor{0.1f, 0.1f, 0.12f, 1};
    int itemFontSize = 20;
    // Above everything in the list's canvas.
    int listSortingOrder = 30000;

    int value() const { return value_; }
    // Selects the option (clamped); raises onValueChanged when the index changes.
    void setValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the selected option's text into the caption.
    void RefreshShownValue();

    bool IsExpanded() const;
    // Opens the list (made afresh from the options).
    void Show();
    void Hide();
    // The open list's rows, in option order (none while closed).
    std::vector<Button*> Rows() const;

    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int Clamp(int index) const;
    int value_ = -1;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine
