/*
 * Writes bundles with AssetBundleWriter, or as hand-made ZIP archives, and checks what AssetBundle
 * opens, loads and refuses. A bundle is a ZIP with a manifest.json that lists its assets, and an
 * asset's type is chosen when it is loaded. Faults in the archive, the manifest or the declared
 * sizes stop the whole bundle from opening, while a damaged or oversized entry body fails only
 * when that asset is read. Failures give an empty pointer, and most tests also expect an error in
 * the log.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetBundle.h"
#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

using engine::AssetBundle;
using engine::AssetBundleWriter;
using nlohmann::json;

namespace {

std::string GoodBundle() {
    AssetBundleWriter w("songdata");
    w.AddJson("Assets/SongData/SongData.asset", {{"listSong", json::array()}});
    w.AddText("notes.txt", "{\"a\": 1}");
    // The explicit length keeps the leading zero byte, at which a plain literal would end.
    w.AddBytes("raw.bin", std::string("\x00\x01\xff", 3));
    return w.ToBytes();
}

// An archive built by hand, for manifests and entries the writer would not make.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // zip_close drops the archive's reference to the source. The extra one taken here keeps the
    // buffer alive so that the finished bytes can be read back, and zip_source_free releases it at
    // the end.
    zip_source_keep(target);
    // libzip borrows these bytes without copying (the last argument 0 also leaves their ownership
    // alone) and reads them in zip_close, so `entries` must live until then.
    for (const auto& [name, bytes] : entries)
        zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), 0), 0);
    zip_close(zip);
    zip_source_open(target);
    zip_stat_t st;
    zip_source_stat(target, &st);
    // The size comes from the stat call, so the string is allocated in full before reading
    // straight into it.
    std::string out(st.size, '\0');
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// The defaults are the format and version that the loader accepts, so a bad case changes just the
// field it is about.
std::string Manifest(const json& assets, int version = 2, const std::string& format = "fourlane-bundle") {
    return json{{"format", format}, {"version", version}, {"assets", assets}}.dump();
}

class AssetBundleTest : public testsupport::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = dataDir() + "/" + name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. A second call with the same name replaces the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(AssetBundleTest, OpensAFileAndLoadsEachKindOfAsset) {
    const auto bundle = AssetBundle::LoadFromFile(Write("bundle", GoodBundle()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "songdata");
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Assets/SongData/SongData.asset", "notes.txt", "raw.bin"}));
    EXPECT_TRUE(bundle->Contains("notes.txt"));
    // The manifest is in the archive but does not count as an asset.
    EXPECT_FALSE(bundle->Contains("manifest.json"));

    const auto catalogue = bundle->LoadAsset<engine::JsonAsset>("Assets/SongData/SongData.asset");
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->json.at("listSong").is_array());
    // Added as text, yet loadable as JSON, because the content is parsed for the type asked for.
    // raw.bin fails the same request below, since its bytes are not JSON.
    const auto notesJson = bundle->LoadAsset<engine::JsonAsset>("notes.txt");
    ASSERT_TRUE(notesJson);
    EXPECT_EQ(notesJson->json.at("a"), 1);
    const auto raw = bundle->LoadAsset<engine::TextAsset>("raw.bin");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->bytes(), std::string("\x00\x01\xff", 3));
    EXPECT_FALSE(bundle->LoadAsset<engine::JsonAsset>("raw.bin"));
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("missing"));
    // Reading twice gives the same bytes (entries are read on demand, not used up).
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("raw.bin")->bytes(), raw->bytes());
}

TEST_F(AssetBundleTest, TheWriterGivesTheSameBytesForTheSameAssetsAndRefusesBadNames) {
    // Two separate writers must agree byte for byte, so anything that varies by run, such as a
    // time stamp in an entry, would fail here.
    EXPECT_EQ(GoodBundle(), GoodBundle());
    AssetBundleWriter w("x");
    EXPECT_TRUE(w.AddText("a", "1"));
    // A refused duplicate leaves the first asset in place: "a" still reads "1" below.
    EXPECT_FALSE(w.AddText("a", "2"));
    EXPECT_FALSE(w.AddText("", "2"));
    EXPECT_FALSE(w.AddText("manifest.json", "{}"));
    const auto bundle = AssetBundle::LoadFromMemory(w.ToBytes(), "memory");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"a"});
    EXPECT_EQ(bundle->LoadAsset<engine::TextAsset>("a")->text, "1");

    const std::string path = dataDir() + "/sub/dir/x.bundle";
    // The test does not create sub/dir itself; WriteToFile has to cope with the missing
    // directories.
    ASSERT_TRUE(w.WriteToFile(path));
    EXPECT_TRUE(AssetBundle::LoadFromFile(path));
}

TEST_F(AssetBundleTest, UnloadKeepsLoadedObjectsAndEmptiesTheBundle) {
    const auto bundle = AssetBundle::LoadFromMemory(GoodBundle(), "memory");
    ASSERT_TRUE(bundle);
    const auto text = bundle->LoadAsset<engine::TextAsset>("notes.txt");
    // The bundle object stays usable after this but acts as an empty one, while `text` keeps its
    // own content.
    bundle->Unload(false);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("notes.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "{\"a\": 1}");
}

TEST_F(AssetBundleTest, ADamagedEntryFailsToLoadButTheOthersStillDo) {
    AssetBundleWriter w("d");
    // Without the compress argument the entry is stored as it is. That lets the search below find
    // the run of 'q' in the archive; deflated, it would not appear there.
    w.AddBytes("stored.bin", std::string(4000, 'q'));
    w.AddText("ok.txt", "fine");
    std::string bytes = w.ToBytes();
    // Flip one byte inside the stored entry's data: its CRC no longer matches.
    const auto at = bytes.find(std::string(100, 'q'));
    ASSERT_NE(at, std::string::npos);
    bytes[at + 50] = 'Z';
    const auto bundle = AssetBundle::LoadFromMemory(bytes, "damaged");
    // Opening does not check the entry's content, so the damage shows only when that asset is
    // loaded.
    ASSERT_TRUE(bundle);
    engine::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("stored.bin"));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
    ASSERT_TRUE(bundle->LoadAsset<engine::TextAsset>("ok.txt"));
}

struct BadBundle {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, in place of a
// dump of the struct.
void PrintTo(const BadBundle& bundle, std::ostream* os) { *os << bundle.name; }

// Joins the fixture, for Write and the data directory, with the parameter that supplies the broken
// bytes.
class InvalidBundle : public AssetBundleTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(InvalidBundle, DoesNotOpen) {
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(Write("bundle", GetParam().bytes)));
    EXPECT_FALSE(AssetBundle::LoadFromMemory(GetParam().bytes, "memory"));
    // At least one error for each of the two attempts, from the file and from memory.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2);
}

// The source of the two cut cases. A ZIP's directory record sits at its very end, so 3 missing
// bytes are enough to make the archive unreadable.
const std::string kGood = GoodBundle();

// The hand-made cases break one rule each: MissingEntry lists "a" and "b" but holds only "a", and
// DuplicateName lists "a" twice though the entry exists. The name also becomes the test's suffix,
// so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, InvalidBundle,
    ::testing::Values(
        BadBundle{"Empty", ""}, BadBundle{"CutOff", kGood.substr(0, kGood.size() - 3)},
        BadBundle{"CutInHalf", kGood.substr(0, kGood.size() / 2)},
        BadBundle{"ErrorPage", "<html><body>502 Bad Gateway</body></html>"},
        BadBundle{"OldJsonBundle", R"({"manifest":{"format":"fourlane-bundle","version":1},"assets":[]})"},
        BadBundle{"NoManifest", RawZip({{"a", "1"}})},
        BadBundle{"ManifestNotJson", RawZip({{"manifest.json", "{nope"}})},
        BadBundle{"OtherFormat", RawZip({{"manifest.json", Manifest(json::array(), 2, "zip")}})},
        BadBundle{"OtherVersion", RawZip({{"manifest.json", Manifest(json::array(), 1)}})},
        BadBundle{"NoAssetList", RawZip({{"manifest.json", R"({"format":"fourlane-bundle","version":2})"}})},
        BadBundle{"MissingEntry", RawZip({{"manifest.json", Manifest(json::array({"a", "b"}))}, {"a", "1"}})},
        BadBundle{"DuplicateName", RawZip({{"manifest.json", Manifest(json::array({"a", "a"}))}, {"a", "1"}})},
        BadBundle{"NameNotText", RawZip({{"manifest.json", Manifest(json::array({1}))}})},
        BadBundle{"ManifestAsAsset",
                  RawZip({{"manifest.json", Manifest(json::array({"manifest.json"}))}})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleTest, AMissingFileDoesNotOpen) {
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(dataDir() + "/nothing-here"));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

// Sets the inflated size that the archive's local header and directory declare for an entry.
void DeclareSize(std::string& zip, const std::string& name, std::uint32_t size) {
    // ZIP numbers are little-endian, the reverse of PutBig in a PNG: 1000 (0x3E8) is written as E8
    // 03 00 00.
    auto put = [&](size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>(size >> (8 * i));
    };
    // A local header has 30 fixed bytes before the name and keeps the inflated size at 22; a
    // directory record has 46 and keeps it at 24. Both are changed so that they agree. The
    // comparison covers only the length of `name`, so no other entry's name may begin with it.
    for (size_t at = 0; (at = zip.find("PK\x03\x04", at)) != std::string::npos; ++at)
        if (zip.compare(at + 30, name.size(), name) == 0) put(at + 22);
    for (size_t at = 0; (at = zip.find("PK\x01\x02", at)) != std::string::npos; ++at)
        if (zip.compare(at + 46, name.size(), name) == 0) put(at + 24);
}

TEST_F(AssetBundleTest, SizesOverTheCeilingsAreRefusedBeforeInflating) {
    // A deflated entry small on disk whose directory declares more than an entry may hold.
    AssetBundleWriter big("big");
    // The last argument asks for deflate, which shrinks a megabyte of one letter to very little.
    big.AddBytes("huge.bin", std::string(1u << 20, 'h'), true);
    std::string bomb = big.ToBytes();
    // This is 4294967280, the figure in the expected message. It stays below 0xFFFFFFFF, which in
    // a ZIP means that the size is held in a ZIP64 field.
    DeclareSize(bomb, "huge.bin", 0xFFFFFFF0u);
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bomb, "bomb.bundle"));
    EXPECT_TRUE(log.Contains("asset 'huge.bin' is 4294967280 bytes: larger than 256 MB")) << log.lines().size();

    // Entries each under the ceiling, over the bundle's ceiling together.
    AssetBundleWriter many("many");
    for (int i = 0; i < 5; ++i) many.AddBytes("part" + std::to_string(i), std::string(1000, 'p'), true);
    std::string parts = many.ToBytes();
    // 250 MB passes the 256 MB limit for one entry, but five make 1250 MB against 1024 MB. Four
    // would still fit, at 1000 MB.
    for (int i = 0; i < 5; ++i) DeclareSize(parts, "part" + std::to_string(i), 250u << 20);
    EXPECT_FALSE(AssetBundle::LoadFromFile(Write("many.bundle", parts)));
    EXPECT_TRUE(log.Contains("its assets are larger than 1024 MB together"));
}

TEST_F(AssetBundleTest, AnEntryThatInflatesPastItsDeclaredSizeFailsAlone) {
    AssetBundleWriter w("liar");
    w.AddBytes("liar.bin", std::string(200000, 'l'), true);
    w.AddText("fine.txt", "fine");
    std::string bytes = w.ToBytes();
    // The declared 1000 bytes are within the ceilings, so the bundle opens. The real 200000 bytes
    // come out only while inflating, which has to stop at the declared size.
    DeclareSize(bytes, "liar.bin", 1000);
    auto bundle = AssetBundle::LoadFromMemory(bytes, "liar.bundle");
    ASSERT_TRUE(bundle);
    engine::LogCapture log;
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("liar.bin"));
    EXPECT_TRUE(log.Contains("inflates to more than the 1000 bytes"));
    auto fine = bundle->LoadAsset<engine::TextAsset>("fine.txt");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->text, "fine");
}

TEST_F(AssetBundleTest, ManyAssetsAreFoundByName) {
    AssetBundleWriter w("many");
    for (int i = 0; i < 5000; ++i) w.AddText("a/" + std::to_string(i), std::to_string(i));
    auto bundle = AssetBundle::LoadFromMemory(w.ToBytes(), "many.bundle");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 5000u);
    // Names are listed in the order in which they were added; sorted as text, "a/4999" would not
    // be last.
    EXPECT_EQ(bundle->GetAllAssetNames()[4999], "a/4999");
    for (int i : {0, 1234, 4999}) {
        auto asset = bundle->LoadAsset<engine::TextAsset>("a/" + std::to_string(i));
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->text, std::to_string(i));
    }
    EXPECT_FALSE(bundle->Contains("a/5000"));
}

}  // namespace

namespace {

// A small record that reads itself the way the game's data records do: unknown keys are
// skipped, a key of the wrong kind makes the record unreadable.
struct SkinRecord {
    std::string id;
    int size = 0;
    std::string assetName;
    // LoadAsset<SkinRecord> builds the record through this function. A null result or a thrown
    // JSON error both have to end as a failed load, not as an exception in the caller.
    static std::shared_ptr<SkinRecord> FromJson(const nlohmann::json& j, const std::string& name) {
        if (!j.is_object()) return nullptr;
        auto r = std::make_shared<SkinRecord>();
        r->id = j.value("id", "");
        // A missing size keeps the default 0, but a text such as "three" makes get<int> throw.
        if (j.contains("size")) r->size = j.at("size").get<int>();
        r->assetName = name;
        return r;
    }
};

std::string TemplateAndRecordBundle() {
    AssetBundleWriter w("skins");
    w.AddJson("Assets/chars/HeroA.prefab", {{"name", "HeroA"}, {"components", json::array()}});
    w.AddJson("blue.asset", {{"id", "blue"}, {"size", 3}, {"unknown", true}});
    w.AddJson("badtype.asset", {{"id", "x"}, {"size", "three"}});
    w.AddJson("list.asset", json::array({1, 2}));
    // Added as text because AddJson takes a parsed value and could not hold broken JSON.
    w.AddText("notjson.txt", "{ cut");
    return w.ToBytes();
}

}  // namespace

TEST_F(AssetBundleTest, LoadsATemplateAndADataRecordByType) {
    const auto bundle = AssetBundle::LoadFromMemory(TemplateAndRecordBundle(), "memory");
    ASSERT_TRUE(bundle);
    const auto prefab = bundle->LoadAsset<engine::Prefab>("Assets/chars/HeroA.prefab");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->root.value("name", ""), "HeroA");
    EXPECT_EQ(prefab->path, "Assets/chars/HeroA.prefab");
    const auto record = bundle->LoadAsset<SkinRecord>("blue.asset");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->id, "blue");
    EXPECT_EQ(record->size, 3);
    EXPECT_EQ(record->assetName, "blue.asset");
    // A template outlives the bundle it came from.
    bundle->Unload(false);
    EXPECT_EQ(prefab->root.value("name", ""), "HeroA");
}

TEST_F(AssetBundleTest, AssetsThatAreNotTheAskedTypeGiveNothing) {
    const auto bundle = AssetBundle::LoadFromMemory(TemplateAndRecordBundle(), "memory");
    ASSERT_TRUE(bundle);
    struct Case {
        const char* asset;
        bool asTemplate;
    };
    // list.asset is tried both ways: it is valid JSON, but neither a record nor a template can be
    // made from an array.
    for (const Case& c : {Case{"badtype.asset", false}, Case{"list.asset", false}, Case{"notjson.txt", false},
                          Case{"missing.asset", false}, Case{"list.asset", true}, Case{"notjson.txt", true},
                          Case{"missing.prefab", true}}) {
        // A new capture for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        if (c.asTemplate)
            EXPECT_FALSE(bundle->LoadAsset<engine::Prefab>(c.asset)) << c.asset;
        else
            EXPECT_FALSE(bundle->LoadAsset<SkinRecord>(c.asset)) << c.asset;
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << c.asset;
    }
}
