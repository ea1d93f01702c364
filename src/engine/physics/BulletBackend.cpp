/*
 * Finds and opens the Bullet module once and keeps the outcome, backend or error text, until the
 * process ends. Get and loadError both go through Module(), so whichever comes first does the
 * opening and the logging, and a failed attempt is not repeated.
 */
#include "engine/physics/BulletBackend.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

#ifndef FOURLANE_BULLET_MODULE
#define FOURLANE_BULLET_MODULE "libfourlane_bullet.so"
#endif

namespace engine::bullet {

namespace {

struct Opened {
    Backend* backend = nullptr;
    std::string error;
};

// The module the build made, else one of that name beside the program.
std::vector<std::string> ModulePaths() {
    std::vector<std::string> paths = {FOURLANE_BULLET_MODULE};
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Only the file name is kept: a configured "out/lib/m.so" is also looked for as "m.so" in the
    // program's directory.
    if (!ec) paths.push_back((exe.parent_path() / std::filesystem::path(FOURLANE_BULLET_MODULE).filename()).string());
    return paths;
}

Opened Open() {
    Opened o;
    o.backend = OpenModule(ModulePaths(), o.error);
    return o;
}

}  // namespace

Backend* OpenModule(const std::vector<std::string>& paths, std::string& error) {
    std::string first;
    for (const std::string& path : paths) {
        // RTLD_NOW makes a missing symbol fail here, where the next path can still be tried, not
        // at some later call.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            if (first.empty()) first = why ? why : path + ": cannot be opened";
            continue;
        }
        // Clears any older message, so what dlerror gives after dlsym belongs to this lookup.
        dlerror();
        auto* entry = reinterpret_cast<Backend* (*)()>(dlsym(handle, "fourlane_bullet_backend"));
        Backend* backend = entry ? entry() : nullptr;
        if (backend) return backend;
        const char* why = dlerror();
        if (first.empty()) first = why ? why : path + ": no fourlane_bullet_backend";
    }
    error = "3D physics needs the Bullet module: " + (first.empty() ? std::string("no path to look in") : first);
    return nullptr;
}

namespace {

const Opened& Module() {
    static std::once_flag once;
    static Opened* opened = nullptr;
    std::call_once(once, [] {
        // Not deleted, so the returned reference stays valid while static objects are destroyed at
        // exit.
        opened = new Opened(Open());
        if (!opened->backend) Debug::LogError(opened->error + "; 3D colliders and bodies are left out.");
    });
    return *opened;
}

}  // namespace

Backend* Get() { return Module().backend; }

const std::string& loadError() {
    static const std::string none;
    return Get() ? none : Module().error;
}

}  // namespace engine::bullet
