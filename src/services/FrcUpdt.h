#pragma once
// FrcUpdt: the forced-update piece. It can post a JSON request to the game backend's callback
// address, and it can cover the whole screen with an overlay asking the player to download the
// new version; a tap on the overlay opens the record's link (web addresses only) and reports
// the click. The overlay has no close: it stays until the scene goes. The component does
// nothing by itself when created.
//
// The backend is reached at https://<api_key>.<stage>.<domain>/callback/<api_key>/<credential>/
// <credential_secret>; the values come from the deployment settings (ServiceSettings: the
// update key, credential, secret, domain and backup address). Without all four of key,
// credential, secret and domain, or, with the backup switch on, without a backup address,
// nothing is sent and onFail runs at once. The values and the address built from them are
// never written to a log.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "services/BannerDataList.h"
#include "services/GSRestAPI.h"

class FrcUpdt : public engine::Component {
public:
    static constexpr const char* UPDATE_TEXT = "Please download new version!!!";
    static constexpr const char* SEND_ERROR_LINE = "Error While Sending: ";
    static constexpr const char* CONTENT_TYPE = "application/json;charset=utf-8";
    static constexpr int OVERLAY_SORTING_ORDER = 100;

    BackendStage stage = BackendStage::LIVE;
    std::string api_key;
    std::string credential;
    std::string credential_secret;
    std::string backupServerUrl;
    std::string domain;
    // The scheme of the backend's address (tests reach a local server over http).
    std::string scheme = "https";
    // Send a GET for the named object on the backup server instead of the backend POST.
    bool isUseBackupServer = false;
    // Whether the overlay has been built.
    bool isShown = false;

    // Banner records for the component; nothing in the game fills it.
    static inline std::vector<BannerData> listBanner;

    // Takes the backend's values from the deployment settings (those already set stay).
    void Awake() override;

    // An empty JSON object, the base of request bodies.
    static nlohmann::ordered_json GetRequestBaseData();
    // Sends the request in a routine on this component. A connection error logs
    // "Error While Sending: " with the error (the configured values blanked out) and calls
    // onFail; any answer, an HTTP error status included, goes to onSuccess with its text.
    void GetRequest(const std::string& json, std::function<void(std::string)> onSuccess, std::function<void()> onFail,
                    const std::string& backupObject);
    // Builds and shows the overlay for the record.
    void SetData(const BannerData& data);

    // The error text with the configured values blanked out.
    std::string Redacted(std::string text) const;

private:
    engine::Routine RequestRoutine(std::string json, std::function<void(std::string)> onSuccess,
                                   std::function<void()> onFail, std::string backupObject);
};
