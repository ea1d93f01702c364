#pragma once
// LevelController: the level state that carries the chosen mode, difficulty, song and week
// across scenes.
#include <string>

#include "songs/GameMode.h"

class LevelController {
public:
    // The difficulty's text in stored keys and chart file names: "-easy", "" for normal, "-hard",
    // and "-hard" for hell too, so hell and hard share every key built with it.
    static std::string GetDifficultyText(Difficulty difficulty);
};
