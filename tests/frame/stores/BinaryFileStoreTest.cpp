#include "frame/stores/BinaryFileStore.h"
#include "frame/stores/NrbfSingleList.h"

#include "engine/platform/Application.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Hex(const std::string& text) {
    Bytes out;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::string kListName =
    "System.Collections.Generic.List`1[[System.Single, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// The list record up to its member values, as the format lays it out for List<float>.
Bytes ListRecordHead(const std::string& typeName = kListName, std::uint8_t itemsElementType = 0x0B) {
    return Join({
        Hex("00 01000000 FFFFFFFF 01000000 00000000"),  // SerializationHeaderRecord: root id 1, header id -1, version 1.0
        Hex("04"),                                       // SystemClassWithMembersAndTypes
        Hex("01000000"),                                 // object id 1
        Bytes{static_cast<std::uint8_t>(typeName.size())}, Ascii(typeName),  // type name, length 127 in one 7-bit byte
        Hex("03000000"),                                 // three members
        Hex("06"), Ascii("_items"), Hex("05"), Ascii("_size"), Hex("08"), Ascii("_version"),
        Hex("07 00 00"),                                 // member kinds: PrimitiveArray, Primitive, Primitive
        Bytes{itemsElementType}, Hex("08 08"),           // _items of Single (0x0B); _size and _version Int32 (0x08)
    });
}

// [1.0f, -2.5f] exactly as the store writes it. After the list record come its member
// values: _items as MemberReference (09) to object 2, _size 2, _version 0; then the array
// as ArraySinglePrimitive (0F): object id 2, length 2, element kind Single (0B), the floats
// little-endian (1.0f = 0x3F800000, -2.5f = 0xC0200000); then MessageEnd (0B).
Bytes KnownListStream() {
    return Join({
        ListRecordHead(),
        Hex("09 02000000  02000000  00000000"),
        Hex("0F 02000000 02000000 0B  0000803F 000020C0"),
        Hex("0B"),
    });
}

Bytes ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class BinaryFileStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    BinaryFileStore store{dir.path()};
};

TEST_F(BinaryFileStoreTest, FileNamesFollowTheKey) {
    EXPECT_EQ(store.FilePath(std::nullopt), dir / "gamedata.dat");
    EXPECT_EQ(store.FilePath("abc"), dir / "abc.dat");

    store.Save(std::vector<float>{1.0f}, std::nullopt);
    store.Save(std::vector<float>{2.0f}, "abc");
    EXPECT_TRUE(fs::is_regular_file(dir / "gamedata.dat"));
    EXPECT_TRUE(fs::is_regular_file(dir / "abc.dat"));
}

TEST_F(BinaryFileStoreTest, SavedListLoadsBack) {
    const std::vector<float> times = {0.5f, 1.25f, 3.75f, -0.0f, 1e-7f, 12345.678f};
    store.Save(times, "song-7");
    EXPECT_EQ(store.Load<std::vector<float>>("song-7"), times);

    store.Save(std::vector<float>{}, "empty");
    const auto empty = store.Load<std::vector<float>>("empty");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(BinaryFileStoreTest, FileIsTheKnownBinaryFormatStream) {
    store.Save(std::vector<float>{1.0f, -2.5f}, "known");
    EXPECT_EQ(ReadFileBytes(dir / "known.dat"), KnownListStream());
    EXPECT_EQ(NrbfSingleList::Decode(KnownListStream()), (std::vector<float>{1.0f, -2.5f}));
}

TEST_F(BinaryFileStoreTest, ShorterSaveLeavesOnlyTheNewContent) {
    store.Save(std::vector<float>(100, 4.0f), "known");
    store.Save(std::vector<float>{1.0f, -2.5f}, "known");
    EXPECT_EQ(ReadFileBytes(dir / "known.dat"), KnownListStream());
}

TEST_F(BinaryFileStoreTest, MissingFileLoadsAsNothingAndIsNotCreated) {
    EXPECT_FALSE(store.Load<std::vector<float>>("missing").has_value());
    EXPECT_FALSE(store.Load<std::vector<float>>(std::nullopt).has_value());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(BinaryFileStoreTest, DamagedFilesLoadAsNothingAndStayOnDisk) {
    const Bytes good = KnownListStream();
    const std::vector<Bytes> damaged = {
        {},
        Ascii("not a binary stream at all"),
        Bytes(good.begin(), good.end() - 1),                       // end record missing
        Bytes(good.begin(), good.begin() + 40),                     // cut inside the type name
        Join({ListRecordHead(), Hex("09 02000000 05000000 00000000 0F 02000000 02000000 0B 0000803F 000020C0 0B")}),  // _size above the array
        Join({ListRecordHead(), Hex("09 02000000 02000000 00000000 0F 03000000 02000000 0B 0000803F 000020C0 0B")}),  // array id not the referenced one
        Join({ListRecordHead(), Hex("09 02000000 02000000 00000000 0F 02000000 FFFFFF7F 0B 0000803F 0B")}),  // absurd array length
        Join({ListRecordHead(), Hex("09 02000000 02000000 00000000 0B")}),                          // referenced array never comes
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        WriteFileBytes(dir / "bad.dat", damaged[i]);
        EXPECT_FALSE(store.Load<std::vector<float>>("bad").has_value()) << "case " << i;
        EXPECT_EQ(ReadFileBytes(dir / "bad.dat"), damaged[i]) << "case " << i;
    }
}

TEST_F(BinaryFileStoreTest, OtherListTypesLoadAsNothing) {
    const std::string intList =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    WriteFileBytes(dir / "ints.dat", Join({ListRecordHead(intList, 0x08), Hex("09 02000000 01000000 00000000"),
                                            Hex("0F 02000000 01000000 08 07000000"), Hex("0B")}));
    EXPECT_FALSE(store.Load<std::vector<float>>("ints").has_value());
}

TEST_F(BinaryFileStoreTest, ReadsListsWithSpareCapacityAndAnOldTail) {
    // A list grown by two additions keeps a backing array of four with _size 2 and
    // _version 2; bytes after the end record (left by an older, longer file) are ignored.
    WriteFileBytes(dir / "grown.dat", Join({ListRecordHead(), Hex("09 02000000 02000000 02000000"),
                                             Hex("0F 02000000 04000000 0B 0000803F 000020C0 00000000 00000000"),
                                             Hex("0B"), Hex("0F 0F 0F 0F")}));
    EXPECT_EQ(store.Load<std::vector<float>>("grown"), (std::vector<float>{1.0f, -2.5f}));
}

TEST_F(BinaryFileStoreTest, KeysCannotLeaveTheFolder) {
    EXPECT_THROW(store.Save(std::vector<float>{1.0f}, "../escape"), std::invalid_argument);
    EXPECT_THROW(store.Save(std::vector<float>{1.0f}, ".."), std::invalid_argument);
    EXPECT_FALSE(store.Load<std::vector<float>>("a/b").has_value());
    EXPECT_FALSE(fs::exists(fs::path(dir.path()).parent_path() / "escape.dat"));
}

TEST_F(BinaryFileStoreTest, SaveFailureReachesTheCaller) {
    fs::create_directory(dir / "taken.dat");
    EXPECT_THROW(store.Save(std::vector<float>{1.0f}, "taken"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(dir / "taken.dat"));
}

class BinaryFileStoreInstanceTest : public testsupport::EngineTest {};

TEST_F(BinaryFileStoreInstanceTest, InstanceUsesThePersistentDataFolder) {
    EXPECT_EQ(BinaryFileStore::Instance().Folder(), engine::Application::persistentDataPath());
}

}  // namespace
