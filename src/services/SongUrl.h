#pragma once
// SongUrl: one download link of a song's asset bundle, for one difficulty, and the local file
// the downloaded bundle is kept in.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "frame/core/GameMode.h"

class SongUrl {
public:
    Difficulty difficultMode = Difficulty::easy;
    std::string assetUrl;

    SongUrl() = default;
    SongUrl(Difficulty difficulty, std::string url) : difficultMode(difficulty), assetUrl(std::move(url)) {}

    // A row counts only when it carries a link.
    bool IsValid() const { return !assetUrl.empty(); }

    // persistent data folder + "/bundles/" + song id + the difficulty's file suffix ("-easy",
    // "", "-hard", "-hell"). Song ids come from a catalogue that can be downloaded, so an id
    // that could leave the bundles folder ("../x", "a/b") gives the empty text.
    static std::string GetLocalBundlePath(const std::string& songId, Difficulty difficulty);

    // Deletes this row's local bundle file when there is one. An unsafe song id deletes nothing
    // and is reported in the engine's log.
    void DeleteLocalBundle(const std::string& songId) const;
};

// Serialised as {"difficultMode": <number>, "assetUrl": <text>}; absent keys keep the defaults.
void to_json(nlohmann::json& j, const SongUrl& row);
void from_json(const nlohmann::json& j, SongUrl& row);
