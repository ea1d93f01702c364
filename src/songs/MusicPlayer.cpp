/*
 * Puts a song's clips into an instrument source and a vocal source, drives the two together, and
 * takes the song's time from the instrument one. Awake has to run before a load, because it
 * creates the sources and a null source is skipped without a word. Each load takes a new number
 * that its routines carry and compare after their wait, so a newer load or Dispose makes them end.
 * An arriving clip leads to OnClipLoaded, which raises completion; a failure leads to
 * ReportLoadError, which bars completion for that load.
 */
#include "songs/MusicPlayer.h"

#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "frame/core/GameLog.h"
#include "frame/core/PathSafety.h"
#include "frame/core/RoutineFunction.h"
#include "songs/SongStage.h"
#include "songs/Song.h"

namespace {

constexpr const char* kFileScheme = "file://";

// Runs as a static initializer, so the type is registered by name without any explicit call.
const bool registered = [] {
    engine::ComponentRegistry::Register<MusicPlayer>("MusicPlayer");
    return true;
}();

bool IsFile(const std::string& path) {
    // The error_code overload turns a failed query into false instead of an exception; a directory
    // also gives false.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

MusicPlayer::MusicPlayer() { (void)registered; }

// Members left out here take their defaults. With ownsClips false, the copy's Dispose leaves the
// shared sources' clips alone until the copy has loaded files itself.
MusicPlayer::MusicPlayer(const MusicPlayer& other)
    : engine::Component(other), instSource(other.instSource), voiceSource(other.voiceSource) {}

engine::AudioSource* MusicPlayer::CreateSource(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(transform(), false);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

void MusicPlayer::Awake() {
    // A cloned player already has its copied sources.
    if (!instSource) instSource = CreateSource("InstSource");
    if (!voiceSource) voiceSource = CreateSource("VoiceSource");
    GameLog::Log("Init audio source");
}

bool MusicPlayer::HasVocal() const { return song && song->hasVocal; }

void MusicPlayer::PauseAudio() {
    if (!song) return;
    if (auto* s = instSource.get()) s->Pause();
    if (HasVocal())
        if (auto* v = voiceSource.get()) v->Pause();
}

// The qualified call bypasses virtual dispatch, so a subclass's override of PauseAudio would not
// run from here. Pause does the same.
void MusicPlayer::PauseAudioSources() { MusicPlayer::PauseAudio(); }

void MusicPlayer::Pause() { MusicPlayer::PauseAudio(); }

void MusicPlayer::SetVolume(bool voice, float volume) {
    if (auto* s = (voice ? voiceSource : instSource).get()) s->setVolume(volume);
}

// Unlike Play and ChangeTime, this reaches the vocal source even when the song has no vocals, so
// one call gives both sources the same rate.
void MusicPlayer::ChangePlaybackSpeed(float speed) {
    if (auto* s = instSource.get()) s->setPitch(speed);
    if (auto* v = voiceSource.get()) v->setPitch(speed);
}

void MusicPlayer::Play() {
    if (auto* s = instSource.get()) s->Play();
    // The vocal source can still hold a clip from an earlier song, since the loads for a song
    // without vocals do not all clear it. This test keeps that clip from being started.
    if (HasVocal())
        if (auto* v = voiceSource.get()) v->Play();
}

void MusicPlayer::ChangeTime(float seconds) {
    if (auto* s = instSource.get()) s->setTime(seconds);
    if (HasVocal())
        if (auto* v = voiceSource.get()) v->setTime(seconds);
}

float MusicPlayer::GetTime() {
    const auto* s = instSource.get();
    return s ? s->time() : 0.0f;
}

double MusicPlayer::GetPlayTime() {
    const auto* s = instSource.get();
    return s ? engine::PlaybackClock::Get().SongTime(*s) : 0.0;
}

double MusicPlayer::SongTimeAt(double gameClockSeconds) {
    // The source is only tested for presence; unlike in GetPlayTime, the clock is not given it.
    return instSource ? engine::PlaybackClock::Get().SongTimeAt(gameClockSeconds) : 0.0;
}

float MusicPlayer::GetLength() {
    const auto* s = instSource.get();
    return s && s->clip() ? s->clip()->length() : 0.0f;
}

// With vocals, the answer is true only between the arrival of the second clip and the setting of
// isLoadCompleted, so a repeated OnClipLoaded does not report twice. Without vocals it stays true
// as long as the instrument clip is there.
bool MusicPlayer::IsAudioReady() {
    if (!song) return false;
    const bool inst = instSource && instSource->clip();
    if (!song->hasVocal) return inst;
    const bool voice = voiceSource && voiceSource->clip();
    return inst && voice && !isLoadCompleted;
}

// For a song with two files this runs once per file: the first call finds one source still without
// a clip and raises nothing, the second finds both and raises completion.
void MusicPlayer::OnClipLoaded() {
    const bool inst = instSource && instSource->clip();
    const bool voice = voiceSource && voiceSource->clip();
    GameLog::Log(std::string("Load song complete ") + (inst ? " audio 1 " : " ") + (voice ? " audio 2" : ""));
    // A load that failed for one of its files never completes.
    if (loadFailed_) return;
    if (IsAudioReady()) {
        // Marked before the handlers run, so a handler that asks again sees it reported.
        isLoadCompleted = true;
        onLoadMusicCompleted.Invoke();
    }
}

// The failure flag is cleared along with the new number, or an old failure would silence this
// load's completion. If load 3 is waiting when this returns 4, its routine resumes, sees 4 instead
// of 3 and ends.
int MusicPlayer::BeginLoad() {
    loadFailed_ = false;
    return ++load_;
}

void MusicPlayer::StartRoutine(engine::Routine routine) {
    engine::GameObject* go = gameObject();
    if (go && go->activeInHierarchy())
        StartCoroutine(std::move(routine));
    else
        RoutineFunction::Instance()->StartCoroutine(std::move(routine));
}

void MusicPlayer::LoadSongAudio(std::shared_ptr<Song> newSong, std::shared_ptr<engine::AudioClip> clip) {
    // No routine starts here, so the number is dropped, but the call is still needed: a file load
    // under way could otherwise replace the clip set below.
    BeginLoad();
    song = std::move(newSong);
    if (song) song->hasVocal = false;
    if (auto* s = instSource.get()) s->setClip(std::move(clip));
    isLoadCompleted = true;
    // The clip is the caller's, so Dispose must not unload its data.
    ownsClips = false;
    onLoadMusicCompleted.Invoke();
}

void MusicPlayer::LoadSongAudio(std::shared_ptr<Song> newSong, SongStage* mapData) {
    const int load = BeginLoad();
    song = std::move(newSong);
    isLoadCompleted = false;
    ownsClips = false;
    // Routines get this reference instead of a bare pointer, because the player can be destroyed
    // while they wait.
    engine::Ref<MusicPlayer> self(this);

    if (mapData && mapData->musicInst) {
        if (auto* s = instSource.get()) s->setClip(mapData->musicInst);
        if (auto* v = voiceSource.get()) {
            if (HasVocal())
                v->setClip(mapData->musicVoice);
            else
                v->Stop();
        }
        // The clips are already in place, but completion comes after the next physics step and not
        // inside this call, so a caller can still add its handlers once this returns.
        StartRoutine(CallAfterPhysicsStep(self, load));
        return;
    }

    if (!song) {
        ReportLoadError("no song to load");
        return;
    }
    // A song marked as having a vocal track whose two files are both absent, while its single
    // music file is there, plays that file: the mark is wrong (a catalogue value of the wrong
    // kind leaves the default mark, for one). The play's copy of the song changes, not the
    // catalogue's.
    const auto fileOf = [](const std::string& fileId) {
        const std::string address = GetMusicFileAddress(fileId);
        return address.empty() ? address : address.substr(std::char_traits<char>::length(kFileScheme));
    };
    if (HasVocal() && !IsFile(fileOf(song->GetInstFileName())) && !IsFile(fileOf(song->GetVoicesFileName())) &&
        IsFile(fileOf(song->GetFileId()))) {
        engine::Debug::LogWarning("MusicPlayer: '" + engine::Debug::Printable(song->id) +
                                  "' is marked as having a vocal track, but only its single music file is there; "
                                  "that file is played");
        song->hasVocal = false;
    }
    // Clips of an earlier load must not count as this load's.
    if (auto* s = instSource.get()) s->setClip(nullptr);
    if (auto* v = voiceSource.get()) v->setClip(nullptr);
    // Capturing the bare pointer relies on LoadClipRoutine, which calls this only after finding
    // the player alive and the load current.
    auto done = [this] { OnClipLoaded(); };
    StartRoutine(LoadClipRoutine(self, load, instSource, song->GetInstFileName(), done));
    // The instrument routine may already have reported a failure during the call above, such as a
    // missing file; the vocal file is then not started.
    if (HasVocal() && !loadFailed_) StartRoutine(LoadClipRoutine(self, load, voiceSource, song->GetVoicesFileName(), done));
}

engine::Routine MusicPlayer::CallAfterPhysicsStep(engine::Ref<MusicPlayer> self, int load) {
    co_yield engine::WaitForFixedUpdate{};
    MusicPlayer* p = self.get();
    if (p && p->load_ == load) p->OnClipLoaded();
}

std::string MusicPlayer::GetMusicFileAddress(const std::string& fileId) {
    // The id becomes part of a file path, so it is checked before any path is built from it.
    if (!PathSafety::IsSafeId(fileId)) return {};
    const std::string path = std::string(MUSIC_FOLDER) + fileId + MUSIC_EXTENSION;
    const std::string downloaded = engine::Application::persistentDataPath() + path;
    // A downloaded song; otherwise the file packaged with the app.
    if (IsFile(downloaded)) return kFileScheme + downloaded;
    // This address is returned without looking for the file; LoadClipRoutine makes that check.
    return kFileScheme + engine::Application::streamingAssetsPath() + path;
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the wait.
engine::Routine MusicPlayer::LoadClipRoutine(engine::Ref<MusicPlayer> self, int load,
                                             engine::Ref<engine::AudioSource> source, std::string fileId,
                                             std::function<void()> done) {
    const std::string address = GetMusicFileAddress(fileId);
    if (address.empty()) {
        self->ReportLoadError("not loading the music of unsafe file id \"" + fileId + "\"");
        co_return;
    }
    GameLog::Log("load from directory :: path :: " + address);
    const std::string file = address.substr(std::char_traits<char>::length(kFileScheme));
    if (!IsFile(file)) {
        // The load fails at once: there is nothing at the address.
        self->ReportLoadError("no music file at " + address);
        co_return;
    }
    // Like a web load, the file arrives on a later frame than the one that asked for it.
    co_yield nullptr;
    // Checked before the file is read, so a replaced load does no decoding.
    if (!self || self->load_ != load) co_return;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::LoadFromFile(file);
    MusicPlayer* p = self.get();
    if (!p || p->load_ != load) co_return;
    if (!clip) {
        p->ReportLoadError("the music file " + address + " could not be read or decoded");
        co_return;
    }
    engine::AudioSource* s = source.get();
    if (!s) co_return;
    s->setClip(std::move(clip));
    // Set before done runs, because a completion handler may call Dispose, which unloads the clips
    // only when this flag is set.
    p->ownsClips = true;
    if (done) done();
}

// Each failure is logged, but only the first raises the event: two files that both fail to decode
// give two log lines and one event. The flag is set before the handlers run, so a handler that
// starts a new load has it cleared by BeginLoad and not set again afterwards.
void MusicPlayer::ReportLoadError(const std::string& reason) {
    GameLog::LogError("MusicPlayer: ", reason);
    if (loadFailed_) return;
    loadFailed_ = true;
    onLoadMusicError.Invoke();
}

void MusicPlayer::Dispose() {
    // Loads still under way end without effect.
    ++load_;
    // Clips from the map data or from a caller stay in their sources with their data loaded.
    if (!instSource || !ownsClips) return;
    for (engine::AudioSource* s : {instSource.get(), voiceSource.get()}) {
        if (!s || !s->clip()) continue;
        s->Stop();
        // This local pointer keeps the clip alive after the source lets go of it, so its data can
        // be unloaded once no longer attached.
        std::shared_ptr<engine::AudioClip> clip = s->clip();
        s->setClip(nullptr);
        clip->UnloadAudioData();
    }
    ownsClips = false;
}
