/*
 * Extends the base player with a video: each override runs the base method first and then applies
 * the matching step to the video, if there is one.
 */
#include "songs/MusicVideoPlayer.h"

#include "engine/scene/Prefab.h"
#include "songs/SongStage.h"

namespace {
const bool registered = [] {
    engine::ComponentRegistry::Register<MusicVideoPlayer>("MusicVideoPlayer");
    return true;
}();
}  // namespace

MusicVideoPlayer::MusicVideoPlayer() { (void)registered; }

void MusicVideoPlayer::LoadSongAudio(std::shared_ptr<Song> song, SongStage* mapData) {
    MusicPlayer::LoadSongAudio(std::move(song), mapData);
    if (mapData && mapData->videoPlayer) {
        videoPlayer = mapData->videoPlayer;
        // Keeps the video from starting by itself, so that it begins with the music in Play.
        videoPlayer->playOnAwake = false;
    }
}

void MusicVideoPlayer::Play() {
    MusicPlayer::Play();
    if (auto* v = videoPlayer.get()) v->Play();
}

void MusicVideoPlayer::Pause() {
    MusicPlayer::Pause();
    if (auto* v = videoPlayer.get()) v->Pause();
}
