#pragma once
// BoostState: the boosts bought for the coming game, one flag per kind (in the order of
// BoostType: Health, SpeedDown, SpeedUp, GhostTap, LuckyStar). The pause screen's replay
// and the end of a game clear them.
#include <array>
#include <cstddef>

enum class BoostType { Health = 0, SpeedDown = 1, SpeedUp = 2, GhostTap = 3, LuckyStar = 4 };

class BoostState {
public:
    static bool IsActive(BoostType type) { return flags_[static_cast<std::size_t>(type)]; }
    static void SetActive(BoostType type, bool on) { flags_[static_cast<std::size_t>(type)] = on; }
    static void ResetBoosts() { flags_.fill(false); }
    // 1, times the speed-down factor with SpeedDown, times the speed-up factor with SpeedUp
    // (both together: 1.6 with the defaults). Scales the start speed and a touched note's score.
    static float GetSpeedScoreFactor();
    // The health-boost factor with Health, else 1. Scales the maximum health.
    static float GetHealthFactor();
    // "Health", "SpeedDown", ... as the analytics events name them.
    static const char* Name(BoostType type);

private:
    static inline std::array<bool, 5> flags_{};
};
