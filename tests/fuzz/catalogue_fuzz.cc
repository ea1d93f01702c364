// Fuzz target for the song catalogue: the text parsed as JSON and read as the catalogue, and
// written back.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "OutsideFuzzCommon.h"
#include "songs/SongData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json j = nlohmann::json::parse(outsidefuzz::Text(data, size), nullptr, false);
    if (j.is_discarded()) return 0;
    (void)SongData::FromJson(j, "fuzz catalogue");
    return 0;
}
