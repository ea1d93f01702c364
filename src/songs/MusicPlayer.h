#pragma once
// MusicPlayer: plays the song of one play and is its clock. Two audio sources on child objects
// carry the instrument track (or the whole song when it has no separate vocals), which is the
// reference clock, and the vocal track. The clips come from the stage's map data, from a clip
// the caller hands over (a custom song), or from the song's MP3 files: the downloaded copy in
// "<persistent data>/MusicData/<file id>.mp3" when there is one, else the copy packaged in the
// streaming assets ("<assets>/MusicData/<file id>.mp3").
//
// The music controller waits for `onLoadMusicCompleted`, raised once every needed clip is
// there. Any file that cannot be loaded (an unsafe file id, a missing file, data that does
// not decode) raises `onLoadMusicError` once for the load, and completion is then never
// reported for it, so the caller can leave its loading screen instead of waiting for ever.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class SongStage;
class Song;

// The handlers of the load events: no arguments, no result.
using MusicLoadHandler = std::function<void()>;

class MusicPlayer : public engine::Component {
public:
    static constexpr const char* MUSIC_FOLDER = "/MusicData/";
    static constexpr const char* MUSIC_EXTENSION = ".mp3";
    static constexpr const char* INST_SUFFIX = "_Inst";
    static constexpr const char* VOICES_SUFFIX = "_Voices";

    engine::Ref<engine::AudioSource> instSource;
    engine::Ref<engine::AudioSource> voiceSource;
    // Handlers are added and removed with AddListener / RemoveListener; raising the event
    // calls the handlers present when it was raised.
    engine::Event<> onLoadMusicCompleted;
    engine::Event<> onLoadMusicError;
    std::shared_ptr<Song> song;
    bool isLoadCompleted = false;
    // The clips were loaded from files by this player, so Dispose destroys them.
    bool ownsClips = false;

    MusicPlayer();
    // A copy (a cloned stage object) keeps the sources and none of the load's state or handlers.
    MusicPlayer(const MusicPlayer& other);

    // Creates the two sources (children "InstSource" and "VoiceSource", play-on-awake off).
    void Awake() override;

    // Pauses the audio sources only (a video keeps running).
    virtual void PauseAudio();
    // Volume of the vocal track when `voice`, else of the instrument track.
    virtual void SetVolume(bool voice, float volume);
    // A clip arrived: reports completion once every needed clip is there.
    virtual void OnClipLoaded();
    // Plays a clip the caller owns (a custom song) as the whole song: the song's `hasVocal`
    // becomes false and completion is reported at once.
    virtual void LoadSongAudio(std::shared_ptr<Song> song, std::shared_ptr<engine::AudioClip> clip);
    virtual bool IsAudioReady();
    // The map's clips when it has an instrument clip, otherwise the song's music files.
    virtual void LoadSongAudio(std::shared_ptr<Song> song, SongStage* mapData);
    virtual void Play();
    // Seconds of the instrument clip; 0 without one.
    virtual float GetLength();
    // Same as PauseAudio.
    virtual void PauseAudioSources();
    // Playback rate (pitch) of both sources.
    virtual void ChangePlaybackSpeed(float speed);
    virtual void Pause();
    // Moves the instrument track, and the vocal track when the song has vocals, to `seconds`.
    virtual void ChangeTime(float seconds);
    // Play position of the instrument track in seconds (the mixed position, for seeking).
    virtual float GetTime();
    // The song time as heard now, from the playback clock: the instrument track less the
    // output latency and the player's note delay. What play timing reads.
    virtual double GetPlayTime();
    // The song time at a game-clock moment (an input event's stamp), on the same line.
    virtual double SongTimeAt(double gameClockSeconds);

    engine::AudioSource* GetAudioSource() const { return instSource.get(); }

    // Stops the sources and destroys the clips this player loaded from files.
    void Dispose();

    // The address a music file is loaded from: "file://" + persistent data folder + path when
    // the downloaded copy exists, else "file://" + streaming assets folder + path, where path is
    // "/MusicData/" + file id + ".mp3". Empty for a file id that is not safe in a file name.
    static std::string GetMusicFileAddress(const std::string& fileId);
    // Whether a load failure was reported for the current load.
    bool loadFailed() const { return loadFailed_; }

protected:
    bool HasVocal() const;
    // Loads one music file into `source`, then calls `done`. Ends without effect once the
    // player is gone or a newer load (or Dispose) replaced this one.
    static engine::Routine LoadClipRoutine(engine::Ref<MusicPlayer> self, int load,
                                           engine::Ref<engine::AudioSource> source, std::string fileId,
                                           std::function<void()> done);
    // Raises onLoadMusicError, once per load.
    void ReportLoadError(const std::string& reason);
    // Starts a routine of the player: on the player itself, or on the shared routine runner
    // while the player's object is inactive (a hidden video object), where it could not run.
    void StartRoutine(engine::Routine routine);
    // Begins a new load: earlier loads' routines end without effect.
    int BeginLoad();
    // The number of the current load.
    int currentLoad() const { return load_; }

private:
    static engine::Routine CallAfterPhysicsStep(engine::Ref<MusicPlayer> self, int load);
    engine::AudioSource* CreateSource(const std::string& name);

    int load_ = 0;
    bool loadFailed_ = false;
};
