#pragma once
// CustomSelectOptionUI: a previous/next carousel over a row of option objects, one shown at a
// time. Without looping the ends stop it and hide the button that would go past them.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class CustomSelectOptionUI : public engine::Component {
public:
    bool isCircleLoop = false;
    std::vector<engine::Ref<engine::GameObject>> optionObjs;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPrevious;
    // Optional: a press on the option itself moves on.
    engine::Ref<engine::Button> btnSelection;
    // Raised with the new index after a move.
    std::function<void(int)> onNextAction;
    std::function<void(int)> onPreviousAction;

    // Binds the buttons (their earlier listeners are dropped) and shows option 0.
    void Start() override;
    // Shows only the option at index; ignored outside the options or when already shown.
    void SetCurrentSelection(int index);
    int GetCurrentSelection() const { return currentSelection; }
    void SelectNext();
    void SelectPrevious();

    int currentSelection = -1;
    int optionCount = 0;

private:
    void RefreshButtons();
    void RefreshOptions();
};
