#include "gameplay/screens/PlayResult.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "frame/core/GameUtils.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the same float.
std::string NumberText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The accuracy is a percentage with two decimals: cut to them (a float holds 91.66 as
// 91.66000366, and 0.29 as 0.28999999, so a hair above the cut still counts as the figure),
// written without trailing zeros: "91.66", "87.5", "100".
std::string AccuracyText(float value) {
    if (!std::isfinite(value)) return NumberText(value);
    const double magnitude = std::fabs(static_cast<double>(value));
    const auto hundredths = static_cast<std::int64_t>(std::trunc(magnitude * 100.0 + 1e-4));
    std::string text = (value < 0 && hundredths > 0 ? "-" : "") + std::to_string(hundredths / 100);
    const int rest = static_cast<int>(hundredths % 100);
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

}  // namespace

void PlayResult::AddPressedLane(int lane) {
    if (std::find(pressedLanes.begin(), pressedLanes.end(), lane) == pressedLanes.end()) pressedLanes.push_back(lane);
}

std::string PlayResult::ToString() const {
    std::ostringstream out;
    out << "accuracy: " << AccuracyText(accuracy) << ", miss " << missCount << ", rating " << rating << ", date "
        << GameUtils::DateText(date) << ", difficulty " << ::ToString(difficulty) << ", week " << week << ", game mode " << ::ToString(GetGameMode())
        << ", clear week " << BoolText(isClearWeek) << ", song id " << songId << ", pressed lane "
        << CountPressedLanes() << ", try week " << BoolText(isTryWeek);
    return out.str();
}
