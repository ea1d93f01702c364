/*
 * Shows one received item at a time and, on closing, asks the RewardSystem for the next. Both show
 * methods refill or clear every text, since one popup object serves all entries in turn. While
 * open it also claims the back key from ExitGamePopup, through a taker added in Awake and removed
 * in OnDestroy.
 */
#include "progression/RewardReceivedPopup.h"

#include "engine/input/Input.h"
#include "frame/ui/ExitGamePopup.h"
#include "progression/RewardSystem.h"

void RewardReceivedPopup::ShowRewardPopup(std::shared_ptr<engine::Sprite> icon, const std::string& amount,
                                          const std::string& guide) {
    if (engine::GameObject* c = container.get()) c->SetActive(true);
    if (engine::Text* t = numText.get()) t->text = amount;
    if (engine::Text* t = guideText.get()) t->text = guide;
    if (engine::Text* t = rewardText.get()) t->text.clear();
    if (engine::Image* image = rewardIcon.get()) {
        // The icon may be null; it is assigned all the same, so the picture of the previous item
        // does not stay.
        image->sprite = std::move(icon);
        image->preserveAspect = true;
    }
    gameObject()->SetActive(true);
}

void RewardReceivedPopup::ShowRewardPopup(const std::string& message) {
    // Hides the icon, amount and guide as one group; the message text must therefore lie outside
    // the container.
    if (engine::GameObject* c = container.get()) c->SetActive(false);
    if (engine::Text* t = rewardText.get()) t->text = message;
    if (engine::Text* t = numText.get()) t->text.clear();
    if (engine::Text* t = guideText.get()) t->text.clear();
    gameObject()->SetActive(true);
}

void RewardReceivedPopup::Hide() {
    // Hide first, then ask for the next entry: showing it activates this same object, and the
    // reverse order would close the new entry at once.
    gameObject()->SetActive(false);
    if (RewardSystem* system = RewardSystem::ins.get()) system->ShowRewardReceivedPopup();
}

bool RewardReceivedPopup::IsOpen() const { return gameObject() && gameObject()->activeInHierarchy(); }

void RewardReceivedPopup::Awake() {
    // While it shows, the back key closes it instead of asking to quit.
    engine::Ref<RewardReceivedPopup> self(this);
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const RewardReceivedPopup* popup = self.get();
        return popup && popup->IsOpen();
    });
}

void RewardReceivedPopup::OnDestroy() {
    // Zero means that no taker is held, so a popup destroyed without Awake having run removes
    // nothing.
    if (backKeyTaker_) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

void RewardReceivedPopup::Update() {
    if (IsOpen() && engine::Input::GetKeyDown(ExitGamePopup::BackKey)) {
        // The press is reported before Hide, while the popup is still open. One press closes one
        // item, as Hide may open the popup again with the next entry.
        ExitGamePopup::BackKeyTaken();
        Hide();
    }
}
