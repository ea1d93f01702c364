#pragma once
// Shared set-up of the fuzz targets for outside data: a quiet log and a scratch data folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

namespace outsidefuzz {

// The scratch folder, made once.
inline const std::string& Setup() {
    static const std::string folder = [] {
        engine::Debug::SetConsoleOutput(false);
        char name[] = "/tmp/fourlane-outside-fuzz-XXXXXX";
        if (!mkdtemp(name)) std::abort();
        engine::Application::SetPersistentDataPath(name);
        return std::string(name);
    }();
    return folder;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace outsidefuzz
