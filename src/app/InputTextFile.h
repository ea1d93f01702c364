#pragma once
// ReadInputTextFile: reads a text file named on the command line (a touch file, an input
// script) with the limits every such file is held to, so that no file makes the program read
// without end or hold a line of any length:
//   - a regular file (not a folder, a device such as /dev/zero, or a pipe);
//   - at most maxBytes (64 MB), checked before reading and again while reading;
//   - no line longer than maxLineBytes (4 kB);
//   - a UTF-8 byte-order mark at the start is dropped.
// On failure it gives false and `error` names the file as given and the limit:
//   "play.touches: larger than 64 MB", "play.touches:3: a line longer than 4 kB",
//   "play.touches: cannot be read: not a regular file".
#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

struct InputTextLimits {
    std::uint64_t maxBytes = 64ull << 20;
    std::size_t maxLineBytes = 4096;
};

bool ReadInputTextFile(const std::string& path, std::string& text, std::string& error,
                       const InputTextLimits& limits = {});

// Drops a UTF-8 byte-order mark at the start of the text.
void DropByteOrderMark(std::string& text);

}  // namespace app
