#include "menus/ButtonController.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "frame/AudioManager2.h"
#include "frame/GameSettings.h"
#include "services/RemoteConfig.h"

void ButtonController::Start() {
    if (auto* button = GetComponent<engine::Button>()) {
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
    if (!remoteConfigNameUrl.empty()) url = RemoteConfig::GetRemoteString(remoteConfigNameUrl);
    if (!url.empty()) engine::Application::OpenURL(url);
}
