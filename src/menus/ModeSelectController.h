#pragma once
// ModeSelectController: the mode select screen, the hub between the home screen and play.
// For now it holds the free-play song list and the story panel as its two sub-screens and
// starts a song from the list; the full screen (mode buttons, difficulty picker, story weeks,
// analytics) replaces it.
#include <string>

#include "engine/core/Object.h"
#include "frame/scenes/SceneController.h"
#include "frame/core/GameMode.h"

class ModeSelectController : public SceneController {
public:
    static constexpr const char* SUBSCENE_FREE_PLAY = "FreePlay";
    static constexpr const char* SUBSCENE_STORY_MODE = "StoryMode";

    // The screen of the loaded scene; empty elsewhere.
    static inline engine::Ref<ModeSelectController> ins;

    // The difficulty songs start with.
    Difficulty difficulty = Difficulty::normal;

    ModeSelectController();

    void Awake() override;
    // The screen's start step, then the loading overlay that led here goes.
    void Start() override;
    void OnDestroy() override;
    // One sub-screen at a time: the others close before the base opens (and remembers) this one.
    void OpenSubScreen(const std::string& subScene) override;

    // Starts a song of the level state's list in free play: its stage, the level state, then
    // the game scene.
    void PlaySong(const std::string& songId);
    void OnClickFreePlay() { OpenSubScreen(SUBSCENE_FREE_PLAY); }
    void OnClickStoryMode() { OpenSubScreen(SUBSCENE_STORY_MODE); }
};
