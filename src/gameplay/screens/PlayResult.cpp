#include "gameplay/screens/PlayResult.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "frame/GameUtils.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the same float.
std::string NumberText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void PlayResult::AddPressedLane(int lane) {
    if (std::find(pressedLanes.begin(), pressedLanes.end(), lane) == pressedLanes.end()) pressedLanes.push_back(lane);
}

std::string PlayResult::ToString() const {
    std::ostringstream out;
    out << "accuracy: " << NumberText(accuracy) << ", miss " << missCount << ", rating " << rating << ", date "
        << GameUtils::DateText(date) << ", difficulty " << ::ToString(difficulty) << ", week " << week << ", game mode " << ::ToString(GetGameMode())
        << ", clear week " << BoolText(isClearWeek) << ", song id " << songId << ", pressed lane "
        << CountPressedLanes() << ", try week " << BoolText(isTryWeek);
    return out.str();
}
