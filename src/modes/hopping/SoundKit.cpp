/*
 * Switches the scene's music by setting one exposed mixer volume, and keeps the switch and the
 * best score in the player preferences. The stored switch is applied when the sound manager
 * starts; a later flip is stored and sent straight to the manager's Sounds. The music is silenced
 * only while its sources play through the "Music" group, which the route component enforces each
 * frame.
 */
#include "modes/hopping/SoundKit.h"

#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameLog.h"

namespace Tarnwick {

// ---- SoundManager ----

std::shared_ptr<engine::AudioMixer> SoundManager::MakeMixer() {
    auto mixer = std::make_shared<engine::AudioMixer>("MainMixer");
    mixer->ExposeVolume(MUSIC_VOLUME, mixer->AddGroup("Music"));
    return mixer;
}

std::shared_ptr<engine::AudioMixerGroup> SoundManager::musicGroup() const {
    return mainMixer ? mainMixer->FindGroup("Music") : nullptr;
}

void SoundManager::Awake() {
    // Only the accepted instance goes on to add a source and make a mixer.
    if (!EnsureSingleInstance()) return;
    SFX = gameObject()->AddComponent<engine::AudioSource>();
    SFX->playOnAwake = false;
    if (!mainMixer) mainMixer = MakeMixer();
}

void SoundManager::Start() { Sounds(engine::PlayerPrefs::GetInt(SOUND_KEY, 1) == 1); }

void SoundManager::Sounds(bool soundOn) {
    if (!mainMixer || !mainMixer->SetFloat(MUSIC_VOLUME, soundOn ? ON_DB : OFF_DB))
        GameLog::LogError("SoundManager: the mixer exposes no \"Music Volume\"");
}

void SoundManager::BitSound() {
    // The counter runs 0, 1, 2, 3, 0, so blip plays at 0. It advances even when the source or clip
    // is absent, which keeps the pattern in step.
    const std::shared_ptr<engine::AudioClip>& clip = counter_ == 0 ? blip : blop;
    if (engine::AudioSource* source = SFX.get(); source && clip) source->PlayOneShot(clip);
    counter_ = (counter_ + 1) % 4;
}

// ---- MusicMixerRoute ----

void MusicMixerRoute::LateUpdate() {
    MusicController* controller = music.get();
    MusicPlayer* player = controller ? controller->musicPlayer.get() : nullptr;
    SoundManager* sound = player ? SoundManager::Instance() : nullptr;
    if (!sound) return;
    const std::shared_ptr<engine::AudioMixerGroup> group = sound->musicGroup();
    // The group is set only when it differs, so an unchanged route costs two comparisons.
    for (engine::AudioSource* source : {player->instSource.get(), player->voiceSource.get()})
        if (source && source->outputAudioMixerGroup() != group) source->setOutputAudioMixerGroup(group);
}

// ---- Setting ----

void Setting::Awake() {
    // A stored number other than 1, such as 2, reads as off.
    state_ = engine::PlayerPrefs::GetInt(settingName, 1) == 1;
    Show();
}

void Setting::Show() {
    if (engine::GameObject* shown = on.get()) shown->SetActive(state_);
    if (engine::GameObject* shown = off.get()) shown->SetActive(!state_);
}

void Setting::ChangeSetting() {
    state_ = !state_;
    Show();
    engine::PlayerPrefs::SetInt(settingName, state_ ? 1 : 0);
    if (SoundManager* sound = SoundManager::Instance()) sound->Sounds(state_);
}

// ---- SavingHandler ----

void SavingHandler::Awake() {
    Singleton<SavingHandler>::Awake();
    LoadData();
}

void SavingHandler::LoadData() { bestScore = engine::PlayerPrefs::GetInt(BEST_SCORE_KEY, 0); }

void SavingHandler::SaveData() { engine::PlayerPrefs::SetInt(BEST_SCORE_KEY, bestScore); }

// ---- UIManager ----

void UIManager::CloseMenu() {
    if (engine::Animator* anim = menuAnim.get()) anim->SetTrigger("Close");
    if (engine::GameObject* ui = gameUI.get()) ui->SetActive(true);
}

}  // namespace Tarnwick
