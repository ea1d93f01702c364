/*
 * Picks a song's download link and local file per difficulty; both lookups choose the row in the
 * same way, so link and file belong together.
 */
#include "songs/SongUrlCollection.h"

#include <nlohmann/json.hpp>

#include "frame/core/JsonFields.h"

SongUrlCollection::SongUrlCollection()
    : songUrls{SongUrl(Difficulty::easy, ""), SongUrl(Difficulty::normal, ""), SongUrl(Difficulty::hard, ""),
               SongUrl(Difficulty::hell, "")} {}

// The pointer refers into songUrls and is valid only until that vector changes.
const SongUrl* SongUrlCollection::FirstRow(Difficulty difficulty) const {
    for (const SongUrl& row : songUrls)
        if (row.difficultMode == difficulty) return &row;
    return nullptr;
}

std::string SongUrlCollection::GetAssetUrl(Difficulty difficulty) const {
    const SongUrl* row = FirstRow(difficulty);
    // Only the first row is tested: an invalid hard row followed by a valid hard one still yields
    // the normal link.
    if (row && row->IsValid()) return row->assetUrl;
    const SongUrl* normal = FirstRow(Difficulty::normal);
    return normal ? normal->assetUrl : std::string();
}

std::string SongUrlCollection::GetAssetFile(const std::string& songId, Difficulty difficulty) const {
    const SongUrl* row = FirstRow(difficulty);
    // The path uses the chosen row's difficulty, so hard without a valid row names the normal
    // file.
    if (row && row->IsValid()) return SongUrl::GetLocalBundlePath(songId, row->difficultMode);
    const SongUrl* normal = FirstRow(Difficulty::normal);
    return normal ? SongUrl::GetLocalBundlePath(songId, normal->difficultMode) : std::string();
}

void SongUrlCollection::DeleteLocalBundles(const std::string& songId) const {
    // Goes over all rows rather than the first per difficulty; rows without a valid link are
    // passed over.
    for (const SongUrl& row : songUrls)
        if (row.IsValid()) row.DeleteLocalBundle(songId);
}

std::vector<std::string> SongUrlCollection::AssetUrls() const {
    std::vector<std::string> urls;
    for (const SongUrl& row : songUrls)
        if (row.IsValid()) urls.push_back(row.assetUrl);
    return urls;
}

void to_json(nlohmann::json& j, const SongUrlCollection& collection) {
    j = nlohmann::json::object();
    JsonFields::Write(j, "songUrls", collection.songUrls);
}

void from_json(const nlohmann::json& j, SongUrlCollection& collection) {
    JsonFields::Read(j, "songUrls", collection.songUrls);
}
