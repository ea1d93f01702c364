#include "services/SupporterClient.h"

#include <cstdio>

#include "engine/WebRequest.h"
#include "frame/GameLog.h"
#include "frame/GameSettings.h"
#include "services/ApplicationClient.h"
#include "services/DeviceId.h"

namespace {

std::string QueryEscape(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

template <class T>
engine::Routine SendSteps(std::shared_ptr<engine::WebRequest> request, std::function<void(T)> onSuccess,
                          std::function<void()> onError) {
    co_yield request->SendWebRequest();
    // An answer with a body (an HTTP error status included) is read as the response; no answer
    // at all is an error.
    if (request->result() == engine::WebRequest::Result::ConnectionError ||
        request->result() == engine::WebRequest::Result::DataProcessingError) {
        GameLog::LogError(request->error());
        if (onError) onError();
        co_return;
    }
    GameLog::Log(request->text());
    const nlohmann::json answer = nlohmann::json::parse(request->text(), nullptr, false);
    if (!answer.is_object()) co_return;  // not a response: neither callback
    T response{};
    try {
        from_json(answer, response);
    } catch (const nlohmann::json::exception&) {
        co_return;
    }
    if (onSuccess) onSuccess(std::move(response));
}

}  // namespace

ExtendedRequest::ExtendedRequest()
    : deviceId(DeviceId::Get()), gamePackageId(GameSettings::APP_IDENTIFIER), os("android") {}

void to_json(nlohmann::json& j, const FollowUsRequest& r) {
    j = {{"deviceId", r.deviceId}, {"gamePackageId", r.gamePackageId}, {"os", r.os}, {"email", r.email}};
}

namespace {
template <class T>
void ReadIf(const nlohmann::json& j, const char* key, T& field) {
    if (auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(field);
}
}  // namespace

void from_json(const nlohmann::json& j, FollowUsResponse& r) {
    ReadIf(j, "success", r.success);
    ReadIf(j, "subscribed", r.subscribed);
}

void from_json(const nlohmann::json& j, GetUserInformationResponse& r) {
    ReadIf(j, "email", r.email);
    ReadIf(j, "subscribed", r.subscribed);
}

SupporterClient::SupporterClient(ApplicationClient* host) : host_(host) {}

template <class T>
void SupporterClient::Send(std::shared_ptr<engine::WebRequest> request, std::function<void(T)> onSuccess,
                           std::function<void()> onError) {
    if (GameSettings::IS_CALL_API_REQUEST < 1 || !host_) return;
    request->SetRequestHeader("cloudToken", TOKEN);
    host_->StartCoroutine(SendSteps<T>(std::move(request), std::move(onSuccess), std::move(onError)));
}

void SupporterClient::GetUserInformation(std::function<void(GetUserInformationResponse)> onSuccess,
                                         std::function<void()> onError) {
    if (GameSettings::IS_CALL_API_REQUEST < 1) return;
    const ExtendedRequest query;
    const std::string url = BASE_URL + "/user-information?os=" + QueryEscape(query.os) +
                            "&deviceId=" + QueryEscape(query.deviceId) +
                            "&gamePackageId=" + QueryEscape(query.gamePackageId);
    Send<GetUserInformationResponse>(engine::WebRequest::Get(url), std::move(onSuccess), std::move(onError));
}

void SupporterClient::FollowUs(const FollowUsRequest& request, std::function<void(FollowUsResponse)> onSuccess,
                               std::function<void()> onError) {
    if (GameSettings::IS_CALL_API_REQUEST < 1) return;
    Send<FollowUsResponse>(engine::WebRequest::Post(BASE_URL + "/follow-us", nlohmann::json(request).dump(),
                                                    "application/json"),
                           std::move(onSuccess), std::move(onError));
}
