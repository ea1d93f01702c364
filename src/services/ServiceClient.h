#pragma once
// ServiceClient: base of the web clients that ApplicationClient hands out. It holds the host
// component that runs the clients' routines (they stop when it is destroyed) and the
// IHttpClient the requests are made with.
//
// SendRequest<T> runs one request routine of the HTTP client for a cloud function:
// - with the cloud-call switch GameSettings::IS_CALL_API_REQUEST ("ISCLLAPI") below 1 it does
//   nothing at all: no request, no callback;
// - a response is read as JSON into a new T and handed to onSuccess; an HTTP error status
//   with a JSON body is read like any other (absent keys keep their defaults);
// - a connection error, a body that is not a JSON object for T (an HTML error page), or a
//   redirect that was not followed calls onFailed, once, so a waiting screen always hears back;
// - every item is passed on to the routine runner: progress waits a frame, the send
//   operation waits for its completion.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "services/HttpResults.h"
#include "services/IHttpClient.h"

class ServiceClient {
public:
    explicit ServiceClient(engine::Component* host);
    virtual ~ServiceClient() = default;
    ServiceClient(const ServiceClient&) = delete;
    ServiceClient& operator=(const ServiceClient&) = delete;

    template <class T>
    void SendRequest(engine::Routine request, std::function<void(T)> onSuccess, std::function<void()> onFailed) {
        if (GameSettings::IS_CALL_API_REQUEST < 1) return;
        Start(SendSteps<T>(std::move(request), std::move(onSuccess), std::move(onFailed)));
    }

protected:
    // Runs the routine on the host; nothing when the host is gone.
    void Start(engine::Routine routine);
    // The "cloudToken" header of a cloud-function request.
    static HttpPairs TokenHeader(const std::string& token) { return {{"cloudToken", token}}; }
    // The answer as T; false when it is no JSON object or does not fit T.
    template <class T>
    static bool Parse(const std::string& text, T& out) {
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object()) return false;
        try {
            from_json(j, out);
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    // The operation the request routine's last step waits for; null when it waits a frame
    // (routines pass it on: `if (auto op = PendingOperation(r)) co_yield op; else co_yield nullptr;`).
    static std::shared_ptr<engine::AsyncOperation> PendingOperation(const engine::Routine& request);

    engine::Ref<engine::Component> host_;
    std::unique_ptr<IHttpClient> httpClient_;

private:
    template <class T>
    static engine::Routine SendSteps(engine::Routine request, std::function<void(T)> onSuccess,
                                     std::function<void()> onFailed) {
        auto failed = [&onFailed](const std::string& why) {
            GameLog::LogError(why);
            if (onFailed) onFailed();
        };
        while (request.MoveNext()) {
            if (const auto* response = request.Current<HttpResponseResult>()) {
                T answer{};
                if (response->StatusCode() >= 300 && response->StatusCode() < 400)
                    failed("HTTP " + std::to_string(response->StatusCode()) + ": redirect not followed");
                else if (!Parse(response->Text(), answer))
                    failed("The answer is not a response record");
                else if (onSuccess)
                    onSuccess(std::move(answer));
            } else if (const auto* error = request.Current<HttpErrorResult>()) {
                failed(error->Message());
            }
            if (auto operation = PendingOperation(request))
                co_yield operation;
            else
                co_yield nullptr;
        }
    }
};
