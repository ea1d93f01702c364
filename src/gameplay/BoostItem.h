#pragma once
// BoostItem: a pre-game boost button. Watching a rewarded ad buys the boost for the coming
// game (its flag in BoostState); an item the level does not offer hides itself.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "frame/BoostState.h"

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
