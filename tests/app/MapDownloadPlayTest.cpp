// A song outside the build played by the program itself: its stage comes as a bundle from a
// local server into "bundles/" of the data folder, a second run plays it from the file, a
// closed port ends the run with the download failure reported and no file, and a cut-off
// file left on disk is replaced by a fresh download.
//
// The packaged assets are copied, and their catalogue gains "netsong": the chart and music
// of "sunrise" (its file id), not in the build, with one download link for the normal
// difficulty to a bundle that holds the sunrise stage under the name "netsong".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundleWriter.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/RefusingPort.h"
#include "support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class MapDownloadPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs::copy(engine::Application::streamingAssetsPath(), assets(), fs::copy_options::recursive);
        std::ifstream in(assets() + "/maps/sunrise.prefab");
        nlohmann::json stage = nlohmann::json::parse(in);
        stage["name"] = "netsong";
        engine::AssetBundleWriter w("netsong");
        w.AddJson("netsong", stage);
        bundle = w.ToBytes();
        ASSERT_FALSE(bundle.empty());
        http.server().Get("/maps/netsong.bundle", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            ++requests;
            res.set_content(bundle, "application/octet-stream");
        });
        http.Start();
    }

    std::string assets() const { return dir / "assets"; }
    std::string data() const { return dir / "data"; }
    std::string bundles() const { return data() + "/bundles"; }
    int Requests() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    // The copied catalogue with "netsong" downloading from the URL.
    void Catalogue(const std::string& url) {
        const std::string path = assets() + "/SongData.json";
        nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(path));
        nlohmann::json& songs = catalogue.at("listSong");
        nlohmann::json netsong;
        for (const auto& song : songs)
            if (song.at("id") == "sunrise") netsong = song;
        ASSERT_TRUE(netsong.is_object()) << "the catalogue has sunrise";
        netsong["id"] = "netsong";
        netsong["fileId"] = "sunrise";
        netsong["name"] = netsong["songName"] = "Net Song";
        netsong["isIncludeInBuild"] = false;
        netsong["songUrlCollection"] = {{"songUrls", {{{"difficultMode", 1}, {"assetUrl", url}}}}};
        for (auto it = songs.begin(); it != songs.end();)
            it = it->at("id") == "netsong" ? songs.erase(it) : it + 1;
        songs.push_back(netsong);
        std::ofstream(path) << catalogue.dump();
    }

    struct Run {
        int code = -1;
        nlohmann::json summary;
        std::string err;
    };
    Run Play() {
        const std::string errFile = dir / "run.err";
        const std::string command = "env FOURLANE_ASSETS_DIR=" + Quoted(assets()) + " " + Quoted(FOURLANE_BINARY) +
                                    " --headless --song netsong --bot --json --data-dir " + Quoted(data()) + " 2>" +
                                    Quoted(errFile);
        const testsupport::CommandRun done = testsupport::RunCommand(command);
        Run run;
        run.code = done.code;
        run.summary = nlohmann::json::parse(done.output, nullptr, false);
        run.err = testsupport::ReadFile(errFile);
        return run;
    }
    static void ExpectWon(const Run& run) {
        ASSERT_EQ(run.code, 0) << run.err;
        ASSERT_TRUE(run.summary.is_object()) << run.err;
        EXPECT_EQ(run.summary.value("notesInChart", -1), 47);
        EXPECT_EQ(run.summary.value("outcome", ""), "WIN");
    }

    testsupport::TempDir dir;
    std::string bundle;
    std::mutex mutex;
    int requests = 0;
    // Declared last so that it stops (and its handlers finish) before the state they use goes.
    testsupport::LocalHttpServer http;
};

TEST_F(MapDownloadPlayTest, TheStageIsDownloadedOnceAndPlayedFromItsFile) {
    Catalogue(http.Url("/maps/netsong.bundle"));
    const Run first = Play();
    ExpectWon(first);
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(testsupport::ReadFile(bundles() + "/netsong"), bundle);

    const Run second = Play();
    ExpectWon(second);
    EXPECT_EQ(Requests(), 1) << "the second run plays from the file";

    // A file cut off on disk (a crash during the write, a full disk) is deleted and fetched again.
    std::ofstream(bundles() + "/netsong", std::ios::binary | std::ios::trunc) << bundle.substr(0, bundle.size() / 2);
    const Run repaired = Play();
    ExpectWon(repaired);
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(testsupport::ReadFile(bundles() + "/netsong"), bundle);
}

TEST_F(MapDownloadPlayTest, ADownloadThatCannotConnectEndsTheRunAndLeavesNoFile) {
    testsupport::RefusingPort closed;
    Catalogue(closed.Url("/maps/netsong.bundle"));
    const Run run = Play();
    EXPECT_EQ(run.code, 1) << run.err;
    const std::string events = testsupport::ReadFile(data() + "/analytics.jsonl");
    EXPECT_NE(events.find("DownloadSongFail:netsong"), std::string::npos) << events;
    std::error_code ec;
    EXPECT_TRUE(!fs::exists(bundles()) || fs::is_empty(bundles(), ec));
}

}  // namespace
