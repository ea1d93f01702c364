/*
 * Opens a JSON bundle, checks it and hands out copies of its assets. LoadFromFile reads the file
 * whole and passes the text to LoadFromMemory, which validates the manifest and then each entry; a
 * single bad entry rejects the entire bundle, so a partly filled one is never returned. Loading
 * looks entries up through Find and converts them to the requested type. Unload empties the entry
 * list, which makes later lookups fail.
 */
#include "engine/AssetBundle.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace {

// Collects 6 bits per character and emits a byte whenever 8 or more are waiting. "TWFu" (19, 22,
// 5, 46) gives the three bytes "Man"; the bits left over after each character are 6, 4, 2 and 0.
// Characters outside the alphabet, line breaks and spaces included, make the result null.
std::optional<std::string> DecodeBase64(const std::string& in) {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // The cast matters where char is signed: a byte above 127 would otherwise become a
        // negative index. The lookup below casts for the same reason.
        for (size_t i = 0; i < alphabet.size(); ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
        return t;
    }();
    std::string out;
    out.reserve(in.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int bits = 0;
    size_t padding = 0;
    for (char c : in) {
        if (c == '=') {
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after the padding
        const int v = table[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        // Old bits shifted off the top of the unsigned buffer were already emitted, so they do no
        // harm.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    // Unpadded input passes: "TQ" leaves 4 spare bits after "M" and is accepted, while a single
    // "T" leaves 6 bits, too few for a byte, and is refused.
    if (padding > 2 || bits >= 6) return std::nullopt;  // a lone sixth of a byte is no data
    return out;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Debug::LogError("AssetBundle: no bundle file at '" + path + "'");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // Streaming a buffer that yields no characters sets the fail bit, so an empty file also ends
    // here.
    if (!in || !(text << in.rdbuf())) {
        Debug::LogError("AssetBundle: cannot read '" + path + "'");
        return nullptr;
    }
    return LoadFromMemory(text.str(), path);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::string& text, const std::string& origin) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("AssetBundle: '" + origin + "' is not a bundle: " + why);
        return std::shared_ptr<AssetBundle>();
    };
    // With exceptions switched off, a syntax error comes back as a discarded value, tested on the
    // next line.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("not valid JSON (cut off or another kind of file)");
    if (!root.is_object()) return fail("not a JSON object");

    const auto manifest = root.find("manifest");
    if (manifest == root.end() || !manifest->is_object()) return fail("no manifest");
    const auto format = manifest->find("format");
    // The type is tested before get, which would throw on a value of another type. The same order
    // is kept for the other fields.
    if (format == manifest->end() || !format->is_string() || format->get<std::string>() != Format)
        return fail("unknown format");
    const auto version = manifest->find("version");
    // The number must be stored as an integer: 1 passes, but 1.0 is parsed as floating point and
    // is refused.
    if (version == manifest->end() || !version->is_number_integer() || version->get<long long>() != Version)
        return fail("unsupported version");

    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    const auto name = manifest->find("name");
    // A missing, empty or non-string name is no error; the last part of origin is used, so
    // "/tmp/songs.bundle" gives "songs.bundle".
    bundle->name_ = name != manifest->end() && name->is_string() && !name->get<std::string>().empty()
                        ? name->get<std::string>()
                        : FileName(origin);

    const auto assets = root.find("assets");
    if (assets == root.end() || !assets->is_array()) return fail("no asset list");
    std::set<std::string> names;
    for (const auto& item : *assets) {
        if (!item.is_object()) return fail("an asset entry is not an object");
        const auto itemName = item.find("name");
        if (itemName == item.end() || !itemName->is_string() || itemName->get<std::string>().empty())
            return fail("an asset has no name");
        Entry entry;
        entry.name = itemName->get<std::string>();
        // Find returns the first match, so a second entry of the same name could never be reached.
        if (!names.insert(entry.name).second) return fail("asset '" + entry.name + "' appears twice");

        const bool hasJson = item.contains("json"), hasText = item.contains("text"), hasBinary = item.contains("base64");
        // Counts the content keys present: json together with text makes 2 and none makes 0, and
        // both are refused. A json key whose value is null still counts as present.
        if (int(hasJson) + int(hasText) + int(hasBinary) != 1)
            return fail("asset '" + entry.name + "' needs exactly one of json, text, base64");
        if (hasJson) {
            entry.kind = Kind::Json;
            entry.json = item.at("json");
        } else {
            const auto& content = item.at(hasText ? "text" : "base64");
            if (!content.is_string()) return fail("asset '" + entry.name + "' content is not a string");
            if (hasText) {
                entry.kind = Kind::Text;
                entry.text = content.get<std::string>();
            } else {
                auto bytes = DecodeBase64(content.get<std::string>());
                if (!bytes) return fail("asset '" + entry.name + "' is not valid base64");
                entry.kind = Kind::Binary;
                entry.text = std::move(*bytes);
            }
        }
        bundle->entries_.push_back(std::move(entry));
    }
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

bool AssetBundle::Contains(const std::string& assetName) const { return Find(assetName) != nullptr; }

// A linear search by exact, case-sensitive name. The pointer refers into entries_, so it must not
// be kept across Unload.
const AssetBundle::Entry* AssetBundle::Find(const std::string& assetName) const {
    for (const auto& e : entries_)
        if (e.name == assetName) return &e;
    return nullptr;
}

// Json content is copied and Text content is parsed on each call, so every caller gets an object
// of its own.
template <>
std::shared_ptr<JsonAsset> AssetBundle::LoadAsset<JsonAsset>(const std::string& assetName) const {
    const Entry* e = Find(assetName);
    if (!e) {
        Debug::LogError("AssetBundle " + name_ + ": no asset '" + assetName + "'" + (unloaded_ ? " (unloaded)" : ""));
        return nullptr;
    }
    auto asset = std::make_shared<JsonAsset>();
    asset->name = assetName;
    if (e->kind == Kind::Json) {
        asset->json = e->json;
        return asset;
    }
    asset->json = nlohmann::json::parse(e->text, nullptr, false);
    // Binary content is refused even when its bytes would parse as JSON.
    if (e->kind == Kind::Binary || asset->json.is_discarded()) {
        Debug::LogError("AssetBundle " + name_ + ": asset '" + assetName + "' is not JSON");
        return nullptr;
    }
    return asset;
}

template <>
std::shared_ptr<TextAsset> AssetBundle::LoadAsset<TextAsset>(const std::string& assetName) const {
    const Entry* e = Find(assetName);
    if (!e) {
        Debug::LogError("AssetBundle " + name_ + ": no asset '" + assetName + "'" + (unloaded_ ? " (unloaded)" : ""));
        return nullptr;
    }
    auto asset = std::make_shared<TextAsset>();
    asset->name = assetName;
    // dump writes compact JSON rather than the original layout: { "a": 1 } comes out as {"a":1}.
    // Decoded binary shares the text field and may contain zero bytes.
    asset->text = e->kind == Kind::Json ? e->json.dump() : e->text;
    return asset;
}

// The flag is ignored, since loaded assets hold their own copies. The name is kept, so the log
// lines of later failed loads can still show it.
void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
    entries_.clear();
    entries_.shrink_to_fit();
    unloaded_ = true;
}

}  // namespace engine
