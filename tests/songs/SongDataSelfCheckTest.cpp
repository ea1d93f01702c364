// The catalogue self-check: missing stages and charts of the packaged catalogue and of a small
// catalogue with holes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "songs/Song.h"
#include "songs/SongData.h"
#include "songs/SongDataUnitTest.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SongDataSelfCheckTest : public testsupport::EngineTest {};

// Missing stages are looked up song by song, so a failure prints the id concerned, while a missing
// chart is searched for across the whole log.
TEST_F(SongDataSelfCheckTest, ThePackagedCatalogueHasEveryStageAndChart) {
    auto data = SongData::LoadResource(SongData::MainResource);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->listSong.empty());
    auto* check = GameObject::Create("Check")->AddComponent<SongDataUnitTest>();
    // The catalogue is assigned after AddComponent and before the first frame, because the check
    // reads it during Frames(1).
    check->songData = data;
    LogCapture log;
    Frames(1);
    for (const auto& song : data->listSong)
        EXPECT_FALSE(log.Contains(LogLevel::Error, "Thieu map trong build " + song->id)) << song->id;
    EXPECT_FALSE(log.Contains("Thieu level"));
    ASSERT_FALSE(log.lines().empty());
    // The closing line proves that the check ran to its end; without it, a log free of errors
    // would also fit a check that never started.
    EXPECT_EQ(log.lines().back().text, "Hoan thanh unit test songData");
}

TEST_F(SongDataSelfCheckTest, ASongMissingBothIsReportedTwiceAndTheCheckGoesOn) {
    auto data = std::make_shared<SongData>();
    auto add = [&](const std::string& id, const std::string& fileId, bool inBuild) {
        auto song = std::make_shared<Song>();
        song->id = id;
        song->fileId = fileId;
        song->isIncludeInBuild = inBuild;
        data->listSong.push_back(song);
    };
    add("ghost", "", true);
    // Outside the build a missing stage is not an error, but a missing chart still is.
    add("remote", "", false);
    add("sunrise", "", true);
    // No packaged stage has this id, but the file id names a packaged chart, so one error is
    // expected: the stage goes by id and the chart by file id.
    add("renamed", "tutorial", true);
    auto* check = GameObject::Create("Check")->AddComponent<SongDataUnitTest>();
    check->songData = data;
    LogCapture log;
    Frames(1);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    EXPECT_EQ(errors, (std::vector<std::string>{"Thieu map trong build ghost", "Thieu level trong build ghost",
                                                "Thieu level trong build remote", "Thieu map trong build renamed"}));
    EXPECT_TRUE(log.Contains("Hoan thanh unit test songData"));
}

}  // namespace
