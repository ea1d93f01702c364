#pragma once
// GameIntroController: the home screen's intro video, played once per configured intro. The
// boot preloads the first intro the player has not seen (the container shows, the listed
// objects hide), plays it once it is ready and marks it seen when it starts; the intro ends
// after the video's length or when skipped, and the listed objects come back.
//
// An intro counts as seen from the moment it starts playing, so one that was preloaded and
// never played is offered again on a later run.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/scenes/GameIntroData.h"
#include "frame/scenes/GameIntroDataConfig.h"
#include "songs/SiteVideoPlayer.h"

class GameIntroController : public engine::Component {
public:
    // The controller of the current home scene.
    static inline engine::Ref<GameIntroController> ins;

    // Set in the scene.
    std::shared_ptr<GameIntroDataConfig> gameIntroDataConfig;
    engine::Ref<SiteVideoPlayer> siteVideoPlayer;
    engine::Ref<engine::GameObject> gameIntroContainer;
    std::vector<engine::Ref<engine::GameObject>> objectsDisableWhenPlay;

    // The intro chosen by the last preload.
    std::optional<GameIntroData> currentIntro;
    bool isPlaying = false;
    engine::RoutineHandle finishRoutine;

    void Awake() override;
    void OnDestroy() override;
    // Paused: the video pauses; resumed: it plays, whenever an intro is chosen and its video
    // is ready.
    void OnApplicationPause(bool paused) override;

    // Chooses the first intro not yet seen and prepares its video.
    void PreloadGameIntro();
    bool HasGameIntroAvailable() const { return currentIntro.has_value(); }
    // True without an intro or a player; else once the video is ready and its seek done.
    bool IsPreloaded() const;
    // Plays the chosen intro and marks it seen; nothing without one or after a load error.
    void PlayGameIntro();
    // Ends the intro at once (the skip button).
    void SkipGameIntro();

private:
    engine::Routine FinishGameIntro();
    void EndIntro();
    void ShowListedObjects(bool show);
    bool IsVideoReady() const;
};
