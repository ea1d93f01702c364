/*
 * Decides once, in Start, whether the button's object is active.
 */
#include "frame/ui/CustomerSupportButton.h"

#include "engine/core/GameObject.h"
#include "frame/core/GameSettings.h"

void CustomerSupportButton::Start() { gameObject()->SetActive(GameSettings::IS_CALL_API_REQUEST > 0); }
