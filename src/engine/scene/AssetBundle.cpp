/*
 * Opens zip archives as asset bundles and reads single assets out of them. LoadFromFile and
 * LoadFromMemory only differ in how they get an archive; both pass it to Open, which checks the
 * manifest against the archive's directory and fills the entry list and its name index. LoadAsset
 * then goes through Find to Read, which inflates one entry, and turns the bytes into the asked
 * type. Failures are logged and returned as null or an empty optional. Unload clears the index
 * along with the archive, so later lookups simply find nothing.
 */
#include "engine/scene/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"

namespace engine {

// The open archive, with the bytes behind it when it was opened from memory (libzip reads
// them in place, so they live as long as the archive).
struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    std::string memory;
    // The destructor body runs before the members go, so the archive is closed while its bytes
    // still exist. zip_discard closes without writing anything back.
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

namespace {

// The manifest is a list of names: anything near this size is no manifest.
constexpr zip_uint64_t kMaxManifestBytes = 8u << 20;

// Whole megabytes are shortened, so 268435456 reads "256 MB"; other sizes are given exactly, as in
// "1500000 bytes".
std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

AssetBundle::AssetBundle() = default;
// Defined here, where Archive is complete: the unique_ptr member cannot delete a type that is only
// declared, as it is in the header.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::error_code ec;
    // The overload with an error code reports a failed lookup as false instead of throwing. A
    // directory is refused here as well.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        Debug::LogError("AssetBundle: no bundle file at '" + path + "'");
        return nullptr;
    }
    int code = 0;
    auto archive = std::make_unique<Archive>();
    archive->zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive->zip) {
        Debug::LogError("AssetBundle: '" + path + "' is not a bundle: " + ZipErrorText(code) +
                        " (cut off or another kind of file)");
        return nullptr;
    }
    return Open(std::move(archive), path);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes, const std::string& origin) {
    auto archive = std::make_unique<Archive>();
    // The bytes move into their final home before libzip is given their address. From here only
    // the pointer to the Archive moves, so that address stays good even for a short string kept
    // inside the object.
    archive->memory = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 after the size tells libzip not to free the buffer, which belongs to the string.
    zip_source_t* source = zip_source_buffer_create(archive->memory.data(), archive->memory.size(), 0, &error);
    if (source) {
        archive->zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive->zip) zip_source_free(source);  // on success the archive owns the source
    }
    if (!archive->zip) {
        // The message is read from the error, so zip_error_fini has to come after the log line on
        // this path too.
        Debug::LogError("AssetBundle: '" + origin + "' is not a bundle: " + zip_error_strerror(&error) +
                        " (cut off or another kind of file)");
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    return Open(std::move(archive), origin);
}

// Takes over the archive and returns a bundle only when every listed asset has been found and
// measured; one bad entry refuses the whole bundle. Nothing but the manifest is inflated here.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive, const std::string& origin) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("AssetBundle: '" + origin + "' is not a bundle: " + why);
        return std::shared_ptr<AssetBundle>();
    };
    // The constructor is private, so make_shared cannot be used. The bundle owns the archive from
    // the next line on, which lets Read work during the checks and closes the archive on each
    // failing return.
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    bundle->archive_ = std::move(archive);
    zip_t* zip = bundle->archive_->zip;

    const zip_int64_t manifestIndex = zip_name_locate(zip, ManifestEntry, 0);
    if (manifestIndex < 0) return fail("no manifest.json");
    zip_stat_t stat;
    // libzip marks which fields of the stat it filled in, so the size counts only with its valid
    // bit set. The ceiling comes before Read, which reserves the declared size up front.
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(manifestIndex), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxManifestBytes)
        return fail("the manifest is unreadable or too large");
    const auto manifestText = bundle->Read(static_cast<zip_uint64_t>(manifestIndex), stat.size, ManifestEntry);
    if (!manifestText) return fail("the manifest cannot be read");
    const nlohmann::json manifest = JsonText::Parse(*manifestText);
    if (manifest.is_discarded() || !manifest.is_object()) return fail("the manifest is not a JSON object");
    const auto format = manifest.find("format");
    // The kind is tested before the value is taken, because get throws on a value of another kind.
    if (format == manifest.end() || !format->is_string() || format->get<std::string>() != Format)
        return fail("unknown format");
    const auto version = manifest.find("version");
    // Only an integer passes: a version written as 2.0 is a floating-point number in JSON and is
    // refused.
    if (version == manifest.end() || !version->is_number_integer() || version->get<long long>() != Version)
        return fail("unsupported version");
    const auto name = manifest.find("name");
    // A name that is missing, empty or not a string is no error; the last part of the origin
    // stands in, so "packs/songs.zip" gives "songs.zip".
    bundle->name_ = name != manifest.end() && name->is_string() && !name->get<std::string>().empty()
                        ? name->get<std::string>()
                        : FileName(origin);

    const auto assets = manifest.find("assets");
    if (assets == manifest.end() || !assets->is_array()) return fail("no asset list");
    std::uint64_t total = 0;
    bundle->entries_.reserve(assets->size());
    for (const auto& item : *assets) {
        if (!item.is_string() || item.get<std::string>().empty()) return fail("an asset name is not a text");
        Entry entry;
        entry.name = item.get<std::string>();
        if (entry.name == ManifestEntry) return fail("the manifest names itself as an asset");
        if (bundle->byName_.count(entry.name)) return fail("asset '" + entry.name + "' appears twice");
        // Without flags the lookup is exact, including upper and lower case and the folder part.
        const zip_int64_t index = zip_name_locate(zip, entry.name.c_str(), 0);
        if (index < 0) return fail("asset '" + entry.name + "' is not in the archive");
        entry.index = static_cast<zip_uint64_t>(index);
        // The sizes come from the archive's directory, checked before anything is inflated.
        zip_stat_t entryStat;
        if (zip_stat_index(zip, entry.index, 0, &entryStat) != 0 || !(entryStat.valid & ZIP_STAT_SIZE))
            return fail("asset '" + entry.name + "' has no size in the archive's directory");
        entry.size = entryStat.size;
        if (entry.size > MaxEntryBytes)
            return fail("asset '" + entry.name + "' is " + std::to_string(entry.size) + " bytes: larger than " +
                        SizeText(MaxEntryBytes));
        // The entry has already passed its own ceiling and the earlier total passed the bundle's,
        // so this sum cannot overflow. Four assets of 256 MB reach exactly 1024 MB and pass; any
        // further byte fails.
        total += entry.size;
        if (total > MaxBundleBytes) return fail("its assets are larger than " + SizeText(MaxBundleBytes) + " together");
        // The current size is the position the entry is about to take. This has to come before the
        // push_back, which moves the name out of the entry.
        bundle->byName_.emplace(entry.name, bundle->entries_.size());
        bundle->entries_.push_back(std::move(entry));
    }
    return bundle;
}

// Inflates one entry in pieces of up to 64 kB and returns it only if it has exactly the declared
// size. An empty entry gives an empty string, which differs from the empty optional of a failure.
std::optional<std::string> AssetBundle::Read(std::uint64_t index, std::uint64_t size, const std::string& what) const {
    if (!archive_ || !archive_->zip) return std::nullopt;
    zip_t* zip = archive_->zip;
    zip_file_t* file = zip_fopen_index(zip, index, 0);
    if (!file) {
        Debug::LogError("AssetBundle " + name_ + ": cannot open '" + what + "': " + zip_strerror(zip));
        return std::nullopt;
    }
    // The declared size was held to the ceilings when the bundle opened; the inflation stops
    // there, so a directory that understates an entry costs no more than it declares.
    std::string out;
    out.reserve(static_cast<size_t>(size));
    char buffer[64 * 1024];
    zip_int64_t n = 0;
    std::string error;
    for (;;) {
        // Cannot wrap below zero, since a piece longer than what is left is never appended.
        const std::uint64_t left = size - out.size();
        // One byte more than is left shows an entry that inflates past its declared size.
        n = zip_fread(file, buffer, static_cast<zip_uint64_t>(std::min<std::uint64_t>(sizeof buffer, left + 1)));
        // Zero is the end of the entry and a negative count is an error. Once all declared bytes
        // are in, the loop still asks for one more; with 10 of 10 read, that last call is what
        // reaches the end and the checksum test.
        if (n <= 0) break;
        if (static_cast<std::uint64_t>(n) > left) {
            error = "it inflates to more than the " + std::to_string(size) + " bytes its directory entry declares";
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    // A damaged entry fails here (libzip checks the CRC once the entry has been read through).
    if (n < 0) error = zip_file_strerror(file);
    // Catches the opposite case, an entry that ends early, such as 8 bytes where 10 were declared.
    // An error found earlier is kept.
    if (error.empty() && out.size() != size)
        error = "it inflates to " + std::to_string(out.size()) + " bytes, not the " + std::to_string(size) + " declared";
    // Closed only now because the error text above is taken from the open file.
    zip_fclose(file);
    if (!error.empty()) {
        Debug::LogError("AssetBundle " + name_ + ": cannot read '" + what + "': " + error);
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> AssetBundle::Read(const Entry& entry) const { return Read(entry.index, entry.size, entry.name); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.name);
    return out;
}

bool AssetBundle::Contains(const std::string& assetName) const { return Find(assetName) != nullptr; }

// The pointer leads into the entry list, so it holds until Unload clears that list.
const AssetBundle::Entry* AssetBundle::Find(const std::string& assetName) const {
    const auto it = byName_.find(assetName);
    return it == byName_.end() ? nullptr : &entries_[it->second];
}

// The base of the other JSON loads: templates and data records both start from this document, so a
// missing or damaged asset is logged here and they just pass the null on.
template <>
std::shared_ptr<JsonAsset> AssetBundle::LoadAsset<JsonAsset>(const std::string& assetName) const {
    const Entry* e = Find(assetName);
    if (!e) {
        Debug::LogError("AssetBundle " + name_ + ": no asset '" + assetName + "'" + (unloaded_ ? " (unloaded)" : ""));
        return nullptr;
    }
    const auto bytes = Read(*e);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<JsonAsset>();
    asset->name = assetName;
    asset->json = JsonText::Parse(*bytes);
    // A discarded value marks text that did not parse. A JSON null is a valid document and passes.
    if (asset->json.is_discarded()) {
        Debug::LogError("AssetBundle " + name_ + ": asset '" + assetName + "' is not JSON");
        return nullptr;
    }
    return asset;
}

// The bytes are handed over unchanged, with no check of their encoding, so this also serves for
// binary assets.
template <>
std::shared_ptr<TextAsset> AssetBundle::LoadAsset<TextAsset>(const std::string& assetName) const {
    const Entry* e = Find(assetName);
    if (!e) {
        Debug::LogError("AssetBundle " + name_ + ": no asset '" + assetName + "'" + (unloaded_ ? " (unloaded)" : ""));
        return nullptr;
    }
    auto bytes = Read(*e);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    asset->name = assetName;
    asset->text = std::move(*bytes);
    return asset;
}

template <>
std::shared_ptr<Prefab> AssetBundle::LoadAsset<Prefab>(const std::string& assetName) const {
    const auto document = LoadAsset<JsonAsset>(assetName);
    if (!document) return nullptr;
    // Valid JSON of another kind, such as a list, stops here and does not reach FromJson.
    if (!document->json.is_object()) {
        Debug::LogError("AssetBundle " + name_ + ": asset '" + assetName + "' is not an object template");
        return nullptr;
    }
    return Prefab::FromJson(document->json, assetName);
}

namespace detail {
// Called by the LoadAsset template in the header, which can thus log without including the log
// itself.
void LogUnreadRecord(const std::string& bundle, const std::string& asset, const std::string& why) {
    Debug::LogError("AssetBundle " + bundle + ": asset '" + asset + "' does not read: " + why);
}
}  // namespace detail

// The flag has no effect here, because the bundle keeps no list of what it handed out. The name
// stays, so later log lines can still say which bundle was unloaded. A second call does nothing
// more.
void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
    entries_.clear();
    entries_.shrink_to_fit();
    byName_.clear();
    archive_.reset();
    unloaded_ = true;
}

}  // namespace engine
