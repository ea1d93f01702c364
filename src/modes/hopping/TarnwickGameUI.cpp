/*
 * Writes the play's state into the HUD widgets when TarnwickGameManager calls in: each frame for
 * the bar, on a change for the stars, with each landing for the score and judgement. The play's
 * values are not kept here, and a widget that is not set is skipped.
 */
#include "modes/hopping/TarnwickGameUI.h"

#include <string>

#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Transform.h"

namespace Tarnwick {

void GameUI::UpdateScoreUI(int score) {
    if (engine::Text* text = scoreText.get()) text->text = std::to_string(score);
}

void GameUI::ShowLoadingText() {
    if (engine::GameObject* loading = loadingTextObj.get()) loading->SetActive(true);
}

void GameUI::HideLoadingText() {
    // Called from load callbacks that may come after the scene went away.
    if (engine::GameObject* loading = loadingTextObj.get()) loading->SetActive(false);
}

void GameUI::UpdateProgressStar(float fraction) {
    if (engine::RectTransform* bar = progressStar.get()) bar->sizeDelta = {progressWidth * fraction, bar->sizeDelta.y};
}

void GameUI::UpdateStarUI(int count) {
    engine::GameObject* stars[3] = {star1.get(), star2.get(), star3.get()};
    for (int i = 0; i < 3; ++i)
        if (stars[i]) stars[i]->SetActive(count > i);
    // A count of 0, sent by the manager's reset, hides the stars and pops none.
    if (count < 1 || count > 3) return;
    engine::GameObject* won = stars[count - 1];
    if (!won) return;
    engine::Transform* t = won->transform();
    // A star won again while it pops starts its pop over.
    engine::Sequence::KillById(t);
    // Scaled to zero after the kill, since a pop still running would go on writing the scale.
    t->setLocalScale(engine::Vector3::zero());
    auto pop = engine::Sequence::Create();
    pop->Append(engine::Tweens::Scale(t, engine::Vector3::one() * STAR_POP_SCALE, STAR_POP_SECONDS));
    pop->Append(engine::Tweens::Scale(t, engine::Vector3::one(), STAR_POP_SECONDS));
    // The transform serves as the id that KillById looks for at the next pop.
    pop->SetId(t)->SetLink(t);
}

void GameUI::PlayScoreBonusTextEffect(JudgeResult state, const std::string& text) {
    if (TextScoreBonusEffect* effect = scoreBonusText.get())
        effect->PlayEffectByState(state, text, "", JUDGEMENT_SORTING_ORDER);
}

}  // namespace Tarnwick
