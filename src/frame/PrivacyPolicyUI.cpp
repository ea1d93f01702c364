/*
 * Start hides the button when no privacy policy address is set, and OnClick opens that address.
 */
#include "frame/PrivacyPolicyUI.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "frame/GameSettings.h"

void PrivacyPolicyUI::Start() { gameObject()->SetActive(!GameSettings::PRIVACY_POLICY_URL.empty()); }

void PrivacyPolicyUI::OnClick() { engine::Application::OpenURL(GameSettings::PRIVACY_POLICY_URL); }
