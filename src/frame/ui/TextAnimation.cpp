/*
 * Shows a string on a label, either typed in by a tween or set in one go; both paths end in
 * Finished, which clears the label at once or through a delayed coroutine. Each Play first cancels
 * the pending clear and the running tween, so an earlier text cannot wipe a later one.
 */
#include "frame/ui/TextAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/animation/Sequence.h"
#include "engine/animation/Tweens.h"
#include "frame/core/DelayedAction.h"

TextAnimation::TextAnimation() {
    static const bool registered = [] {
        engine::Messages::Register<TextAnimation, std::string>("Play", &TextAnimation::Play);
        return true;
    }();
    (void)registered;
}

void TextAnimation::Play(std::string text) {
    gameObject()->SetActive(true);
    StopCoroutine(hide_);
    hide_ = {};
    engine::KillTweensById(this);
    if (!textUI) return;
    if (!isPlayAnimation) {
        textUI->text = std::move(text);
        Finished();
        return;
    }
    textUI->text.clear();
    // Measured before the text is moved into the tween. Only visible characters take time: 20 of
    // them type for 20 * 0.05 = 1 s.
    const float duration = SECONDS_PER_CHARACTER * static_cast<float>(engine::Tweens::VisibleLength(text, true));
    engine::Tweens::Type(textUI.get(), std::move(text), duration, true)
        ->SetId(this)
        ->SetLink(this)
        ->OnComplete([this] { Finished(); });
}

void TextAnimation::Finished() {
    if (!autoHideWhenFinish || !textUI) return;
    if (timeDisplayBeforeHide == 0) {
        textUI->text.clear();
        return;
    }
    engine::Ref<engine::Text> label = textUI;
    hide_ = StartCoroutine(DelayedAction::DelayCall(static_cast<float>(timeDisplayBeforeHide), [label] {
        if (label) label->text.clear();
    }));
}
