#pragma once
// The demo's support screen and rate prompt, opened from the settings screen's "Support" and
// "Rate us" buttons. The support screen has the feedback and newsletter forms (each with an
// e-mail field) and the four social links; the rate prompt is the question chain that ends on
// the store page.
#include "frame/ui/RatePopup.h"
#include "menus/CustomerSupportController.h"

namespace app {

// Shows the scene's support screen, making it first when needed (it asks for the player's
// stored information when it starts).
CustomerSupportController* OpenSupportScreen();

// The scene's rate prompt, made hidden (below the screen) when there is none yet.
RatePopup* EnsureRatePopup();

// Shows the rate prompt at its first question.
RatePopup* OpenRatePopup();

}  // namespace app
