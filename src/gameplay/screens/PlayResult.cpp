#include "gameplay/screens/PlayResult.h"

#include <algorithm>
#include <ctime>
#include <sstream>

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string DateText(std::chrono::system_clock::time_point date) {
    const std::time_t t = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

}  // namespace

void PlayResult::AddPressedLane(int lane) {
    if (std::find(pressedLanes.begin(), pressedLanes.end(), lane) == pressedLanes.end()) pressedLanes.push_back(lane);
}

std::string PlayResult::ToString() const {
    std::ostringstream out;
    out << "accuracy: " << accuracy << ", miss " << missCount << ", rating " << rating << ", date " << DateText(date)
        << ", difficulty " << ::ToString(difficulty) << ", week " << week << ", game mode " << ::ToString(GetGameMode())
        << ", clear week " << BoolText(isClearWeek) << ", song id " << songId << ", pressed lane "
        << CountPressedLanes() << ", try week " << BoolText(isTryWeek);
    return out.str();
}
