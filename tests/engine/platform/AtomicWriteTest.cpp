// Files written through a temporary file and a rename: what killed writers leave behind is
// removed by the next write to the folder, and only that.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using engine::Application;

namespace {

class AtomicWriteTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> Temporaries(const std::string& folder) const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static void Touch(const std::string& path) { std::ofstream(path) << "partial"; }
};

// The id of a process that has ended (and been reaped), so no process of that id runs now.
pid_t EndedProcessId() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(AtomicWriteTest, WritersKilledMidWriteLeaveNoTemporaryFileAfterTheNextWrite) {
    const std::string folder = dataDir() + "/cache";
    const std::string target = folder + "/catalogue.json";
    const std::string content(512 * 1024, 'c');
    fs::create_directories(folder);
    for (int i = 0; i < 50; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) Application::WriteFileAtomic(target, content);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + i % 7));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_TRUE(Application::WriteFileAtomic(folder + "/other.json", "{}"));
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
    // The target is whole whenever it exists: never a half-written file.
    if (fs::exists(target)) {
        EXPECT_EQ(fs::file_size(target), content.size());
    }
}

TEST_F(AtomicWriteTest, OnlyTemporaryFilesOfEndedWritersAreRemoved) {
    const std::string folder = dataDir() + "/images";
    fs::create_directories(folder);
    const std::string dead = std::to_string(EndedProcessId());
    const std::string self = std::to_string(getpid());
    Touch(folder + "/a.png.tmp-" + dead + "-123");  // a killed writer: removed
    Touch(folder + "/b.png.tmp-1-77");               // a running process (init): kept
    Touch(folder + "/c.png.tmp-" + self + "-9");     // this process, maybe mid-write: kept
    Touch(folder + "/d.png.tmp-55");                 // the form without the writer's id, new: kept
    Touch(folder + "/e.png.tmp-56");                 // the same, an hour old: removed
    fs::last_write_time(folder + "/e.png.tmp-56", fs::file_time_type::clock::now() - std::chrono::hours(1));
    Touch(folder + "/notes.tmp-draft");              // not this pattern: kept
    fs::create_directory(folder + "/dir.tmp-" + dead + "-1");  // a folder: kept
    ASSERT_TRUE(Application::WriteFileAtomic(folder + "/f.png", "png"));
    EXPECT_EQ(Temporaries(folder), (std::vector<std::string>{"b.png.tmp-1-77", "c.png.tmp-" + self + "-9",
                                                             "d.png.tmp-55", "dir.tmp-" + dead + "-1",
                                                             "notes.tmp-draft"}));
}

}  // namespace
