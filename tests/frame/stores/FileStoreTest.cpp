/*
 * Checks FileStore on real files: text and byte writes, reads, existence checks and deletion. A
 * write returns its path on success and an empty string on failure, so tests compare that result
 * first and then look at what is left on disk. Failures are provoked in three ways: a regular file
 * where a folder is needed, a folder at the target path, and a lowered file size limit. Each test
 * gets its own fixture object, with its own temporary folder and store.
 */
#include "frame/stores/FileStore.h"

#include "engine/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

class FileStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    FileStore store;

    // Gives bare names of the direct entries only, subfolders included. The order is whatever
    // directory_iterator yields, so compare the result only with lists of at most one name, or
    // sort it first.
    std::vector<std::string> FolderEntries(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(FileStoreTest, WriteTextCreatesMissingFolders) {
    const std::string path = dir / "a/b/c/catalog.json";
    EXPECT_EQ(store.WriteText(path, "{\"songs\":[]}"), path);
    EXPECT_TRUE(store.Exists(path));
    EXPECT_EQ(store.ReadText(path), "{\"songs\":[]}");
}

TEST_F(FileStoreTest, OverwriteWithShorterTextLeavesOnlyTheNewText) {
    const std::string path = dir / "note.txt";
    ASSERT_EQ(store.WriteText(path, "a much longer earlier content"), path);
    ASSERT_EQ(store.WriteText(path, "short"), path);
    // The first text has 29 characters and the second 5. A write that did not cut the file would
    // read back as "short" followed by the last 24 old characters.
    EXPECT_EQ(store.ReadText(path), "short");
    // Nothing but the file itself is left in the folder (no temporary files).
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"note.txt"});
}

TEST_F(FileStoreTest, BytesRoundTripIncludingEmptyContent) {
    const std::string path = dir / "blob.bin";
    // Zero bytes at the start and in the middle would end the content early if it were handled as
    // a C string, and 0xFF is not valid UTF-8.
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x10, 0x00, 0x7F};
    EXPECT_EQ(store.WriteBytes(path, bytes), path);
    EXPECT_EQ(store.ReadBytes(path), bytes);
    EXPECT_EQ(store.WriteBytes(path, {}), path);
    // An empty write must leave an empty file in place of the five bytes. This check tells that
    // apart from a write that removes the file.
    EXPECT_TRUE(store.Exists(path));
    EXPECT_TRUE(store.ReadBytes(path).empty());
}

TEST_F(FileStoreTest, WriteBelowAFileFailsWithEmptyTextAndAnExceptionRecord) {
    // The folder's place is taken by a regular file, so nothing can be written below it
    // (root ignores permission bits, so a read-only folder would not stop the write).
    const std::string blocker = dir / "blocker";
    ASSERT_EQ(store.WriteText(blocker, "keep me"), blocker);

    engine::LogCapture log;
    EXPECT_EQ(store.WriteText(blocker + "/inner/file.txt", "text"), "");
    EXPECT_EQ(store.WriteBytes(blocker + "/file.bin", {1, 2, 3}), "");
    // One record for each of the two failed writes is the minimum; the store may log more.
    EXPECT_GE(log.Count(engine::LogLevel::Exception), 2);
    EXPECT_EQ(store.ReadText(blocker), "keep me");
}

TEST_F(FileStoreTest, WriteOverAFolderFailsAndKeepsTheFolder) {
    const std::string folder = dir / "images";
    ASSERT_EQ(store.WriteText(folder + "/inside.png", "png"), folder + "/inside.png");

    engine::LogCapture log;
    EXPECT_EQ(store.WriteText(folder, "text"), "");
    EXPECT_EQ(store.WriteBytes(folder, {1}), "");
    // The record has to carry the path, so that the log shows which write failed.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, folder));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(store.ReadText(folder + "/inside.png"), "png");
}

// Lowers the largest file size this process may write, so that a write fails midway
// (this limit holds for root too). Writes past it fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends the
    // process. Only the soft limit is lowered: an unprivileged process may raise that again up to
    // the hard limit, but could not raise a lowered hard limit.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // Undone in reverse order, so that the low limit is never in force together with the
        // earlier signal handling.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    // Limit and handler belong to the whole process, so the earlier values are kept here and
    // objects of this class must be nested, not overlapped.
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(FileStoreTest, FailedWriteKeepsTheEarlierFile) {
    const std::string path = dir / "cache/catalog.json";
    ASSERT_EQ(store.WriteText(path, "old catalogue"), path);

    engine::LogCapture log;
    // Declared outside the block so that the comparisons, which print when they fail, run after
    // the limit is lifted.
    std::string textResult, bytesResult;
    {
        // Nothing else is printed while the limit holds: output to a file would fail too.
        FileSizeLimit limit(64);
        // 4096 bytes against a limit of 64: a file can still be created and its first bytes
        // written, so the failure comes during the write and not when opening.
        textResult = store.WriteText(path, std::string(4096, 'n'));
        bytesResult = store.WriteBytes(path, std::vector<std::uint8_t>(4096, 7));
    }
    EXPECT_EQ(textResult, "");
    EXPECT_EQ(bytesResult, "");
    EXPECT_GE(log.Count(engine::LogLevel::Exception), 2);
    // The earlier text survives only if the store leaves the target untouched until the new
    // content is completely written.
    EXPECT_EQ(store.ReadText(path), "old catalogue");
    EXPECT_EQ(FolderEntries(dir / "cache"), std::vector<std::string>{"catalog.json"});
}

TEST_F(FileStoreTest, ExistsOnlyForFiles) {
    const std::string file = dir / "f.txt";
    ASSERT_EQ(store.WriteText(file, "x"), file);
    EXPECT_TRUE(store.Exists(file));
    // The folder is there on disk, but Exists answers for files only. The empty path below must
    // give false as well, not an exception.
    EXPECT_FALSE(store.Exists(dir.path()));
    EXPECT_FALSE(store.Exists(dir / "missing.txt"));
    EXPECT_FALSE(store.Exists(""));
}

TEST_F(FileStoreTest, DeleteRemovesFilesAndIgnoresMissingPaths) {
    const std::string file = dir / "f.txt";
    ASSERT_EQ(store.WriteText(file, "x"), file);
    store.Delete(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_NO_THROW(store.Delete(file));
    // Here even the parent folders are missing, which must count as "nothing to delete" just like
    // a missing file.
    EXPECT_NO_THROW(store.Delete(dir / "nowhere/at/all"));
    // A folder is not a file: Delete leaves it.
    store.Delete(dir.path());
    EXPECT_TRUE(fs::is_directory(dir.path()));
}

TEST_F(FileStoreTest, DeleteDirectoryRemovesTheWholeTree) {
    const std::string root = dir / "CloudBannerImage";
    ASSERT_NE(store.WriteText(root + "/host/a.png", "a"), "");
    ASSERT_NE(store.WriteText(root + "/host/deep/b.png", "b"), "");
    store.DeleteDirectory(root);
    EXPECT_FALSE(fs::exists(root));
    EXPECT_NO_THROW(store.DeleteDirectory(root));
    // A file path is not a folder: DeleteDirectory leaves it.
    const std::string file = dir / "keep.txt";
    ASSERT_EQ(store.WriteText(file, "k"), file);
    store.DeleteDirectory(file);
    EXPECT_TRUE(store.Exists(file));
}

TEST_F(FileStoreTest, ReadingAMissingFileFails) {
    EXPECT_THROW(store.ReadText(dir / "missing.json"), fs::filesystem_error);
    EXPECT_THROW(store.ReadBytes(dir / "missing.bin"), fs::filesystem_error);
    // A folder fails with the same exception type as a missing file, so callers need only one
    // handler.
    EXPECT_THROW(store.ReadText(dir.path()), fs::filesystem_error);
}

TEST_F(FileStoreTest, ReadTextDropsAByteOrderMark) {
    const std::string path = dir / "bom.txt";
    // Written as bytes so that exactly these five reach the file; reading as text must return only
    // the last two.
    ASSERT_EQ(store.WriteBytes(path, {0xEF, 0xBB, 0xBF, 'h', 'i'}), path);
    EXPECT_EQ(store.ReadText(path), "hi");
}

}  // namespace
