/*
 * Puts a slash between folder and name only when the folder is not empty and lacks one at its end.
 */
#include "services/StreamingAssetPath.h"

#include "engine/platform/Application.h"

std::string StreamingAssetPath::GetPath(const std::string& name) {
    std::string folder = engine::Application::streamingAssetsPath();
    if (name.empty()) return folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}
