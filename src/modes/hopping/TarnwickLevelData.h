#pragma once
// TarnwickLevelData: the chart of a ball-hopping play as a time-sorted list of hop tiles. Both
// chart formats are read by the base readers (which keep their error handling and counts); the
// notes read become tiles, long notes cut into 0.2 s pieces.
#include <memory>
#include <string>
#include <vector>

#include "modes/hopping/HopTileNode.h"
#include "songs/LevelData.h"

namespace Tarnwick {

class TarnwickLevelData : public LevelData {
public:
    // The working list of the mode, sorted by time; the nodes stay where they are while the
    // list is sorted, so links and handed-out pointers stay valid until the next load.
    std::vector<std::shared_ptr<HopTileNode>> listNotesData;

    std::shared_ptr<LevelSong> LoadV2(const std::string& text) override;
    void LoadV1(const std::string& text) override;
    // Flips the side of every tile.
    void SwapData();

    // Splits long notes, links neighbours in split order, then sorts by time. `tiles` holds
    // the tiles as read (one per note).
    void BuildList(std::vector<std::shared_ptr<HopTileNode>> tiles);

    // The tile at a list position; null out of range.
    HopTileNode* At(int position) const;
    int Size() const { return static_cast<int>(listNotesData.size()); }

private:
    // One tile per note read (negative ids left out), in reading order.
    std::vector<std::shared_ptr<HopTileNode>> TilesFromNotesRead() const;
};

}  // namespace Tarnwick
