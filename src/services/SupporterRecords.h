#pragma once
// Request and response records of the supporter cloud function. JSON keys are the field
// names; keys absent from an answer leave the defaults.
#include <nlohmann/json.hpp>
#include <string>

// Filled when made: the device's identifier, the app's package identifier and "android".
struct ExtendedRequest {
    ExtendedRequest();
    std::string deviceId;
    std::string gamePackageId;
    std::string os;
};

struct FollowUsRequest : ExtendedRequest {
    std::string email;
};

struct GeneralResponse {
    bool success = false;
};

struct FollowUsResponse : GeneralResponse {
    bool subscribed = false;
    bool Subscribed() const { return subscribed; }
};

struct GetUserInformationResponse {
    std::string email;
    bool subscribed = false;
    const std::string& Email() const { return email; }
    bool Subscribed() const { return subscribed; }
};

void to_json(nlohmann::json& j, const FollowUsRequest& r);
void from_json(const nlohmann::json& j, FollowUsResponse& r);
void from_json(const nlohmann::json& j, GetUserInformationResponse& r);
