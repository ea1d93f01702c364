#pragma once
// BoostItem: a pre-game boost button. Watching a rewarded ad buys the boost for the coming
// game (its flag in BoostState); an item the level does not offer hides itself.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/core/BoostState.h"

class BoostItem : public engine::Component {
public:
    static constexpr const char* NO_ADS_ID = "text_3001";
    static constexpr const char* NO_ADS = "No ads or network is not available, please try again later";

    BoostType boostType = BoostType::Health;
    engine::Ref<engine::GameObject> gInUse;
    engine::Ref<engine::Text> txtInfo;

    void Start() override;
    void OnBtnClick();
    // The reward: the boost is in use for the coming game.
    void OnActive();
    void OnFailed();

private:
    bool Available() const;
};
