/*
 * Steps an index through a list of option objects, activating the one at that index and
 * deactivating the rest. Start takes the option count, binds the buttons and selects option 0.
 * Both Select methods move the index, refresh buttons and options, and then raise their callback,
 * whereas SetCurrentSelection refreshes without raising one.
 */
#include "frame/ui/CustomSelectOptionUI.h"

namespace {
void SetShown(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void CustomSelectOptionUI::Start() {
    optionCount = static_cast<int>(optionObjs.size());
    engine::Ref<CustomSelectOptionUI> self(this);
    auto next = [self] {
        if (CustomSelectOptionUI* s = self.get()) s->SelectNext();
    };
    if (engine::Button* b = btnNext.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(next);
    }
    if (engine::Button* b = btnPrevious.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([self] {
            if (CustomSelectOptionUI* s = self.get()) s->SelectPrevious();
        });
    }
    if (engine::Button* b = btnSelection.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(next);
    }
    SetCurrentSelection(0);
}

void CustomSelectOptionUI::SetCurrentSelection(int index) {
    // The count is 0 until Start has run, so an earlier call is refused whatever its index. The
    // initial selection of -1 lets Start's own call with 0 through.
    if (index < 0 || index >= optionCount || index == currentSelection) return;
    currentSelection = index;
    RefreshOptions();
    RefreshButtons();
}

void CustomSelectOptionUI::SelectNext() {
    if (optionCount <= 0) return;
    if (!isCircleLoop && currentSelection >= optionCount - 1) return;
    // The wrap to 0 happens only when looping: with 3 options, index 2 goes to 0, while without
    // looping the check above has already returned.
    currentSelection = currentSelection + 1 >= optionCount ? 0 : currentSelection + 1;
    RefreshButtons();
    RefreshOptions();
    if (onNextAction) onNextAction(currentSelection);
}

void CustomSelectOptionUI::SelectPrevious() {
    if (optionCount <= 0) return;
    if (!isCircleLoop && currentSelection <= 0) return;
    currentSelection = currentSelection - 1 < 0 ? optionCount - 1 : currentSelection - 1;
    RefreshButtons();
    RefreshOptions();
    if (onPreviousAction) onPreviousAction(currentSelection);
}

void CustomSelectOptionUI::RefreshButtons() {
    // A loop has no ends, so both buttons are left as they are.
    if (isCircleLoop) return;
    SetShown(btnNext.get(), currentSelection < optionCount - 1);
    SetShown(btnPrevious.get(), currentSelection > 0);
}

void CustomSelectOptionUI::RefreshOptions() {
    for (int i = 0; i < static_cast<int>(optionObjs.size()); ++i)
        if (engine::GameObject* o = optionObjs[static_cast<std::size_t>(i)].get()) o->SetActive(i == currentSelection);
}
