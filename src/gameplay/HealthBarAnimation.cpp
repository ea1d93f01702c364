/*
 * Poses an animator from the health slider each frame while the game is PLAYING, and leaves it
 * untouched in other states.
 */
#include "gameplay/HealthBarAnimation.h"

#include "gameplay/controller/GameController.h"
#include "songs/GameStatic.h"

void HealthBarAnimation::Update() {
    GameController* controller = GameStatic::ins ? dynamic_cast<GameController*>(GameStatic::ins->gameController.get()) : nullptr;
    if (!controller || controller->gameState != GameState::PLAYING || !controller->healthBar || !animator) return;
    engine::Slider* slider = controller->healthBar->iconSlider.get();
    if (!slider) return;
    const float v = slider->value();
    // A negative last_ takes the first reading whatever the flags say. With runWhenDescrease off,
    // a drop from 0.7 to 0.5 keeps 0.7, posed at 0.3 when reversed.
    if (last_ < 0 || (v > last_ && runWhenIncrease) || (v < last_ - 0.0001f && runWhenDescrease)) last_ = v;
    animator->Play(animationName, 0, isReverse ? 1 - last_ : last_);
    animator->StopPlayback();
}
