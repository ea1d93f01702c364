/*
 * Passes a switch value only when the configured list holds it; an empty list passes none.
 */
#include "progression/GroupObjectEnableController.h"

#include <algorithm>

bool GroupObjectEnableController::SwitchAllows(int value) const {
    return std::find(objectEnableConfigValues.begin(), objectEnableConfigValues.end(), value) !=
           objectEnableConfigValues.end();
}
