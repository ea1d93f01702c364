/*
 * Checks the link once, at start, to show or hide the whole object, and reads it again on click.
 */
#include "frame/ui/PrivacyPolicyUI.h"

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"

void PrivacyPolicyUI::Start() { gameObject()->SetActive(!GameSettings::PRIVACY_POLICY_URL.empty()); }

void PrivacyPolicyUI::OnClick() { engine::Application::OpenURL(GameSettings::PRIVACY_POLICY_URL); }
