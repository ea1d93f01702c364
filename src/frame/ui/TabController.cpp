#include "frame/ui/TabController.h"

#include "frame/ui/TabHeader.h"

void TabController::Init() {
    tabs.clear();
    for (TabHeader* tab : GetComponentsInChildren<TabHeader>(true)) tabs.emplace_back(tab);
}

void TabController::DisableAllTab() {
    // A copy: a tab's change may run code that touches the list.
    const auto all = tabs;
    for (const auto& tab : all)
        if (tab) tab->setActive(false);
}
