#pragma once
// StreamingAssetPath: where a named file of the packaged-asset folder is. The game here runs
// from an unpacked folder (Application::streamingAssetsPath), not from a package file, so the
// path is that folder joined with the name; an empty name gives the folder itself.
#include <string>

class StreamingAssetPath {
public:
    static std::string GetPath(const std::string& name);
};
