// The download queue of the song list and the character selection: one item at a time in
// request order, repeated requests dropped, the outcome told once by toast and callback.
// Game time stands still (time scale 0) so that every toast shown stays on screen to be
// counted; the queue and the downloads run on frames, not on game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/ui/UI.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/DownloadManager.h"
#include "gameplay/stage/CharacterResource.h"
#include "services/AssetLoader.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/Song.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace fs = std::filesystem;

namespace {

std::string MapBundle(const std::string& map) {
    engine::AssetBundleWriter w("map");
    w.AddJson(map, {{"name", map}});
    return w.ToBytes();
}

// What a scripted character load yields, step by step.
enum class Step { Frame, Loaded, Empty };

// A character whose load yields a fixed script, counting how far it got.
class ScriptedCharacter : public CharacterResource {
public:
    ScriptedCharacter(std::string characterId, std::vector<Step> script)
        : CharacterResource(std::move(characterId)), script_(std::move(script)) {}
    engine::Routine Load(engine::Component* /*host*/) override { return Steps(script_, steps_); }
    int StepsTaken() const { return *steps_; }

private:
    static engine::Routine Steps(std::vector<Step> script, std::shared_ptr<int> taken) {
        for (Step step : script) {
            ++*taken;
            if (step == Step::Loaded) {
                LoadedObjectResult loaded(engine::Prefab::FromJson(nlohmann::json::object()));
                co_yield loaded;
            } else if (step == Step::Empty) {
                co_yield EmptyLoadResult{};
            } else {
                co_yield nullptr;
            }
        }
    }
    std::vector<Step> script_;
    std::shared_ptr<int> steps_ = std::make_shared<int>(0);
};

class DownloadManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Time::setTimeScale(0);
        http.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            requests.push_back(req.path);
            const auto it = answers.find(req.path);
            if (it == answers.end()) {
                res.status = 404;
                res.set_content("<html>Not Found</html>", "text/html");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        manager = engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        EngineTest::TearDown();
    }

    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }
    std::shared_ptr<Song> RemoteSong(const std::string& id, const std::string& path) {
        auto song = std::make_shared<Song>();
        song->id = id;
        song->songName = "Name of " + id;
        song->isIncludeInBuild = false;
        for (SongUrl& row : song->songUrlCollection->songUrls)
            if (row.difficultMode == Difficulty::normal) row.assetUrl = http.Url(path);
        return song;
    }
    // The texts of the toasts shown so far (none vanishes while game time stands still).
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        ToastManager* toasts = ToastManager::Instance();
        if (!toasts || !toasts->holder()) return texts;
        for (engine::Text* t : toasts->holder()->GetComponentsInChildren<engine::Text>(false)) texts.push_back(t->text);
        return texts;
    }
    bool Idle() const { return manager->listItemDownloads.empty() && !manager->IsBusy(); }
    std::string Bundle(const std::string& id) const { return dataDir() + "/bundles/" + id; }

    // The outcomes the callbacks saw, in order: "+id" success, "-id" failure.
    std::vector<std::string> told;
    std::function<void(std::shared_ptr<Song>)> Success(const std::string& tag = "") {
        return [this, tag](std::shared_ptr<Song> s) { told.push_back("+" + s->id + tag); };
    }
    std::function<void(std::shared_ptr<Song>)> Failure(const std::string& tag = "") {
        return [this, tag](std::shared_ptr<Song> s) { told.push_back("-" + s->id + tag); };
    }

    std::map<std::string, std::string> answers;  // set before http.Start()
    std::mutex mutex;
    std::vector<std::string> requests;
    DownloadManager* manager = nullptr;
    // Declared last so that it stops (and its handlers finish) before the state they use goes.
    testsupport::LocalHttpServer http;
};

TEST_F(DownloadManagerTest, TheSameSongAskedTwiceIsQueuedOnceAndOnlyTheFirstCallerHears) {
    answers["/a.bundle"] = MapBundle("a");
    http.Start();
    EXPECT_EQ(DownloadManager::Instance.get(), manager);
    const auto song = RemoteSong("a", "/a.bundle");
    int progressCalls = 0;
    manager->DownloadSong(song, Success(), Failure(), [&](float) { ++progressCalls; });
    manager->DownloadSong(song, Success(" again"), Failure(" again"), nullptr);
    EXPECT_TRUE(manager->IsDownloadingSong(song));
    EXPECT_FALSE(manager->IsDownloadingSong(RemoteSong("a", "/a.bundle"))) << "another object of the same song";
    ASSERT_EQ(manager->listItemDownloads.size(), 1u);
    EXPECT_EQ(manager->listItemDownloads[0]->ToString(), "Name of a");

    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Idle(); }));
    Frames(10);
    EXPECT_EQ(told, std::vector<std::string>{"+a"});
    EXPECT_EQ(Requests(), std::vector<std::string>{"/a.bundle"});
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Downloaded successfully"});
    EXPECT_GT(progressCalls, 0);
    EXPECT_TRUE(fs::exists(Bundle("a")));
    EXPECT_FALSE(manager->IsDownloadingSong(song));
}

TEST_F(DownloadManagerTest, SongsDownloadOneAfterTheOtherInRequestOrder) {
    answers["/a.bundle"] = MapBundle("a");
    answers["/c.bundle"] = MapBundle("c");
    http.Start();
    manager->DownloadSong(RemoteSong("a", "/a.bundle"), Success(), Failure(), nullptr);
    manager->DownloadSong(RemoteSong("b", "/missing.bundle"), Success(), Failure(), nullptr);
    manager->DownloadSong(RemoteSong("c", "/c.bundle"), Success(), Failure(), nullptr);
    // While the first runs the others wait behind it.
    Frames(1);
    EXPECT_TRUE(manager->IsBusy());
    EXPECT_EQ(manager->listItemDownloads.size(), 3u);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Idle(); }));
    EXPECT_EQ(told, (std::vector<std::string>{"+a", "-b", "+c"}));
    EXPECT_EQ(Requests(), (std::vector<std::string>{"/a.bundle", "/missing.bundle", "/c.bundle"}));
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Downloaded successfully", "Download failed", "Downloaded successfully"}));
    EXPECT_FALSE(fs::exists(Bundle("b")));
}

// Bad downloads end as one failure each and leave no file: an error page, a cut-off body, a
// bundle without the song's map, and an id that cannot name a file (no request at all).
TEST_F(DownloadManagerTest, ABadSongDownloadFailsOnceAndLeavesNoFile) {
    const std::string whole = MapBundle("cut");
    answers["/cut.bundle"] = whole.substr(0, whole.size() - 40);
    answers["/other.bundle"] = MapBundle("someone-else");
    http.Start();
    struct Case {
        std::string id, path;
        std::size_t requests;
    };
    const std::vector<Case> cases = {
        {"gone", "/gone.bundle", 1}, {"cut", "/cut.bundle", 1}, {"nomap", "/other.bundle", 1}, {"../up", "/x", 0}};
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        told.clear();
        manager->DownloadSong(RemoteSong(c.id, c.path), Success(), Failure(), nullptr);
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Idle(); }));
        Frames(5);
        EXPECT_EQ(told, std::vector<std::string>{"-" + c.id});
        EXPECT_EQ(Requests().size() - sent, c.requests);
        sent = Requests().size();
        std::error_code ec;
        EXPECT_TRUE(fs::is_empty(dataDir() + "/bundles", ec) || !fs::exists(dataDir() + "/bundles"));
    }
    EXPECT_EQ(Toasts(), std::vector<std::string>(cases.size(), "Download failed"));
}

// A song whose download fails while its map is at hand (its bundle is the current one) ends
// without either callback of the map delivery: it fails once, with one request, and goes.
TEST_F(DownloadManagerTest, ADownloadEndingWithoutAnOutcomeFailsOnceAndIsNotRepeated) {
    answers["/a.bundle"] = MapBundle("a");
    http.Start();
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    engine::RoutineHandle check =
        delivery->StartCoroutine(delivery->CheckAndDownloadMap(RemoteSong("a", "/a.bundle"), true, true));
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return !check.IsRunning(); }));
    ASSERT_TRUE(delivery->CurrentBundle());
    fs::remove_all(dataDir() + "/bundles");
    const std::size_t before = Requests().size();

    manager->DownloadSong(RemoteSong("a", "/moved.bundle"), Success(), Failure(), nullptr);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Idle(); }));
    Frames(30);
    EXPECT_EQ(told, std::vector<std::string>{"-a"});
    EXPECT_EQ(Requests().size() - before, 1u);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Download failed"});
}

// A character's outcome is the first result record its load yields; a load that goes on
// afterwards is stepped to its end without a second toast, and the next item does not wait
// for it. A load that yields neither record fails.
TEST_F(DownloadManagerTest, ACharacterIsToldItsFirstResultOnce) {
    struct Case {
        std::string name;
        std::vector<Step> script;
        std::string outcome, toast;
    };
    const std::vector<Case> cases = {
        {"loads", {Step::Frame, Step::Loaded, Step::Frame, Step::Loaded, Step::Empty, Step::Frame}, "+", "Downloaded successfully"},
        {"missing", {Step::Frame, Step::Empty, Step::Loaded}, "-", "Download failed"},
        {"silent", {Step::Frame, Step::Frame}, "-", "Download failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t toastsBefore = Toasts().size();
        auto character = std::make_shared<ScriptedCharacter>(c.name, c.script);
        std::vector<std::string> heard;
        auto success = [&heard](std::shared_ptr<CharacterResource> r) { heard.push_back("+" + r->id); };
        auto failure = [&heard](std::shared_ptr<CharacterResource> r) { heard.push_back("-" + r->id); };
        manager->DownloadCharacter(character, success, failure, nullptr);
        manager->DownloadCharacter(character, success, failure, nullptr);
        EXPECT_EQ(manager->listItemDownloads.size(), 1u);
        EXPECT_TRUE(manager->IsDownloadingCharacter(character));
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Idle(); }));
        Frames(10);
        EXPECT_EQ(heard, std::vector<std::string>{c.outcome + c.name});
        const std::vector<std::string> toasts = Toasts();
        ASSERT_EQ(toasts.size(), toastsBefore + 1);
        EXPECT_EQ(toasts.back(), c.toast);
        if (c.name == "loads") {
            EXPECT_EQ(character->StepsTaken(), 6) << "stepped to its end";
        }
    }

    // After a character's success the next item starts while the character's load runs out.
    auto slow = std::make_shared<ScriptedCharacter>(
        "slow", std::vector<Step>{Step::Loaded, Step::Frame, Step::Frame, Step::Frame, Step::Frame, Step::Frame});
    auto next = std::make_shared<ScriptedCharacter>("next", std::vector<Step>{Step::Loaded});
    manager->DownloadCharacter(slow, nullptr, nullptr, nullptr);
    manager->DownloadCharacter(next, nullptr, nullptr, nullptr);
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return Idle(); }));
    EXPECT_LT(slow->StepsTaken(), 6) << "the next item was done before the first load ran out";
    Frames(10);
    EXPECT_EQ(slow->StepsTaken(), 6);
}

}  // namespace
