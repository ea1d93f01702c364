/*
 * Shows the balance of two scores as a fill, a sliding marker, faces and numbers. UpdateBar
 * reduces the scores to the first side's share, from which the tweens and the choice of faces
 * follow. Start zeroes the numbers and turns the bar once for the chosen side.
 */
#include "modes/battle/TwoBrakkanHealthBar.h"

#include <sstream>

#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"

namespace {

// Adds to the present angle, so a second call would undo the first. On a text under the bar turned
// about x, this makes a plain half turn in place of a mirror image.
void TurnAboutVertical(engine::Text* text) {
    if (!text) return;
    engine::Vector3 e = text->transform()->localEulerAngles();
    e.y += 180.0f;
    text->transform()->setLocalEulerAngles(e);
}

}  // namespace

// The sum is 64-bit because two large int scores could overflow. Scores 3000 and 1000 give 0.75;
// with a total below 1 the bar rests in the middle, which also avoids dividing by zero.
float TwoBrakkanHealthBar::Share(int player, int opponent) {
    const long long total = static_cast<long long>(player) + opponent;
    if (total < 1) return 0.5f;
    return static_cast<float>(static_cast<double>(player) / static_cast<double>(total));
}

std::string TwoBrakkanHealthBar::ScoreRatioText(float multiplier) {
    std::ostringstream value;
    // A stream drops trailing zeros, giving 1.5 where std::to_string would give 1.500000.
    value << multiplier;
    std::string text = ScoreRatioFormat;
    // The format must contain {0}: if find fails, replace throws std::out_of_range.
    text.replace(text.find("{0}"), 3, value.str());
    return text;
}

void TwoBrakkanHealthBar::Start() {
    UpdateHealthText(0, 0);
    const LevelController* level = LevelController::ins;
    if (level && level->isSelectPlayer1) {
        engine::Vector3 e = transform()->localEulerAngles();
        transform()->setLocalEulerAngles({180.0f, e.y, e.z});
        TurnAboutVertical(txtOpponentHealth.get());
        TurnAboutVertical(txtPlayerHealth.get());
        TurnAboutVertical(txtOpponentScoreRatio.get());
        TurnAboutVertical(txtPlayerScoreRatio.get());
    }
}

void TwoBrakkanHealthBar::UpdateBar(const BattleScorePair& pair) {
    const int a = pair.firstPlayer.score;
    const int b = pair.secondPlayer.score;
    const float share = Share(a, b);

    if (engine::Image* fill = fillImage.get()) {
        engine::Ref<engine::Image> target(fill);
        // The closures hold a Ref because the tween outlives this call and the image may be
        // destroyed meanwhile. The fill runs against the slider: a share of 0.75 fills 0.25 and
        // puts the marker at 0.75.
        engine::Tween::To([target] { return target ? target->fillAmount : 0.0f; },
                          [target](float v) {
                              if (target) target->fillAmount = v;
                          },
                          1.0f - share, BarTweenTime)
            ->SetLink(fill);
    }
    if (engine::Slider* slider = iconSlider.get()) {
        engine::Ref<engine::Slider> target(slider);
        engine::Tween::To([target] { return target ? target->value() : 0.0f; },
                          [target](float v) {
                              if (target) target->setValue(v);
                          },
                          share, BarTweenTime)
            ->SetLink(slider);
    }

    GameStatic* statics = GameStatic::ins;
    GameController* game = statics ? dynamic_cast<GameController*>(statics->gameController.get()) : nullptr;
    MapData* map = game ? game->mapData.get() : nullptr;
    engine::Image* mine = myIcon.get();
    engine::Image* theirs = opIcon.get();
    if (!map || !mine || !theirs) return;
    const Character* me = map->myPlayer.get();
    const Character* op = map->opPlayer.get();
    // A character without a losing face keeps its own face rather than showing an empty picture.
    auto losing = [](const Character& c) { return c.iconDie ? c.iconDie : c.icon; };
    // Both bounds count as losing: 1000 to 3000 is exactly 0.25. Each branch sets both faces, so a
    // side that recovers gets its normal face back.
    if (share <= 0.25f) {
        if (me) mine->sprite = losing(*me);
        if (op) theirs->sprite = op->icon;
    } else {
        if (me) mine->sprite = me->icon;
        if (op) theirs->sprite = share >= 0.75f ? losing(*op) : op->icon;
    }
    UIUtils::FitImageHeightToSprite(mine);
    UIUtils::FitImageHeightToSprite(theirs);
    UpdateHealthText(a, b);
}

void TwoBrakkanHealthBar::UpdateHealthText(int player, int opponent) {
    if (engine::Text* t = txtOpponentHealth.get()) t->text = std::to_string(opponent);
    if (engine::Text* t = txtPlayerHealth.get()) t->text = std::to_string(player);
}

void TwoBrakkanHealthBar::UpdateScoreRatioText(float player, float opponent) {
    if (engine::Text* t = txtOpponentScoreRatio.get()) t->text = ScoreRatioText(opponent);
    if (engine::Text* t = txtPlayerScoreRatio.get()) t->text = ScoreRatioText(player);
}
