#pragma once
// The folder under the persistent data folder where one kind of cosmetic keeps the asset files
// it downloaded; clearing the cache removes the whole folder.
#include <string>

#include "engine/platform/Application.h"
#include "frame/stores/StoreRegistry.h"

namespace DownloadedAssetFolder {

inline std::string PathOf(const char* folder) { return engine::Application::persistentDataPath() + "/" + folder; }

// Deletes the folder with everything in it; nothing when it is not there.
inline void Delete(const char* folder) { StoreRegistry::Instance->GetFileStore()->DeleteDirectory(PathOf(folder)); }

}  // namespace DownloadedAssetFolder
