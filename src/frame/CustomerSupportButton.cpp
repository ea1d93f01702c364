/*
 * Start activates or deactivates the button's object, leaving it active only when
 * GameSettings::IS_CALL_API_REQUEST is above zero.
 */
#include "frame/CustomerSupportButton.h"

#include "engine/GameObject.h"
#include "frame/GameSettings.h"

void CustomerSupportButton::Start() { gameObject()->SetActive(GameSettings::IS_CALL_API_REQUEST > 0); }
