#pragma once
// RewardReceivedPopup: shows one received item: an icon with an amount and a guide line, or a
// message alone. Closing it (its close button, or Escape) shows the next queued item.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"

class RewardReceivedPopup : public engine::Component {
public:
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> numText;
    engine::Ref<engine::Text> guideText;
    engine::Ref<engine::GameObject> container;

    // Icon, amount and guide, with the message empty.
    void ShowRewardPopup(std::shared_ptr<engine::Sprite> icon, const std::string& amount, const std::string& guide);
    // The message alone.
    void ShowRewardPopup(const std::string& message);
    // Closes the popup and shows the next queued item.
    void Hide();
    bool IsOpen() const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    int backKeyTaker_ = 0;
};
