// Fuzz target for bundles: the bytes opened as a bundle from memory, and every asset it names
// read as text and as JSON.
#include <cstddef>
#include <cstdint>

#include "OutsideFuzzCommon.h"
#include "engine/scene/AssetBundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto bundle = engine::AssetBundle::LoadFromMemory(outsidefuzz::Text(data, size), "fuzz.bundle");
    if (!bundle) return 0;
    for (const auto& name : bundle->GetAllAssetNames()) {
        (void)bundle->LoadAsset<engine::TextAsset>(name);
        (void)bundle->LoadAsset<engine::JsonAsset>(name);
    }
    (void)bundle->LoadAsset<engine::TextAsset>("not there");
    bundle->Unload(true);
    return 0;
}
