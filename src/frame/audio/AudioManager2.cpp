/*
 * Plays music on one source, and effects and voices on two pools of sources that grow on demand,
 * with the volumes kept in PlayerPrefs. Names are resolved by LoadClip; music then goes through
 * PlayOnBgmSource, effects and voices through a pooled one-shot. Awake has to run before the music
 * methods, since it sets bgmSource. PlayBGMusic remembers its clip, and loading a menu scene
 * brings that clip back if nothing is playing.
 */
#include "frame/audio/AudioManager2.h"

#include "engine/audio/AudioSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "frame/core/DelayedAction.h"
#include "frame/scenes/SceneController.h"

using engine::AudioSource;
using engine::PlayerPrefs;

namespace {

// Serves as seconds and as volume factor at once, because FadeToClip steps d by the frame time and
// multiplies the volume by the same d. Changing it alters both the length and the peak of the
// ramps.
constexpr float kFadeSpan = 0.3f;

// Clip names are plain file names inside the audio folder: anything that could reach
// another folder is refused before the resources are asked.
bool IsPlainClipName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

void LogNotFound(const std::string& text) { engine::Debug::LogWarning(text); }

}  // namespace

// ---- creation -------------------------------------------------------------------------------

void AudioManager2::Awake() {
    // On false nothing below happens: no source is taken, no volume is written and no listener is
    // added.
    if (!EnsureSingleInstance()) return;
    bgmSource = gameObject()->GetOrAddComponent<AudioSource>();
    bgmSource->playOnAwake = false;
    // Applying the stored volumes also writes the defaults on a first start.
    ChangeBGMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    ChangeVoiceVolume(voiceVolume());
    engine::Ref<AudioManager2> self(this);
    // The listener holds a Ref and checks it on each call instead of relying on a raw this.
    sceneListener_ = engine::SceneManager::AddSceneLoadedListener(
        [self](const engine::Scene& scene, engine::LoadSceneMode mode) {
            if (AudioManager2* m = self.get()) m->OnSceneLoaded(scene, mode);
        });
}

void AudioManager2::OnDestroy() {
    // Zero counts as a valid listener id; the reset to -1 keeps a second call from removing
    // anything.
    if (sceneListener_ >= 0) engine::SceneManager::RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = -1;
}

// ---- stored values --------------------------------------------------------------------------

float AudioManager2::musicVolume() { return PlayerPrefs::GetFloat(AudioKeys::MUSIC_VOLUME_KEY, DEFAULT_MUSIC_VALUE); }
void AudioManager2::setMusicVolume(float v) { PlayerPrefs::SetFloat(AudioKeys::MUSIC_VOLUME_KEY, v); }
float AudioManager2::sfxVolume() { return PlayerPrefs::GetFloat(AudioKeys::SFX_VOLUME_KEY, DEFAULT_VOLUME_VALUE); }
void AudioManager2::setSfxVolume(float v) { PlayerPrefs::SetFloat(AudioKeys::SFX_VOLUME_KEY, v); }
float AudioManager2::voiceVolume() {
    return PlayerPrefs::GetFloat(AudioKeys::VOICES_VOLUME_KEY, DEFAULT_VOLUME_VALUE);
}
void AudioManager2::setVoiceVolume(float v) { PlayerPrefs::SetFloat(AudioKeys::VOICES_VOLUME_KEY, v); }
bool AudioManager2::bgmISLOOP() {
    // A missing key means looping. The flag is stored as a float, and only exactly 1.0 reads as
    // on.
    if (!PlayerPrefs::HasKey(AudioKeys::BGM_ISLOOP_KEY)) return true;
    return PlayerPrefs::GetFloat(AudioKeys::BGM_ISLOOP_KEY, 1.0f) == 1.0f;
}
void AudioManager2::setBgmISLOOP(bool on) { PlayerPrefs::SetFloat(AudioKeys::BGM_ISLOOP_KEY, on ? 1.0f : 0.0f); }
float AudioManager2::AllSoundValue() { return PlayerPrefs::GetFloat(AudioKeys::ALL_SOUND_KEY, 1.0f); }
void AudioManager2::setAllSoundValue(float v) { PlayerPrefs::SetFloat(AudioKeys::ALL_SOUND_KEY, v); }

// ---- clips ----------------------------------------------------------------------------------

std::string AudioManager2::GetFolder(AudioKind kind) {
    switch (kind) {
        case AudioKind::Background: return AudioKeys::BACKGROUND_FOLDER;
        case AudioKind::Voice: return AudioKeys::VOICE_FOLDER;
        case AudioKind::SFX: return AudioKeys::SFX_FOLDER;
    }
    return "";
}

AudioManager2::ClipPtr AudioManager2::LoadClip(AudioKind kind, const std::string& name, const std::string& folder) {
    // Every refusal returns null, just as a clip that cannot be found would be handled, so callers
    // need one check.
    if (name.empty() || !IsPlainClipName(name)) return nullptr;
    // The name is appended without a separator, so a folder passed in must end with its own slash.
    // Unlike the name it may contain slashes, but not "..".
    std::string dir = folder.empty() ? GetFolder(kind) : folder;
    if (dir.find("..") != std::string::npos) return nullptr;
    return engine::Resources::Load<engine::AudioClip>(dir + name);
}

// ---- background music -----------------------------------------------------------------------

void AudioManager2::ApplyBgmSettings() {
    // The scale applies to the source alone: a stored volume of 0.5 with a scale of 0.8 plays at
    // 0.4.
    bgmSource->setVolume(musicVolume() * bgmVolumeScale);
    bgmSource->setLoop(bgmISLOOP());
}

void AudioManager2::PlayBGMusic(const std::string& name) {
    // An unknown name only logs a warning, and the current music plays on.
    if (ClipPtr clip = LoadClip(AudioKind::Background, name, ""))
        PlayBGMusic(clip, true);
    else
        LogNotFound("Not found BGMusic: " + name);
}

void AudioManager2::PlayBGMusic(const ClipPtr& clip, bool fade) {
    PlayOnBgmSource(clip, fade);
    // A null clip ends the current music but does not erase the remembered one, so ResumeLastBgm
    // can still bring it back.
    if (clip) lastBgmClip = clip;
}

// Leaves lastBgmClip alone, so a temporary clip is not the one resumed in a menu.
void AudioManager2::PlayBGMusicTemp(const ClipPtr& clip, bool fade) { PlayOnBgmSource(clip, fade); }

void AudioManager2::PlayBGM() { bgmSource->Play(); }
void AudioManager2::PauseBGM() { bgmSource->Pause(); }
void AudioManager2::StopBGM() { bgmSource->Stop(); }
bool AudioManager2::IsPlayingBGM() const { return bgmSource->isPlaying(); }
AudioManager2::ClipPtr AudioManager2::GetBgmClip() const { return bgmSource->clip(); }

void AudioManager2::SetBGMLoop(bool loop) {
    setBgmISLOOP(loop);
    bgmSource->setLoop(bgmISLOOP());
}

void AudioManager2::PlayOnBgmSource(const ClipPtr& clip, bool fade) {
    // Asking again for the clip that is already playing must not restart it. The same clip when
    // paused or stopped does go on to the code below.
    if (bgmSource->clip() == clip && bgmSource->isPlaying()) return;
    if (fade) {
        // The fade runs over the coming frames, so the new clip is not yet set when this call
        // returns.
        StartCoroutine(FadeToClip(clip));
        return;
    }
    bgmSource->setClip(clip);
    bgmSource->Play();
    ApplyBgmSettings();
}

// The ramps run from 0.3 of the music volume down to silence and back up to 0.3 of it; the
// full volume is set once the new clip has faded in.
engine::Routine AudioManager2::FadeToClip(ClipPtr target) {
    float d = kFadeSpan;
    // With no clip on the source there is nothing to fade out, and the routine goes straight to
    // the new one.
    if (bgmSource->clip()) {
        while (d > 0) {
            bgmSource->setVolume(d * musicVolume() * bgmVolumeScale);
            // Unscaled time lets the fade advance while the game's time scale is 0. Frames of 0.1
            // s give factors of about 0.3, 0.2 and 0.1.
            d -= engine::Time::unscaledDeltaTime();
            co_yield nullptr;
        }
    }
    bgmSource->setClip(target);
    // A null target means fade to silence: the routine ends here, without the ramp up.
    if (!target) {
        bgmSource->Stop();
        co_return;
    }
    d = 0;
    if (!bgmSource->isPlaying()) bgmSource->Play();
    while (d < kFadeSpan) {
        bgmSource->setVolume(d * musicVolume() * bgmVolumeScale);
        d += engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    // Lifts the volume from the ramp's last step to the full level and applies the loop flag.
    ApplyBgmSettings();
}

void AudioManager2::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode /*mode*/) {
    const std::string* menus[] = {
        &SceneController::SCENE_MODE_SELECT(),
        &SceneController::SCENE_LEVEL_SELECT(),
        &SceneController::SCENE_CHALLENGE(),
        &SceneController::SCENE_LEVEL_SELECT_LANDSCAPE(),
        &SceneController::SCENE_LEVEL_SELECT_TWO_BRAKKAN(),
        &SceneController::SCENE_LEVEL_SELECT_TARNWICK(),
        &SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST(),
        &SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2(),
        &SceneController::SCENE_LEADERBOARD(),
        &SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME(),
    };
    for (const std::string* menu : menus) {
        if (scene.name != *menu) continue;
        engine::Ref<AudioManager2> self(this);
        // Whether music is playing is tested only after the delay, so music that the scene itself
        // starts within that second is left alone.
        StartCoroutine(DelayedAction::DelayCall(1.0f, [self] {
            if (AudioManager2* m = self.get()) m->ResumeLastBgm();
        }));
        // Several entries can hold the same text when the lists live in the mode-select scene;
        // leaving at the first match schedules one resume instead of several.
        return;
    }
}

void AudioManager2::ResumeLastBgm() {
    if (bgmSource->isPlaying() || !lastBgmClip) return;
    bgmSource->setClip(lastBgmClip);
    bgmSource->Play();
    ApplyBgmSettings();
}

engine::Routine AudioManager2::SetRangeBGMMusic(bool loop, float loopStart, float loopEnd) {
    // Works on music that is already playing; otherwise it ends without touching the stored loop
    // flag.
    if (!bgmSource->isPlaying()) co_return;
    // Both bounds at 0 stand for the whole clip: it goes back to the start, with no wait and no
    // scheduled end.
    if (loopStart == 0 && loopEnd == 0) {
        bgmSource->setTime(0);
    } else {
        setBgmISLOOP(loop);
        bgmSource->setTime(loopStart);
        co_yield engine::WaitForSeconds{loopEnd - loopStart};
        // The scheduled end takes audio-clock time: the section's end lies (end - position)
        // seconds of audio ahead of now. The wait ends on a frame, so the position may already
        // stand past the end; an end in the past would stop the music at once (and with it the
        // next round of the loop), so only an end still ahead is scheduled.
        const double ahead = static_cast<double>(loopEnd) - bgmSource->timeAsDouble();
        // For a section from 10 to 25 the wait is 15 s; if the position then reads 24.98, the end
        // is set 0.02 s after the current audio clock.
        if (ahead > 0) bgmSource->SetScheduledEndTime(engine::AudioSettings::dspTime() + ahead);
        // Read again after the wait, so SetBGMLoop(false) during a section ends the looping after
        // that round.
        if (bgmISLOOP()) {
            // Each round is a fresh routine that seeks back to loopStart; storing it keeps
            // rangeRoutine on the current round.
            rangeRoutine = StartCoroutine(SetRangeBGMMusic(loop, loopStart, loopEnd));
        } else {
            bgmSource->Stop();
            bgmSource->setClip(nullptr);
        }
    }
    bgmSource->setLoop(bgmISLOOP());
    bgmSource->Play();
}

// ---- effects and voices ---------------------------------------------------------------------

AudioSource* AudioManager2::NewSource() {
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

AudioSource* AudioManager2::GetPooledSource(std::vector<AudioSource*>& pool, int max) {
    // An idle source is reused before the limit is looked at, so the pool grows only when every
    // source is busy.
    for (AudioSource* source : pool)
        if (!source->isPlaying()) return source;
    // The empty check guarantees a first source even when max is 0 or less.
    if (!pool.empty() && static_cast<int>(pool.size()) >= max) {
        // At the limit the first source in the pool is cut off, which need not be the one that
        // started earliest. With a max of 4 and four busy sources, the fifth sound replaces the
        // one on the first.
        pool.front()->Stop();
        return pool.front();
    }
    AudioSource* source = NewSource();
    pool.push_back(source);
    return source;
}

AudioSource* AudioManager2::GetAudioSourceSFX() { return GetPooledSource(audioSourcesSFX, maxSfxSources); }
AudioSource* AudioManager2::GetAudioSourceVoice() { return GetPooledSource(audioSourcesVoices, maxVoiceSources); }

void AudioManager2::PlaySFX(const std::string& name, const std::string& folder, float volume) {
    ClipPtr clip = LoadClip(AudioKind::SFX, name, folder);
    if (!clip) {
        LogNotFound("Not found");
        return;
    }
    AudioSource* source = GetAudioSourceSFX();
    // A volume of 0 or below selects the stored effect volume. The level is set on the source on
    // every play, because a reused source still carries its last one.
    source->setVolume(volume > 0 ? volume : sfxVolume());
    source->PlayOneShot(clip);
}

void AudioManager2::PlaySFX(const ClipPtr& clip, const std::string& /*folder*/) {
    if (!clip) {
        LogNotFound("Not found");
        return;
    }
    AudioSource* source = GetAudioSourceSFX();
    source->setVolume(sfxVolume());
    source->PlayOneShot(clip);
}

void AudioManager2::PlayVoiceClip(const std::string& name) {
    ClipPtr clip = LoadClip(AudioKind::Voice, name, "");
    if (!clip) {
        LogNotFound("Not found");
        return;
    }
    AudioSource* source = GetAudioSourceVoice();
    source->setVolume(voiceVolume());
    source->PlayOneShot(clip);
}

// ---- volumes --------------------------------------------------------------------------------

void AudioManager2::ChangeBGMusicVolume(float volume) {
    setMusicVolume(volume);
    // The scale stays out of the stored value; otherwise it would be applied again each time the
    // volume is read back.
    bgmSource->setVolume(musicVolume() * bgmVolumeScale);
}

void AudioManager2::ChangeSFXVolume(float volume) {
    setSfxVolume(volume);
    // Reaches sounds that are playing now and replaces an individual volume given to PlaySFX.
    // Sources created later get their level when they are played.
    for (AudioSource* source : audioSourcesSFX) source->setVolume(volume);
}

void AudioManager2::ChangeVoiceVolume(float volume) {
    setVoiceVolume(volume);
    for (AudioSource* source : audioSourcesVoices) source->setVolume(volume);
}

void AudioManager2::ChangeMasterVolume(float volume) {
    // No separate master level is stored: the value overwrites the three volumes, and their
    // earlier balance is lost.
    ChangeBGMusicVolume(volume);
    ChangeSFXVolume(volume);
    ChangeVoiceVolume(volume);
}

// Switching on sets the default level, not the one in use before switching off.
void AudioManager2::MusicOn(bool on) { ChangeBGMusicVolume(on ? DEFAULT_MUSIC_VALUE : 0.0f); }
void AudioManager2::EffectOn(bool on) { ChangeSFXVolume(on ? DEFAULT_VOLUME_VALUE : 0.0f); }

void AudioManager2::Mute(bool mute) {
    if (mute) {
        ChangeMasterVolume(0);
        return;
    }
    ChangeBGMusicVolume(musicVolume());
    ChangeSFXVolume(sfxVolume());
    ChangeVoiceVolume(voiceVolume());
}

// Derived from the stored volumes, with no flag of its own, so three volumes lowered to 0 one by
// one count as muted too.
bool AudioManager2::IsMute() const { return musicVolume() == 0 && voiceVolume() == 0 && sfxVolume() == 0; }
