// The game controller's loading sequence: from a chosen song to a playable stage (stage,
// chosen stage and song, characters, skins, tap areas, music and chart, pools, cameras,
// difficulty), and the stage's start animations after which play begins.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/AnalyticsEvents.h"
#include "frame/CommonPopup.h"
#include "frame/SceneLoading.h"
#include "gameplay/controller/GameController.h"
#include "songs/Song.h"

namespace {

std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// ================================================================ failures

void GameController::OnSongDownloadFailed(const Song& failedSong) {
    if (!CommonPopup::ins) {
        GoToHome();
        AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent(DOWNLOAD_SONG_FAIL_EVENT + failedSong.id);
    } else {
        if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
        // The popup sends the design event itself.
        SceneController::DownloadSongFailPopup(failedSong);
    }
    engine::Debug::LogError(MAP_NOT_FOUND_ERROR + failedSong.id);
}

// ================================================================ cameras and distances

void GameController::SetupCameras() {
    engine::Camera* main = mainCamera ? mainCamera.get() : engine::Camera::main();
    const float before = main ? main->orthographicSize : mainCameraSize;
    if (main) {
        const float aspect = main->aspect();
        float size = aspect > 0.0f ? before * DESIGN_ASPECT / aspect : before;
        size = std::clamp(size, MIN_MAIN_CAMERA_SIZE, MAX_MAIN_CAMERA_SIZE);
        main->orthographicSize = size;
        mainCameraSize = size;
        if (engine::Camera* map = mapCamera.get()) {
            if (aspect > 0.0f) map->orthographicSize = map->orthographicSize * DESIGN_ASPECT / aspect;
            defaultMapCameraSize = map->orthographicSize;
        }
    }
    if (MapData* map = mapData.get()) {
        defaultMapScale = map->transform()->localScale();
        mapZoomScale = defaultMapScale.x;
    }
    tapAreaPositionY = CalculateTapAreaPositionY();
    OnScreenSizeChanged(before, mainCameraSize);
    ResetPlayStats();
    SetMapLayer();
}

void GameController::ComputeDistanceMoving() {
    const auto& anchors = GetDefaultBoxPos(isNoteDownToUp, false);
    engine::Transform* perfect = GetPerfectArea(isNoteDownToUp);
    if (anchors.empty() || !anchors[0] || !perfect) {
        engine::Debug::LogWarning("distanceMoving :: no spawn anchor or perfect area, kept at " +
                                  Number(distanceMoving));
        return;
    }
    distanceMoving = std::fabs(anchors[0]->localPosition().y - perfect->position().y);
    engine::Debug::Log("distanceMoving :: " + Number(distanceMoving));
}
