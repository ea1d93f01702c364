#pragma once
// One configured home-screen intro video: its address on the video site and the part of
// it to play (seconds into the video).
#include <nlohmann/json.hpp>
#include <string>

struct GameIntroData {
    std::string url;
    int startTime = 0;
    int endTime = 0;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameIntroData, url, startTime, endTime)
