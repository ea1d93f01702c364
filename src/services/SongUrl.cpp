/*
 * Turns a song id and difficulty into the path of the bundle file on disk, deletes that file, and
 * converts a row to and from JSON. Deleting uses the same path builder as finding, so the empty
 * path it gives for a rejected id is also what stops a delete.
 */
#include "services/SongUrl.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "frame/core/GameUtils.h"
#include "frame/core/JsonFields.h"
#include "frame/core/PathSafety.h"
#include "frame/stores/StoreRegistry.h"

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
    // Replaces whatever j held before, so no key of an earlier value stays in the row.
    j = nlohmann::json::object();
    JsonFields::Write(j, "difficultMode", row.difficultMode);
    JsonFields::Write(j, "assetUrl", row.assetUrl);
}

void from_json(const nlohmann::json& j, SongUrl& row) {
    JsonFields::Read(j, "difficultMode", row.difficultMode);
    JsonFields::Read(j, "assetUrl", row.assetUrl);
}
