#pragma once
// SiteVideoPlayer: a music player whose clock is a streamed music video, played through the
// video-site player on the stage's video object (this player sits on that object too). With
// `useAudioTrack` the song's own audio plays and is the clock and the video is picture only;
// otherwise the video's time, counted from `startTime`, is the play's time.
//
// Loading waits for the video's "ready to start". A video that is not ready within
// GameSettings::VIDEO_LOAD_TIMEOUT seconds is given up: the play goes on with whatever is
// ready (the audio track, when used), `gLoadingError` shows, and seeks no longer wait for the
// video.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/VideoPlayer.h"
#include "services/VideoSiteEvents.h"
#include "services/VideoSitePlayer.h"
#include "songs/MusicPlayer.h"

class SiteVideoPlayer : public MusicPlayer {
public:
    engine::Ref<VideoSiteEvents> siteVideoEvents;
    engine::Ref<VideoSitePlayer> siteVideoPlayer;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    bool useAudioTrack = false;
    bool isSiteVideoReadyToStart = false;
    bool isVideoPlayerSeekComplete = false;
    bool isSiteVideoLoadError = false;
    // The part of the video that is the song, in whole seconds (set on the stage's template).
    int startTime = 0;
    int endTime = 0;
    // Shown when the video failed (optional).
    engine::Ref<engine::GameObject> gLoadingError;
    bool isPlayed = false;

    SiteVideoPlayer();
    SiteVideoPlayer(const SiteVideoPlayer& other);

    void LoadSongAudio(std::shared_ptr<Song> song, SongStage* mapData) override;
    // The base operation only with `useAudioTrack`.
    void LoadSongAudio(std::shared_ptr<Song> song, std::shared_ptr<engine::AudioClip> clip) override;
    bool IsAudioReady() override;
    // Shows the video object and starts, once the last seek has completed, the audio (with
    // `useAudioTrack`) and the video.
    void Play() override;
    void Pause() override;
    void ChangeTime(float seconds) override;
    void ChangePlaybackSpeed(float speed) override;
    void SetVolume(bool voice, float volume) override;
    float GetTime() override;
    // Without the audio track the video is the clock; only the note delay applies to it.
    double GetPlayTime() override;
    double SongTimeAt(double gameClockSeconds) override;
    float GetLength() override;

    // Prepares the video of this object's video-site player ahead of a play (the game intro,
    // stage routines).
    void Preload();
    // The video's "ready to start", the first time only: rewinds and reports the load.
    void OnVideoReadyToStart();
    void OnSeekComplete(engine::VideoPlayer* source);

    // Whether the video was given up after the timeout or failed to load.
    bool videoGivenUp() const { return videoGivenUp_; }

private:
    static engine::Routine CheckSiteVideoError(engine::Ref<SiteVideoPlayer> self, int load);
    static engine::Routine PlayWhenSeekedRoutine(engine::Ref<SiteVideoPlayer> self);
    void ListenForSeeks(engine::VideoPlayer* player);

    bool videoGivenUp_ = false;
    engine::Ref<engine::VideoPlayer> seekListenedPlayer_;
    int seekListener_ = 0;
    int preloadReadyListener_ = 0;
    int preloadErrorListener_ = 0;
};
