#pragma once
// AudioManager2: the app's audio service outside a song's own music. Background music plays on
// one source of the manager's object; sound effects and voices play one-shot on two pools of
// sources that grow up to a limit and then reuse their oldest source. Clips are loaded by name
// from the packaged resources; three volumes and the loop switch live in the key-value store.
// One instance lives across scenes; menu scenes bring back the last menu music after they load.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"
#include "frame/core/SingletonComponent.h"

enum class AudioKind { Background = 0, Voice = 1, SFX = 2 };

struct AudioKeys {
    static inline const std::string BACKGROUND_FOLDER = "Audio/";
    static inline const std::string VOICE_FOLDER = "Audio/";
    static inline const std::string SFX_FOLDER = "Audio/";
    static inline const std::string MUSIC_VOLUME_KEY = "MUSIC_VOLUME_KEY";
    static inline const std::string SFX_VOLUME_KEY = "SFX_VOLUME_KEY";
    static inline const std::string VOICES_VOLUME_KEY = "VOICES_VOLUME_KEY";
    static inline const std::string BGM_ISLOOP_KEY = "BGM_ISLOOP_KEY";
    static inline const std::string ALL_SOUND_KEY = "ALL_SOUND_KEY";
};

class AudioManager2 : public SingletonComponent<AudioManager2> {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    static constexpr float DEFAULT_VOLUME_VALUE = 0.5f;
    static constexpr float DEFAULT_MUSIC_VALUE = 0.3f;

    engine::AudioSource* bgmSource = nullptr;
    std::vector<engine::AudioSource*> audioSourcesSFX;
    std::vector<engine::AudioSource*> audioSourcesVoices;
    float bgmVolumeScale = 1;
    engine::RoutineHandle rangeRoutine;
    int maxSfxSources = 6;
    int maxVoiceSources = 6;
    ClipPtr lastBgmClip;

    void Awake() override;
    void OnDestroy() override;

    // Stored values, read from the key-value store on every use.
    static float musicVolume();
    static void setMusicVolume(float v);
    static float sfxVolume();
    static void setSfxVolume(float v);
    static float voiceVolume();
    static void setVoiceVolume(float v);
    static bool bgmISLOOP();
    static void setBgmISLOOP(bool on);
    static float AllSoundValue();
    static void setAllSoundValue(float v);

    // Background music.
    void PlayBGMusic(const std::string& name);
    void PlayBGMusic(const ClipPtr& clip, bool fade);
    void PlayBGMusicTemp(const ClipPtr& clip, bool fade);
    void PlayBGM();
    void PauseBGM();
    void StopBGM();
    bool IsPlayingBGM() const;
    ClipPtr GetBgmClip() const;
    void SetBGMLoop(bool loop);
    // Plays a section of the background clip; the caller runs the routine on this manager.
    engine::Routine SetRangeBGMMusic(bool loop, float loopStart, float loopEnd);

    // Effects and voices.
    void PlaySFX(const std::string& name, const std::string& folder = "", float volume = -1);
    void PlaySFX(const ClipPtr& clip, const std::string& folder);
    void PlayVoiceClip(const std::string& name);
    engine::AudioSource* GetAudioSourceSFX();
    engine::AudioSource* GetAudioSourceVoice();
    void SetAudioSourceSFXMax(int max) { maxSfxSources = max; }
    void SetAudioSourceVoiceMax(int max) { maxVoiceSources = max; }

    // Volumes.
    void ChangeBGMusicVolume(float volume);
    void ChangeSFXVolume(float volume);
    void ChangeVoiceVolume(float volume);
    void ChangeMasterVolume(float volume);
    void MusicOn(bool on);
    void EffectOn(bool on);
    void Mute(bool mute);
    bool IsMute() const;

    // Inner operations.
    static ClipPtr LoadClip(AudioKind kind, const std::string& name, const std::string& folder = "");
    static std::string GetFolder(AudioKind kind);
    void PlayOnBgmSource(const ClipPtr& clip, bool fade);
    engine::Routine FadeToClip(ClipPtr target);
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
    void ResumeLastBgm();

private:
    engine::AudioSource* GetPooledSource(std::vector<engine::AudioSource*>& pool, int max);
    engine::AudioSource* NewSource();
    void ApplyBgmSettings();
    int sceneListener_ = -1;
};
