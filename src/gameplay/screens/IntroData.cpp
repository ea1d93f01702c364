/*
 * Runs the count-down preview and maps step numbers to sprites and clips. PreviewRoutine walks
 * steps 1 to 4, and on each one switches the sprites, plays the sound, sets the alpha or starts a
 * fade, and then waits. Step 1 has a sound but no sprite.
 */
#include "gameplay/screens/IntroData.h"

#include "engine/animation/Tweens.h"
#include "engine/core/Messages.h"
#include "engine/ui/UI.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/audio/AudioManager2.h"

void IntroData::Awake() { originScale = transform()->localScale(); }

engine::GameObject* IntroData::StepSprite(int step) const {
    switch (step) {
        case 2: return readySprite.get();
        case 3: return setSprite.get();
        case 4: return goSprite.get();
        default: return nullptr;
    }
}

const IntroData::ClipPtr& IntroData::StepClip(int step) const {
    // The return type is a reference, so an unknown step needs a null clip that outlives the call.
    static const ClipPtr none;
    switch (step) {
        case 1: return intro3Clip;
        case 2: return intro2Clip;
        case 3: return intro1Clip;
        case 4: return introGoClip;
        default: return none;
    }
}

void IntroData::ShowStep(int step) {
    // Step 1, or a number outside 2 to 4, hides all three.
    if (engine::GameObject* o = readySprite.get()) o->SetActive(step == 2);
    if (engine::GameObject* o = setSprite.get()) o->SetActive(step == 3);
    if (engine::GameObject* o = goSprite.get()) o->SetActive(step == 4);
}

void IntroData::Preview() { StartCoroutine(PreviewRoutine()); }

engine::Routine IntroData::PreviewRoutine() {
    for (int step = 1; step <= 4; ++step) {
        ShowStep(step);
        if (AudioManager2* audio = AudioManager2::Instance())
            if (const ClipPtr& clip = StepClip(step)) audio->PlaySFX(clip, "");
        // Ready and set fade out; go stays.
        if (step == 2 || step == 3)
            if (engine::GameObject* sprite = StepSprite(step)) {
                if (auto* r = sprite->GetComponent<engine::SpriteRenderer>()) {
                    // An earlier preview leaves the alpha at 0, so it is set back before the fade.
                    // The fade lasts as long as the step, ending about when the next ShowStep
                    // hides the sprite.
                    r->color.a = 1;
                    engine::Tweens::Fade(r, 0, PREVIEW_STEP_SECONDS)->SetEase(engine::Ease::InOutCubic);
                } else if (auto* g = sprite->GetComponent<engine::Graphic>()) {
                    g->color.a = 1;
                    engine::Tweens::Fade(g, 0, PREVIEW_STEP_SECONDS)->SetEase(engine::Ease::InOutCubic);
                }
            }
        if (step == 4)
            if (engine::GameObject* sprite = StepSprite(step)) {
                if (auto* r = sprite->GetComponent<engine::SpriteRenderer>()) r->color.a = 1;
                else if (auto* g = sprite->GetComponent<engine::Graphic>()) g->color.a = 1;
            }
        // The wait follows step 4 too, so a full preview takes 4 x 0.5 = 2 seconds.
        co_yield engine::WaitForSeconds{PREVIEW_STEP_SECONDS};
    }
}
