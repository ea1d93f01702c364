/*
 * Hooks a listener onto the button found on its own object and turns the button kind into the clip
 * name to play.
 */
#include "frame/ui/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/audio/AudioManager2.h"

const char* ButtonSound::ClipName(ButtonSoundType type) {
    switch (type) {
        case ButtonSoundType::se_bt: return "se_bt";
        case ButtonSoundType::se_bt_ok: return "se_bt_ok";
        case ButtonSoundType::se_bt_cancel: return "se_bt_cancel";
    }
    return "se_bt";
}

void ButtonSound::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener tests this reference at each click, because the button may outlive the
        // component.
        engine::Ref<ButtonSound> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void ButtonSound::OnClick() { AudioManager2::Instance()->PlaySFX(ClipName(buttonType)); }
