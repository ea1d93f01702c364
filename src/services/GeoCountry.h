#pragma once
// GeoCountry: looks up the player's country from an IP-geolocation JSON endpoint
// ({"status": "success", "countryCode": "VN", ...}).
#include <functional>
#include <string>

#include "engine/core/Routine.h"

class GeoCountry {
public:
    // The lookup address (a deployment setting; tests point it at a local server).
    static inline std::string GEO_LOOKUP_URL = "https://geo.example.invalid/json";

    // A routine for the caller to run on one of its components. With the game's web calls
    // switched on (GameSettings::IS_CALL_API_REQUEST) it asks the endpoint and calls back
    // with (status == "success", countryCode); on a network or HTTP error, an unreadable
    // answer, or with the switch off it calls back with (false, "").
    static engine::Routine GetCurrentGeoCountry(std::function<void(bool, std::string)> callback);
};
