#include "services/SongUrl.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Log.h"
#include "frame/GameUtils.h"
#include "frame/JsonFields.h"
#include "frame/PathSafety.h"
#include "frame/StoreRegistry.h"

std::string SongUrl::GetLocalBundlePath(const std::string& songId, Difficulty difficulty) {
    if (!PathSafety::IsSafeId(songId)) return {};
    return engine::Application::persistentDataPath() + "/bundles/" + songId + GameUtils::GetDifficultySuffix(difficulty);
}

void SongUrl::DeleteLocalBundle(const std::string& songId) const {
    const std::string path = GetLocalBundlePath(songId, difficultMode);
    if (path.empty()) {
        engine::Debug::LogWarning("SongUrl: not deleting the bundle of unsafe song id \"" + songId + "\"");
        return;
    }
    IFileStore* files = StoreRegistry::Instance->GetFileStore();
    if (files->Exists(path)) files->Delete(path);
}

void to_json(nlohmann::json& j, const SongUrl& row) {
    j = nlohmann::json::object();
    JsonFields::Write(j, "difficultMode", row.difficultMode);
    JsonFields::Write(j, "assetUrl", row.assetUrl);
}

void from_json(const nlohmann::json& j, SongUrl& row) {
    JsonFields::Read(j, "difficultMode", row.difficultMode);
    JsonFields::Read(j, "assetUrl", row.assetUrl);
}
