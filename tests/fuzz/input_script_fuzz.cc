// Fuzz target for the input-script reader: any text either reads into events in time order or
// is refused with a message naming the file and a line; the events then play into the input on
// the fixed clock without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const app::InputScript script = app::InputScript::Parse(text, "fuzz.txt");
    if (!script.ok()) {
        if (script.error().rfind("fuzz.txt:", 0) != 0) std::abort();
        if (!script.events().empty()) std::abort();
        return 0;
    }
    double last = 0;
    for (const app::InputEvent& e : script.events()) {
        if (!(e.time >= last) || e.line < 1) std::abort();
        last = e.time;
    }
    // Shots and the quit are only kept, so playing cannot touch the file system or end anything
    // but the script; the first 200 frame moments are enough to reach every kind of event.
    app::InputScriptPlayer player(script);
    for (int frame = 1; frame <= 200 && !player.finished() && !player.quitRequested(); ++frame) {
        player.Feed(script.endTime() * frame / 200.0);
        engine::Input::BeginFrame(script.endTime() * frame / 200.0);
    }
    (void)player.TakeShots();
    engine::Input::Reset();
    return 0;
}
