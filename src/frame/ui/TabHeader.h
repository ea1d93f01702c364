#pragma once
// TabHeader: one tab of a tab bar (or a two-state toggle such as the favourite star). While
// active it shows `listObjActive` and colours its text with GameSettings::TAB_ACTIVE_COLOR;
// while inactive it shows `objInActive` and a white text. Activating it through its
// controller first turns the controller's other tabs off.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class TabController;

class TabHeader : public engine::Component {
public:
    bool active = false;
    std::vector<engine::Ref<engine::GameObject>> listObjActive;
    engine::Ref<engine::GameObject> objInActive;
    engine::Ref<engine::Text> text;

    // Finds the controller among the parents (there may be none).
    void Start() override;
    // Activating a tab that was inactive first has the controller turn every tab off; then
    // the flag, the shown objects and the text colour follow `on`.
    void setActive(bool on);

    TabController* controller() const { return controller_.get(); }

private:
    engine::Ref<TabController> controller_;
};
