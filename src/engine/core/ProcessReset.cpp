#include "engine/core/ProcessReset.h"

#include <utility>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/audio/AudioOutput.h"
#include "engine/platform/DebugLogConsole.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/Display.h"
#include "engine/render/Fonts.h"
#include "engine/platform/Haptics.h"
#include "engine/core/Log.h"
#include "engine/audio/Mixer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlGameClock.h"
#include "engine/animation/Sequence.h"
#include "engine/animation/Tween.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void RunOne(const std::string& name, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Debug::LogCurrentException("Reset of " + name);
    }
}
}  // namespace

bool ProcessReset::Register(const std::string& name, std::function<void()> reset) {
    auto& entries = Entries();
    for (auto& e : entries)
        if (e.name == name) {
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
    // The scene builders: a builder may hold what the run that registered it left (a test's
    // locals); the scenes are registered again by whoever needs them.
    RunOne("SceneManager scenes", [] { SceneManager::UnregisterAll(); });
    // Fingers still down, and the objects they pressed.
    RunOne("EventSystem", [] { EventSystem::Reset(); });
    // Loaded resources: the next run may read another asset folder.
    RunOne("Resources", [] { Resources::UnloadAll(); });
    RunOne("Physics2D", [] { Physics2D::Reset(); });
    RunOne("Physics", [] { Physics::Reset(); });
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
    for (const auto& e : entries) RunOne(e.name, e.reset);
}

int ProcessReset::count() { return static_cast<int>(Entries().size()); }

}  // namespace engine
