#pragma once
// TarnwickMusicController: the music controller of the ball-hopping mode. Besides the music it
// owns the two feed positions over the level data's hop tiles: the player's (handed out to the
// track builder one by one) and the opponent's (handed out once their time has come).
#include <memory>

#include "modes/hopping/HopTileNode.h"
#include "modes/hopping/TarnwickLevelData.h"
#include "songs/MusicController.h"

namespace Tarnwick {

class TarnwickMusicController : public MusicController {
public:
    // Where the search for the opponent's next due tile starts.
    int currentOpNoteIndex = 0;

    // The next untaken tile of the side after the feed position, taken; null when none.
    HopTileNode* GetNextNote(bool side);
    // The same tile without taking it.
    HopTileNode* GetNextNoteTemp(bool side) const;
    // The first untaken tile of the other side before `time`, taken; null when none.
    HopTileNode* GetOpNoteByTime(float time, bool side);

    // Takes every tile before `time`; the feed continues after the last one taken.
    void SkipNoteToTime(float time) override;
    void resetData() override;
    // The level data of the song: a TarnwickLevelData on this object.
    void LoadChart(const Song& song) override;
    void OnMusicLoaded() override;
    // A new load may report its completion again.
    void LoadMusic(std::shared_ptr<Song> song) override;

    TarnwickLevelData* Tiles() const;

private:
    bool musicLoadSeen_ = false;
};

}  // namespace Tarnwick
