// Fuzz target for the deployment settings: the bytes as a services.json.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "OutsideFuzzCommon.h"
#include "services/ServiceSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = outsidefuzz::Setup() + "/" + ServiceSettings::FILE_NAME;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << outsidefuzz::Text(data, size);
    (void)ServiceSettings::ReadFile(path);
    return 0;
}
