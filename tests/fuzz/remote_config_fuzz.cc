// Fuzz target for the remote configuration: the bytes as the stored remote_config.json, read
// by the configuration service, every value asked for.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "OutsideFuzzCommon.h"
#include "services/RemoteConfigService.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = outsidefuzz::Text(data, size);
    std::ofstream(outsidefuzz::Setup() + "/" + RemoteConfigService::FILE_NAME, std::ios::binary | std::ios::trunc)
        << text;
    RemoteConfigService::Reset();
    (void)RemoteConfigService::IsAvailable();
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object())
        for (const auto& item : j.items()) (void)RemoteConfigService::GetValue(item.key());
    (void)RemoteConfigService::GetValue("SONGDTURL");
    return 0;
}
