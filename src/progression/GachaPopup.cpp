/*
 * Runs one gacha's popup, from filling the reward slots to showing what was won. A draw is
 * checked, picked, paid for and granted at once in DrawGacha; the spin that follows is only a
 * display that ends on a slot showing the prize. Update then advances the spin and, after a short
 * delay, hands the granted rewards to RewardSystem for its popup. Closing early skips the rest of
 * the display but loses nothing, because the grant came first.
 */
#include "progression/GachaPopup.h"

#include <chrono>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/ToastManager.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardSystem.h"

// An amount below 1 leaves the label blank instead of showing "x0". The id is kept because
// StartSpin looks for slots by it.
void GachaRewardItemUI::SetInfo(const std::string& id, std::shared_ptr<engine::Sprite> sprite, int amount) {
    rewardId = id;
    if (engine::Image* image = icon.get()) {
        image->sprite = std::move(sprite);
        image->preserveAspect = true;
    }
    if (engine::Text* text = numText.get()) text->text = amount < 1 ? std::string() : "x" + std::to_string(amount);
}

void GachaRewardItemUI::SetBackground(std::shared_ptr<engine::Sprite> sprite, engine::Color colour) {
    engine::Image* image = backgroundImg.get();
    if (!image) return;
    // Without a custom sprite the slot keeps its present background and only takes the colour.
    if (sprite) image->sprite = std::move(sprite);
    image->color = colour;
}

void GachaRewardItemUI::SetSelectedAlpha(float alpha) {
    if (engine::Image* image = selected.get()) image->color.a = alpha;
}

// Only the first call copies the gacha and fills the slots; later calls refresh the counts and
// show the popup again, so a popup stays bound to its first gacha.
void GachaPopup::Open(const GachaMaster& master) {
    if (!initialised) {
        initialised = true;
        gachaMaster = master;
        const std::size_t n = master.listRewards.size();
        for (std::size_t i = 0; i < listRewardUI.size(); ++i) {
            GachaRewardItemUI* slot = listRewardUI[i].get();
            if (!slot) continue;
            slot->SetSelectedAlpha(0);
            if (n == 0) continue;
            // Prizes repeat round the ring when there are more slots than prizes: 3 prizes on 8
            // slots give 0, 1, 2, 0, 1, 2, 0, 1.
            const GachaRewardMaster& prize = master.listRewards[i % n];
            slot->SetInfo(prize.RewardId(), prize.icon, prize.RewardNum());
            slot->SetBackground(prize.customBgIcon, prize.customColor);
        }
        for (engine::Image* image : {iconItemInButton.get(), iconItemInfo.get()})
            if (image) {
                image->sprite = master.itemRequire.icon;
                image->preserveAspect = true;
            }
        if (engine::Text* text = numItemPerRoundText.get()) text->text = "x" + std::to_string(master.numItemPerRound);
    }
    UpdateInfo();
    gameObject()->SetActive(true);
}

// Called on opening, after a draw, before the reward popup and from the RewardSystem callback. Too
// few items only dims the button; it still reacts, and DrawGacha answers with a toast.
void GachaPopup::UpdateInfo() {
    const int owned = PlayerProgressStore::GetGachaItemCount(gachaMaster.itemRequire.id);
    const bool enough = owned >= gachaMaster.numItemPerRound;
    if (engine::Text* text = numPlayerItemText.get()) text->text = std::to_string(owned);
    if (engine::GameObject* effect = buttonDrawEffect.get()) effect->SetActive(enough);
    if (engine::Image* image = buttonDrawImg.get()) image->color.a = enough ? 1.0f : 0.6f;
    if (engine::Text* text = descriptionText.get()) {
        std::string description = gachaMaster.DescriptionByCurrentLanguage();
        // "T_T" marks a line break in the description text.
        for (std::size_t at = description.find("T_T"); at != std::string::npos; at = description.find("T_T", at + 1))
            description.replace(at, 3, "\n");
        text->text = description;
    }
}

// Every check that can refuse the draw comes before the items are spent, so a refusal costs the
// player nothing.
void GachaPopup::DrawGacha() {
    if (spinning) return;
    const std::string& item = gachaMaster.itemRequire.id;
    if (PlayerProgressStore::GetGachaItemCount(item) < gachaMaster.numItemPerRound) {
        const std::string text = TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(NOT_ENOUGH_ITEM_TEXT);
        if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
        return;
    }
    std::size_t slots = 0;
    for (const auto& slot : listRewardUI)
        if (slot.get()) ++slots;
    // StartSpin uses the slots without testing them for null, so a single missing one stops the
    // draw here.
    if (slots != listRewardUI.size()) {
        engine::Debug::LogError("Gacha " + gachaMaster.id + ": a reward slot is missing; no draw");
        return;
    }
    if (const std::string why = GachaDrawer::WhyNotDrawable(gachaMaster, slots); !why.empty()) {
        engine::Debug::LogError("Gacha draw refused: " + why);
        return;
    }
    // The drawer writes the probability ranges into this popup's own copy of the gacha.
    const std::shared_ptr<RewardData> reward = drawer.Draw(gachaMaster);
    if (!reward) return;  // logged by the drawer; nothing spent

    // Spend and grant in one step: what the spin shows is already the player's.
    PlayerProgressStore::AddGachaItemCount(item, -gachaMaster.numItemPerRound);
    if (engine::Text* text = numPlayerItemText.get())
        text->text = std::to_string(PlayerProgressStore::GetGachaItemCount(item));
    // What was granted is held here until ShowGranted passes it on, either after the spin or on
    // closing.
    pendingShow_ = RewardSystem::Apply(*reward);
    showPending_ = false;
    StartSpin(reward->id);
    UpdateInfo();
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("Gacha:" + gachaMaster.id + ":Draw");
}

// Chooses the stop slot before the first step. Example: if slots 0, 3 and 6 show the prize and
// draw the keys 0.7, 0.2 and 0.5, the spin ends on slot 3.
void GachaPopup::StartSpin(const std::string& rewardId) {
    // A uniform pick among the slots showing the prize: the smallest of fresh random keys.
    std::mt19937 keys(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<float> key(0.0f, 1.0f);
    float best = std::numeric_limits<float>::infinity();
    targetSlot = 0;
    for (std::size_t i = 0; i < listRewardUI.size(); ++i) {
        if (listRewardUI[i]->rewardId != rewardId) continue;
        const float k = key(keys);
        if (k < best) {
            best = k;
            targetSlot = static_cast<int>(i);
        }
    }
    loops = 0;
    stepTimer = 0;
    slotCount = static_cast<int>(listRewardUI.size());
    // The light sets off from where the last spin stopped, unless that index no longer fits the
    // ring.
    if (currentSlot < 0 || currentSlot >= slotCount) currentSlot = 0;
    spinning = true;
    if (!drawSoundEff.empty())
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(drawSoundEff);
}

void GachaPopup::StepSpin() {
    stepTimer += engine::Time::deltaTime();
    if (stepTimer < stepInterval) return;
    // Resetting to zero drops any surplus time, so a slow frame moves the light one slot, not
    // several.
    stepTimer = 0;
    currentSlot += 1;
    if (currentSlot >= slotCount) {
        currentSlot = 0;
        loops += 1;
    }
    auto trailSlot = [&](int k) {
        // The remainder of a negative number is negative in C++, hence the added slotCount: slot 1
        // with k = 3 on 8 slots gives -2, then 6.
        const int at = ((currentSlot - k) % slotCount + slotCount) % slotCount;
        return listRewardUI[static_cast<std::size_t>(at)].get();
    };
    // A loop counts each time the light wraps to slot 0. With minLoops at 3, 8 slots, a start on
    // slot 0 and target 5, it stops after 24 + 5 = 29 steps. Until then the trail fades from 1.0
    // at the head through 0.8, 0.6 and 0.4 to 0.2.
    const bool stop = loops >= minLoops && currentSlot == targetSlot;
    // Clear the whole trail before lighting it, so that a ring shorter than the trail never
    // leaves the head dimmed by a wrapped tail entry.
    for (int k = 4; k >= 0; --k)
        if (GachaRewardItemUI* slot = trailSlot(k)) slot->SetSelectedAlpha(stop ? (k == 0 ? 1.0f : 0.0f) : (5 - k) / 5.0f);
    if (stop) {
        // Only the stop slot stays lit (slots behind the trail keep their last alpha otherwise).
        for (const auto& slot : listRewardUI)
            if (GachaRewardItemUI* s = slot.get(); s && s != trailSlot(0)) s->SetSelectedAlpha(0);
        spinning = false;
        showPending_ = true;
        showTimer_ = 0;
    }
}

// The flag and the list are cleared first, so one draw is shown once. Without a RewardSystem the
// display is dropped, though the prize stays granted.
void GachaPopup::ShowGranted() {
    showPending_ = false;
    std::vector<RewardDisplayInfo> shown = std::move(pendingShow_);
    pendingShow_.clear();
    UpdateInfo();
    RewardSystem* system = RewardSystem::ins.get();
    if (!system || shown.empty()) return;
    system->pendingRewards = std::move(shown);
    system->ShowRewardReceivedPopup();
}

void GachaPopup::Close() {
    // A spin cut short by closing granted its prize at the draw already: the highlight jumps to
    // the stop slot and the reward popup shows what was granted at once.
    if (spinning) {
        spinning = false;
        currentSlot = targetSlot;
        for (std::size_t i = 0; i < listRewardUI.size(); ++i)
            if (GachaRewardItemUI* s = listRewardUI[i].get()) s->SetSelectedAlpha(static_cast<int>(i) == targetSlot ? 1.0f : 0.0f);
        showPending_ = true;
    }
    gameObject()->SetActive(false);
    // Also covers a close during the delay after the spin, when the rewards are still waiting to
    // be shown.
    if (showPending_) ShowGranted();
}

bool GachaPopup::IsOpen() const { return gameObject() && gameObject()->activeInHierarchy(); }

void GachaPopup::Awake() {
    engine::Ref<GachaPopup> self(this);
    // Tells ExitGamePopup that the back key is taken while this popup is open; the Ref makes the
    // answer false once the popup is gone.
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const GachaPopup* popup = self.get();
        return popup && popup->IsOpen();
    });
}

void GachaPopup::OnDestroy() {
    if (backKeyTaker_) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    // Zero stands for no registration, so a second call removes nothing.
    backKeyTaker_ = 0;
}

void GachaPopup::Update() {
    // The delay counts only once the spin has stopped, starting with the update after the last
    // step.
    if (spinning) {
        StepSpin();
    } else if (showPending_) {
        showTimer_ += engine::Time::deltaTime();
        if (showTimer_ >= kGrantShowDelay) ShowGranted();
    }
    if (IsOpen() && TakeBackKeyForPopup()) Close();
}

// Lets one key press close one popup: it is refused if already taken this frame, and also while
// the reward popup is open, so that the press is left for that one. On success the key is marked
// as taken, so call this only when ready to close.
bool TakeBackKeyForPopup() {
    if (!engine::Input::GetKeyDown(ExitGamePopup::BackKey) || ExitGamePopup::IsBackKeyTakenThisFrame()) return false;
    if (RewardSystem* system = RewardSystem::ins.get())
        if (RewardReceivedPopup* shown = system->rewardReceivedPopup.get(); shown && shown->IsOpen()) return false;
    ExitGamePopup::BackKeyTaken();
    return true;
}
