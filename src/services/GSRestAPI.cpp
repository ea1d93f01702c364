/*
 * Sends a JSON body to the backend, or fetches a named object from the backup server, and reports
 * through one of two callbacks. Awake publishes the component as Instance and fills the empty
 * connection fields. GetRequest starts RequestRoutine, which ends early through onFailure when
 * configuration is missing, and otherwise waits for the answer and sorts it by connection, status
 * and result.
 */
#include "services/GSRestAPI.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "frame/core/GameSettings.h"
#include "services/BackendConfig.h"

// A value other than PREVIEW gives "LIVE". The name becomes part of the host name, so changing the
// text changes the address.
const char* BackendStageName(BackendStage stage) { return stage == BackendStage::PREVIEW ? "PREVIEW" : "LIVE"; }

void GSRestAPI::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    Instance = this;
    const BackendConfig config = BackendConfig::Read();
    if (api_key.empty()) api_key = config.apiKey;
    if (credential.empty()) credential = config.credential;
    if (credential_secret.empty()) credential_secret = config.credentialSecret;
    // The order is the field itself, then GameSettings, then BackendConfig; the backup address
    // below follows the same order.
    if (domain.empty()) domain = GameSettings::BACKEND_DOMAIN.empty() ? config.domain : GameSettings::BACKEND_DOMAIN;
    if (backupServerUrl.empty())
        backupServerUrl = GameSettings::BACKUP_SERVER_URL.empty() ? config.backupServerUrl : GameSettings::BACKUP_SERVER_URL;
}

void GSRestAPI::GetRequest(const std::string& json, std::function<void(std::string)> onSuccess,
                           std::function<void()> onFailure, const std::string& backupObject) {
    StartCoroutine(RequestRoutine(json, std::move(onSuccess), std::move(onFailure), backupObject));
}

// Holds its own copies of the arguments, since it is suspended while the request runs and the
// caller's strings may be gone by then.
engine::Routine GSRestAPI::RequestRoutine(std::string json, std::function<void(std::string)> onSuccess,
                                          std::function<void()> onFailure, std::string backupObject) {
    // Without an object name the backend is used even when the switch is on.
    const bool useBackup = isUseBackupServer && !backupObject.empty();
    std::shared_ptr<engine::WebRequest> request;
    if (useBackup) {
        if (backupServerUrl.empty()) {
            engine::Debug::LogWarning("GSRestAPI: no backup server address is configured; nothing sent");
            if (onFailure) onFailure();
            co_return;
        }
        request = engine::WebRequest::Create(backupServerUrl + "/" + backupObject, "GET");
    } else {
        // Finds the first empty value in this order. The warning gives its kind and none of the
        // configured values, so it can be logged.
        const char* missing = api_key.empty()             ? "API key"
                              : credential.empty()        ? "credential"
                              : credential_secret.empty() ? "credential secret"
                              : domain.empty()            ? "domain"
                                                          : nullptr;
        if (missing) {
            engine::Debug::LogWarning(std::string("GSRestAPI: the backend ") + missing +
                                      " is not configured; nothing sent");
            if (onFailure) onFailure();
            co_return;
        }
        // With key "k", stage LIVE and domain "d" the host is "k.LIVE.d"; the key appears again in
        // the path.
        const std::string host = api_key + "." + BackendStageName(stage) + "." + domain;
        request = engine::WebRequest::Create(
            scheme + "://" + host + "/callback/" + api_key + "/" + credential + "/" + credential_secret, "POST");
    }
    // From here on both kinds of request are treated alike: the GET to the backup server carries
    // the body and the header too, and does not follow redirects.
    request->SetBody(json);
    request->SetRequestHeader("Content-Type", ContentType);
    // The address holds the credential: an answer must not send it on to another host.
    request->followRedirects = false;
    co_yield request->SendWebRequest();

    const engine::WebRequest::Result result = request->result();
    const long status = request->responseCode();
    // Status 0 means that no HTTP answer came, so it is handled as a failed connection and not
    // reported as "HTTP 0".
    if (result == engine::WebRequest::Result::ConnectionError || status == 0) {
        // The error text of a failed connection may name the host, which holds the key: only
        // its kind is written.
        engine::Debug::LogWarning(std::string(SendErrorLine) + engine::WebRequest::ToString(result));
        if (onFailure) onFailure();
        co_return;
    }
    // Tested before the general result, so a 404 is logged with its number and not just as an
    // error kind.
    if (status < 200 || status > 299) {
        engine::Debug::LogWarning("GSRestAPI: the server answered HTTP " + std::to_string(status));
        if (onFailure) onFailure();
        co_return;
    }
    // Catches what is left: a 2xx status whose request still did not end in success, whose text
    // must not reach onSuccess.
    if (result != engine::WebRequest::Result::Success) {
        engine::Debug::LogWarning(std::string(SendErrorLine) + engine::WebRequest::ToString(result));
        if (onFailure) onFailure();
        co_return;
    }
    if (onSuccess) onSuccess(request->text());
}
