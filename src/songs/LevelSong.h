#pragma once
// LevelSong: the record of a section-format chart file (its root object).
#include "songs/Level.h"

class LevelSong {
public:
    Level song;
};
