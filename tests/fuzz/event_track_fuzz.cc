// Fuzz target for the two event track readers: any text either yields events or throws a
// std::exception, which the track logs.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "songs/DataEventHandler.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<NoteEventData> events;
    for (bool convert : {false, true}) {
        try {
            DataEventHandler::ReadTrackV1(text, convert, events);
        } catch (const std::exception&) {
        }
    }
    try {
        DataEventHandler::ReadTrackV2(text, events);
    } catch (const std::exception&) {
    }
    for (const auto& event : events) (void)NoteEventData::MakeLabel(event.startTime, event.tag);
    return 0;
}
