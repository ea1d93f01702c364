/*
 * Turns a pair of battle scores into the panel's three texts and then reveals it. Each text is
 * optional and skipped when the layout lacks it.
 */
#include "modes/TwoBrakkanGameResult.h"

void TwoBrakkanGameResult::Show(std::shared_ptr<BattleScorePair> pair) {
    shownPair = pair;
    const BattleScorePair shown = pair ? *pair : BattleScorePair{};
    auto line = [](const BattlePlayerStats& side) { return side.shortName + "  " + std::to_string(side.score); };
    if (engine::Text* t = txtFirstPlayer.get()) t->text = line(shown.firstPlayer);
    if (engine::Text* t = txtSecondPlayer.get()) t->text = line(shown.secondPlayer);
    if (engine::Text* t = txtWinner.get()) {
        const int a = shown.firstPlayer.score, b = shown.secondPlayer.score;
        // The suffix joins only the winner's name: 1200 against 900 gives the first name plus "
        // wins", while equal scores give plain "Draw".
        t->text = a == b ? "Draw" : (a > b ? shown.firstPlayer.name : shown.secondPlayer.name) + " wins";
    }
    // A layout without a separate panel shows this component's own object instead.
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    else gameObject()->SetActive(true);
}
