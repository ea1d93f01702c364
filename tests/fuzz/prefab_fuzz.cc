// Fuzz target for prefabs: the text parsed as a prefab of the game's component types, then
// instantiated, run for a frame and destroyed.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "OutsideFuzzCommon.h"
#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    app::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json j = nlohmann::json::parse(outsidefuzz::Text(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    try {
        auto prefab = engine::Prefab::FromJson(std::move(j), "Prefabs/Fuzz");
        if (prefab) {
            engine::GameObject* object = engine::Instantiate(*prefab);
            if (object) engine::Object::DestroyImmediate(object);
        }
    } catch (const nlohmann::json::exception&) {
        // A prefab of the wrong shape is refused with the JSON library's error.
    }
    engine::World::Get().Reset();
    return 0;
}
