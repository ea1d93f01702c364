/*
 * Switches one tab header between its active and inactive look, with the parent TabController
 * clearing the tabs first.
 */
#include "frame/TabHeader.h"

#include "frame/GameSettings.h"
#include "frame/TabController.h"

void TabHeader::Start() { controller_ = GetComponentInParent<TabController>(); }

void TabHeader::setActive(bool on) {
    // Must precede the assignment to active; a header that is already on skips it.
    if (TabController* bar = controller_.get(); bar && on && !active) bar->DisableAllTab();
    active = on;
    for (const auto& shown : listObjActive)
        if (shown) shown->SetActive(on);
    if (objInActive) objInActive->SetActive(!on);
    if (text) text->color = on ? GameSettings::TAB_ACTIVE_COLOR : engine::Color::white();
}
