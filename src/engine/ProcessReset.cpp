/*
 * Returns the engine's process-wide state to its start by running a fixed list of built-in resets
 * and then the ones added through Register. Each step goes through RunOne, so one that throws is
 * logged and the rest still run.
 */
#include "engine/ProcessReset.h"

#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioOutput.h"
#include "engine/DebugLogConsole.h"
#include "engine/Display.h"
#include "engine/Fonts.h"
#include "engine/Haptics.h"
#include "engine/Log.h"
#include "engine/Mixer.h"
#include "engine/Physics2D.h"
#include "engine/PlaybackClock.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/SdlGameClock.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& Entries() {
    // Created on first use, so Register can be called from static initialisers in any source file.
    static std::vector<Entry> entries;
    return entries;
}

void RunOne(const std::string& name, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        // Must stay inside the catch block, because the logger rethrows the active exception to
        // read its message.
        Debug::LogCurrentException("Reset of " + name);
    }
}
}  // namespace

bool ProcessReset::Register(const std::string& name, std::function<void()> reset) {
    auto& entries = Entries();
    for (auto& e : entries)
        if (e.name == name) {
            // Registering a known name swaps the function but keeps its place in the run order,
            // and the count does not grow.
            e.reset = std::move(reset);
            return true;
        }
    entries.push_back({name, std::move(reset)});
    return true;
}

void ProcessReset::RunAll() {
    // Tweens and sequences first: they point at objects the world is about to destroy.
    RunOne("Sequences", [] { Sequence::KillAll(); });
    RunOne("Tweens", [] { Tween::KillAll(); });
    RunOne("World", [] { World::Get().Reset(); });
    RunOne("Scenes", [] { SceneManager::UnregisterAllScenes(); });
    RunOne("Physics2D", [] { Physics2D::Reset(); });
    RunOne("Mixer", [] { Mixer::Get().Reset(); });
    RunOne("PlaybackClock", [] { PlaybackClock::Get().Reset(); });
    RunOne("Screen", [] { Screen::Reset(); });
    RunOne("SdlGameClock", [] { SdlGameClock::Reset(); });
    RunOne("Application", [] { Application::Reset(); });
    RunOne("Haptics", [] { Haptics::Reset(); });
    RunOne("Fonts", [] { Fonts::Reset(); });
    RunOne("Display", [] { Display::Reset(); });
    RunOne("AudioOutput", [] { AudioOutput::Reset(); });
#ifdef FOURLANE_DEBUG_CONSOLE
    RunOne("DebugLogConsole", [] { DebugLogConsole::Reset(); });
#endif
    // A copy: a reset function may register another.
    const auto entries = Entries();
    // Because the copy is what runs, a reset added or replaced during this loop first takes effect
    // on the next RunAll.
    for (const auto& e : entries) RunOne(e.name, e.reset);
}

int ProcessReset::count() { return static_cast<int>(Entries().size()); }

}  // namespace engine
