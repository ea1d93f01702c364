#pragma once
// Tarnwick::GameUI: the ball-hopping mode's HUD: the score, a progress bar of stars (its width
// is progressWidth x the fraction of the song played), three stars that pop in as they are
// won, the judgement text of each landing and a loading text.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/core/JudgeResult.h"
#include "frame/ui/TextScoreBonusEffect.h"

namespace Tarnwick {

class GameUI : public engine::Component {
public:
    static constexpr float STAR_POP_SECONDS = 0.15f;
    static constexpr float STAR_POP_SCALE = 3.0f;
    static constexpr int JUDGEMENT_SORTING_ORDER = 25;

    engine::Ref<TextScoreBonusEffect> scoreBonusText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::RectTransform> progressStar;
    engine::Ref<engine::GameObject> star1, star2, star3;
    engine::Ref<engine::GameObject> loadingTextObj;
    float progressWidth = 1165.0f;

    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    void UpdateScoreUI(int score);
    void ShowLoadingText();
    void HideLoadingText();
    // The bar's width for `fraction` of the song; its height stays.
    void UpdateProgressStar(float fraction);
    // Shows the first `count` stars; the star just won (count 1 to 3) pops: scale 0, then 3,
    // then 1, 0.15 s each way.
    void UpdateStarUI(int count);
    void PlayScoreBonusTextEffect(JudgeResult state, const std::string& text);
};

}  // namespace Tarnwick
