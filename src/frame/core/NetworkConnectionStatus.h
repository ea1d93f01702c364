#pragma once
// NetworkConnectionStatus: tells whether the game can reach the network by requesting one
// address. Periodic checking pings every checkNetworkTime seconds and clears isConnected after
// checkNetworkCount failures in a row (then stops until SetActive(true) or a new enabling with
// activeOnEnable); checkNetwork is a one-off test for a caller that leaves isConnected alone.
// The address, the interval and the failure count are set with the scene.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class NetworkConnectionStatus : public engine::Component {
public:
    // Engine log line when the connection counts as lost, followed by the address.
    static constexpr const char* PingErrorLogLine = "CHECKED NETWORK ERROR :: PING URL ";

    // The instance, set at the start step.
    static inline engine::Ref<NetworkConnectionStatus> ins;

    std::string checkNetworkURL;
    // Seconds between two periodic pings.
    float checkNetworkTime = 5.0f;
    // Failed pings in a row after which the connection counts as lost.
    int checkNetworkCount = 3;
    bool activeOnEnable = false;
    bool isConnected = true;
    bool isChecking = false;
    // Seconds since the last periodic ping; failed pings in a row.
    float currentTime = 0.0f;
    int numberError = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // One-off check: requests checkNetworkURL and calls back with whether it completed without
    // an error. isConnected is not touched.
    void checkNetwork(std::function<void(bool)> callback);
    // Starts or stops the periodic checking.
    void SetActive(bool flag);

private:
    engine::Routine PingRoutine();
    static engine::Routine CheckRoutine(std::string url, std::function<void(bool)> callback);
};
