// Fuzz target for pictures: the header read and checked against the limits, and a picture
// within them decoded (a small one only, so each run stays short).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "OutsideFuzzCommon.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = outsidefuzz::Text(data, size);
    const auto header = engine::Texture2D::ReadImageHeader(bytes);
    engine::Texture2D texture(1, 1);
    std::string error;
    const bool decoded = header && header->width * static_cast<long long>(header->height) <= 1024 * 1024 &&
                         texture.LoadImage(bytes, &error);
    if (!header && texture.LoadImage(bytes, &error)) std::abort();  // no header, no picture
    if (decoded && (texture.width() != header->width || texture.height() != header->height)) std::abort();
    return 0;
}
