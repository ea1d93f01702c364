/*
 * Keeps the chosen note direction, the two tab headers and the owning song cell in step. Init
 * binds a song and its cell; after that the tab and swap actions change the direction through
 * SetDirection, which copies it into the cell. Rising notes on a locked song take a detour through
 * a rewarded ad, and only its success callback unlocks the song and switches.
 */
#include "menus/SelectGameNoteDirection.h"

#include "frame/analytics/AnalyticsEvents.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "menus/SongUI.h"
#include "services/AdsManager.h"
#include "songs/Song.h"

namespace {

void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void SetTab(const engine::Ref<TabHeader>& tab, bool on) {
    if (TabHeader* t = tab.get()) t->setActive(on);
}

}  // namespace

// Unlocks are looked up per mode; without a cell, free play stands in.
GameMode SelectGameNoteDirection::Mode() const { return cell ? cell->gameMode : GameMode::FreePlay; }

void SelectGameNoteDirection::SetDirection(NoteDirection direction) {
    noteDirection = direction;
    if (cell) cell->noteDirection = direction;
}

void SelectGameNoteDirection::Init(std::shared_ptr<Song> s, SongUI* owner) {
    song = std::move(s);
    cell = owner;
    // The kept noteDirection is left alone on this path. After DOWN_TO_UP, a song without a rising
    // chart gets UP_TO_DOWN in its cell, and the next song that has one gets DOWN_TO_UP again.
    if (!song || !song->hasNoteUpMode) {
        gameObject()->SetActive(false);
        // A song without a rising chart plays falling notes, whatever the previous song chose.
        if (cell) cell->noteDirection = NoteDirection::UP_TO_DOWN;
        return;
    }
    gameObject()->SetActive(true);
    SetDirection(noteDirection);
    SetTab(tabNoteDown, noteDirection == NoteDirection::UP_TO_DOWN);
    SetTab(tabNoteUp, noteDirection == NoteDirection::DOWN_TO_UP);
    if (engine::GameObject* lock = iconNoteUpLock.get()) lock->SetActive(!song->IsNoteUpUnlocked(Mode()));
}

void SelectGameNoteDirection::SelectGameNoteUp() {
    if (!song) return;
    if (song->IsNoteUpUnlocked(Mode())) {
        SetTab(tabNoteUp, true);
        SetTab(tabNoteDown, false);
        SetDirection(NoteDirection::DOWN_TO_UP);
        return;
    }
    auto onFail = [] { Toast("text_3001", "No ads or network is not available, please try again later"); };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        onFail();
        return;
    }
    engine::Ref<SelectGameNoteDirection> self(this);
    ads->ShowRewardedAd(
        [self] {
            SelectGameNoteDirection* toggle = self.get();
            // The song is checked again because Init may have replaced it with null while the ad
            // was running.
            if (!toggle || !toggle->song) return;
            SetTab(toggle->tabNoteUp, true);
            SetTab(toggle->tabNoteDown, false);
            if (engine::GameObject* lock = toggle->iconNoteUpLock.get()) lock->SetActive(false);
            // Stored under the same Mode() that IsNoteUpUnlocked is asked with, so a later choice
            // in that mode needs no ad.
            toggle->song->UnlockNoteUp(toggle->Mode());
            toggle->SetDirection(NoteDirection::DOWN_TO_UP);
            AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(UNLOCK_EVENT + toggle->song->id);
        },
        onFail, [] { Toast("text_3002", "This ad is skipped"); }, true);
}

void SelectGameNoteDirection::SelectGameNoteDown() {
    SetTab(tabNoteDown, true);
    SetTab(tabNoteUp, false);
    SetDirection(NoteDirection::UP_TO_DOWN);
}

// Swapping to rising notes may change nothing: if the ad for a locked song fails, the direction
// stays UP_TO_DOWN and the next swap asks for the ad again.
void SelectGameNoteDirection::SwapGameNote() {
    if (noteDirection == NoteDirection::DOWN_TO_UP)
        SelectGameNoteDown();
    else
        SelectGameNoteUp();
}
