/*
 * Switches one tab's look, first clearing the bar it found at Start.
 */
#include "frame/ui/TabHeader.h"

#include "frame/core/GameSettings.h"
#include "frame/ui/TabController.h"

void TabHeader::Start() { controller_ = GetComponentInParent<TabController>(); }

void TabHeader::setActive(bool on) {
    // Runs before the flag is set, as the bar's list may include this tab; switching off never
    // re-enters here.
    if (TabController* bar = controller_.get(); bar && on && !active) bar->DisableAllTab();
    active = on;
    for (const auto& shown : listObjActive)
        if (shown) shown->SetActive(on);
    if (objInActive) objInActive->SetActive(!on);
    if (text) text->color = on ? GameSettings::TAB_ACTIVE_COLOR : engine::Color::white();
}
