/*
 * Computes the device id on first use and keeps it for the life of the process. Get takes the
 * machine id from the replaceable source or the system's files, and Derive turns it into the UUID
 * text. The source and the cached id share one mutex-guarded State, so the two can't get out of
 * step.
 */
#include "services/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>

#include "frame/core/GameSettings.h"

namespace {

struct State {
    std::mutex mutex;
    DeviceId::MachineIdSource source;
    std::optional<std::string> cached;
};

State& state() {
    static State s;
    return s;
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Cannot fail here, since a non-blank character was found above. For " ab\n" first is 1 and
    // last is 2, so 2 characters are kept.
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string DeviceId::ReadSystemMachineId() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        std::string line;
        if (in && std::getline(in, line)) {
            line = Trim(std::move(line));
            if (!line.empty()) return line;
        }
    }
    return {};
}

std::string DeviceId::Derive(std::string_view machineId, std::string_view appIdentifier) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const unsigned char* ok =
        HMAC(EVP_sha256(), appIdentifier.data(), static_cast<int>(appIdentifier.size()),
             reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest, &length);
    if (!ok || length < 16) return "unknown";
    // Mark the 16 bytes as a random (version 4, RFC 4122 variant) UUID, so services that check
    // the form accept it.
    digest[6] = static_cast<unsigned char>((digest[6] & 0x0F) | 0x40);
    digest[8] = static_cast<unsigned char>((digest[8] & 0x3F) | 0x80);
    std::string out;
    out.reserve(36);
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        std::snprintf(hex, sizeof hex, "%02x", digest[i]);
        out += hex;
    }
    return out;
}

std::string DeviceId::Get() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.cached) {
        // Runs with the mutex held, so a source must not call Get or SetMachineIdSource itself.
        // The "unknown" result is cached too, until the source is replaced.
        const std::string machineId = s.source ? Trim(s.source()) : ReadSystemMachineId();
        s.cached = machineId.empty() ? std::string("unknown") : Derive(machineId, GameSettings::APP_IDENTIFIER);
    }
    return *s.cached;
}

void DeviceId::SetMachineIdSource(MachineIdSource source) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
    s.cached.reset();
}
