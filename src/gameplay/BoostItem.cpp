/*
 * Runs one boost button: Start hides it or sets it up, a click asks for a rewarded ad, and the
 * reward callback switches the boost on. Whether a boost is active is kept in BoostState, not in
 * the item, so it is read at Start and again on each click. The click and ad callbacks hold the
 * item through a Ref and do nothing once it is gone.
 */
#include "gameplay/BoostItem.h"

#include <memory>

#include "frame/core/GameSettings.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIFormat.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

// Two kinds depend on the level controller and count as unavailable without one; the others are
// offered regardless.
bool BoostItem::Available() const {
    switch (boostType) {
        case BoostType::LuckyStar: return LevelController::ins && LevelController::ins->HasLuckyStarBoostItem();
        case BoostType::GhostTap: return LevelController::ins && LevelController::ins->HasGhostTappingItem();
        default: return true;
    }
}

void BoostItem::Start() {
    if (!Available()) {
        gameObject()->SetActive(false);
        return;
    }
    if (txtInfo) {
        switch (boostType) {
            case BoostType::Health: txtInfo->text = "x" + UIFormat::PlainNumber(GameSettings::BOOST_HEALTH_FACTOR); break;
            case BoostType::SpeedDown:
                txtInfo->text = "x" + UIFormat::PlainNumber(GameSettings::BOOST_SPEED_DOWN_FACTOR);
                break;
            case BoostType::SpeedUp: txtInfo->text = "x" + UIFormat::PlainNumber(GameSettings::BOOST_SPEED_UP_FACTOR); break;
            // These two have no factor to show, so the label keeps the text it already has.
            case BoostType::GhostTap:
            case BoostType::LuckyStar: break;
        }
    }
    if (gInUse) gInUse->SetActive(BoostState::IsActive(boostType));
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<BoostItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnBtnClick();
        });
    }
}

void BoostItem::OnBtnClick() {
    // Leaving here keeps the player from being shown an ad for a boost that is already on.
    if (BoostState::IsActive(boostType)) return;
    engine::Ref<BoostItem> self(this);
    auto reward = [self] {
        if (self) self->OnActive();
    };
    auto fail = [self] {
        if (self) self->OnFailed();
    };
    if (AdsManager* ads = AdsManager::ins.get())
        ads->ShowRewardedAd(reward, fail, fail, true);
    else
        fail();
}

void BoostItem::OnActive() {
    if (gInUse) gInUse->SetActive(true);
    BoostState::SetActive(boostType, true);
    // Without a current song the event is still sent, with nothing after its last colon.
    std::shared_ptr<Song> song = LevelController::ins ? LevelController::ins->GetCurrentSong() : nullptr;
    AnalyticsService::NewDesignEvent(std::string("BoostItem:") + BoostState::Name(boostType) + ":" +
                                     (song ? song->id : std::string()));
}

void BoostItem::OnFailed() {
    // BoostState needs no reset, because it is set only once the reward arrives.
    if (gInUse) gInUse->SetActive(false);
    ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(NO_ADS_ID, NO_ADS));
}
