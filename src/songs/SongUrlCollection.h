#pragma once
// SongUrlCollection: a song's download links, one row per difficulty. A difficulty without a
// valid row falls back to the first normal row, so a song with only a normal link plays its
// normal asset (and keeps its normal file) at every difficulty. Where several rows name the
// same difficulty, the first one counts.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/SongUrl.h"

class SongUrlCollection {
public:
    std::vector<SongUrl> songUrls;

    // Four rows without links: easy, normal, hard, hell.
    SongUrlCollection();

    // The link of the difficulty's first row when it is valid, else the link of the first
    // normal row (which may be empty); empty when there is no normal row.
    std::string GetAssetUrl(Difficulty difficulty) const;
    // The local bundle file of the difficulty's first row when it is valid, else the file of
    // the first normal row, valid or not; empty when there is no normal row or the song id is
    // not safe in a file name.
    std::string GetAssetFile(const std::string& songId, Difficulty difficulty) const;
    // Deletes the local bundle file of every valid row, in row order.
    void DeleteLocalBundles(const std::string& songId) const;
    // The links of the valid rows, in row order.
    std::vector<std::string> AssetUrls() const;

private:
    const SongUrl* FirstRow(Difficulty difficulty) const;
};

// Serialised as {"songUrls": [rows]}.
void to_json(nlohmann::json& j, const SongUrlCollection& collection);
void from_json(const nlohmann::json& j, SongUrlCollection& collection);
