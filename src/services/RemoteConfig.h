#pragma once
// RemoteConfig: turns the remote configuration values into the game's tuning. Every value
// read is cached in the key-value store under its own key, so a value received in one run
// serves from the start of the next one. The game never waits for the service:
//   - when the component is created it copies the cached values (or keeps the compiled-in
//     defaults) into GameSettings and raises onRemoteConfigLoad;
//   - once a frame until it has loaded: when the service reports its values ready (or when
//     no service can be reached at all, in the first frame), it sets isLoad, copies the
//     values again and raises onRemoteConfigLoad. This happens once per run.
// One instance lives across scene loads; a second one destroys its own object.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Messages.h"
#include "engine/Object.h"

class RemoteConfig : public engine::Component {
public:
    static constexpr const char* MULTI_CONFIG_KEY = "MULTI_CONFIG";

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

    static bool IsRemoteConfigsReady();
    // The service's value of the key, `defaultValue` when it has none.
    static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);

    // Reads every remote key of GameSettings::RemoteTable() with the field's current value as
    // the default and writes the result into the field.
    static void LoadNewConfig();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
