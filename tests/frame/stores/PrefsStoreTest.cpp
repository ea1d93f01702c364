/*
 * Checks how PrefsStore puts typed values into PlayerPrefs: which types it takes, how it refuses
 * others, what it logs and when a write outlives the process. Values go in through the store and
 * are read back through it or directly from PlayerPrefs, which shows the stored form. Several
 * tests compare whole messages, so their exact wording and spelling are part of what callers can
 * rely on.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/PrefsStore.h"
#include "support/EngineFixture.h"
#include "support/KilledProcess.h"

using engine::LogCapture;
using engine::PlayerPrefs;

namespace {

class PrefsStoreTest : public testsupport::EngineTest {
protected:
    PrefsStore store;

    // Runs `body` in a child process that is killed with SIGKILL right after it.
    template <class F>
    void InKilledChild(F body) {
        // The child's changes in memory die with it, so the parent can later find only what the
        // child saved.
        testsupport::RunInKilledProcess(body);
    }

    // Turns a failure into its message. The closing text makes a missing exception show up as a
    // readable mismatch; anything not derived from std::exception passes through.
    template <class F>
    std::string FailureText(F f) {
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "(no failure)";
    }
};

TEST_F(PrefsStoreTest, IntegersFloatsAndTextsRoundTrip) {
    store.Set("i", 5);
    // The casts choose the value's type, as a bare literal would be an int. 70000 does not fit 16
    // bits but does fit 32, so it is an acceptable 64-bit value.
    store.Set("s16", static_cast<std::int16_t>(-1234));
    store.Set("i64", static_cast<std::int64_t>(70000));
    store.Set("f", 1.5f);
    store.Set("t", std::string("Đường ✓"));
    EXPECT_EQ(store.Get<int>("i", 0), 5);
    EXPECT_EQ(store.Get<std::int16_t>("s16", 0), -1234);
    EXPECT_EQ(PlayerPrefs::GetInt("s16"), -1234);  // stored as the same integer
    EXPECT_EQ(store.Get<std::int64_t>("i64", 0), 70000);
    EXPECT_FLOAT_EQ(store.Get<float>("f", 0), 1.5f);
    EXPECT_EQ(store.Get<std::string>("t", ""), "Đường ✓");
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheDefault) {
    EXPECT_EQ(store.Get<int>("never", 42), 42);
    EXPECT_FLOAT_EQ(store.Get<float>("never", -2.5f), -2.5f);
    EXPECT_EQ(store.Get("never", "fallback"), "fallback");
    // A default an integer key cannot hold still comes back for an absent key, and a
    // stored 0 is not mistaken for "absent".
    EXPECT_EQ(store.Get<std::int64_t>("never", INT64_C(1) << 40), INT64_C(1) << 40);
    store.Set("zero", 0);
    EXPECT_EQ(store.Get<std::int64_t>("zero", INT64_C(1) << 40), 0);
}

TEST_F(PrefsStoreTest, UnsupportedValuesFailWithTheirTypeNameAndWriteNothing) {
    struct Case {
        StoreValue value;
        const char* message;
    };
    const Case cases[] = {
        {true, "Unsupport type: Boolean"},
        {static_cast<std::uint16_t>(3), "Unsupport type: UInt16"},
        {3u, "Unsupport type: UInt32"},
        {static_cast<std::uint64_t>(3), "Unsupport type: UInt64"},
        {2.5, "Unsupport type: Double"},
        {StoreValue(), "Unsupport type: "},
        {StoreValue::OfObject("PlayResult"), "Unsupport type: PlayResult"},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so finding "before" afterwards shows that this very value wrote
        // nothing. An empty StoreValue has no type name, so its message ends after the colon.
        PlayerPrefs::SetString("k", "before");
        EXPECT_EQ(FailureText([&] { store.Set("k", c.value); }), c.message);
        EXPECT_EQ(PlayerPrefs::GetString("k"), "before") << c.message;
    }
    EXPECT_THROW(store.Set("k", true), std::invalid_argument);
}

TEST_F(PrefsStoreTest, A64BitValueOutsideTheIntegerRangeIsRefused) {
    store.Set("k", 7);
    // 2^40 is 1099511627776, far above the 32-bit maximum of 2147483647. The type is supported and
    // only the value is not, hence a different exception than for a bool; the 7 stays.
    EXPECT_THROW(store.Set("k", INT64_C(1) << 40), std::out_of_range);
    EXPECT_EQ(store.Get<int>("k", 0), 7);
}

TEST_F(PrefsStoreTest, UnsupportedReadTypesFailWithTypeAndTypeCode) {
    // The key exists, so the failures below come from the requested type and not from a missing
    // entry.
    store.Set("k", 1);
    EXPECT_EQ(FailureText([&] { store.Get<bool>("k", false); }), "Unsupport type: Boolean, Boolean");
    EXPECT_EQ(FailureText([&] { store.Get<double>("k", 0.0); }), "Unsupport type: Double, Double");
    EXPECT_EQ(FailureText([&] { store.Get<std::uint32_t>("k", 0u); }), "Unsupport type: UInt32, UInt32");
}

TEST_F(PrefsStoreTest, EachSetLogsOneTypeCodeLine) {
    LogCapture log;
    store.Set("a", 5);
    EXPECT_EQ(log.CountStartingWith("typecode: "), 1);
    EXPECT_TRUE(log.Contains("typecode: Int32, 9"));
    store.Set("b", 1.5f);
    store.Set("c", static_cast<std::int16_t>(2));
    store.Set("d", "text");
    // The refused bool is logged too, so the type line is written before the type is rejected.
    // That makes five lines for a, b, c, d and e.
    EXPECT_THROW(store.Set("e", true), std::invalid_argument);
    EXPECT_EQ(log.CountStartingWith("typecode: "), 5);
    for (const char* line : {"typecode: Single, 13", "typecode: Int16, 7", "typecode: String, 18",
                             "typecode: Boolean, 3"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(PrefsStoreTest, DeleteRemovesAndToleratesAbsentKeys) {
    store.Set("k", 3);
    store.Delete("k");
    store.Delete("never");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(PrefsStoreTest, WritesAreDurableOnlyAfterTheStoreIsSaved) {
    // This child never saves. The second child starts from the parent's memory, where "lost" was
    // never set, so its Save cannot carry that key along.
    InKilledChild([this] { store.Set("lost", 2); });
    InKilledChild([this] {
        store.Set("kept", 3);
        store.Save();
    });
    // Drops what the parent holds in memory, so that the reads below answer from what the children
    // left in storage.
    PlayerPrefs::DiscardAndClose();
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
    EXPECT_EQ(store.Get<int>("kept", 0), 3);
}

}  // namespace
