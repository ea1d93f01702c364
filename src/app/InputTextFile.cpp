/*
 * Loads a whole text file into memory under size and line-length limits. ReadInputTextFile opens
 * the file, checks its kind and size on the open descriptor, reads it in blocks, drops the
 * byte-order mark and then measures the lines. A failure at any stage leaves `text` empty and puts
 * the reason in `error`.
 */
#include "app/InputTextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace app {

namespace {

// A larger unit is used only when it divides evenly, so the limit is never rounded: 4096 gives "4
// kB", but 1536 gives "1536 bytes".
std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " kB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

void DropByteOrderMark(std::string& text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
}

bool ReadInputTextFile(const std::string& path, std::string& text, std::string& error, const InputTextLimits& limits) {
    const std::string name = engine::Debug::Printable(path, 200);
    text.clear();
    // Without blocking: opening a pipe for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = name + ": cannot be read: " + std::strerror(errno);
        return false;
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asking the descriptor rather than the path makes sure that the file checked is the one read.
    if (::fstat(fd, &st) != 0) {
        error = name + ": cannot be read: " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = name + ": cannot be read: it is a folder";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = name + ": cannot be read: not a regular file";
        return false;
    }
    const std::string tooLarge = name + ": larger than " + SizeText(limits.maxBytes);
    if (static_cast<std::uint64_t>(st.st_size) > limits.maxBytes) {
        error = tooLarge;
        return false;
    }
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = name + ": cannot be read: " + std::strerror(errno);
            text.clear();
            return false;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (text.size() + static_cast<size_t>(n) > limits.maxBytes) {
            error = tooLarge;
            text.clear();
            return false;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    // After the size check but before the line check, so the mark counts towards maxBytes but not
    // towards the first line's length.
    DropByteOrderMark(text);
    int line = 1;
    // The newline itself is not counted, though a carriage return is. The last line needs no
    // newline: for "ab\ncd" the starts are 0 and 3, then 6 ends the loop.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end - start > limits.maxLineBytes) {
            error = name + ":" + std::to_string(line) + ": a line longer than " + SizeText(limits.maxLineBytes);
            text.clear();
            return false;
        }
        start = end + 1;
        ++line;
    }
    return true;
}

}  // namespace app
