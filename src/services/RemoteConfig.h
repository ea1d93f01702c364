#pragma once
// RemoteConfig: turns the remote configuration values into the game's tuning. Every value
// read is cached in the key-value store under its own key, so a value received in one run
// serves from the start of the next one. The game never waits for the service:
//   - when the component is created it copies the cached values (or keeps the compiled-in
//     defaults) into GameSettings and raises onRemoteConfigLoad;
//   - once a frame until it has loaded: when the service reports its values ready (or when
//     no service can be reached at all, in the first frame), it sets isLoad, copies the
//     values again and raises onRemoteConfigLoad. This happens once per run.
// One instance lives across scene loads; a second one destroys its own object. The boot makes
// it before the level state (app::CreateBootObjects). The service behind it is the stand-in
// RemoteConfigService, whose values come from "remote_config.json" in the data folder.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "frame/core/GameSettings.h"

// One key that RemoteConfig::LoadNewConfig reads, with the type it is read as and the
// GameSettings field it fills. A key without a field is still read, so that it is cached.
struct RemoteKeyRow {
    std::string key;
    SettingKind kind;
    const char* field;              // field name; nullptr for a key without a field
    std::optional<SettingRef> ref;  // the field; empty for a key without a field
};

class RemoteConfig : public engine::Component {
public:
    static constexpr const char* MULTI_CONFIG_KEY = "MULTI_CONFIG";

    // Development mode only (engine::Application::isEditor()): keys read as the value at the
    // same position of editorOverrideValues, whatever the service or the cache hold. The two
    // lists have equal length.
    static inline std::vector<std::string> editorOverrideKeys{"OBOXT"};
    static inline std::vector<std::string> editorOverrideValues{"2.5"};

    // The live instance (empty when there is none).
    static inline engine::Ref<RemoteConfig> ins;

    // True once the values have been applied in this run.
    bool isLoad = false;
    // Raised after each copy of the values into GameSettings.
    engine::Event<> onRemoteConfigLoad;

    // The value of a key: the service's value once it is ready (and then cached under the
    // key), else the cached value, else `defaultValue`. A member of the same name in the JSON
    // object held under "MULTI_CONFIG" wins over the key's own value. A key longer than 12
    // characters is reported ("ERROR : KEY IS NOT ALLOW THAN 12") and still used.
    static std::string GetRemoteString(const std::string& key, const std::string& defaultValue = "");
    // GetRemoteString(key) parsed as a 32-bit integer; the default when empty or not a number.
    static int GetRemoteInt(const std::string& key, int defaultValue);
    // GetRemoteString(key) parsed as a float (invariant form); the default otherwise.
    static float GetRemoteFloat(const std::string& key, float defaultValue);

    // GetRemoteString(key) read as a web colour ("#RRGGBB", "#RRGGBBAA" or a common colour
    // name); the default otherwise.
    static engine::Color GetRemoteColor(const std::string& key, engine::Color defaultValue);

    // Whether the service's values are ready; always true in development mode.
    static bool IsRemoteConfigsReady();
    // The service's value of the key, `defaultValue` when it has none. In development mode
    // "MULTI_CONFIG" reads as the empty text, so no combined value applies there.
    static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);

    // Every key LoadNewConfig reads: the keyed fields of GameSettings::RemoteTable(), the seven
    // fields of feature switches under their switches' keys, and the keys without a field.
    static const std::vector<RemoteKeyRow>& KeyTable();

    // Reads every key of KeyTable() through the getter of its type, with the field's current
    // value as the default, and writes the result into the field. Three reads follow the
    // progress store's switches: "CHACU" only while the character cloud address is enabled,
    // "ETLSD" only while song-data loading is enabled, and "SONGDTURL" only while no debug
    // song-data address is set (that address is used otherwise).
    static void LoadNewConfig();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
