/*
 * Maps a boost type to its fixed name; a value outside the listed cases gives an empty string, not
 * null.
 */
#include "frame/BoostState.h"

const char* BoostState::Name(BoostType type) {
    switch (type) {
        case BoostType::Health: return "Health";
        case BoostType::SpeedDown: return "SpeedDown";
        case BoostType::SpeedUp: return "SpeedUp";
        case BoostType::GhostTap: return "GhostTap";
        case BoostType::LuckyStar: return "LuckyStar";
    }
    return "";
}
