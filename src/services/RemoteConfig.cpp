/*
 * Looks up remote values by key, converts them to the type of a setting and writes them into
 * GameSettings. GetRemoteString is the base of the typed getters and decides between editor
 * override, combined value, service and cache. LoadNewConfig walks KeyTable and runs twice in the
 * life of the instance: in Awake with what is at hand, then from Update once the service is ready
 * or known to be unavailable.
 */
#include "services/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HtmlColor.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/GameUtils.h"
#include "frame/stores/PlayerProgressStore.h"
#include "services/FeatureSwitch.h"
#include "services/RemoteConfigService.h"

namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of blanks only has no first character to cut from; substr would throw on npos.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Succeeds only if the whole trimmed text is one number in range, and leaves `out` alone
// otherwise. from_chars rejects a leading plus, so one is removed first: " +12 " gives 12, while
// "12abc", an empty text, or "2.5" read as an int all fail.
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

bool RemoteConfig::IsRemoteConfigsReady() {
    return engine::Application::isEditor() || RemoteConfigService::IsReady();
}

std::string RemoteConfig::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
    if (engine::Application::isEditor() && key == MULTI_CONFIG_KEY) return {};
    return RemoteConfigService::GetValue(key).value_or(defaultValue);
}

std::string RemoteConfig::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    if (key.size() > 12) GameLog::LogError("ERROR : KEY IS NOT ALLOW THAN 12");
    if (engine::Application::isEditor()) {
        // The shorter length is the limit, so a key without a matching value is ignored. A hit
        // returns before the cache is read or written.
        const std::size_t count = std::min(editorOverrideKeys.size(), editorOverrideValues.size());
        for (std::size_t i = 0; i < count; ++i) {
            if (editorOverrideKeys[i] == key) return editorOverrideValues[i];
        }
    }
    std::string value = engine::PlayerPrefs::GetString(key, defaultValue);
    const bool isMulti = key == MULTI_CONFIG_KEY;
    std::string multi;
    // The combined text is fetched by this same method; the isMulti test stops the recursion after
    // one level.
    if (!isMulti) multi = GetRemoteString(MULTI_CONFIG_KEY, defaultValue);
    if (IsRemoteConfigsReady() && PlayerProgressStore::IsRemoteConfigEnabled()) {
        // Once the service is ready, a key it lacks yields the default rather than the cached
        // text, and that default is then cached. The write comes before the combined value is
        // examined, so the cache holds the key's own value, not the member that may replace it.
        value = GetRemoteConfigsValueAsString(key, defaultValue);
        engine::PlayerPrefs::SetString(key, value);
    }
    if (isMulti || multi.find('{') == std::string::npos) return value;
    // With exceptions turned off, malformed text parses to a discarded value, which is no object,
    // so the key's own value is returned.
    const nlohmann::json root = nlohmann::json::parse(multi, nullptr, false);
    if (!root.is_object()) return value;
    const auto member = root.find(key);
    if (member == root.end()) return value;
    // A text member is returned without its quotes and anything else as JSON text: {"A": 3} gives
    // "3" for A, which the number getters can parse.
    return member->is_string() ? member->get<std::string>() : member->dump();
}

int RemoteConfig::GetRemoteInt(const std::string& key, int defaultValue) {
    int value = defaultValue;
    // The lookup uses an empty default, so a key found nowhere fails to parse and the caller's
    // number is returned.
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

const std::vector<RemoteKeyRow>& RemoteConfig::KeyTable() {
    // Built once, on the first call, and shared afterwards. The rows hold references to the
    // settings fields rather than their values, so LoadNewConfig can write through them.
    static const std::vector<RemoteKeyRow> table = [] {
        std::vector<RemoteKeyRow> rows;
        for (const RemoteSettingEntry& e : GameSettings::RemoteTable())
            rows.push_back(RemoteKeyRow{e.remoteKey, e.kind(), e.field, e.ref});
        // The fields of feature switches take the switch's key, so a scene object bound to a
        // switch and the setting it mirrors always read the same remote value.
        const std::pair<FeatureSwitch, const char*> switches[] = {
            {FeatureSwitch::CUSTOM_MAP_OR_SONG, "CUSTOM_MAP_OR_SONG_ENABLE"},
            {FeatureSwitch::CUSTOM_HEALTH_BAR_ENABLE, "CUSTOM_HEALTH_BAR_ENABLE"},
            {FeatureSwitch::CUSTOM_TOUCH_EFFECT_ENABLE, "CUSTOM_TOUCH_EFFECT_ENABLE"},
            {FeatureSwitch::CUSTOM_COMBO_TEXT_ENABLE, "CUSTOM_COMBO_TEXT_ENABLE"},
            {FeatureSwitch::ADJUST_LACENTY_ENABLE, "ADJUST_LATENCY_ENABLE"},
            {FeatureSwitch::SETTING_LANGUAGE_ENABLE, "SETTING_LANGUAGE_ENABLE"},
            {FeatureSwitch::COUNT_DOWN_START_GAME_ENABLE, "COUNT_DOWN_START_GAME_ENABLE"},
        };
        for (const auto& [id, name] : switches) {
            const SettingField* f = GameSettings::FindField(name);
            if (f == nullptr) {
                engine::Debug::LogError(std::string("RemoteConfig: no setting field ") + name);
                continue;
            }
            rows.push_back(RemoteKeyRow{GameUtils::GetEnumDescription(id), f->kind(), f->field, f->ref});
        }
        for (const FieldlessRemoteKey& k : GameSettings::FieldlessRemoteKeys())
            rows.push_back(RemoteKeyRow{k.remoteKey, k.kind, nullptr, std::nullopt});
        return rows;
    }();
    return table;
}

namespace {

// Reads a key without a field through the getter of its type; only the caching matters.
void ReadWithoutField(const RemoteKeyRow& row) {
    switch (row.kind) {
    case SettingKind::Int: RemoteConfig::GetRemoteInt(row.key, 0); break;
    case SettingKind::Float: RemoteConfig::GetRemoteFloat(row.key, 0.0f); break;
    case SettingKind::String: RemoteConfig::GetRemoteString(row.key, ""); break;
    case SettingKind::Color: RemoteConfig::GetRemoteColor(row.key, engine::Color::white()); break;
    case SettingKind::StringList:
    case SettingKind::Bool: break;  // no remote key has these types
    }
}

}  // namespace

void RemoteConfig::LoadNewConfig() {
    for (const RemoteKeyRow& row : KeyTable()) {
        // A skipped key is neither read nor cached, and its field keeps the value it has.
        if (row.key == "CHACU" && !PlayerProgressStore::IsCharacterCloudUrlEnabled()) continue;
        if (row.key == "ETLSD" && !PlayerProgressStore::IsLoadSongDataEnabled()) continue;
        if (row.key == "SONGDTURL") {
            const std::string debugUrl = PlayerProgressStore::GetDebugSongDataUrl();
            if (!debugUrl.empty()) {
                GameSettings::SONG_DATA_URL = debugUrl;
                continue;
            }
        }
        if (!row.ref) {
            ReadWithoutField(row);
            continue;
        }
        // The pointer type held in the reference selects the getter; a field of another type is
        // left untouched. Numbers and colours that do not parse keep the current value, but a
        // string field also accepts an empty text.
        std::visit(
            [&](auto* field) {
                using Field = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, int>)
                    *field = GetRemoteInt(row.key, *field);
                else if constexpr (std::is_same_v<Field, float>)
                    *field = GetRemoteFloat(row.key, *field);
                else if constexpr (std::is_same_v<Field, std::string>)
                    *field = GetRemoteString(row.key, *field);
                else if constexpr (std::is_same_v<Field, engine::Color>)
                    *field = GetRemoteColor(row.key, *field);
            },
            *row.ref);
    }
}

void RemoteConfig::Awake() {
    if (ins && ins.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    // Set before the load, so a handler of onRemoteConfigLoad can already reach the instance.
    // isLoad stays false here, which leaves the second load to Update.
    ins = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    LoadNewConfig();
    onRemoteConfigLoad.Invoke();
}

void RemoteConfig::Update() {
    if (isLoad || ins.get() != this) return;
    // Waits only while the service is available but not ready. An unavailable service lets the
    // load go ahead with cached values or defaults.
    if (RemoteConfigService::IsAvailable() && !IsRemoteConfigsReady()) return;
    isLoad = true;
    LoadNewConfig();
    onRemoteConfigLoad.Invoke();
}

void RemoteConfig::OnDestroy() {
    // A duplicate destroyed by Awake also gets here, and must not clear the reference to the live
    // instance.
    if (ins.raw() == this) ins = nullptr;
}
