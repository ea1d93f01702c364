#pragma once
// RiloGameResultFood: the food run's result panel: the plates eaten against the best count
// (stored when beaten) and the run's score against the best run score (only read here), one
// line a second; replay and home are its only buttons.
#include <string>

#include "progression/RiloGameResult.h"

class RiloGameResultFood : public RiloGameResult {
public:
    static constexpr const char* DISK_FORMAT = "\nDisk:{0} - <color=#FBEF73>Best : {1}</color>";
    // High-score keys of the food mode: the best plate count and the best run score.
    static constexpr const char* DISK_KEY = "disk";
    static constexpr const char* SCORE_KEY = "mode-story";

    void UpdateButtons() override;
    engine::Routine ResultTextRoutine() override;

    // The two lines for a run of `eaten` plates and `score`, storing the plate count when it
    // beats the best.
    struct FoodLines {
        std::string disks, score;
    };
    static FoodLines MakeFoodLines(int eaten, int score);
    // Stores `eaten` as the best plate count when it beats the stored one; returns the best.
    static int StoreBestDisks(int eaten);
};
