/*
 * Asks a web service for the player's country and reduces its answer to a flag and a code. The
 * routine sends one request, passes a successful body to ReadAnswer and reports through the
 * callback, which may be empty. ReadAnswer touches no shared state and can be called alone.
 */
#include "services/GeoCountry.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "services/ServiceSettings.h"

std::pair<bool, std::string> GeoCountry::ReadAnswer(const std::string& body) {
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // object check below like an array would.
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object()) return {false, ""};
    const auto status = answer.find("status");
    const bool ok = status != answer.end() && status->is_string() && *status == "success";
    std::string country;
    const auto code = answer.find("countryCode");
    // The type check comes first because get would throw on a number or null.
    if (code != answer.end() && code->is_string()) country = code->get<std::string>();
    return {ok, country};
}

engine::Routine GeoCountry::GetCurrentGeoCountry(std::function<void(bool, std::string)> callback) {
    if (GameSettings::IS_CALL_API_REQUEST <= 0) {
        if (callback) callback(false, "");
        co_return;
    }
    auto request = engine::WebRequest::Get(ServiceSettings::Current().geoServiceUrl + LOOKUP_PATH);
    co_yield request->SendWebRequest();
    std::pair<bool, std::string> result{false, ""};
    if (request->result() == engine::WebRequest::Result::Success)
        result = ReadAnswer(request->text());
    else
        GameLog::LogError("GeoCountry: ", request->error());
    // The request goes before the callback runs, so a callback that throws leaves none behind.
    request.reset();
    if (callback) callback(result.first, std::move(result.second));
}
