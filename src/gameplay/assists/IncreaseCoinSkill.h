#pragma once
// IncreaseCoinSkill: a passive character skill that multiplies the coins a won play pays; its
// button shows "x" + xTimes as a badge.
#include <string>

#include "gameplay/assists/BaseSkill.h"

class IncreaseCoinSkill : public BaseSkill, public IExtraInfoSkill {
public:
    std::string skillName = "Coin bonus";
    // The coin multiplier.
    int xTimes = 2;

    IncreaseCoinSkill() = default;
    explicit IncreaseCoinSkill(int times) : xTimes(times) {}

    int XTimes() const { return xTimes; }
    std::string Name() const override { return skillName; }
    std::string Information() const override;
    std::string ExtraInfo() const override { return "x" + std::to_string(xTimes); }
};
