#pragma once
// ReplayGame: the revival offer of the game-over screen. When its panel is enabled it starts a
// 3-second countdown whose end shows a rewarded interstitial (ShowAdsRewardToRevival) and hides
// the panel, and it shows one of its two buttons: the free revival (when this run already
// offered one, or from the NUM_PLAY_FREE_REPLAY-th launch on, only in the first
// NUM_PLAY_FREE_REVIVAL seconds of the song) or the revival by ad. A mode whose record says so
// (food) only ever shows the ad button.
//
// The ad's success revives the running play (GameController::THIS->Revival(false)); a failure
// or a skip ends it (gameOver).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/ui/TimeCountDown.h"

class ReplayGame : public engine::Component {
public:
    static constexpr float COUNTDOWN_SECONDS = 3;

    engine::Ref<TimeCountDown> txtCountDown;
    engine::Ref<engine::GameObject> btnRevival;
    engine::Ref<engine::GameObject> btnFreeRevival;

    void OnEnable() override;

    void ShowAdsRewardToRevival();
    void FreeRevival();
    void Skip();

    // Whether the free button is the one to show now.
    static bool FreeRevivalShown();

private:
    void HidePanel();
};
