#include "progression/RewardReceivedPopup.h"

void RewardReceivedPopup::ShowRewardPopup(std::shared_ptr<engine::Sprite>, const std::string&, const std::string&) {}
void RewardReceivedPopup::ShowRewardPopup(const std::string&) {}
void RewardReceivedPopup::Hide() {}
bool RewardReceivedPopup::IsOpen() const { return false; }
void RewardReceivedPopup::Update() {}
