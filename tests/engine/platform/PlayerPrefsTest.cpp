/*
 * Checks PlayerPrefs against its SQLite file by writing values, closing the store and reading
 * again, the first Get or Set after a close opening the file by itself. Trouble is staged from
 * outside: a child process killed without a shutdown, junk bytes in place of the file, and a
 * second SQLite connection that plants odd rows, holds a lock or refuses writes. The store is one
 * static state for the whole process, so tests that need a fresh load close or discard it first;
 * otherwise the values in memory would answer. LogCapture is created just before the step under
 * test, so its counts leave out the setup.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/KilledProcess.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// SIGKILL cannot be caught, so nothing in the child gets a chance to flush the store on the way
// out.
class PlayerPrefsTest : public testsupport::EngineTest {
protected:
    // Runs `body` in a child process that is killed with SIGKILL right after it.
    template <class F>
    void InKilledChild(F body) {
        testsupport::RunInKilledProcess(body);
    }
};

}  // namespace

// The reads after Close load from disk, so they check the file and not the values in memory. The
// name holds multi-byte UTF-8, which would show any cut or re-encoding.
TEST_F(PlayerPrefsTest, ValuesOfEachKindSurviveReopening) {
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Đường ✓");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Đường ✓");
}

// A read of another kind is not converted: the int 5 is neither "5" nor 5.0, and the caller's
// default comes back. Setting the key as text replaces the int, so GetInt then gives 7 and not the
// old 5.
TEST_F(PlayerPrefsTest, AKeyHoldsOneKindAndOtherKindsReadTheDefault) {
    PlayerPrefs::SetInt("k", 5);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
}

TEST_F(PlayerPrefsTest, DeleteAndDeleteAllAreDurableAfterSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    // Puts both rows on disk first, so that the delete below has a stored row to remove.
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // The clear and the later set are both pending at the same Close; "c" survives only if they
    // take effect in the order of the calls.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, UnsavedWritesDieWithTheProcessSavedOnesStay) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    // This child overwrites "kept" as well as adding "lost", so both a changed and a new key are
    // shown to need a Save.
    InKilledChild([] {
        PlayerPrefs::SetInt("lost", 2);
        PlayerPrefs::SetInt("kept", 99);
    });
    InKilledChild([] {
        PlayerPrefs::SetInt("saved", 3);
        PlayerPrefs::Save();
    });
    // This process still has the values it loaded before the children ran. Dropping them makes the
    // next reads come from the file, where the second child's "saved" is.
    PlayerPrefs::DiscardAndClose();
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 3);
}

TEST_F(PlayerPrefsTest, CorruptStoreIsKeptAsideAndAFreshStoreWorks) {
    PlayerPrefs::DiscardAndClose();
    std::string path = PlayerPrefs::storePath();
    {
        std::ofstream out(path, std::ios::binary);
        // A run of 'x' lacks SQLite's file header, so it does not open as a database. The size of
        // 4096 also serves to recognise the kept copy below.
        out << std::string(4096, 'x');
    }
    LogCapture log;
    // The first access meets the bad file: the caller's default 4 comes back, with a single error
    // logged.
    EXPECT_EQ(PlayerPrefs::GetInt("anything", 4), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    bool keptAside = false;
    // Only the start of the name is fixed; the equal size shows that the old bytes were kept
    // whole.
    for (auto& e : fs::directory_iterator(dataDir()))
        if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0 && fs::file_size(e.path()) == 4096)
            keptAside = true;
    EXPECT_TRUE(keptAside);
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

namespace {

// A second connection to the store file, as another process (or a tool) would hold it.
class OtherConnection {
public:
    // SQLITE_OPEN_CREATE lets a test build the store file before PlayerPrefs has made one.
    explicit OtherConnection(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    }
    // Closing also rolls back a transaction that is still open, which frees its lock.
    ~OtherConnection() { sqlite3_close_v2(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        // ASSERT_EQ returns from Exec only, which is why Exec is void; the calling test runs on
        // after a failure.
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
    }

private:
    sqlite3* db_ = nullptr;
};

// A file that cannot be opened reads as an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to let two listings be
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_F(PlayerPrefsTest, RowsThatAreNotTheStoresOwnAreSkippedAndTheRestLoad) {
    PlayerPrefs::DiscardAndClose();
    {
        // A table of another form than the store writes, so that it can hold such rows.
        OtherConnection other(PlayerPrefs::storePath());
        // Columns without a type keep each value as it was inserted, so text can sit in ival and
        // NULL in key.
        other.Exec("CREATE TABLE prefs(key, kind, ival, fval, sval)");
        // Kind 0 takes its value from ival, 1 from fval and 2 from sval. Three of the ten rows are
        // good: coins, volume and name. Among the others, 5000000000 is above the 32-bit maximum
        // of 2147483647, and 42 is a number where the key should be text.
        other.Exec(
            "INSERT INTO prefs VALUES (NULL, 0, 1, NULL, NULL), ('coins', 0, 250, NULL, NULL), "
            "('strange-kind', 7, 1, NULL, NULL), ('int-as-text', 0, 'many', NULL, NULL), "
            "('too-big', 0, 5000000000, NULL, NULL), ('float-null', 1, NULL, NULL, NULL), "
            "('text-null', 2, NULL, NULL, NULL), (42, 2, NULL, NULL, 'x'), ('volume', 1, NULL, 0.5, NULL), "
            "('name', 2, NULL, NULL, 'Ann')");
    }
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    for (const char* key : {"strange-kind", "int-as-text", "too-big", "float-null", "text-null", "42"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    // One warning for each of the seven bad rows, in row order. Index 2 is 'int-as-text', the
    // fourth row, because 'coins' loads without a warning.
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_NE(warnings[0].find("skipped row 1 (NULL, 0, 1, NULL, NULL)"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("the key is NULL"), std::string::npos);
    EXPECT_NE(warnings[2].find("'int-as-text'"), std::string::npos) << warnings[2];
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    // The store stays in use: a changed key is written over its old row, the skipped rows stay.
    PlayerPrefs::SetInt("coins", 300);
    EXPECT_TRUE(PlayerPrefs::Close());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 300);
    EXPECT_TRUE(fs::exists(PlayerPrefs::storePath()));
    EXPECT_EQ(FolderNames(dataDir()).front(), "prefs.sqlite");
}

TEST_F(PlayerPrefsTest, AStoreHeldByAnotherProcessIsWaitedForThenLeftAlone) {
    PlayerPrefs::SetInt("coins", 250);
    ASSERT_TRUE(PlayerPrefs::Close());
    const std::string path = PlayerPrefs::storePath();
    {
        // Released while the store waits: the run goes on with the store on disk.
        OtherConnection other(path);
        other.Exec("BEGIN EXCLUSIVE");
        // The lock has to be released from another thread, because the GetInt below blocks this
        // one while it waits. The test passes only if the store waits longer than 300 ms.
        std::thread release([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            other.Exec("COMMIT");
        });
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
        // The thread uses `other` by reference, so it must end before the scope destroys the
        // connection.
        release.join();
        EXPECT_FALSE(PlayerPrefs::isMemoryOnly());
        PlayerPrefs::DiscardAndClose();
    }
    // Taken while nobody has the store open, so that the comparison at the end shows any write or
    // side file left by the locked-out run.
    const std::string before = FileBytes(path);
    const std::vector<std::string> namesBefore = FolderNames(dataDir());
    // Held by pointer so that it can be closed before the final comparison.
    auto other = std::make_unique<OtherConnection>(path);
    other->Exec("BEGIN EXCLUSIVE");
    LogCapture log;
    PlayerPrefs::SetInt("coins", 999);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 999) << "the run goes on in memory";
    EXPECT_TRUE(PlayerPrefs::isMemoryOnly());
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in use by another process; this run's changes will not be saved"));
    // Close reports the loss and also ends the memory-only state: the last read below opens the
    // file again and finds 250, not 999.
    EXPECT_FALSE(PlayerPrefs::Close()) << "a change of this run was not saved";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 changes of this run were not saved"));
    EXPECT_FALSE(log.Contains("corrupt"));
    other->Exec("COMMIT");
    other.reset();
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(FolderNames(dataDir()), namesBefore);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeOpenedHereIsNeitherMovedNorCalledCorrupt) {
    // Neither case is damage: a plain file cannot contain the store, and a folder stands where the
    // store file should be. The inner folder "x" keeps that folder from being empty, so a plain
    // remove would not clear it away.
    const struct {
        const char* name;
        std::function<void(const std::string& dir)> make;  // prepares the data folder `dir`
    } cases[] = {
        {"data folder is a file", [](const std::string& dir) { std::ofstream(dir) << "not a folder"; }},
        {"store is a folder", [](const std::string& dir) { fs::create_directories(dir + "/prefs.sqlite/x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = dataDir() + "/case";
        // Both cases use the same path, once as a file and once as a folder, so the previous one
        // is cleared first.
        fs::remove_all(dir);
        c.make(dir);
        Application::SetPersistentDataPath(dir);
        PlayerPrefs::DiscardAndClose();
        LogCapture log;
        PlayerPrefs::SetInt("k", 1);
        EXPECT_EQ(PlayerPrefs::GetInt("k"), 1);
        EXPECT_TRUE(PlayerPrefs::isMemoryOnly());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("this run's changes will not be saved"));
        EXPECT_FALSE(log.Contains("kept as"));
        EXPECT_FALSE(PlayerPrefs::Close());
        // The walk starts one level above the case folder, so a copy put beside it would be found
        // too.
        for (auto& e : fs::recursive_directory_iterator(dataDir()))
            EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
    }
}

TEST_F(PlayerPrefsTest, ASaveRefusedAtShutdownIsLoggedWithItsReasonAndReported) {
    PlayerPrefs::SetInt("coins", 1);
    // The trigger below needs the prefs table, which this first save has put into the file.
    ASSERT_TRUE(PlayerPrefs::Save());
    {
        OtherConnection other(PlayerPrefs::storePath());
        // The trigger aborts inserts only, so the store still opens and reads normally and the
        // failure comes at the save.
        other.Exec("CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'writes refused'); END");
    }
    LogCapture log;
    PlayerPrefs::SetInt("coins", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(writes refused); the changes stay pending")) << "the reason is named";
    log.Clear();
    // The failed Save left the change pending, so Close counts it as lost and names the same
    // reason.
    EXPECT_FALSE(PlayerPrefs::Close());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 changes of this run were not saved: the store "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "(writes refused)"));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1) << "the saved value stays";
}
