#pragma once
// Level: the "song" object of a section-format chart: characters, skins, stage, tempo, speed
// and the sections.
#include <string>
#include <vector>

#include "songs/Note.h"

class Level {
public:
    std::string player1;
    std::string gfVersion;
    std::string gf;
    std::vector<Note> notes;
    std::string player2;
    std::string player3;
    std::string player4;
    std::string splashSkin;
    // Lower case with blanks replaced by "-" once loaded.
    std::string song;
    std::string needsVoices;
    std::string arrowSkin;
    std::string stage;
    std::string validScore;
    float bpm = 0.0f;
    float speed = 0.0f;
};
