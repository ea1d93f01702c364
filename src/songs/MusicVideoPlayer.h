#pragma once
// MusicVideoPlayer: a music player that also runs the stage's engine video, which plays and
// pauses with the music.
#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"
#include "songs/MusicPlayer.h"

class MusicVideoPlayer : public MusicPlayer {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;

    MusicVideoPlayer();

    // The base load; then the map's video player (when it has one) is taken, play-on-awake off.
    void LoadSongAudio(std::shared_ptr<Song> song, SongStage* mapData) override;
    using MusicPlayer::LoadSongAudio;
    void Play() override;
    void Pause() override;
};
