/*
 * Exercises the PlayerPrefs key-value store through its static calls. There is no explicit open:
 * the first access after a close has to reopen the store, and the tests rely on that to tell
 * stored values from values merely held in memory. Durability is checked by writing in child
 * processes that are killed, then reading from the parent.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/KilledProcess.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public testsupport::EngineTest {
protected:
    // Runs `body` in a child process that is killed with SIGKILL right after it.
    template <class F>
    void InKilledChild(F body) {
        testsupport::RunInKilledProcess(body);
    }
};

}  // namespace

TEST_F(PlayerPrefsTest, ValuesOfEachKindSurviveReopening) {
    PlayerPrefs::SetInt("coins", 250);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Đường ✓");
    // Save is not called here, so closing must itself write the pending values; the reads below
    // then come from the reopened store.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Đường ✓");
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneKindAndOtherKindsReadTheDefault) {
    PlayerPrefs::SetInt("k", 5);
    // A read of the wrong kind is not converted: the integer 5 comes back as the caller's default,
    // not as "5". Setting the key as a string then replaces the integer, so GetInt gives its
    // default 7.
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("k", -1.0f), -1.0f);
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "text");
}

TEST_F(PlayerPrefsTest, DeleteAndDeleteAllAreDurableAfterSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    // The write that follows belongs to the same session, so clearing must remove "b" without also
    // taking the later "c".
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
}

TEST_F(PlayerPrefsTest, UnsavedWritesDieWithTheProcessSavedOnesStay) {
    PlayerPrefs::SetInt("kept", 1);
    // Commits 1 before the child starts, so the child's unsaved 99 is the only change to this key
    // that can be lost.
    PlayerPrefs::Save();
    InKilledChild([] {
        PlayerPrefs::SetInt("lost", 2);
        PlayerPrefs::SetInt("kept", 99);
    });
    InKilledChild([] {
        PlayerPrefs::SetInt("saved", 3);
        PlayerPrefs::Save();
    });
    // The parent reopens the store before checking, so the reads see what the children left on
    // disk and not something loaded earlier.
    PlayerPrefs::DiscardAndClose();
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 3);
}

TEST_F(PlayerPrefsTest, CorruptStoreIsKeptAsideAndAFreshStoreWorks) {
    PlayerPrefs::DiscardAndClose();
    std::string path = PlayerPrefs::storePath();
    {
        // The inner scope closes the stream, so all 4096 bytes are in the file before the next
        // access opens it.
        std::ofstream out(path, std::ios::binary);
        out << std::string(4096, 'x');
    }
    LogCapture log;
    // This read is what opens the damaged store. It must still return the default, with exactly
    // one error logged.
    EXPECT_EQ(PlayerPrefs::GetInt("anything", 4), 4);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    bool keptAside = false;
    // Only the prefix is matched because the rest of the name is not fixed; rfind with position 0
    // is a starts-with test. The size of 4096 shows that the damaged file was kept whole.
    for (auto& e : fs::directory_iterator(dataDir()))
        if (e.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0 && fs::file_size(e.path()) == 4096)
            keptAside = true;
    EXPECT_TRUE(keptAside);
    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}
