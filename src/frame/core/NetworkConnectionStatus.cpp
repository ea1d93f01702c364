/*
 * Judges the connection by sending web requests from coroutines. Update counts the time and starts
 * PingRoutine, which updates the shared failure count and isConnected; CheckRoutine only reports
 * to its callback.
 */
#include "frame/core/NetworkConnectionStatus.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"

void NetworkConnectionStatus::Start() { ins = this; }

void NetworkConnectionStatus::OnEnable() {
    if (activeOnEnable) SetActive(true);
}

// The timer and the failure count keep their values across a stop and a restart.
void NetworkConnectionStatus::SetActive(bool flag) { isChecking = flag; }

void NetworkConnectionStatus::Update() {
    if (!isChecking) return;
    currentTime += engine::Time::deltaTime();
    if (currentTime > checkNetworkTime) {
        // A new ping may start while an earlier one still waits for its answer.
        StartCoroutine(PingRoutine());
        currentTime = 0.0f;
    }
}

void NetworkConnectionStatus::checkNetwork(std::function<void(bool)> callback) {
    StartCoroutine(CheckRoutine(checkNetworkURL, std::move(callback)));
}

engine::Routine NetworkConnectionStatus::CheckRoutine(std::string url, std::function<void(bool)> callback) {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(std::move(url));
    co_yield request->SendWebRequest();
    if (callback) callback(request->result() == engine::WebRequest::Result::Success);
}

engine::Routine NetworkConnectionStatus::PingRoutine() {
    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(checkNetworkURL);
    co_yield request->SendWebRequest();
    // One success resets the count. With checkNetworkCount 3, failures 1 and 2 keep isConnected
    // true and the third clears it. After a restart a further failure makes 4, so the connection
    // counts as lost again at once.
    numberError = request->result() == engine::WebRequest::Result::Success ? 0 : numberError + 1;
    if (numberError < checkNetworkCount) {
        isConnected = true;
    } else {
        isConnected = false;
        engine::Debug::Log(std::string(PingErrorLogLine) + checkNetworkURL);
        isChecking = false;
    }
}
