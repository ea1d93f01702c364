#pragma once
// The backend's promotional banner data: one record per banner, all texts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct BannerData {
    std::string gameId;
    std::string adsId;
    std::string url;
    std::string imageUrl;
    std::string bgUrl;
    std::string text;
    std::string week;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BannerData, gameId, adsId, url, imageUrl, bgUrl, text, week)

struct BannerDataList {
    std::vector<BannerData> list;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BannerDataList, list)

// The time service's answer about a zone's current date (only these members are read).
struct TimeData {
    int year = 0;
    int month = 0;
    int day = 0;
};
