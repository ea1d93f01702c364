#pragma once
// RewardFullAutoShow: a panel that shows a rewarded interstitial by itself. When enabled it
// starts a 3-second countdown whose end shows the ad (ShowAdsReward) and hides the panel; when no
// rewarded interstitial is ready it skips at once. The ad's reward raises onAutoRun; a failure,
// a skip or no ad raise onSkip.
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "frame/ui/TimeCountDown.h"

class RewardFullAutoShow : public engine::Component {
public:
    static constexpr float COUNTDOWN_SECONDS = 3;

    engine::Ref<TimeCountDown> txtCountDown;
    engine::Event<> onAutoRun;
    engine::Event<> onSkip;

    void OnEnable() override;
    void ShowAdsReward();
    void Skip();
};
