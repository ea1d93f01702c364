/*
 * Turns the mode select screen's clicks into a game mode, a sub-screen or a scene load. A click
 * sets the mode in LevelController, then shows a panel of this scene or loads another one; isBusy
 * marks a load under way, which OpenModeList, OpenModeScene and the start button will not
 * interrupt. Story weeks take a longer path: an optional network check, a coroutine that loads the
 * first song's scene, and for the ad offers an ad whose result starts the play or hands the screen
 * back. Callbacks that may outlive the screen hold an engine::Ref and test it first.
 */
#include "menus/ModeSelectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameSettings.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/ToastManager.h"
#include "menus/ListCharacterController.h"
#include "menus/SelectMode.h"
#include "services/AdsManager.h"
#include "services/FrcUpdt.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

void StopBackgroundMusic() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->StopBGM();
}

void PlayConfirm() {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX("confirmMenu", "", -1);
}

void ShowOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

void HideOverlay() {
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
}

// The fallback is shown as it stands when there is no translator; otherwise it is passed along
// with the id. Without a toast manager the message is dropped.
void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void SetMode(GameMode mode) {
    if (LevelController* level = LevelController::ins) level->SetGameMode(mode);
}

// Story mode stands in when there is no LevelController, so callers get a usable mode without a
// null test of their own.
GameMode CurrentMode() {
    const LevelController* level = LevelController::ins;
    return level ? level->gameMode : GameMode::StoryMode;
}

void ShowObject(const engine::Ref<engine::GameObject>& ref) {
    if (engine::GameObject* go = ref.get()) go->SetActive(true);
}

const char* const kNoAdsText = "No ads or network is not available, please try again later";
const char* const kSkippedText = "This ad is skipped";

}  // namespace

ModeSelectController::ModeSelectController() {
    // A function-local static runs its initialiser once, so the handlers are registered by the
    // first screen built and not again by later ones. The quoted names are separate from the C++
    // names: renaming a method must leave its text alone, or messages sent under the old name no
    // longer match.
    static const bool registered = [] {
        using engine::Messages;
        using C = ModeSelectController;
        Messages::Register<C, const std::string&>("PlaySong", &C::PlaySong);
        Messages::Register<C, const std::string&>("OnClickEvent", &C::OnClickEvent);
        Messages::Register<C>("OnClickStoryMode", &C::OnClickStoryMode);
        Messages::Register<C>("OnClickStoryModeNoteUp", &C::OnClickStoryModeNoteUp);
        Messages::Register<C>("OnClickFreePlay", &C::OnClickFreePlay);
        Messages::Register<C>("OnClickFreePlayLandscape", &C::OnClickFreePlayLandscape);
        Messages::Register<C>("OnClickFreePlayTwoBrakkan", &C::OnClickFreePlayTwoBrakkan);
        Messages::Register<C>("OnClickCharacterTestMode", &C::OnClickCharacterTestMode);
        Messages::Register<C>("OnChallengeMenuClicked", &C::OnChallengeMenuClicked);
        Messages::Register<C>("OnClickCharacterTestV2Mode", &C::OnClickCharacterTestV2Mode);
        Messages::Register<C>("OnClickFreePlayShottingGame", &C::OnClickFreePlayShottingGame);
        Messages::Register<C>("OnClickFreePlayTarnwick", &C::OnClickFreePlayTarnwick);
        Messages::Register<C>("OnClickFoodMode", &C::OnClickFoodMode);
        Messages::Register<C>("OnClickHome", &C::OnClickHome);
        Messages::Register<C>("OnClickStartStoryMode", &C::OnClickStartStoryMode);
        Messages::Register<C>("OnClickTryWeekWithAds", &C::OnClickTryWeekWithAds);
        Messages::Register<C>("OnClickUnlockWeekWithAds", &C::OnClickUnlockWeekWithAds);
        Messages::Register<C>("CloseSubScreen", &C::CloseSubScreen);
        return true;
    }();
    (void)registered;
}

void ModeSelectController::Awake() {
    SceneController::Awake();
    ins = this;
    // Coming here leaves any event.
    if (LevelController* level = LevelController::ins) level->eventId.clear();
}

void ModeSelectController::Start() {
    SceneController::Start();
    HideOverlay();
    engine::GameObject::Create("FrcUpdt")->AddComponent<FrcUpdt>();
    // A sub-screen that is already named keeps the mode in force; resetting it to story mode would
    // put the wrong mode behind that sub-screen.
    if (currentSubScene.empty()) SetMode(GameMode::StoryMode);
    if (engine::GameObject* character = gCharacterButton.get())
        character->SetActive(GameSettings::IS_SHOW_CHARACTER_BUTTON > 0);
    engine::Ref<ModeSelectController> self(this);
    // The taker claims the back key only while a sub-screen is open. It holds a weak reference, so
    // it answers false once the screen is gone.
    backKeyTaker = ExitGamePopup::AddBackKeyTaker([self] {
        const ModeSelectController* screen = self.get();
        return screen && !screen->currentSubScene.empty();
    });
}

void ModeSelectController::Update() {
    if (currentSubScene.empty() || !engine::Input::GetKeyDown(ExitGamePopup::BackKey)) return;
    // A dialog over the sub-screen takes the key first: the sub-screen stays open.
    if (ExitGamePopup::IsBackKeyTakenByOther(backKeyTaker)) return;
    CloseSubScreen();
    // Closing has already cleared currentSubScene, so this screen's taker now answers false.
    // Marking the press as used keeps the same press from also counting for the exit prompt.
    ExitGamePopup::BackKeyTaken();
}

void ModeSelectController::OnDestroy() {
    // Zero means that no taker was registered, as when the screen is destroyed before Start has
    // run.
    if (backKeyTaker != 0) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker);
    backKeyTaker = 0;
    // Another screen may have put itself in ins during its own Awake; only the screen still named
    // there may clear it.
    if (ins.raw() == this) ins = nullptr;
}

// Everything is hidden first, so at most the requested panel is left showing. The base class then
// opens the sub-screen, and the branches below add what each one needs beyond its panel: a mode, a
// list or a search.
void ModeSelectController::OpenSubScreen(const std::string& subScene) {
    for (auto& ref : subScenes)
        if (engine::GameObject* panel = ref.get()) panel->SetActive(false);
    if (engine::GameObject* week = weekSelect.get()) week->SetActive(false);
    SceneController::OpenSubScreen(subScene);
    if (engine::GameObject* panel = achievement.get()) panel->SetActive(false);
    // A reference, not a copy: it shows whatever currentSubScene holds after the base call, and it
    // turns empty if that string is cleared. The search text is therefore copied out before
    // OnCloseSubScreen runs.
    const std::string& name = currentSubScene;
    if (name == SUBSCENE_STORY_MODE || name == SUBSCENE_STORY_MODE_NOTE_UP) {
        PlayConfirm();
        // Both story sub-screens share one week panel and differ only in the mode set here, which
        // ContinueWeekSong later reads back through CurrentMode.
        SetMode(name == SUBSCENE_STORY_MODE ? GameMode::StoryMode : GameMode::StoryModeNoteUp);
        ShowObject(weekSelect);
    } else if (name == SUBSCENE_FREE_PLAY) {
        ShowObject(freePlayController);
    } else if (name == SUBSCENE_FREE_PLAY_LANDSCAPE) {
        ShowObject(freePlayLandscapeController);
    } else if (name == SUBSCENE_TWO_BRAKKAN) {
        ShowObject(freePlayTwoBrakkanController);
    } else if (name == SUBSCENE_CHARACTER_TEST) {
        // The characters are loaded on each visit, not just shown like the song lists.
        if (ListCharacterController* list = listCharacterController.get()) list->LoadListCharacter();
    } else if (name.starts_with(SEARCH_PREFIX)) {
        // The portrait list, searching the rest of the name; forgotten at once, so the next
        // visit does not search again.
        engine::GameObject* list = freePlayController.get();
        // The search name carries the text to look for, so it is not the name of a panel; the
        // free-play panel has to be found and shown by its own name.
        for (auto& ref : subScenes)
            if (engine::GameObject* panel = ref.get(); panel && panel->name() == SUBSCENE_FREE_PLAY)
                panel->SetActive(true);
        if (list) list->SetActive(true);
        // For a name made of the prefix and "abc" this keeps "abc"; the bare prefix gives an empty
        // search text.
        lastSearch = name.substr(std::string(SEARCH_PREFIX).size());
        if (searchSong) searchSong(list, lastSearch);
        OnCloseSubScreen();
    }
}

// Hides the panels as well as forgetting the name. The search branch of OpenSubScreen calls
// OnCloseSubScreen alone, because its panel has to stay visible.
void ModeSelectController::CloseSubScreen() {
    for (auto& ref : subScenes)
        if (engine::GameObject* panel = ref.get()) panel->SetActive(false);
    if (engine::GameObject* week = weekSelect.get()) week->SetActive(false);
    currentSubScene.clear();
    OnCloseSubScreen();
}

// ---- Mode buttons ----

Difficulty ModeSelectController::PickedDifficulty() const {
    // The picker on the screen wins over the level's stored difficulty, which may be older than
    // the player's last choice until CopyDifficulty writes it back. With neither present the
    // answer is normal.
    if (const SelectMode* picker = selectMode.get()) return picker->currentDifficultMode;
    const LevelController* level = LevelController::ins;
    return level ? level->gameDifficultMode : Difficulty::normal;
}

void ModeSelectController::CopyDifficulty() {
    if (LevelController* level = LevelController::ins) level->gameDifficultMode = PickedDifficulty();
}

void ModeSelectController::Navigation(const std::string& label) {
    AnalyticsEvents::Instance().NavigationMenuEvents->OnMenuClick(label);
}

// The flag goes up before the load starts and stays up when the scene change goes ahead, so
// further mode clicks are ignored until this screen is replaced.
void ModeSelectController::LoadBusy(const std::string& scene) {
    isBusy = true;
    LoadScene(scene);
    // A scene the manager does not know is called off at once; the screen stays usable.
    if (!isChangingScene) isBusy = false;
}

// Shared path of the modes that have both a sub-screen here and a scene of their own. Difficulty
// and mode are stored first, so that whichever opens finds them already set.
void ModeSelectController::OpenModeList(GameMode mode, bool copyDifficulty, const char* subScene,
                                        const std::string& scene, const char* label) {
    if (isBusy) return;
    if (copyDifficulty) CopyDifficulty();
    SetMode(mode);
    // From version 1 on the list opens as a panel inside this scene; below that, the mode's
    // separate scene is loaded and the screen becomes busy.
    if (GameSettings::MODE_SELECT_VERSION >= 1)
        OpenSubScreen(subScene);
    else
        LoadBusy(scene);
    Navigation(label);
}

// For modes without a sub-screen here: the separate scene is loaded whatever MODE_SELECT_VERSION
// says, and the difficulty is copied every time.
void ModeSelectController::OpenModeScene(GameMode mode, const std::string& scene, const char* label) {
    if (isBusy) return;
    CopyDifficulty();
    SetMode(mode);
    LoadBusy(scene);
    Navigation(label);
}

void ModeSelectController::OnClickStoryMode() {
    // No mode is set here because OpenSubScreen does it for the story names, so opening the
    // sub-screen by another route gives the same mode.
    OpenSubScreen(SUBSCENE_STORY_MODE);
    Navigation("StoryMode");
}

void ModeSelectController::OnClickStoryModeNoteUp() {
    OpenSubScreen(SUBSCENE_STORY_MODE_NOTE_UP);
    Navigation("NoteUp");
}

void ModeSelectController::OnClickFreePlay() {
    OpenModeList(GameMode::FreePlay, true, SUBSCENE_FREE_PLAY, SCENE_LEVEL_SELECT(), "FreePlay");
}

void ModeSelectController::OnClickFreePlayLandscape() {
    OpenModeList(GameMode::FreePlayLandscape, true, SUBSCENE_FREE_PLAY_LANDSCAPE, SCENE_LEVEL_SELECT_LANDSCAPE(),
                 "FreePlayLandscape");
}

void ModeSelectController::OnClickFreePlayTwoBrakkan() {
    OpenModeList(GameMode::TwoBrakkan, true, SUBSCENE_TWO_BRAKKAN, SCENE_LEVEL_SELECT_TWO_BRAKKAN(), "TwoBrakkan");
}

void ModeSelectController::OnClickCharacterTestMode() {
    OpenModeList(GameMode::CharacterTest, true, SUBSCENE_CHARACTER_TEST, SCENE_LEVEL_SELECT_CHARACTER_TEST(),
                 "Character test");
}

void ModeSelectController::OnChallengeMenuClicked() {
    // The false leaves the level's stored difficulty as it was; the picker's choice is not copied
    // for challenges.
    OpenModeList(GameMode::Challenge, false, SUBSCENE_CHALLENGE, SCENE_CHALLENGE(), "Challenge");
}

void ModeSelectController::OnClickCharacterTestV2Mode() {
    OpenModeScene(GameMode::CharacterTestV2, SCENE_LEVEL_SELECT_CHARACTER_TEST_V2(), "Character test V2");
}

void ModeSelectController::OnClickFreePlayShottingGame() {
    OpenModeScene(GameMode::FreePlayShottingGame, SCENE_LEVEL_SELECT_SHOTTING_GAME(), "Shotting");
}

void ModeSelectController::OnClickFreePlayTarnwick() {
    // The mode's own song list scene, "LevelSelectTarnwick", whatever the mode-select version.
    OpenModeScene(GameMode::TarnwickFreePlay, SCENE_LEVEL_SELECT_TARNWICK(), "Tarnwick");
}

void ModeSelectController::OnClickFoodMode() {
    if (isBusy) return;
    // Straight into the field: the food mode keeps the current song list.
    if (LevelController* level = LevelController::ins) level->gameMode = GameMode::Food;
    StopBackgroundMusic();
    PlayConfirm();
    ShowOverlay();
    LoadBusy(LevelController::GetSceneGameName());
    Navigation("Food Mode");
}

void ModeSelectController::OnClickEvent(const std::string& scene) {
    LoadScene(scene);
    Navigation("OnClickEvent_" + scene);
}

void ModeSelectController::OnClickHome() { LoadScene(SCENE_HOME()); }

// ---- Story weeks ----

void ModeSelectController::StartWeekSong(bool isTryWeek, bool activate, std::function<void()> onLoaded) {
    // With the check switched on and a network object present, the start waits for the answer.
    // With either missing the song starts straight away, as if connected.
    if (CHECK_NETWORK_BEFORE_WEEK_START == 1) {
        if (NetworkConnectionStatus* network = NetworkConnectionStatus::ins.get()) {
            engine::Ref<ModeSelectController> self(this);
            // The answer comes through a callback, by which time the screen may be gone. The
            // arguments are captured by value because this call's own parameters do not last that
            // long.
            network->checkNetwork([self, isTryWeek, activate, onLoaded](bool connected) {
                ModeSelectController* screen = self.get();
                if (!screen) return;
                if (!connected) {
                    Toast("text_3001", kNoAdsText);
                    return;
                }
                screen->ContinueWeekSong(isTryWeek, activate, onLoaded);
            });
            // The callback now owns the rest of the start; falling through would start the song a
            // second time.
            return;
        }
    }
    ContinueWeekSong(isTryWeek, activate, std::move(onLoaded));
}

void ModeSelectController::ContinueWeekSong(bool isTryWeek, bool activate, std::function<void()> onLoaded) {
    StopBackgroundMusic();
    PlayConfirm();
    ShowOverlay();
    // Raised before the song is looked up, so each way out that loads nothing has to lower it
    // again and hide the overlay, as the empty-week branch does.
    isBusy = true;
    const LevelController* level = LevelController::ins;
    // A missing LevelController gives an empty list and so ends in the same branch as a week
    // without songs. Only the first song matters here.
    const auto songs = level ? level->GetWeekSong(level->currentWeek) : std::vector<std::shared_ptr<Song>>{};
    if (songs.empty() || !songs.front()) {
        // No song to start: nothing would ever load, so the screen is handed back.
        engine::Debug::LogError("ModeSelectController: the current week has no song");
        HideOverlay();
        isBusy = false;
        return;
    }
    const std::shared_ptr<Song> song = songs.front();
    StartCoroutine(
        LoadGameSceneForSong(song, CurrentMode(), PickedDifficulty(), isTryWeek, activate, std::move(onLoaded)));
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("StoryMode:PlaySong:" + song->id);
}

void ModeSelectController::OnClickStartStoryMode() {
    if (isBusy) return;
    LevelController* level = LevelController::ins;
    // Only the plain start asks whether the week is unlocked; the two ad offers go to
    // StartWeekSong without this test, since they are the way into a locked week.
    if (!level || !level->IsWeekUnlocked(level->gameMode, level->currentWeek)) return;
    level->timeStartLoadGame = engine::Time::realtimeSinceStartup();
    StartWeekSong(false, true, nullptr);
}

void ModeSelectController::OnClickTryWeekWithAds() {
    // With week unlocking enabled, the try offer becomes the unlock offer: a watched ad then
    // unlocks the week instead of giving a single try.
    if (GameSettings::UNLOCK_WEEK_ENABLE > 0) {
        OnClickUnlockWeekWithAds();
        return;
    }
    StopBackgroundMusic();
    engine::Ref<ModeSelectController> self(this);
    // The try flag is true and activate is false: the ad is shown from the loaded callback, and
    // its reward is what moves on to the game scene.
    StartWeekSong(true, false, [self] {
        if (ModeSelectController* screen = self.get()) screen->ShowTryWeekAd();
    });
    Navigation("Try week");
}

void ModeSelectController::OnClickUnlockWeekWithAds() {
    StopBackgroundMusic();
    engine::Ref<ModeSelectController> self(this);
    StartWeekSong(false, false, [self] {
        if (ModeSelectController* screen = self.get()) screen->ShowUnlockWeekAd();
    });
    Navigation("Try week");
}

namespace {

// Shared by both offers, which differ only in the method run on a reward. Failing and skipping end
// the same way for either.
void ShowWeekAd(ModeSelectController* screen, void (ModeSelectController::*rewarded)()) {
    engine::Ref<ModeSelectController> self(screen);
    // Wraps a method in a callback that does nothing once the screen has been destroyed, as an ad
    // can finish after that.
    auto call = [self](void (ModeSelectController::*step)()) {
        return [self, step] {
            if (ModeSelectController* s = self.get()) (s->*step)();
        };
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        // No ads manager in this run: the same as no ad to show.
        screen->OnWeekAdFailed();
        return;
    }
    ads->ShowRewardedAd(call(rewarded), call(&ModeSelectController::OnWeekAdFailed),
                        call(&ModeSelectController::OnWeekAdSkipped), true);
}

}  // namespace

void ModeSelectController::ShowTryWeekAd() { ShowWeekAd(this, &ModeSelectController::OnTryWeekAdRewarded); }

void ModeSelectController::ShowUnlockWeekAd() { ShowWeekAd(this, &ModeSelectController::OnUnlockWeekAdRewarded); }

// Weeks are counted from zero here, while the week panel shows currentWeek + 1. Trying the panel's
// "Week 1" in story mode logs "WeekSelect:TryWeek:0".
void ModeSelectController::SendWeekEvent(const std::string& kind) {
    const LevelController* level = LevelController::ins;
    const int week = level ? level->currentWeek : 0;
    const std::string prefix = CurrentMode() == GameMode::StoryModeNoteUp ? "WeekSelect:NoteUp" : "WeekSelect:";
    AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(prefix + kind + ":" + std::to_string(week));
}

// A try stores no unlock, so the week stays as locked as it was; only the game scene is loaded.
void ModeSelectController::OnTryWeekAdRewarded() {
    isBusy = true;
    SendWeekEvent("TryWeek");
    engine::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

void ModeSelectController::OnUnlockWeekAdRewarded() {
    isBusy = true;
    SendWeekEvent("UnlockWeek");
    // The unlock is made before the scene load, while currentWeek and gameMode still name the week
    // the ad was watched for.
    if (const LevelController* level = LevelController::ins) level->UnlockWeek(level->currentWeek, level->gameMode);
    engine::SceneManager::LoadScene(LevelController::GetSceneGameName());
}

// Undoes what ContinueWeekSong set up before the ad: with the flags down and the overlay hidden,
// the buttons answer again and the player can retry. The toast gives the reason.
void ModeSelectController::WeekAdEnded(const std::string& textId, const std::string& fallback) {
    isBusy = false;
    isChangingScene = false;
    HideOverlay();
    Toast(textId, fallback);
}

void ModeSelectController::OnWeekAdFailed() { WeekAdEnded("text_3001", kNoAdsText); }

void ModeSelectController::OnWeekAdSkipped() { WeekAdEnded("text_3002", kSkippedText); }

// ---- Songs of the list ----

void ModeSelectController::PlaySong(const std::string& songId) {
    LevelController* level = LevelController::ins;
    std::shared_ptr<Song> song = level ? level->GetSong(songId) : nullptr;
    // A missing LevelController and an unknown id both end here, before anything has been started,
    // so there is no busy flag or overlay to undo.
    if (!song) {
        engine::Debug::LogError("ModeSelectController: no song \"" + engine::Debug::Printable(songId) +
                                "\" in the catalogue");
        return;
    }
    // The song always starts in FreePlay, whatever mode the level holds, with the difficulty
    // picked on this screen. It is no week try, and no callback waits for the load.
    StartCoroutine(LoadGameSceneForSong(song, GameMode::FreePlay, PickedDifficulty(), false, true, nullptr));
}
