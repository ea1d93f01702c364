#pragma once
// GachaController: the gacha button of a menu screen and the gacha popups it opens. On the
// mode select screen it also opens, once per gacha ever, the first active gacha whose items the
// player can already pay for ("show_gacha_" + id).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "gameplay/activity/GachaMasterCollection.h"

class GachaPopup;

class GachaController : public engine::Component {
public:
    static constexpr const char* POPUP_RESOURCE = "gacha/GachaPopup";
    static constexpr const char* MULTI_GACHA_ERROR = "There are multi gacha opening, not support now! haha";

    std::shared_ptr<GachaMasterCollection> listGachasCollection;
    engine::Ref<engine::GameObject> gachaButton;
    std::vector<engine::Ref<GachaPopup>> popups;
    std::vector<GachaMaster> activeGachas;

    void Start() override;
    void OnDestroy() override;
    void OnClickGachaButton();
    // Opens the gacha in its popup (made on first use); the popup, or none when none could be made.
    GachaPopup* OpenGacha(const GachaMaster& master);

    // A popup built in code, for builds without a packaged template: eight slots round a draw
    // button, the item counts, the description and a close button; hidden.
    static GachaPopup* BuildBuiltInPopup(engine::Transform* parent);

private:
    void AutoOpen();

    // The controller whose popups the reward system refreshes.
    static inline const GachaController* listener_ = nullptr;
};

// The gacha popup's template types ("GachaPopup", "GachaRewardItemUI") and its button messages
// ("DrawGacha", "Close").
void RegisterGachaTypes();
