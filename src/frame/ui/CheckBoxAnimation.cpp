/*
 * Holds one on/off flag and switches between two animations, activating the one for the current
 * state and deactivating the other.
 */
#include "frame/ui/CheckBoxAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void CheckBoxAnimation::Awake() {
    if (ImageAnimate* a = enable.get()) a->autoPlay = false;
    if (ImageAnimate* a = disable.get()) a->autoPlay = false;
}

void CheckBoxAnimation::Init(bool on) {
    isEnable = on;
    RefreshCheckBox(false);
}

void CheckBoxAnimation::Toggle() {
    isEnable = !isEnable;
    RefreshCheckBox(engine::Time::timeScale() > 0);
}

void CheckBoxAnimation::RefreshCheckBox(bool animate) {
    // Either reference may be unset; its half of the work is then skipped.
    ImageAnimate* shown = isEnable ? enable.get() : disable.get();
    ImageAnimate* hidden = isEnable ? disable.get() : enable.get();
    if (shown) {
        shown->gameObject()->SetActive(true);
        if (animate) shown->Play();
        else shown->Stop();
    }
    if (hidden) {
        hidden->gameObject()->SetActive(false);
        // Puts the hidden animation back to sprite 0, ready for its next turn.
        hidden->UpdateSprite(0);
    }
}
