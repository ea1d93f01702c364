// The resolver behind the trampolines of cmake/LazyLibs.cmake: the first call of a function of
// a library opened at first use lands here with the function's number; the library is opened
// (once), the function looked up and its slot pointed at it, so later calls go straight there.
#include "engine/platform/LazyLibraries.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#if FOURLANE_LAZY_LIBRARIES
namespace fourlane_lazy {
extern const char* const kLibraries[];
extern const std::size_t kLibraryCount;
extern const char* const kNames[];
extern const unsigned char kLibraryOf[];
extern const std::size_t kFunctionCount;
}  // namespace fourlane_lazy

extern "C" {
extern void* fourlane_lazy_slots[];
__attribute__((visibility("hidden"))) void* fourlane_lazy_resolve(unsigned long index);
}

namespace {

// Both outlive the static destructors: a library's own exit handlers may still call through
// the trampolines (a library linked the usual way that needs one of these, such as a TLS library
// needing the hashing library, binds its calls to the program's trampolines).
std::mutex& Lock() {
    static std::mutex* m = new std::mutex;
    return *m;
}

std::vector<void*>& Handles() {
    static std::vector<void*>* handles = new std::vector<void*>(fourlane_lazy::kLibraryCount, nullptr);
    return *handles;
}

// The build's own path of the library first, then its plain name through the loader's search
// (the same search a link-time dependency gets).
void* OpenLibrary(std::size_t library, std::string* error) {
    void* handle = Handles()[library];
    if (handle) return handle;
    const char* path = fourlane_lazy::kLibraries[library];
    handle = dlopen(path, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        const char* slash = std::strrchr(path, '/');
        handle = dlopen(slash ? slash + 1 : path, RTLD_NOW | RTLD_GLOBAL);
    }
    if (!handle) {
        const char* why = dlerror();
        *error = why ? why : "unknown error";
        return nullptr;
    }
    Handles()[library] = handle;
    return handle;
}

}  // namespace

extern "C" void* fourlane_lazy_resolve(unsigned long index) {
    std::lock_guard<std::mutex> guard(Lock());
    void* fn = nullptr;
    std::string error;
    if (index < fourlane_lazy::kFunctionCount) {
        const std::size_t library = fourlane_lazy::kLibraryOf[index];
        if (void* handle = OpenLibrary(library, &error)) {
            fn = dlsym(handle, fourlane_lazy::kNames[index]);
            if (!fn) {
                const char* why = dlerror();
                error = why ? why : "not found";
            }
        }
        if (!fn) {
            // The call cannot go on without its function: the same end as a library missing at
            // start-up, with the library and the function named.
            std::fprintf(stderr, "fourlane: cannot load %s from %s: %s\n", fourlane_lazy::kNames[index],
                         fourlane_lazy::kLibraries[library], error.c_str());
            std::abort();
        }
    } else {
        std::fprintf(stderr, "fourlane: no lazily loaded function number %lu\n", index);
        std::abort();
    }
    __atomic_store_n(&fourlane_lazy_slots[index], fn, __ATOMIC_RELEASE);
    return fn;
}

namespace engine::lazy_libraries {

bool IsLoaded(const char* libraryName) {
    std::lock_guard<std::mutex> guard(Lock());
    for (std::size_t i = 0; i < fourlane_lazy::kLibraryCount; ++i) {
        if (!Handles()[i]) continue;
        if (std::strstr(fourlane_lazy::kLibraries[i], libraryName)) return true;
    }
    return false;
}

std::vector<std::string> Libraries() {
    return {fourlane_lazy::kLibraries, fourlane_lazy::kLibraries + fourlane_lazy::kLibraryCount};
}

}  // namespace engine::lazy_libraries

#else

namespace engine::lazy_libraries {
bool IsLoaded(const char*) { return false; }
std::vector<std::string> Libraries() { return {}; }
}  // namespace engine::lazy_libraries

#endif
