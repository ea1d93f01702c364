/*
 * Checks names by a list of allowed characters. IsSafeRelativePath cuts a path at each "/" and
 * puts the non-empty parts through IsSafeId.
 */
#include "frame/core/PathSafety.h"

bool PathSafety::IsSafeId(const std::string& id) {
    if (id.empty() || id == "." || id.find("..") != std::string::npos) return false;
    for (unsigned char c : id) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

bool PathSafety::IsSafeRelativePath(const std::string& path) {
    // A trailing "/" would name a folder, not a file.
    if (path.empty() || path.back() == '/') return false;
    bool any = false;
    size_t start = 0;
    // "/a//b.png" gives the parts "", "a", "" and "b.png"; the empty ones are skipped and the
    // others checked. "a/../b" fails at "..".
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) {
            if (!IsSafeId(path.substr(start, end - start))) return false;
            any = true;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return any;
}
