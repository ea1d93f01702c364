#include "services/RemoteConfigService.h"

RemoteConfigService::State& RemoteConfigService::S() {
    static State state;
    return state;
}

bool RemoteConfigService::IsAvailable() { return S().available; }
bool RemoteConfigService::IsReady() { return S().available && S().ready; }

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return std::nullopt;
    return it->second;
}

void RemoteConfigService::SetAvailable(bool available) { S().available = available; }
void RemoteConfigService::SetReady(bool ready) { S().ready = ready; }
void RemoteConfigService::SetValue(const std::string& key, const std::string& value) { S().values[key] = value; }
void RemoteConfigService::Reset() { S() = State{}; }
