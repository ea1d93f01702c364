#pragma once
// SupporterClient: the supporter cloud function (newsletter sign-up, the player's newsletter
// state). Every request carries the header "cloudToken". With the game's web calls switched
// off (GameSettings::IS_CALL_API_REQUEST <= 0) nothing is sent and no callback ever runs.
// Connection errors call onError; an answer that is not JSON for the response calls neither.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "services/SupporterRecords.h"

class ApplicationClient;

namespace engine {
class WebRequest;
}

class SupporterClient {
public:
    // Deployment settings (tests point the address at a local server).
    static inline std::string BASE_URL = "https://cloud.example.invalid/supporter";
    static inline std::string TOKEN = "6f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f";

    explicit SupporterClient(ApplicationClient* host);

    // GET "/user-information" with the query os, deviceId, gamePackageId.
    void GetUserInformation(std::function<void(GetUserInformationResponse)> onSuccess, std::function<void()> onError);
    // POST "/follow-us" with the request as JSON.
    void FollowUs(const FollowUsRequest& request, std::function<void(FollowUsResponse)> onSuccess,
                  std::function<void()> onError);

private:
    template <class T>
    void Send(std::shared_ptr<engine::WebRequest> request, std::function<void(T)> onSuccess,
              std::function<void()> onError);

    engine::Ref<ApplicationClient> host_;
};
