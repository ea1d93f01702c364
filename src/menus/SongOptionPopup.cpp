/*
 * Runs the dialog in which a player changes how a song is played. Show stores the song and mode
 * and resets the choices; the select handlers then change a choice, switch its pictures and call
 * RefreshButtons, which picks between the plain play button and the ad button. Play copies the
 * choices into the LevelController state, starts the game there and goes through
 * SongUI::InterstitialThenLoad before the scene loads. PlayWithAds records the unlock first and
 * then calls Play.
 */
#include "menus/SongOptionPopup.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/ToastManager.h"
#include "menus/ModeSelectController.h"
#include "menus/SongUI.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// An empty reference is skipped, so a layout that leaves an object out still works with the
// handlers below.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

template <class C>
void SetActiveOf(const engine::Ref<C>& ref, bool on) {
    if (C* c = ref.get()) c->gameObject()->SetActive(on);
}

void ShowOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

void HideOverlay() {
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
}

// Without a translator the fallback text is shown as it is; without a toast manager nothing is
// shown.
void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void DesignEvent(const std::string& id) { AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(id); }

std::string FieldText(const engine::Ref<engine::InputField>& field) {
    if (engine::InputField* f = field.get()) return f->text();
    return {};
}

}  // namespace

SongOptionPopup::SongOptionPopup() {
    ins = this;
    // The options button of every song cell opens this dialog while it exists.
    SongUI::openSongOptions = [](std::shared_ptr<Song> s, GameMode mode) {
        // The handler reads ins when the button is pressed and captures no dialog, so it reaches
        // the newest one and does nothing once ins is null.
        if (SongOptionPopup* popup = ins) popup->Show(std::move(s), mode);
    };
}

SongOptionPopup::~SongOptionPopup() {
    // A newer dialog may already have put itself in ins; clearing it unconditionally would cut
    // that one off from the song cells.
    if (ins == this) ins = nullptr;
}

void SongOptionPopup::Start() {
    engine::Ref<SongOptionPopup> self(this);
    // The taker reports whether the dialog is open right now. It holds a Ref, not a raw pointer,
    // so a call after the dialog is gone answers false.
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const SongOptionPopup* p = self.get();
        return p && p->container && p->container->activeInHierarchy();
    });
}

void SongOptionPopup::Update() {
    if (!container || !container->activeInHierarchy()) return;
    // One key press closes one thing: a press that another taker has used this frame is ignored
    // here, and BackKeyTaken below marks this one as used in turn.
    if (!engine::Input::GetKeyDown(ExitGamePopup::BackKey) || ExitGamePopup::IsBackKeyTakenThisFrame()) return;
    Hide();
    ExitGamePopup::BackKeyTaken();
}

void SongOptionPopup::OnDestroy() {
    if (backKeyTaker_ != 0) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

int SongOptionPopup::WholeSeconds(const std::string& text) {
    // Ten digits are enough for the largest int, 2147483647, and keep the sum below far inside a
    // long long. Leading zeros count towards the length: "0000000005" gives 5, but with one more
    // zero the result is 0.
    if (text.empty() || text.size() > 10) return 0;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

namespace {
// A field counts as set only when it holds a whole number (see the header).
bool FieldSet(const std::string& text) {
    // These checks must stay in step with WholeSeconds. The separate test is needed because "0" is
    // a set field there and an empty one is not, though both give 0 seconds. The digit check also
    // keeps std::stoll from throwing on other text.
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return std::stoll(text) <= std::numeric_limits<int>::max();
}
}  // namespace

std::string SongOptionPopup::SongId() const { return song ? song->id : std::string(); }

// Without a picker the difficulty is normal, so it can't make the settings custom.
Difficulty SongOptionPopup::ChosenDifficulty() const {
    return selectMode ? selectMode->currentDifficultMode : Difficulty::normal;
}

void SongOptionPopup::Show(std::shared_ptr<Song> s, GameMode mode) {
    song = std::move(s);
    gameMode = mode;
    // Play sets this flag and leaves it set on success, so a new opening has to clear it or the
    // play button would stay dead.
    playStarting_ = false;
    if (song) {
        // The chosen and the unchosen picture of a side get the same icon; the select handlers
        // decide which of the two is visible.
        for (const auto& image : {character1Enable, character1Disable}) {
            if (engine::Image* img = image.get()) {
                img->sprite = song->myCharacterIcon;
                img->preserveAspect = true;
            }
        }
        for (const auto& image : {character2Enable, character2Disable}) {
            if (engine::Image* img = image.get()) {
                img->sprite = song->opCharacterIcon;
                img->preserveAspect = true;
            }
        }
    }
    const bool rising = LevelController::ins && LevelController::ins->gameMode == GameMode::FreePlayNoteUp;
    SetActive(noteUpEnable, rising);
    SetActive(noteDownEnable, !rising);
    if (SelectMode* picker = selectMode.get()) {
        engine::Ref<SongOptionPopup> self(this);
        // The picker changes its difficulty by itself, so this callback is how the play buttons
        // learn of it.
        picker->onValueChanged = [self] {
            if (SongOptionPopup* p = self.get()) p->RefreshButtons();
        };
    }
    // Resetting before the container appears keeps the previous song's choices from carrying over,
    // and song and gameMode must be set by now because RefreshButtons looks up the unlock with
    // them.
    OnResetAll();
    SetActive(container, true);
}

void SongOptionPopup::Hide() { SetActive(container, false); }

void SongOptionPopup::OnSelectCharacter1() {
    swapChosen = false;
    SetActiveOf(character1Enable, true);
    SetActiveOf(character1Disable, false);
    SetActiveOf(character2Enable, false);
    SetActiveOf(character2Disable, true);
    RefreshButtons();
}

void SongOptionPopup::OnSelectCharacter2() {
    swapChosen = true;
    SetActiveOf(character1Enable, false);
    SetActiveOf(character1Disable, true);
    SetActiveOf(character2Enable, true);
    SetActiveOf(character2Disable, false);
    RefreshButtons();
}

void SongOptionPopup::OnSelectNoteUp() {
    noteUpChosen = true;
    SetActive(noteUpEnable, true);
    SetActive(noteDownEnable, false);
    RefreshButtons();
}

void SongOptionPopup::OnSelectNoteDown() {
    noteUpChosen = false;
    SetActive(noteUpEnable, false);
    SetActive(noteDownEnable, true);
    RefreshButtons();
}

void SongOptionPopup::OnSelectBotPlay() {
    // Unlike the side and direction handlers, which set a fixed value, this one toggles: a second
    // press turns bot play off again.
    botPlayChosen = !botPlayChosen;
    SetActive(botPlayEnable, botPlayChosen);
    RefreshButtons();
}

void SongOptionPopup::OnResetAll() {
    OnSelectCharacter1();
    OnSelectNoteDown();
    botPlayChosen = false;
    SetActive(botPlayEnable, false);
    if (SelectMode* picker = selectMode.get()) {
        picker->currentDifficultMode = Difficulty::normal;
        picker->UpdateTextDifficultMode();
    }
    // Set without notifying, so clearing the fields doesn't run the value-changed handler halfway
    // through the reset.
    if (engine::InputField* f = startTime.get()) f->SetTextWithoutNotify("");
    if (engine::InputField* f = endTime.get()) f->SetTextWithoutNotify("");
    // The refreshes inside the two select calls above still saw the old bot play, difficulty and
    // times, so the buttons are worked out once more from the final state.
    RefreshButtons();
}

void SongOptionPopup::OnStartEndTimeValueChanged() { RefreshButtons(); }

bool SongOptionPopup::IsCustom() const {
    return swapChosen || noteUpChosen || botPlayChosen || ChosenDifficulty() != Difficulty::normal ||
           FieldSet(FieldText(startTime)) || FieldSet(FieldText(endTime));
}

void SongOptionPopup::RefreshButtons() {
    const bool unlocked = song && PlayerProgressStore::GetSongOption(gameMode, song->id);
    // An unlocked song plays with any settings. For a locked one, choosing the second character
    // makes IsCustom true, so plain is false and the ad button replaces the play button; going
    // back to the first character reverses that if nothing else is changed.
    const bool plain = unlocked || !IsCustom();
    SetActive(buttonPlay, plain);
    SetActive(buttonPlayByAds, !plain);
    if (engine::Text* t = guideText.get()) t->text = plain ? "" : AD_GUIDE_TEXT;
}

void SongOptionPopup::ApplyChoices(LevelController& level) const {
    level.gameDifficultMode = ChosenDifficulty();
    level.isSwapCharacter = swapChosen;
    level.isBotPlay = botPlayChosen;
    level.startTimeCustom = WholeSeconds(FieldText(startTime));
    level.endTimeCustom = WholeSeconds(FieldText(endTime));
    // The flag follows the choices, not the unlock: an unlocked song with bot play on is still
    // marked custom, and one with default settings isn't.
    level.isCustomSong = IsCustom();
}

void SongOptionPopup::Play() {
    LevelController* level = LevelController::ins;
    if (!level || !song) {
        engine::Debug::LogError("SongOptionPopup: no level state or song to play");
        return;
    }
    // The dialog stays open while the overlay, an ad and the load run, so a second press must not
    // start the game twice.
    if (playStarting_) return;
    playStarting_ = true;
    ApplyChoices(*level);
    // The level's mode comes from the chosen note direction; gameMode serves here as the key of
    // the stored unlock and ad count.
    level->StartGame(noteUpChosen ? GameMode::FreePlayNoteUp : GameMode::FreePlay, song->id, false);
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("confirmMenu", "", -1);
    }
    ShowOverlay();
    engine::Ref<SongOptionPopup> self(this);
    // The load step uses self without a check because InterstitialThenLoad calls it right after
    // the first function has confirmed that the dialog still exists.
    StartCoroutine(SongUI::InterstitialThenLoad([self] { return static_cast<bool>(self.get()); }, [self] {
        self->StartCoroutine(LoadWithProgress(LevelController::GetSceneGameName()));
    }));
    DesignEvent(std::string("FreePlay:PlaySong:") + song->id);
}

void SongOptionPopup::PlayWithAds() {
    if (!song) return;
    AdsManager* ads = AdsManager::ins.get();
    auto onFail = [] {
        HideOverlay();
        Toast("text_3001", "No ads or network is not available, please try again later");
    };
    if (!ads) {
        onFail();
        return;
    }
    engine::Ref<SongOptionPopup> self(this);
    ads->ShowRewardedAd(
        [self] {
            // The reward arrives after the ad, when the dialog may be gone or without a song, so
            // both are looked at again.
            SongOptionPopup* p = self.get();
            if (!p || !p->song) return;
            const std::string id = p->song->id;
            // This is the same count by mode and song that SongUI reads when it unlocks a cell
            // with ads, so a count of 2 becomes 3 for both.
            PlayerProgressStore::SetSongAdsWatched(p->gameMode, id,
                                                   PlayerProgressStore::GetSongAdsWatched(p->gameMode, id) + 1);
            // Stored before Play, so the unlock is kept even if the scene then fails to load.
            PlayerProgressStore::SetSongOption(p->gameMode, id, 1);
            p->Play();
            DesignEvent("FreePlay:WatchAds:" + id);
        },
        onFail, nullptr, true);
}

void SongOptionPopup::OpenStoryMode() {
    if (!song) return;
    ShowOverlay();
    if (LevelController::ins) LevelController::ins->currentWeek = song->week;
    // The sub-scene is stored before the load begins, ready for the mode select scene to read when
    // it opens.
    engine::PlayerPrefs::SetString(SceneController::SCENE_MODE_SELECT() + "subScene",
                                   ModeSelectController::SUBSCENE_STORY_MODE);
    StartCoroutine(LoadWithProgress(SceneController::SCENE_MODE_SELECT()));
}

// Static, so it reaches the dialog through ins. The name is taken by value because a coroutine
// goes on after its caller's string is gone.
engine::Routine SongOptionPopup::LoadWithProgress(std::string sceneName) {
    SceneController::SetScreenOrientation(sceneName);
    auto op = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!op) {
        engine::Debug::LogError("SongOptionPopup: the scene \"" + sceneName + "\" cannot be loaded");
        HideOverlay();
        // Nothing will replace this scene, so the dialog has to accept another press of play.
        if (SongOptionPopup* p = ins) p->playStarting_ = false;
        co_return;
    }
    while (!op->isDone()) {
        if (SceneLoading* loading = SceneLoading::Current())
            loading->ShowCustomLoadingText(std::to_string(static_cast<int>(std::floor(op->progress() * 100))) + "%");
        // Gives control back to the engine between two looks at the progress; without it the loop
        // would block the load it waits for.
        co_yield nullptr;
    }
}
