#pragma once
// SelectGameNoteDirection: the falling/rising notes toggle inside a song cell. The rising
// direction of a song may need a rewarded ad first (per song and mode). The chosen direction is
// kept when a recycled cell shows another song, and is mirrored into the cell, which plays with it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "frame/core/GameMode.h"
#include "frame/ui/TabHeader.h"

class Song;
class SongUI;

class SelectGameNoteDirection : public engine::Component {
public:
    static constexpr const char* UNLOCK_EVENT = "SelectGameNoteDirection:Unlock:";

    NoteDirection noteDirection = NoteDirection::UP_TO_DOWN;
    engine::Ref<TabHeader> tabNoteUp, tabNoteDown;
    engine::Ref<engine::GameObject> iconNoteUpLock;
    std::shared_ptr<Song> song;
    SongUI* cell = nullptr;

    void Init(std::shared_ptr<Song> song, SongUI* cell);
    void SelectGameNoteUp();
    void SelectGameNoteDown();
    void SwapGameNote();

private:
    GameMode Mode() const;
    void SetDirection(NoteDirection direction);
};
