// Fuzz target for the touch-file and input-script reader: the text as a touch file, and the
// file reader's limits on the same bytes written to disk. A script that reads must write back
// to a text that reads to the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "OutsideFuzzCommon.h"
#include "app/InputTextFile.h"
#include "app/TouchScript.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    outsidefuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = outsidefuzz::Text(data, size);
    const app::TouchScript script = app::TouchScript::Parse(text, "fuzz.touches");
    if (script.ok()) {
        const app::TouchScript again = app::TouchScript::Parse(script.ToText(), "again.touches");
        if (!again.ok() || again.events().size() != script.events().size()) std::abort();
    }
    const std::string path = outsidefuzz::Setup() + "/fuzz.touches";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    std::string read, error;
    // Small limits, so that the size and line checks are reached.
    if (app::ReadInputTextFile(path, read, error, {4096, 256})) {
        if (read.size() > 4096) std::abort();
        (void)app::TouchScript::Parse(read, path);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
