/*
 * Asks the backend for banner data and turns the answer text into a list or nothing. RQGetAdsData
 * builds the body and hands it to the shared GSRestAPI, whose success callback runs ReadAdsAnswer;
 * failures reach the caller as an empty optional.
 */
#include "services/GSHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "services/GSRestAPI.h"

nlohmann::ordered_json GSHelper::GetRequestBaseData() { return nlohmann::ordered_json::object(); }

std::optional<BannerDataList> GSHelper::ReadAdsAnswer(const std::string& text) {
    // These answers mean no data and pass without a warning. The "{}" test is exact: "{ }" goes on
    // to the parser.
    if (text.empty() || text.find(NoFunctionAnswer) != std::string::npos || text == "{}") return std::nullopt;
    // Parsing without exceptions gives a discarded value for bad text; the conversion below can
    // still throw on a wrong member type, hence the try.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        engine::Debug::LogWarning("GSHelper: the ads data answer is not a JSON object");
        return std::nullopt;
    }
    try {
        return j.get<BannerDataList>();
    } catch (const nlohmann::json::exception&) {
        engine::Debug::LogWarning("GSHelper: the ads data answer is not a banner list");
        return std::nullopt;
    }
}

void GSHelper::RQGetAdsData(const std::string& gameId, const std::string& adsId, AdsResult onResult) {
    if (GameSettings::IS_CALL_API_REQUEST <= 0) return;
    nlohmann::ordered_json request = GetRequestBaseData();
    request["get_banner_ads"] = true;
    request["gameId"] = gameId;
    request["adsId"] = adsId;
    const std::string body = request.dump();

    GSRestAPI* api = GSRestAPI::Instance.get();
    // This call's request is not sent or queued; the new component can serve a later call.
    if (!api) {
        engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
        if (onResult) onResult(std::nullopt);
        return;
    }
    // Set anew on each request, so a changed setting takes effect with the next one.
    api->isUseBackupServer = GameSettings::IS_USE_BACKUP_SERVER > 0;
    api->GetRequest(
        body,
        [gameId, adsId, onResult](std::string text) {
            // The answer is outside text: escaped and cut before it reaches the log.
            engine::Debug::Log("Banner + " + gameId + " - " + adsId + " : " + engine::Debug::Printable(text, 2000));
            std::optional<BannerDataList> list = ReadAdsAnswer(text);
            if (onResult) onResult(std::move(list));
        },
        [onResult] {
            if (onResult) onResult(std::nullopt);
        },
        AdsBackupObject);
}
