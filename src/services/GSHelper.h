#pragma once
// GSHelper: builds the game backend's requests; lives across scenes. The one request of this
// game asks for the banner ads data of a game and an ad placement, for the web banners.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/core/Singleton.h"
#include "services/BannerDataList.h"

class GSHelper : public Singleton<GSHelper> {
public:
    // The name of the prepared answer on the backup file store.
    static constexpr const char* AdsBackupObject = "ads_master.json";
    static constexpr const char* NoFunctionAnswer = "No have function";

    using AdsResult = std::function<void(std::optional<BannerDataList>)>;

    // A new empty JSON object; every request starts from it. Members keep the order they are
    // set in.
    static nlohmann::ordered_json GetRequestBaseData();

    // Asks for the ads data: nothing at all while IS_CALL_API_REQUEST is 0 or less (onResult is
    // never called); without a GSRestAPI one is made and onResult gets nothing at once; else the
    // request goes out and onResult gets the list, or nothing for a failure, an empty answer,
    // "{}", an answer holding "No have function" or one that does not read as a list.
    void RQGetAdsData(const std::string& gameId, const std::string& adsId, AdsResult onResult);

    // What an answer body gives: the list, or nothing.
    static std::optional<BannerDataList> ReadAdsAnswer(const std::string& text);
};
