#pragma once
// CharacterSelect: the character selection panel of a screen. Open shows the panel with its
// next button; when the player goes on (the next button) the panel closes and the action
// given to Open runs.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class CharacterSelect : public engine::Component {
public:
    // The panel; the component's own object when unset.
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> btnNext;

    void Awake() override;
    // Stores onNext when given, shows the next button and opens the panel.
    void Open(std::function<void()> onNext = {});
    // The next button: closes the panel and runs the stored action.
    void OnClickNext();
    void Close();
    bool IsOpen() const;

private:
    engine::GameObject* Panel() const;
    std::function<void()> onNext_;
};
