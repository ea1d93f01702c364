/*
 * Takes the home screen's intro video through three steps: preload picks the first configured
 * intro the store does not report as shown and readies the player, play starts the video together
 * with a timing routine, and the end step hides the container and brings the listed objects back.
 * currentIntro ties the steps together: play and pause do nothing while it is empty, so a preload
 * has to come first. The end step is reached from the routine or from a skip, which stops the
 * routine first.
 */
#include "songs/GameIntroController.h"

#include "frame/stores/IGameIntroStore.h"
#include "frame/stores/StoreRegistry.h"
#include "services/VideoSitePlayer.h"
#include "songs/SiteVideoPlayer.h"

void GameIntroController::Awake() { ins = this; }

void GameIntroController::OnDestroy() {
    // Only the registered controller clears the reference, so the late end of an old one leaves a
    // newer one in place.
    if (ins.raw() == this) ins = nullptr;
}

void GameIntroController::ShowListedObjects(bool show) {
    for (auto& ref : objectsDisableWhenPlay)
        if (engine::GameObject* go = ref.get()) go->SetActive(show);
}

void GameIntroController::PreloadGameIntro() {
    // Cleared first, so a preload that finds no unseen intro does not leave the choice of an
    // earlier call behind.
    currentIntro.reset();
    IGameIntroStore* store = StoreRegistry::Instance->GetGameIntroStore();
    if (gameIntroDataConfig && store)
        for (const GameIntroData& intro : gameIntroDataConfig->listGameIntroData)
            if (!store->WasShown(intro)) {
                currentIntro = intro;
                break;
            }
    if (!currentIntro) return;
    if (engine::GameObject* container = gameIntroContainer.get()) container->SetActive(true);
    if (SiteVideoPlayer* player = siteVideoPlayer.get()) {
        if (auto* site = player->GetComponent<VideoSitePlayer>()) site->siteVideoUrl = currentIntro->url;
        player->startTime = currentIntro->startTime;
        player->endTime = currentIntro->endTime;
        player->Preload();
    }
    ShowListedObjects(false);
}

bool GameIntroController::IsVideoReady() const {
    const SiteVideoPlayer* player = siteVideoPlayer.get();
    return player && player->isSiteVideoReadyToStart && player->isVideoPlayerSeekComplete;
}

bool GameIntroController::IsPreloaded() const {
    if (!currentIntro || !siteVideoPlayer) return true;
    return IsVideoReady();
}

void GameIntroController::PlayGameIntro() {
    if (!currentIntro) return;
    SiteVideoPlayer* player = siteVideoPlayer.get();
    if (player && player->isSiteVideoLoadError) return;
    isPlaying = true;
    if (player) player->Play();
    if (IGameIntroStore* store = StoreRegistry::Instance->GetGameIntroStore()) store->MarkShown(*currentIntro);
    finishRoutine = StartCoroutine(FinishGameIntro());
}

engine::Routine GameIntroController::FinishGameIntro() {
    SiteVideoPlayer* player = siteVideoPlayer.get();
    co_yield engine::WaitForSeconds{player ? player->GetLength() : 0.0f};
    // The routine is ending by itself, so the handle is dropped here and a later skip has nothing
    // to stop.
    finishRoutine = {};
    EndIntro();
}

void GameIntroController::EndIntro() {
    isPlaying = false;
    if (engine::GameObject* container = gameIntroContainer.get()) container->SetActive(false);
    ShowListedObjects(true);
}

void GameIntroController::SkipGameIntro() {
    if (finishRoutine) StopCoroutine(finishRoutine);
    finishRoutine = {};
    EndIntro();
}

void GameIntroController::OnApplicationPause(bool paused) {
    if (!currentIntro || !IsVideoReady()) return;
    SiteVideoPlayer* player = siteVideoPlayer.get();
    if (paused)
        player->Pause();
    else
        player->Play();
}
