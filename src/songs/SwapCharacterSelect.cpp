/*
 * Keeps the choice between a song's two characters in isSwapCharacter and mirrors it in the two
 * selection marks and the lock mark. Init must supply the song first, since SelectChar2 does
 * nothing without one. Choosing a locked second character starts a rewarded ad, whose reward
 * callback unlocks it and runs the selection again.
 */
#include "songs/SwapCharacterSelect.h"

#include "frame/analytics/AnalyticsEvents.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "services/AdsManager.h"
#include "songs/Song.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

// Without a translator the fallback text is shown; without a toast manager the message is dropped.
void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void ShowIcon(const engine::Ref<engine::Image>& ref, const std::shared_ptr<engine::Sprite>& icon) {
    engine::Image* image = ref.get();
    if (!image) return;
    // A missing icon keeps the sprite already there, and the height is fitted either way.
    if (icon) image->sprite = icon;
    UIUtils::FitImageHeightToSprite(image);
}

}  // namespace

void SwapCharacterSelect::Init(std::shared_ptr<Song> newSong) {
    song = std::move(newSong);
    isSwapCharacter = false;
    if (song) {
        ShowIcon(char1Image, song->myCharacterIcon);
        ShowIcon(char2Image, song->opCharacterIcon);
    }
    SelectChar1();
    UpdateLockMark();
}

// With no song the lock mark is hidden.
void SwapCharacterSelect::UpdateLockMark() { SetActive(gLockChar2, song && !song->IsSecondCharacterUnlocked()); }

void SwapCharacterSelect::SelectChar1() {
    SetActive(gSelect1, true);
    SetActive(gSelect2, false);
    isSwapCharacter = false;
}

void SwapCharacterSelect::SelectChar2() {
    if (!song) return;
    if (song->IsSecondCharacterUnlocked()) {
        isSwapCharacter = true;
        SetActive(gSelect1, false);
        SetActive(gSelect2, true);
        return;
    }
    auto onFail = [] { Toast("text_3001", "No ads or network is not available, please try again later"); };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        onFail();
        return;
    }
    // The ad's callback may come after this component is gone, so it holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<SwapCharacterSelect> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (SwapCharacterSelect* chooser = self.get()) chooser->OnSwapAdRewarded();
        },
        onFail, [] { Toast("text_3002", "This ad is skipped"); }, true);
}

void SwapCharacterSelect::OnSwapAdRewarded() {
    if (AlphaLoading* fade = AlphaLoading::Current()) fade->EndLoading(0.5f);
    if (!song) return;
    // The unlock has to come before SelectChar2, which would otherwise find the character locked
    // and ask for another ad.
    song->UnlockSecondCharacter();
    UpdateLockMark();
    SelectChar2();
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(UNLOCK_EVENT + song->id);
}

void SwapCharacterSelect::SwapCharacter() {
    if (isSwapCharacter)
        SelectChar1();
    else
        SelectChar2();
}
