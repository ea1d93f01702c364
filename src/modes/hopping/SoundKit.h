#pragma once
// The ball-hopping scene's small sound and settings kit:
// - SoundManager: the sound switch of the scene's audio mixer (its exposed "Music Volume", 0 dB
//   on and -80 dB off) and a two-clip blip sound for the menus; MusicMixerRoute keeps a play's
//   music on the mixer's "Music" group;
// - Setting: an on/off switch stored under a key, showing one of two objects, that turns the
//   sound on or off when flipped;
// - SavingHandler: the best score kept under "bestScore";
// - UIManager: closes the start menu and shows the game UI.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/core/Singleton.h"
#include "frame/core/SingletonComponent.h"
#include "songs/MusicController.h"

namespace Tarnwick {

class SoundManager : public SingletonComponent<SoundManager> {
public:
    static constexpr const char* SOUND_KEY = "Sound";
    static constexpr const char* MUSIC_VOLUME = "Music Volume";
    static constexpr float ON_DB = 0.0f;
    static constexpr float OFF_DB = -80.0f;

    // Added to the object when it wakes.
    engine::Ref<engine::AudioSource> SFX;
    // The mixer whose "Music Volume" the switch sets; a mixer with a "Music" group exposing
    // it is made when the scene gives none.
    std::shared_ptr<engine::AudioMixer> mainMixer;
    std::shared_ptr<engine::AudioClip> blip, blop;

    void Awake() override;
    // Sound on or off by the stored "Sound" (1 when nothing is stored).
    void Start() override;
    void Sounds(bool on);
    // Plays blip on the first of every four calls and blop on the other three.
    void BitSound();

    // A mixer with a "Music" group under its master, its volume exposed as "Music Volume".
    static std::shared_ptr<engine::AudioMixer> MakeMixer();
    // The mixer group that music sources route through (null when the mixer has none).
    std::shared_ptr<engine::AudioMixerGroup> musicGroup() const;
    int counter() const { return counter_; }

private:
    int counter_ = 0;
};

// Keeps the music of a play on the sound manager's "Music" group: the music controller may
// swap its player or sources while it loads, so the route is checked after every frame.
class MusicMixerRoute : public engine::Component {
public:
    engine::Ref<MusicController> music;

    void LateUpdate() override;
};

class Setting : public engine::Component {
public:
    std::string settingName = SoundManager::SOUND_KEY;
    engine::Ref<engine::GameObject> on, off;

    // The state is the integer under `settingName` (1 when nothing is stored) being 1.
    void Awake() override;
    // Flips the state, shows it, stores 1 or 0 and turns the sound on or off to match.
    void ChangeSetting();
    bool isOn() const { return state_; }

private:
    void Show();
    bool state_ = true;
};

class SavingHandler : public Singleton<SavingHandler> {
public:
    static constexpr const char* BEST_SCORE_KEY = "bestScore";
    int bestScore = 0;

    void Awake() override;
    void LoadData();
    void SaveData();
};

class UIManager : public Singleton<UIManager> {
public:
    engine::Ref<engine::GameObject> HUDPanel;
    engine::Ref<engine::Animator> menuAnim;
    engine::Ref<engine::GameObject> gameUI;
    engine::Ref<engine::Text> bestScoreText;

    // The menu's "Close" trigger, and the game UI shown.
    void CloseMenu();
    // Kept for the layouts that bind it; the HUD is shown by the mode's own UI.
    void ShowHUD(bool) {}
};

}  // namespace Tarnwick
