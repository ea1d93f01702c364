#pragma once
// LevelController: the level state that carries the chosen mode, difficulty, song and week
// across scenes.
#include <memory>
#include <string>
#include <vector>

#include "songs/GameMode.h"

class Song;

class LevelController {
public:
    // The one live level state; none until a scene holds one.
    static inline LevelController* ins = nullptr;

    // The song list of the current mode; the entries are the catalogue's own songs.
    std::vector<std::shared_ptr<Song>> listSong;
    // The current difficulty.
    Difficulty gameDifficultMode = Difficulty::normal;

    // The difficulty's text in stored keys and chart file names: "-easy", "" for normal, "-hard",
    // and "-hard" for hell too, so hell and hard share every key built with it.
    static std::string GetDifficultyText(Difficulty difficulty);
};
