#pragma once
// IncreaseCoinSkill: a character skill that multiplies the coins a won play pays.
#include <string>

#include "gameplay/assists/ISkill.h"

class IncreaseCoinSkill : public ISkill {
public:
    // The coin multiplier.
    int xTimes = 1;

    IncreaseCoinSkill() = default;
    explicit IncreaseCoinSkill(int times) : xTimes(times) {}

    std::string Name() const override { return "Increase coin"; }
    std::string Information() const override { return "Coins x" + std::to_string(xTimes); }
};
