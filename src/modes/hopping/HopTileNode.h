#pragma once
// HopTileNode: one hop tile of the ball-hopping mode, made from one chart note (a long note
// gives several, 0.2 s apart). The level data owns the tiles; the feed hands them out.
#include <string>

namespace Tarnwick {

struct HopTileNode {
    // Position in the list right after long notes were split (the final time sort keeps it).
    int index = 0;
    float time = 0.0f;
    // Handed out by the feed, or skipped over by a seek.
    bool isTaken = false;
    // The chart's note id; modulo 4 it is the direction of icons and sing animations.
    int noteId = 0;
    // The chart's section flag: true is the player's side before any swap.
    bool isPlayerSide = false;
    // The whole note's length; every piece of a split long note keeps it.
    float length = 0.0f;
    bool isLongContinuation = false;
    bool isLongEnd = false;
    std::string noteTag;
    // Neighbours in split order (not redone by the time sort); null at the ends.
    HopTileNode* previous = nullptr;
    HopTileNode* next = nullptr;
    // The camera decision for this tile is done.
    bool isFocusHandled = false;

    int Direction() const { return ((noteId % 4) + 4) % 4; }
};

}  // namespace Tarnwick
