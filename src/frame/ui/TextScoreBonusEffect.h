#pragma once
// TextScoreBonusEffect: the short label shown on the stage for each hit: the grade sprite
// (PERFECT, GOOD, COOL or BAD), the combo count in digit sprites and a small text line (the
// hit's timing offset). Each effect is a pooled object that plays once and gives itself back
// to its pool when its one-second animation ends, so several can run at once; the same
// component is the combo-text skin, whose object serves as the pool's template.
//
// Two layouts: with a `container` the full one (grade, digits, text line, rising and fading
// for 1.0 s, then back to the pool at rest); without, the simple one ("x" and the combo in
// the grade's colour, growing and fading, and not given back to a pool).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "frame/core/JudgeResult.h"
#include "frame/core/PoolItemComponent.h"

class TextScoreBonusEffect : public PoolItemComponent {
public:
    // Text colour per grade, used by the simple layout only.
    engine::Color colorEffectBad = engine::Color::white();
    engine::Color colorEffectCool = engine::Color::white();
    engine::Color colorEffectGood = engine::Color::white();
    engine::Color colorEffectPerfect = engine::Color::white();
    // The grade sprites; one is shown during a play.
    engine::Ref<engine::GameObject> gTextBad, gTextCool, gTextGood, gTextPerfect;
    // Root of the full layout; none selects the simple layout.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> ratingContainer;
    engine::Ref<engine::GameObject> comboContainer;
    engine::Ref<engine::Text> mainText;
    // Digit places, leftmost first (three or four), and the digit images 0 to 9.
    std::vector<engine::Ref<engine::SpriteRenderer>> numSprites;
    std::vector<std::shared_ptr<engine::Sprite>> numSpritesSource;

    // Upgrades a three-place template whose digit row holds a fourth place.
    void Start() override;

    // The grade's sprite and colour, then the full PlayTextEffect; another value does nothing.
    void PlayEffectByState(JudgeResult grade, const std::string& comboText, const std::string& mainTextValue,
                           int sortingOrder);
    // Full layout (simple one without a container, with "x" + the combo text).
    void PlayTextEffect(engine::GameObject* gradeObject, const std::string& comboText,
                        const std::string& mainTextValue, engine::Color color, int sortingOrder);
    // Simple layout.
    void PlayTextEffect(engine::GameObject* gradeObject, const std::string& text, engine::Color color,
                        int sortingOrder);
    // The skin at rest for the cosmetics screen: PERFECT over the digits 0 1 2 3.
    void Preview();

private:
    void ShowGrade(engine::GameObject* gradeObject, int sortingOrder);
    void ShowDigits(const std::string& comboText, int sortingOrder);
    // The completion step of the full layout.
    void FinishFullPlay();

    // The play in progress: its grade object and the rest heights of it and the digit places.
    engine::Ref<engine::GameObject> gTextEffect;
    engine::Ref<engine::SpriteRenderer> gTextEffectRenderer;
    float gTextEffPos = 0;
    std::vector<float> numSpritePos;
};
