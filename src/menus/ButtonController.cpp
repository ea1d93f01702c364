/*
 * Chooses an address when the button is clicked and opens it, with the click sound first.
 */
#include "menus/ButtonController.h"

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameSettings.h"
#include "services/RemoteConfig.h"

void ButtonController::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener holds a Ref, so a click after this component is destroyed does nothing.
        engine::Ref<ButtonController> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

void ButtonController::OnClick() {
    AudioManager2::Instance()->PlaySFX(CLICK_SOUND);
    if (!gameConfigNameUrl.empty())
        if (auto value = GameSettings::GetStringField(gameConfigNameUrl)) url = *value;
    // Looked up at click time, so a changed remote text takes effect; an empty one opens nothing.
    if (!remoteConfigNameUrl.empty()) url = RemoteConfig::GetRemoteString(remoteConfigNameUrl);
    if (!url.empty()) engine::Application::OpenURL(url);
}
