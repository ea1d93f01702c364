#pragma once
// Shared set-up of the level state tests: small catalogues built in code and a level state
// created on its own object with a chosen main catalogue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frame/core/GameSettings.h"
#include "songs/LevelController.h"
#include "songs/SongData.h"
#include "support/EngineFixture.h"

namespace leveltest {

struct SongSpec {
    std::string id;
    int week = 0;
    // "w" + week when empty.
    std::string weekId;
    SongSpec(std::string songId, int songWeek, std::string songWeekId = {})
        : id(std::move(songId)), week(songWeek), weekId(std::move(songWeekId)) {}
};

inline std::shared_ptr<Song> MakeSong(const SongSpec& spec) {
    auto song = std::make_shared<Song>();
    song->id = spec.id;
    song->week = spec.week;
    song->weekId = spec.weekId.empty() ? "w" + std::to_string(spec.week) : spec.weekId;
    song->singer = "singer-" + song->weekId;
    return song;
}

inline std::shared_ptr<SongData> MakeCatalogue(const std::vector<SongSpec>& specs) {
    auto data = std::make_shared<SongData>();
    for (const auto& spec : specs) data->listSong.push_back(MakeSong(spec));
    return data;
}

inline std::vector<std::string> Ids(const std::vector<std::shared_ptr<Song>>& songs) {
    std::vector<std::string> ids;
    for (const auto& s : songs) ids.push_back(s ? s->id : "<none>");
    return ids;
}

inline std::vector<int> Weeks(const std::vector<std::shared_ptr<Song>>& songs) {
    std::vector<int> weeks;
    for (const auto& s : songs) weeks.push_back(s->week);
    return weeks;
}

class LevelControllerTestBase : public testsupport::EngineTest {
protected:
    // A level state whose scene set `main` (none: the packaged catalogue is loaded).
    static LevelController* Create(std::shared_ptr<SongData> main, std::shared_ptr<SongData> event = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("LevelController");
        go->SetActive(false);
        auto* level = go->AddComponent<LevelController>();
        level->songData = std::move(main);
        level->eventSongData = std::move(event);
        go->SetActive(true);
        return level;
    }
};

}  // namespace leveltest
