/*
 * Keeps a window of stage objects loaded ahead of the song and swaps them in by time. Start opens
 * the overlay and runs the first preload pass; after that Update compares the song clock with the
 * next entry and hands over to SwitchRoutine, which moves currentMapIndex, calls SetCurrentMap and
 * preloads again. The index, the list and the overlay counter are shared by coroutines that pause
 * between frames, so each one looks its entries up again after a wait.
 */
#include "gameplay/stage/AllModLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "frame/scenes/AlphaLoading.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/AnimationTool.h"
#include "gameplay/stage/MapData.h"
#include "songs/MusicController.h"

namespace {

MapData* StageOf(engine::GameObject* object) {
    if (!object) return nullptr;
    if (MapData* map = object->GetComponent<MapData>()) return map;
    return object->GetComponentInChildren<MapData>(true);
}

}  // namespace

// The pointer goes into listMapId itself, so it must not be kept across a wait or a change of the
// list.
TimingMap* AllModLoader::GetCurrentMap() {
    if (currentMapIndex < 0 || currentMapIndex >= static_cast<int>(listMapId.size())) return nullptr;
    return &listMapId[static_cast<std::size_t>(currentMapIndex)];
}

TimingMap* AllModLoader::GetNextMap() {
    const int next = currentMapIndex + 1;
    if (next < 0 || next >= static_cast<int>(listMapId.size())) return nullptr;
    return &listMapId[static_cast<std::size_t>(next)];
}

std::string AllModLoader::LoadingText(const std::string& mapId, float progress) {
    std::string text = LOADING_TEXT;
    // Rounds to the nearest percent after clamping: 0.456 gives 46, and 1.2 gives 100.
    const int percent = static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * 100.0f));
    text.replace(text.find("{0}"), 3, mapId);
    text.replace(text.find("{1}"), 3, std::to_string(percent));
    return text;
}

void AllModLoader::ShowOverlay() {
    if (AlphaLoading* overlay = AlphaLoading::Instance()) {
        overlay->StartLoading(OVERLAY_FADE);
        ++overlaysShown_;
    }
}

void AllModLoader::HideOverlay() {
    // The counter rises only when an overlay was really there to start, so a hide without a
    // matching show ends nothing.
    if (overlaysShown_ <= 0) return;
    --overlaysShown_;
    if (AlphaLoading* overlay = AlphaLoading::Current()) overlay->EndLoading(OVERLAY_FADE);
}

void AllModLoader::OnDestroy() {
    if (overlaysShown_ > 0)
        if (AlphaLoading* overlay = AlphaLoading::Current()) overlay->EndLoading(OVERLAY_FADE);
    overlaysShown_ = 0;
}

void AllModLoader::Start() {
    ShowOverlay();
    StartCoroutine(PreloadRoutine(true));
}

engine::Routine AllModLoader::PreloadRoutine(bool showLoading) {
    isLoadMapDone = false;
    const int left = static_cast<int>(listMapId.size()) - currentMapIndex;
    // With 8 entries, index 6 and a pool of 5, two are left and the pass covers entries 6 and 7.
    // An index past the end makes `left` negative, which the outer max turns into no work.
    const int count = std::max(0, std::min(mapPoolSize, left));
    const int first = currentMapIndex;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>(first + i);
        if (at >= listMapId.size()) break;
        if (listMapId[at].map || listMapId[at].loadFailed) continue;
        // Copied, not referenced: the list can change during the yields below, and the copy is
        // what the entry is compared with afterwards.
        const std::string mapId = listMapId[at].mapId;
        auto request = engine::Resources::LoadAsync<engine::Prefab>(MAP_RESOURCE_FOLDER + mapId);
        while (!request->isDone()) {
            if (showLoading)
                if (AlphaLoading* overlay = AlphaLoading::Current())
                    overlay->ShowCustomLoadingText(LoadingText(mapId, request->progress()));
            co_yield engine::WaitForNextFrame{};
        }
        // The list may have changed while the load ran.
        if (at >= listMapId.size() || listMapId[at].mapId != mapId) continue;
        if (const auto prefab = request->asset<engine::Prefab>()) {
            engine::GameObject* stage = engine::Instantiate(*prefab);
            stage->SetActive(false);
            listMapId[at].map = stage;
        } else {
            listMapId[at].loadFailed = true;
            engine::Debug::LogError("All mod load map: the stage '" + engine::Debug::Printable(mapId) +
                                    "' could not be loaded");
        }
    }
    co_yield engine::Resources::UnloadUnusedAssets();
    isLoadMapDone = true;
    // Only the pass begun by Start hides here; SwitchRoutine hides the overlay it opened itself.
    if (showLoading) HideOverlay();
}

void AllModLoader::SetCurrentMap() {
    GameController* game = AnimationTool::Game();
    TimingMap* entry = GetCurrentMap();
    if (!game || !entry || !entry->map) return;
    engine::Debug::Log("All mod load map " + entry->mapId);
    engine::GameObject* object = entry->map.get();
    object->SetActive(true);
    mapInUse_ = object;
    MapData* incoming = StageOf(object);
    // The controller keeps its own MapData and takes over parts of the incoming one. Players and
    // the score bonus text are replaced only when the new stage has them, while partner, tap
    // effect and game-over animator are copied even when empty, so a stage without a partner
    // removes the old one.
    if (MapData* stage = game->mapData.get(); stage && incoming && stage != incoming) {
        if (incoming->myPlayer) stage->myPlayer = incoming->myPlayer;
        if (incoming->opPlayer) stage->opPlayer = incoming->opPlayer;
        stage->partnerPlayer = incoming->partnerPlayer;
        if (incoming->textScoreBonusEffect) stage->textScoreBonusEffect = incoming->textScoreBonusEffect;
        stage->tapEffect = incoming->tapEffect;
        stage->animCustomGameOver = incoming->animCustomGameOver;
    }
    if (engine::Transform* background = game->background.get()) object->transform()->SetParent(background, false);
}

void AllModLoader::Update() {
    GameController* game = AnimationTool::Game();
    if (!game || isSwitchingMap) return;
    const TimingMap* next = GetNextMap();
    MusicController* music = game->musicController.get();
    if (!next || !music) return;
    if (!(music->GetCurrentTimePlay() > next->time)) return;
    StartCoroutine(SwitchRoutine());
}

engine::Routine AllModLoader::SwitchRoutine() {
    isSwitchingMap = true;
    ShowOverlay();
    co_yield engine::WaitForSeconds{SWITCH_WAIT};
    GameController* game = AnimationTool::Game();
    TimingMap* next = GetNextMap();
    if (game && next) {
        if (next->map) {
            MapData* stage = game->mapData.get();
            game->RemoveTick(stage);
            engine::GameObject* old = mapInUse_.get();
            if (old) engine::Object::Destroy(old);
            if (TimingMap* current = GetCurrentMap()) {
                // Usually the entry's stage is `old` itself; the comparison keeps it from being
                // destroyed twice.
                if (engine::GameObject* left = current->map.get(); left && left != old) engine::Object::Destroy(left);
                current->map = nullptr;
            }
            mapInUse_ = nullptr;
            ++currentMapIndex;
            SetCurrentMap();
            game->AddTick(game->mapData.get());
        } else {
            // The stage in use stays; the empty entry is passed over.
            engine::Debug::LogError("All mod load map " + next->mapId +
                                    " is not loaded; the current stage stays in use");
            // mapInUse_ is left alone, so if entry 1 failed, stage 0 plays on and is destroyed as
            // `old` when entry 2 takes over.
            ++currentMapIndex;
        }
    }
    co_yield PreloadRoutine(false);
    HideOverlay();
    isSwitchingMap = false;
}
