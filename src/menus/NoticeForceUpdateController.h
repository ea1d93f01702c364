#pragma once
// NoticeForceUpdateController: at its start shows the forced-update notice when the settings
// ask for one (IS_SHOW_FORCE_UPDATE) and the player has completed the required story weeks:
// all the weeks of the level state when FORCE_UPDATE_WEEK is -1, else the first
// FORCE_UPDATE_WEEK + 1. Weeks that the level state does not hold count as not completed, so a
// FORCE_UPDATE_WEEK past the week list never shows the notice. Nothing closes it again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NoticeForceUpdateController : public engine::Component {
public:
    engine::Ref<engine::GameObject> container;

    void Start() override;
    // The notice's button: opens FORCE_UPDATE_URL in the system browser.
    void OnUpdateNow();

    // Whether the notice is due now.
    static bool ShouldShow();
};
