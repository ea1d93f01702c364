/*
 * Plays a song together with a site video, timed by the song's audio when useAudioTrack is set and
 * by the video otherwise. A load preloads the video and waits for its ready event, while a timeout
 * routine ends that wait if the video doesn't come; both ways lead to OnClipLoaded. ChangeTime
 * marks a seek as pending and OnSeekComplete clears it, and Play holds playback back until then.
 * Video time is song time plus startTime. Callbacks and routines hold a Ref and test it, because
 * the player may be gone when they run.
 */
#include "songs/SiteVideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/RoutineFunction.h"
#include "songs/SongStage.h"

namespace {
const bool registered = [] {
    engine::ComponentRegistry::Register<SiteVideoPlayer>(
        "SiteVideoPlayer", [](SiteVideoPlayer& p, const nlohmann::json& j, engine::PrefabContext& ctx) {
            // A key missing from the prefab leaves the member's default in place.
            p.startTime = j.value("startTime", p.startTime);
            p.endTime = j.value("endTime", p.endTime);
            p.useAudioTrack = j.value("useAudioTrack", p.useAudioTrack);
            if (auto it = j.find("gLoadingError"); it != j.end()) p.gLoadingError = ctx.Resolve<engine::GameObject>(*it);
        });
    return true;
}();
}  // namespace

// Registration runs during static initialisation; this only counts as a use of its constant.
SiteVideoPlayer::SiteVideoPlayer() { (void)registered; }

// The seek and preload listener ids are left out: they stand for callbacks that lead to the other
// player.
SiteVideoPlayer::SiteVideoPlayer(const SiteVideoPlayer& other)
    : MusicPlayer(other),
      siteVideoEvents(other.siteVideoEvents),
      siteVideoPlayer(other.siteVideoPlayer),
      videoPlayer(other.videoPlayer),
      useAudioTrack(other.useAudioTrack),
      startTime(other.startTime),
      endTime(other.endTime),
      gLoadingError(other.gLoadingError) {}

void SiteVideoPlayer::ListenForSeeks(engine::VideoPlayer* player) {
    // A second listener on the same player would report each seek twice.
    if (seekListener_ && seekListenedPlayer_.get() == player) return;
    // The id only has meaning for the player that issued it, so it is removed there before the
    // reference moves on. An id of 0 means no listener.
    if (engine::VideoPlayer* old = seekListenedPlayer_.get()) old->seekCompleted.RemoveListener(seekListener_);
    seekListener_ = 0;
    seekListenedPlayer_ = player;
    if (!player) return;
    engine::Ref<SiteVideoPlayer> self(this);
    seekListener_ = player->seekCompleted.AddListener([self](engine::VideoPlayer* source) {
        if (SiteVideoPlayer* p = self.get()) p->OnSeekComplete(source);
    });
}

void SiteVideoPlayer::LoadSongAudio(std::shared_ptr<Song> newSong, SongStage* mapData) {
    // Each load waits for the video afresh.
    isSiteVideoReadyToStart = false;
    isVideoPlayerSeekComplete = false;
    isSiteVideoLoadError = false;
    videoGivenUp_ = false;

    useAudioTrack = mapData && mapData->isSiteVideoOnly;
    if (useAudioTrack)
        MusicPlayer::LoadSongAudio(std::move(newSong), mapData);
    else
        BeginLoad();
    // Read once the load has begun: the timeout routine compares this number and gives up when a
    // later load has taken over.
    const int load = currentLoad();

    videoPlayer = mapData ? mapData->videoPlayer : engine::Ref<engine::VideoPlayer>();
    engine::VideoPlayer* video = videoPlayer.get();
    siteVideoPlayer = video ? video->gameObject()->GetComponent<VideoSitePlayer>() : nullptr;
    if (VideoSitePlayer* site = siteVideoPlayer.get()) {
        siteVideoEvents = site->events();
        site->PreloadVideo();
    }
    // The song's audio is heard; the video's own sound is not.
    if (useAudioTrack)
        if (auto* own = GetComponent<engine::AudioSource>()) own->setVolume(0);
    if (VideoSiteEvents* events = siteVideoEvents.get()) {
        // Clears every handler, those of Preload included, so that one ready event leads to
        // OnClipLoaded once.
        events->OnVideoReadyToStart.RemoveAllListeners();
        engine::Ref<SiteVideoPlayer> self(this);
        events->OnVideoReadyToStart.AddListener([self] {
            if (SiteVideoPlayer* p = self.get()) p->OnVideoReadyToStart();
        });
    }
    ListenForSeeks(video);
    StartRoutine(CheckSiteVideoError(engine::Ref<SiteVideoPlayer>(this), load));
}

void SiteVideoPlayer::LoadSongAudio(std::shared_ptr<Song> newSong, std::shared_ptr<engine::AudioClip> clip) {
    // When the video alone gives the time, the clip is not needed and the call does nothing.
    if (useAudioTrack) MusicPlayer::LoadSongAudio(std::move(newSong), std::move(clip));
}

void SiteVideoPlayer::OnVideoReadyToStart() {
    // The timeout sets this flag too, so a video that becomes ready after it was given up doesn't
    // finish the load a second time.
    if (isSiteVideoReadyToStart) return;
    GameLog::Log("OnVideoReadyToStart");
    // Set before OnClipLoaded, since IsAudioReady answers false until then.
    isSiteVideoReadyToStart = true;
    ChangeTime(0);
    OnClipLoaded();
}

bool SiteVideoPlayer::IsAudioReady() {
    if (!isSiteVideoReadyToStart) return false;
    return useAudioTrack ? MusicPlayer::IsAudioReady() : true;
}

engine::Routine SiteVideoPlayer::CheckSiteVideoError(engine::Ref<SiteVideoPlayer> self, int load) {
    co_yield engine::WaitForSeconds{GameSettings::VIDEO_LOAD_TIMEOUT};
    SiteVideoPlayer* p = self.get();
    // The player is gone, or another load with its own timeout has begun.
    if (!p || p->currentLoad() != load) co_return;
    const engine::VideoPlayer* video = p->videoPlayer.get();
    if ((video && video->isPlaying()) || p->isSiteVideoReadyToStart) co_return;
    // Give the video up and go on with whatever is ready.
    GameLog::LogError("SiteVideoPlayer: the video was not ready in time");
    // The first flag lets IsAudioReady answer, the second frees a waiting Play, and the third
    // keeps later ChangeTime calls from waiting for a seek again.
    p->isSiteVideoReadyToStart = true;
    p->isVideoPlayerSeekComplete = true;
    p->videoGivenUp_ = true;
    if (VideoSitePlayer* site = p->siteVideoPlayer.get())
        if (engine::GameObject* indicator = site->loadingIndicator.get()) {
            // The indicator's parent is hidden in its place when there is one.
            engine::Transform* parent = indicator->transform()->parent();
            (parent ? parent->gameObject() : indicator)->SetActive(false);
        }
    if (engine::GameObject* error = p->gLoadingError.get()) error->SetActive(true);
    p->OnClipLoaded();
}

void SiteVideoPlayer::Play() {
    gameObject()->SetActive(true);
    isPlayed = true;
    // The routine runs on the shared RoutineFunction object and can outlive this player, so its
    // wait also ends when the reference is empty.
    RoutineFunction::Instance()->StartCoroutine(PlayWhenSeekedRoutine(engine::Ref<SiteVideoPlayer>(this)));
}

engine::Routine SiteVideoPlayer::PlayWhenSeekedRoutine(engine::Ref<SiteVideoPlayer> self) {
    // A named wait, not a temporary of the co_yield: g++ 12 can destroy such a temporary
    // capturing lambda twice.
    engine::WaitUntil seeked{[self] { return !self || self->isVideoPlayerSeekComplete; }};
    co_yield std::move(seeked);
    SiteVideoPlayer* p = self.get();
    if (!p) co_return;
    // The base class is named outright, because a plain Play() would call this override again and
    // start another wait.
    if (p->useAudioTrack) p->MusicPlayer::Play();
    if (VideoSitePlayer* site = p->siteVideoPlayer.get()) site->Play();
}

void SiteVideoPlayer::Pause() {
    if (useAudioTrack) MusicPlayer::Pause();
    if (VideoSitePlayer* site = siteVideoPlayer.get()) site->Pause();
}

void SiteVideoPlayer::ChangeTime(float seconds) {
    // A video that was given up, failed, or is missing reports no seek: nothing to wait for.
    isVideoPlayerSeekComplete = videoGivenUp_ || isSiteVideoLoadError || !siteVideoPlayer;
    if (useAudioTrack) MusicPlayer::ChangeTime(seconds);
    // With a startTime of 12, song second 5 is video second 17. The flag is set before this call,
    // so a completion reported during the seek is not overwritten.
    if (VideoSitePlayer* site = siteVideoPlayer.get()) site->Seek(static_cast<float>(startTime) + seconds);
}

void SiteVideoPlayer::OnSeekComplete(engine::VideoPlayer*) {
    GameLog::Log("OnSeekComplete");
    isVideoPlayerSeekComplete = true;
    // A seek that completes shows that the video works after all, so the error raised by the
    // timeout is hidden again.
    if (engine::GameObject* error = gLoadingError.get()) error->SetActive(false);
}

void SiteVideoPlayer::ChangePlaybackSpeed(float speed) {
    if (useAudioTrack) MusicPlayer::ChangePlaybackSpeed(speed);
    if (engine::VideoPlayer* video = videoPlayer.get()) video->setPlaybackSpeed(speed);
}

void SiteVideoPlayer::SetVolume(bool voice, float volume) {
    if (useAudioTrack) MusicPlayer::SetVolume(voice, volume);
}

float SiteVideoPlayer::GetTime() {
    if (useAudioTrack) return MusicPlayer::GetTime();
    const engine::VideoPlayer* video = videoPlayer.get();
    // A video at 20 with a startTime of 12 is at song second 8; before startTime the result is
    // negative.
    return video ? static_cast<float>(video->time() - startTime) : 0.0f;
}

double SiteVideoPlayer::GetPlayTime() {
    if (useAudioTrack) return MusicPlayer::GetPlayTime();
    const engine::VideoPlayer* video = videoPlayer.get();
    return engine::PlaybackClock::Get().SongTimeOfOtherClock(video ? video->time() - startTime : 0.0);
}

double SiteVideoPlayer::SongTimeAt(double gameClockSeconds) {
    if (useAudioTrack) return MusicPlayer::SongTimeAt(gameClockSeconds);
    // Steps back from the present by the age of the given moment: at play time 8.0, a moment 0.05
    // seconds ago gives 7.95.
    return GetPlayTime() - (engine::Time::state().unscaledTime - gameClockSeconds);
}

float SiteVideoPlayer::GetLength() {
    if (useAudioTrack) return MusicPlayer::GetLength();
    const engine::VideoPlayer* video = videoPlayer.get();
    if (!video) return 0.0f;
    const double length = video->length();
    // endTime is a position in the video, not a length. With startTime 12 and endTime 100, a video
    // of 120 seconds gives 88; with endTime 0 it gives 108.
    if (endTime > 0 && length > endTime) return static_cast<float>(endTime - startTime);
    return static_cast<float>(length - startTime);
}

void SiteVideoPlayer::Preload() {
    siteVideoPlayer = GetComponent<VideoSitePlayer>();
    videoPlayer = GetComponent<engine::VideoPlayer>();
    VideoSitePlayer* site = siteVideoPlayer.get();
    if (!site) return;
    siteVideoEvents = site->events();
    site->PreloadVideo();
    if (VideoSiteEvents* events = siteVideoEvents.get()) {
        // Preloading again replaces this player's earlier handlers.
        events->OnVideoReadyToStart.RemoveListener(preloadReadyListener_);
        events->OnVideoLoadError.RemoveListener(preloadErrorListener_);
        engine::Ref<SiteVideoPlayer> self(this);
        // The ids are kept so that a repeated call removes just these two handlers. Neither calls
        // OnClipLoaded, because Preload begins no load.
        preloadReadyListener_ = events->OnVideoReadyToStart.AddListener([self] {
            if (SiteVideoPlayer* p = self.get()) {
                p->ChangeTime(0);
                p->isSiteVideoReadyToStart = true;
            }
        });
        preloadErrorListener_ = events->OnVideoLoadError.AddListener([self](const std::string&) {
            if (SiteVideoPlayer* p = self.get()) {
                // A failed video counts as ready and seeked so that nothing waits for it, and the
                // error flag makes ChangeTime keep it that way.
                p->isSiteVideoReadyToStart = true;
                p->isVideoPlayerSeekComplete = true;
                p->isSiteVideoLoadError = true;
            }
        });
    }
    ListenForSeeks(videoPlayer.get());
}
