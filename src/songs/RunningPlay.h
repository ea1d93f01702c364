#pragma once
// RunningPlay: the play of one song as the song side sees it. The game controller (gameplay) is
// one; the music controller, the event dispatch, the time bars, the level state and the scene's
// statics hold it as this base and call the few steps below, so the song code compiles and links
// without the play controller above it.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "frame/scenes/SceneController.h"

class BPMInfo;
class MusicController;
class Song;
class SongStage;
namespace Rilo {
class NoteEventItem;
}

class RunningPlay : public SceneController {
public:
    // The live play: the game controller's THIS as the song side reads it, none outside a game
    // scene. The game controller installs the reader (a program without one has no play).
    static RunningPlay* Current() { return currentReader ? currentReader() : nullptr; }
    static inline RunningPlay* (*currentReader)() = nullptr;

    // The state is PLAYING.
    virtual bool isPlaying() const = 0;
    // Song time of the play in seconds, the tempo at that time, the chart's tempo segments.
    virtual float GetCurrentTimePlay() const = 0;
    virtual int GetCurrentBpm() const = 0;
    virtual const std::vector<BPMInfo>* GetChartTempoSegments() const = 0;
    // Starts the play (see the game controller's startGame); jumps in song time.
    virtual void startGame(int how) = 0;
    virtual void SkipTime(float seconds) = 0;
    virtual void SeekToTime(float seconds) = 0;
    // The music could not be loaded: the play is left.
    virtual void OnMusicLoadFailed() = 0;
    // A chart event of the song reached its time.
    virtual void HandleEvent(const Rilo::NoteEventItem& item) = 0;

    // The play's music controller, song and stage; none while not set.
    virtual MusicController* PlayMusicController() const = 0;
    virtual std::shared_ptr<Song> PlaySong() const = 0;
    virtual SongStage* PlayStage() const = 0;
    // The music controller goes: the play lets go of it when it is its own.
    virtual void ReleaseMusicController(const MusicController* music) = 0;
};
