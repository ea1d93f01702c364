// Fuzz target for the compact-format chart reader, and for the format choice of a text asset.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ChartFuzzCommon.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    chartfuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData chart;
    chart.context = chartfuzz::NormalLevel();
    chart.LoadV1(text);
    chartfuzz::Exercise(chart);

    engine::TextAsset asset{"fuzz", text};
    LevelData any;
    any.Init(asset, chartfuzz::NormalLevel());
    chartfuzz::Exercise(any);
    return 0;
}
