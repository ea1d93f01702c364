#include "songs/LevelController.h"

std::string LevelController::GetDifficultyText(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::easy: return "-easy";
    case Difficulty::normal: return "";
    case Difficulty::hard:
    case Difficulty::hell: return "-hard";
    }
    // A value outside the enumeration reads like normal.
    return "";
}
