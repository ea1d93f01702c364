// Fuzz target for the script-event reader: any text either yields events or throws a format
// error, which ends its pass. The events are timed through a handler with a tempo change.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "songs/DataEventHandler.h"
#include "songs/ScriptEventParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    DataEventHandler handler;
    BPMInfo first(0.0f, 10.0f, 100, 150);
    first.curStepAtEndTime = 66;
    first.curBeatAtEndTime = 16;
    BPMInfo closing(10.0f, 999999.0f, 150, 150);
    closing.curStepAtStartTime = 66;
    closing.curBeatAtStartTime = 16;
    closing.curStepAtEndTime = 999999;
    closing.curBeatAtEndTime = 999999;
    handler.listBPMChanged = {first, closing};
    DataEventHandler::ins = &handler;
    for (auto parse : {&ScriptEventParser::ParseStepBlocks, &ScriptEventParser::ParseBeatBlocks}) {
        try {
            (void)parse(text);
        } catch (const ScriptEventParser::FormatError&) {
        }
    }
    DataEventHandler::ins = nullptr;
    return 0;
}
