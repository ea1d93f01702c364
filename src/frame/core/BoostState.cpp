/*
 * Derives multipliers from the boost flags on each call, so a changed flag counts from the next
 * call.
 */
#include "frame/core/BoostState.h"

#include "frame/core/GameSettings.h"

float BoostState::GetSpeedScoreFactor() {
    float factor = 1.0f;
    if (IsActive(BoostType::SpeedDown)) factor *= GameSettings::BOOST_SPEED_DOWN_FACTOR;
    if (IsActive(BoostType::SpeedUp)) factor *= GameSettings::BOOST_SPEED_UP_FACTOR;
    return factor;
}

float BoostState::GetHealthFactor() {
    return IsActive(BoostType::Health) ? GameSettings::BOOST_HEALTH_FACTOR : 1.0f;
}

const char* BoostState::Name(BoostType type) {
    switch (type) {
        case BoostType::Health: return "Health";
        case BoostType::SpeedDown: return "SpeedDown";
        case BoostType::SpeedUp: return "SpeedUp";
        case BoostType::GhostTap: return "GhostTap";
        case BoostType::LuckyStar: return "LuckyStar";
    }
    // Reached only by a value outside the five enumerators, such as one cast from an int; the
    // result is then empty text, not null.
    return "";
}
