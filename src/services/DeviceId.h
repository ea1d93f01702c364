#pragma once
// DeviceId: the identifier of this device that web services see. It is never the raw machine id
// (which must stay confidential to the host): it is HMAC-SHA256 of the machine id keyed by the
// application identifier, its first 16 bytes formatted as a version-4 UUID. The same machine
// always gives the same id; nobody can recover the machine id from it, and other applications
// on the machine derive unrelated ids from the same machine id.
#include <functional>
#include <string>
#include <string_view>

class DeviceId {
public:
    // Where the machine id comes from; returns "" when the machine has none.
    using MachineIdSource = std::function<std::string()>;

    // This device's app-specific id (computed once, then cached); "unknown" when the machine
    // has no machine id.
    static std::string Get();

    // The app-specific id of one machine id, keyed by `appIdentifier`.
    static std::string Derive(std::string_view machineId, std::string_view appIdentifier);

    // Replaces the machine id source (tests) and forgets the cached id; an empty function
    // restores the system's files ("/etc/machine-id", then "/var/lib/dbus/machine-id").
    static void SetMachineIdSource(MachineIdSource source);

    // The system's machine id, trimmed; "" when neither file holds one.
    static std::string ReadSystemMachineId();
};
