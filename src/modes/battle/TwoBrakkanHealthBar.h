#pragma once
// TwoBrakkanHealthBar: the battle mode's health bar, which shows how the score is shared
// between the player and the opponent instead of health. UpdateBar (pair) moves the fill to the
// opponent's share and the icon slider to the player's, switches a side's icon to its losing
// face when it holds a quarter of the total or less, and writes both scores; the score
// multipliers show as "Score x<multiplier>". The base health rules (Increase, Decrease,
// UpdateBar (bool)) never move this bar.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/BattleScorePair.h"
#include "gameplay/stage/HealthBar.h"

class TwoBrakkanHealthBar : public HealthBar {
public:
    // Seconds the fill and the slider take to reach a new share.
    static constexpr float BarTweenTime = 0.5f;
    static constexpr const char* ScoreRatioFormat = "Score x{0}";

    engine::Ref<engine::Text> txtOpponentHealth;
    engine::Ref<engine::Text> txtPlayerHealth;
    engine::Ref<engine::Text> txtOpponentScoreRatio;
    engine::Ref<engine::Text> txtPlayerScoreRatio;

    // Both scores show 0; with player 1 chosen the bar turns upside down (180 degrees about x)
    // and each text turns about its own vertical axis so that it still reads.
    void Start() override;

    void Increase(int) override {}
    void Decrease(float) override {}
    void Decrease(float, int) override {}
    void UpdateBar(bool) override {}
    void UpdateBar(const BattleScorePair& pair);

    void UpdateHealthText(int player, int opponent);
    void UpdateScoreRatioText(float player, float opponent);

    // The player's share of the total: 0.5 while the total is below 1.
    static float Share(int player, int opponent);
    // "Score x" followed by the multiplier in its shortest form (1.5 -> "Score x1.5").
    static std::string ScoreRatioText(float multiplier);
};
