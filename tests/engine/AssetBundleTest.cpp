/*
 * Builds bundle text as JSON, opens it through AssetBundle from a file or from memory, and queries
 * the result by asset name. The valid cases share one asset list that holds one entry for each
 * content key: json, text and base64. The parameterised cases feed in text that must be refused,
 * and expect both a falsy result and a logged error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/Log.h"
#include "support/EngineFixture.h"

using engine::AssetBundle;
using nlohmann::json;

namespace {

// The default manifest is the one the loader accepts, so a case that passes only assets can fail
// only because of those assets. Cases about the manifest do the reverse and keep the good assets.
std::string BundleText(const json& assets, const json& manifest = {{"format", "fourlane-bundle"}, {"version", 1}}) {
    return json{{"manifest", manifest}, {"assets", assets}}.dump();
}

const json kAssets = json::array({
    {{"name", "Assets/SongData/SongData.asset"}, {"json", {{"listSong", json::array()}}}},
    {{"name", "notes.txt"}, {"text", "{\"a\": 1}"}},
    {{"name", "raw.bin"}, {"base64", "AAH/"}},
});

class AssetBundleTest : public testsupport::EngineTest {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dataDir() + "/" + name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the caller gets the path and opens the file. Binary mode keeps the bytes exactly
        // as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(AssetBundleTest, OpensAFileAndLoadsEachKindOfAsset) {
    const auto bundle = AssetBundle::LoadFromFile(Write("bundle", BundleText(kAssets)));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "bundle");
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Assets/SongData/SongData.asset", "notes.txt", "raw.bin"}));

    const auto catalogue = bundle->LoadAsset<engine::JsonAsset>("Assets/SongData/SongData.asset");
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(catalogue->json.at("listSong").is_array());
    // This entry is stored as text, yet it also loads as JSON because its content parses. raw.bin
    // below does not, and gives a falsy result instead.
    const auto notesJson = bundle->LoadAsset<engine::JsonAsset>("notes.txt");
    ASSERT_TRUE(notesJson);
    EXPECT_EQ(notesJson->json.at("a"), 1);
    const auto raw = bundle->LoadAsset<engine::TextAsset>("raw.bin");
    ASSERT_TRUE(raw);
    // The explicit length is needed because the first byte is zero: built from the pointer alone,
    // the expected string would be empty.
    EXPECT_EQ(raw->bytes(), std::string("\x00\x01\xff", 3));
    EXPECT_FALSE(bundle->LoadAsset<engine::JsonAsset>("raw.bin"));
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("missing"));
}

TEST_F(AssetBundleTest, UnloadKeepsLoadedObjectsAndEmptiesTheBundle) {
    const auto bundle = AssetBundle::LoadFromMemory(BundleText(kAssets), "memory");
    ASSERT_TRUE(bundle);
    // Loaded before the unload on purpose: the object must outlive the bundle's contents, while a
    // new load of the same name must fail.
    const auto text = bundle->LoadAsset<engine::TextAsset>("notes.txt");
    bundle->Unload(false);
    EXPECT_TRUE(bundle->isUnloaded());
    EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    EXPECT_FALSE(bundle->LoadAsset<engine::TextAsset>("notes.txt"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "{\"a\": 1}");
}

struct BadBundle {
    const char* name;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name for a failing case
// instead of the struct's raw bytes.
void PrintTo(const BadBundle& bundle, std::ostream* os) { *os << bundle.name; }

class InvalidBundle : public AssetBundleTest, public ::testing::WithParamInterface<BadBundle> {};

TEST_P(InvalidBundle, DoesNotOpen) {
    // Must exist before the load, so that errors logged while opening are counted.
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(Write("bundle", GetParam().text)));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

// Has to stay below kAssets, since globals in one file are initialised in order of definition.
// Keys are dumped sorted, so the text ends with the manifest's version, and dropping three
// characters for CutOff removes "1}}".
const std::string kGood = BundleText(kAssets);

// Each name becomes part of a test name, so it must be unique and use only letters, digits or
// underscores. In LoneBase64Char the two adjacent literals join into five characters; the fifth
// carries six bits, too few for a byte.
INSTANTIATE_TEST_SUITE_P(
    All, InvalidBundle,
    ::testing::Values(
        BadBundle{"Empty", ""}, BadBundle{"CutOff", kGood.substr(0, kGood.size() - 3)},
        BadBundle{"ErrorPage", "<html><body>502 Bad Gateway</body></html>"},
        BadBundle{"OtherJson", R"({"listSong": []})"},
        BadBundle{"OtherFormat", BundleText(kAssets, {{"format", "zip"}, {"version", 1}})},
        BadBundle{"NewerVersion", BundleText(kAssets, {{"format", "fourlane-bundle"}, {"version", 2}})},
        BadBundle{"DuplicateName", BundleText(json::array({{{"name", "a"}, {"text", "1"}}, {{"name", "a"}, {"text", "2"}}}))},
        BadBundle{"TwoContents", BundleText(json::array({{{"name", "a"}, {"text", "1"}, {"json", 1}}}))},
        BadBundle{"NoContent", BundleText(json::array({{{"name", "a"}}}))},
        BadBundle{"NoName", BundleText(json::array({{{"text", "1"}}}))},
        BadBundle{"BadBase64", BundleText(json::array({{{"name", "a"}, {"base64", "A*=="}}}))},
        BadBundle{"LoneBase64Char", BundleText(json::array({{{"name", "a"}, {"base64", "QUJD" "Q"}}}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetBundleTest, AMissingFileDoesNotOpen) {
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(dataDir() + "/nothing-here"));
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
