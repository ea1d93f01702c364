#pragma once
// GeoCountry: looks up the player's country from an IP-geolocation service's "/json" endpoint
// ({"status": "success", "countryCode": "VN", ...}). The service's address is a deployment
// setting (ServiceSettings::geoServiceUrl).
#include <functional>
#include <string>

#include "engine/core/Routine.h"

class GeoCountry {
public:
    // The endpoint's path under the service's address.
    static constexpr const char* LOOKUP_PATH = "/json";

    // A routine for the caller to run on one of its components. With the game's web calls
    // switched off (GameSettings::IS_CALL_API_REQUEST 0 or less) it calls back with (false, "")
    // at once and asks nothing. Otherwise it asks the endpoint: a network or HTTP error is
    // logged and gives (false, ""); an answer gives (status == "success", countryCode), the
    // code being passed on whatever the status says (empty when the answer has no text
    // "countryCode"); an answer that is not a JSON object gives (false, ""). The request is
    // released also when the callback throws.
    static engine::Routine GetCurrentGeoCountry(std::function<void(bool, std::string)> callback);

    // What an answer body gives: (ok, code) as above.
    static std::pair<bool, std::string> ReadAnswer(const std::string& body);
};
