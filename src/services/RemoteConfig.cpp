#include "services/RemoteConfig.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "engine/GameObject.h"
#include "engine/HtmlColor.h"
#include "engine/PlayerPrefs.h"
#include "frame/GameLog.h"
#include "frame/GameSettings.h"
#include "services/RemoteConfigService.h"

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

template <class T>
bool ParseNumber(const std::string& raw, T& out) {
    std::string text = Trim(raw);
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    if (text.empty()) return false;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

bool RemoteConfig::IsRemoteConfigsReady() { return RemoteConfigService::IsReady(); }

std::string RemoteConfig::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
    return RemoteConfigService::GetValue(key).value_or(defaultValue);
}

std::string RemoteConfig::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    if (key.size() > 12) GameLog::LogError("ERROR : KEY IS NOT ALLOW THAN 12");
    std::string value = engine::PlayerPrefs::GetString(key, defaultValue);
    const bool isMulti = key == MULTI_CONFIG_KEY;
    std::string multi;
    if (!isMulti) multi = GetRemoteString(MULTI_CONFIG_KEY, defaultValue);
    // The progress store's remote-configuration switch is always on in this game.
    if (IsRemoteConfigsReady()) {
        value = GetRemoteConfigsValueAsString(key, defaultValue);
        engine::PlayerPrefs::SetString(key, value);
    }
    if (isMulti || multi.find('{') == std::string::npos) return value;
    const nlohmann::json root = nlohmann::json::parse(multi, nullptr, false);
    if (!root.is_object()) return value;
    const auto member = root.find(key);
    if (member == root.end()) return value;
    return member->is_string() ? member->get<std::string>() : member->dump();
}

int RemoteConfig::GetRemoteInt(const std::string& key, int defaultValue) {
    int value = defaultValue;
    return ParseNumber(GetRemoteString(key), value) ? value : defaultValue;
}

float RemoteConfig::GetRemoteFloat(const std::string& key, float defaultValue) {
    float value = defaultValue;
    if (!ParseNumber(GetRemoteString(key), value)) return defaultValue;
    GameLog::Log(key + " = " + std::to_string(value));
    return value;
}

engine::Color RemoteConfig::GetRemoteColor(const std::string& key, engine::Color defaultValue) {
    return engine::ParseHtmlColor(GetRemoteString(key)).value_or(defaultValue);
}

void RemoteConfig::LoadNewConfig() {
    for (const RemoteSettingEntry& row : GameSettings::RemoteTable()) {
        // GAP: "SONGDTURL" gives way to the progress store's debug song-data address when that
        // is set, once the progress store exists. "CHACU" and "ETLSD" depend on switches of
        // the progress store that are always on.
        std::visit(
            [&](auto* field) {
                using Field = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, int>)
                    *field = GetRemoteInt(row.remoteKey, *field);
                else if constexpr (std::is_same_v<Field, float>)
                    *field = GetRemoteFloat(row.remoteKey, *field);
                else if constexpr (std::is_same_v<Field, std::string>)
                    *field = GetRemoteString(row.remoteKey, *field);
                else if constexpr (std::is_same_v<Field, engine::Color>)
                    *field = GetRemoteColor(row.remoteKey, *field);
            },
            row.ref);
    }
}

void RemoteConfig::Awake() {
    if (ins && ins.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    ins = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    LoadNewConfig();
    onRemoteConfigLoad.Invoke();
}

void RemoteConfig::Update() {
    if (isLoad || ins.get() != this) return;
    if (RemoteConfigService::IsAvailable() && !IsRemoteConfigsReady()) return;
    isLoad = true;
    LoadNewConfig();
    onRemoteConfigLoad.Invoke();
}

void RemoteConfig::OnDestroy() {
    if (ins.raw() == this) ins = nullptr;
}
