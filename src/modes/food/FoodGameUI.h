#pragma once
// FoodGameUI: the food mode's HUD. While a plate's song is loading or playing its score line
// reads "<song> | Speed:x<rate>" over the run's score (the songs eaten so far plus this one),
// misses and accuracy.
#include <string>

#include "gameplay/screens/GameUI.h"

class FoodGameUI : public GameUI {
public:
    static constexpr const char* FOOD_SCORE_FORMAT = "{4} | Speed:x{5:0.#}\n Score:{0} | Misses:{1} | Accuracy:{2}%";

    void UpdateScoreInfo() override;
};
