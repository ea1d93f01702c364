#include "menus/ModeSelectController.h"

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "frame/scenes/SceneLoading.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

ModeSelectController::ModeSelectController() {
    static const bool registered = [] {
        engine::Messages::Register<ModeSelectController, const std::string&>("PlaySong",
                                                                             &ModeSelectController::PlaySong);
        engine::Messages::Register<ModeSelectController>("OnClickFreePlay", &ModeSelectController::OnClickFreePlay);
        engine::Messages::Register<ModeSelectController>("OnClickStoryMode", &ModeSelectController::OnClickStoryMode);
        return true;
    }();
    (void)registered;
}

void ModeSelectController::Awake() {
    SceneController::Awake();
    ins = this;
}

void ModeSelectController::Start() {
    SceneController::Start();
    // The song list unless another sub-screen is remembered.
    if (currentSubScene.empty()) OpenSubScreen(SUBSCENE_FREE_PLAY);
    if (SceneLoading* overlay = SceneLoading::Current()) overlay->EndLoading();
}

void ModeSelectController::OnDestroy() {
    if (ins.raw() == this) ins = nullptr;
}

void ModeSelectController::OpenSubScreen(const std::string& subScene) {
    for (auto& ref : subScenes)
        if (engine::GameObject* panel = ref.get()) panel->SetActive(false);
    SceneController::OpenSubScreen(subScene);
}

void ModeSelectController::PlaySong(const std::string& songId) {
    LevelController* level = LevelController::ins;
    std::shared_ptr<Song> song = level ? level->GetSong(songId) : nullptr;
    if (!song) {
        engine::Debug::LogError("ModeSelectController: no song \"" + songId + "\" in the catalogue");
        return;
    }
    StartCoroutine(LoadGameSceneForSong(song, GameMode::FreePlay, difficulty, false, true, nullptr));
}
