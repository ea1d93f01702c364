#pragma once
// PathSafety: the one check for ids and names that become part of a file path (song keys,
// downloaded file names). A safe id names a file inside its folder and nothing else: it is
// not empty, holds only ASCII letters, digits, "_", "." and "-", is not "." and contains
// no "..". So it has no folder separator and cannot climb out of the folder.
#include <string>

class PathSafety {
public:
    static bool IsSafeId(const std::string& id);
    // A file path below a folder: one or more safe ids joined by "/". Empty parts (a leading
    // "/" or a doubled "/") are allowed, as they name no folder; a trailing "/" is not.
    static bool IsSafeRelativePath(const std::string& path);
};
