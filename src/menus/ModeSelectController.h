#pragma once
// ModeSelectController: the mode select screen, the hub between the home screen and play. One
// button per game mode, the difficulty picker, the story week panel and, by
// GameSettings::MODE_SELECT_VERSION, either a song-selection scene per mode (below 1, the split
// layout) or the song lists as sub-screens of this scene (1 or more, the single-scene layout).
// It runs the three story week flows (play the week; try it once after a rewarded ad; unlock it
// with a rewarded ad and play it) and reports each button to the analytics service as
// "INavigationMenu:click:<label>".
//
// isBusy is set while a scene change or a week start is under way; the mode buttons that test it
// do nothing meanwhile. Only the week ad's failure and skip clear it again (and a scene change
// the scene manager calls off, which would otherwise leave every button dead).
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "frame/core/GameMode.h"
#include "frame/scenes/SceneController.h"
#include "menus/ListCharacterController.h"

class SelectMode;

class ModeSelectController : public SceneController {
public:
    static constexpr const char* SUBSCENE_STORY_MODE = "StoryMode";
    static constexpr const char* SUBSCENE_FREE_PLAY = "FreePlay";
    static constexpr const char* SUBSCENE_FREE_PLAY_LANDSCAPE = "FreePlayLandscape";
    static constexpr const char* SUBSCENE_TWO_BRAKKAN = "TwoBrakkan";
    static constexpr const char* SUBSCENE_CHARACTER_TEST = "CharacterTest";
    static constexpr const char* SUBSCENE_STORY_MODE_NOTE_UP = "StoryModeNoteUp";
    static constexpr const char* SUBSCENE_CHALLENGE = "Challenge";
    // A remembered sub-screen "search_<text>" opens portrait free play searching <text>.
    static constexpr const char* SEARCH_PREFIX = "search_";

    // The screen of the loaded scene; empty elsewhere.
    static inline engine::Ref<ModeSelectController> ins;
    // Starts the portrait free-play list's search for a text (installed by the list's folder;
    // without it the search is only remembered in lastSearch).
    static inline std::function<void(engine::GameObject* freePlay, const std::string& text)> searchSong;

    // Set in the scene.
    engine::Ref<SelectMode> selectMode;
    engine::Ref<engine::GameObject> weekSelect;
    engine::Ref<engine::GameObject> gCharacterButton;
    engine::Ref<engine::GameObject> achievement;
    engine::Ref<engine::GameObject> freePlayController;
    engine::Ref<engine::GameObject> freePlayLandscapeController;
    engine::Ref<engine::GameObject> freePlayTwoBrakkanController;
    // The character test's character grid, loaded when its sub-screen opens.
    engine::Ref<ListCharacterController> listCharacterController;

    bool isBusy = false;
    // The handle of this screen's back-key taker (0 while none is registered).
    int backKeyTaker = 0;
    // The text of the last search the screen started.
    std::string lastSearch;

    ModeSelectController();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The back key (Escape) closes an open sub-screen instead of asking to quit.
    void Update() override;
    // One sub-screen at a time: the others close, then the base opens (and remembers) this one;
    // the achievement panel hides and the sub-screen's own step runs.
    void OpenSubScreen(const std::string& subScene) override;
    // Closes the open sub-screen and forgets it, back to the mode buttons.
    void CloseSubScreen();

    // Mode buttons.
    void OnClickStoryMode();
    void OnClickStoryModeNoteUp();
    void OnClickFreePlay();
    void OnClickFreePlayLandscape();
    void OnClickFreePlayTwoBrakkan();
    void OnClickCharacterTestMode();
    void OnChallengeMenuClicked();
    void OnClickCharacterTestV2Mode();
    void OnClickFreePlayShottingGame();
    void OnClickFreePlayTarnwick();
    void OnClickFoodMode();
    void OnClickEvent(const std::string& scene);
    void OnClickHome();

    // Story week actions (the week panel's buttons).
    void OnClickStartStoryMode();
    void OnClickTryWeekWithAds();
    void OnClickUnlockWeekWithAds();

    // Starts a song of the level state's list in free play at the picker's difficulty.
    void PlaySong(const std::string& songId);

    // The week flows' ad steps (public for the ad callbacks).
    void ShowTryWeekAd();
    void ShowUnlockWeekAd();
    void OnTryWeekAdRewarded();
    void OnUnlockWeekAdRewarded();
    void OnWeekAdFailed();
    void OnWeekAdSkipped();

    // The compiled-in network check before a story song start (1: ask first).
    static constexpr int CHECK_NETWORK_BEFORE_WEEK_START = 0;

private:
    // The difficulty the picker shows (the level state's without a picker).
    Difficulty PickedDifficulty() const;
    void CopyDifficulty();
    // A mode with a sub-screen: the sub-screen in the single-scene layout, else its scene.
    void OpenModeList(GameMode mode, bool copyDifficulty, const char* subScene, const std::string& scene,
                      const char* label);
    // A mode with a scene of its own in both layouts.
    void OpenModeScene(GameMode mode, const std::string& scene, const char* label);
    // Sets isBusy and loads the scene; a change the scene manager calls off clears it again.
    void LoadBusy(const std::string& scene);
    void StartWeekSong(bool isTryWeek, bool activate, std::function<void()> onLoaded);
    void ContinueWeekSong(bool isTryWeek, bool activate, std::function<void()> onLoaded);
    void WeekAdEnded(const std::string& textId, const std::string& fallback);
    // "WeekSelect:<kind>:<week>" with "NoteUp" before the kind in rising-note story.
    void SendWeekEvent(const std::string& kind);
    static void Navigation(const std::string& label);
};
