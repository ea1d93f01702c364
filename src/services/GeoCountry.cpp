#include "services/GeoCountry.h"

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "frame/core/GameSettings.h"

engine::Routine GeoCountry::GetCurrentGeoCountry(std::function<void(bool, std::string)> callback) {
    if (GameSettings::IS_CALL_API_REQUEST <= 0) {
        if (callback) callback(false, "");
        co_return;
    }
    auto request = engine::WebRequest::Get(GEO_LOOKUP_URL);
    co_yield request->SendWebRequest();
    bool ok = false;
    std::string country;
    if (request->result() == engine::WebRequest::Result::Success) {
        const nlohmann::json answer = nlohmann::json::parse(request->text(), nullptr, false);
        if (answer.is_object()) {
            const auto status = answer.find("status");
            ok = status != answer.end() && *status == "success";
            const auto code = answer.find("countryCode");
            if (ok && code != answer.end() && code->is_string()) country = *code;
        }
    }
    if (callback) callback(ok, country);
}
