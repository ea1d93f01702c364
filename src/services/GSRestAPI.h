#pragma once
// GSRestAPI: sends one JSON request to the game backend's per-game callback address and hands
// the answer to callbacks; with isUseBackupServer it fetches a prepared JSON file from the
// backup file store instead. Lives across scenes; the newest one created is Instance.
//
// The backend knows the game only by the address: scheme://<api_key>.<stage>.<domain>/callback/
// <api_key>/<credential>/<credential_secret>. The three values and the domain come from the
// run-time configuration (BackendConfig, GameSettings::BACKEND_DOMAIN); the address is never
// logged, and with any of them missing nothing is sent and onFailure runs. Only a 2xx answer
// reaches onSuccess: a connection failure or any other status goes to onFailure after one
// warning that names the error kind or the status.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

enum class BackendStage { LIVE = 0, PREVIEW = 1 };

const char* BackendStageName(BackendStage stage);

class GSRestAPI : public engine::Component {
public:
    static constexpr const char* SendErrorLine = "Error While Sending: ";
    static constexpr const char* ContentType = "application/json;charset=utf-8";

    // The component created last.
    static inline engine::Ref<GSRestAPI> Instance;

    BackendStage stage = BackendStage::LIVE;
    std::string api_key;
    std::string credential;
    std::string credential_secret;
    std::string backupServerUrl;
    bool isUseBackupServer = false;
    // The backend's domain (host and, for a test server, port) and the scheme of its address.
    std::string domain;
    std::string scheme = "https";

    // Survives scene changes, becomes Instance and takes its configuration.
    void Awake() override;

    // Starts the request routine and returns at once; exactly one callback runs later (none
    // when this component's object goes first).
    void GetRequest(const std::string& json, std::function<void(std::string)> onSuccess,
                    std::function<void()> onFailure, const std::string& backupObject);

private:
    engine::Routine RequestRoutine(std::string json, std::function<void(std::string)> onSuccess,
                                   std::function<void()> onFailure, std::string backupObject);
};
