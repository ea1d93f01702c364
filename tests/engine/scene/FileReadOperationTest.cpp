/*
 * Starts reads of a ten-byte file and of a missing one, steps frames until each is done, and
 * checks the success flag, the data and the error together.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/scene/FileReadOperation.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

namespace {

class FileReadOperationTest : public testsupport::EngineTest {};

TEST_F(FileReadOperationTest, ReadsAWholeFileOrARangeAndReportsWhatCannotBeRead) {
    const std::string path = dataDir() + "/bytes.bin";
    std::ofstream(path, std::ios::binary) << "0123456789";
    struct Case {
        std::string path;
        std::int64_t offset, size;
        bool ok;
        std::string data;
    };
    // Size -1 reads to the end of the file. An empty range at offset 10 is valid, but 8 + 5 passes
    // the end and fails with no partial data, and so does a start at 11.
    for (const Case& c : {Case{path, 0, -1, true, "0123456789"}, Case{path, 3, 4, true, "3456"},
                          Case{path, 10, 0, true, ""}, Case{path, 8, 5, false, ""}, Case{path, 11, -1, false, ""},
                          Case{dataDir() + "/missing.bin", 0, -1, false, ""}}) {
        auto read = engine::FileReadOperation::Read(c.path, c.offset, c.size);
        EXPECT_FALSE(read->isDone());  // never inside the call that asked
        ASSERT_TRUE(testsupport::StepFramesUntil([&] { return read->isDone(); })) << c.offset << "+" << c.size;
        EXPECT_EQ(read->succeeded(), c.ok) << c.offset << "+" << c.size;
        EXPECT_EQ(read->data(), c.data) << c.offset << "+" << c.size;
        EXPECT_EQ(read->error().empty(), c.ok) << c.offset << "+" << c.size;
    }
}

}  // namespace
