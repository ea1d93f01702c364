// Fuzz target for the section-format chart reader.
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
    chart.LoadV2(text);
    // Exercise aborts when boxes and boxesOriginal differ in length, so a reader that fills just
    // one of them is caught even without a crash.
    chartfuzz::Exercise(chart);
    return 0;
}
