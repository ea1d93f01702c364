/*
 * Collects named assets in memory and builds them into a bundle that AssetBundle can open. The Add
 * methods all end in Add, which guards the names; ToBytes writes the manifest and the items into a
 * zip archive held in memory, and WriteToFile saves that result. Building does not change the
 * writer, so more can be added and the bundle built again.
 */
#include "engine/scene/AssetBundleWriter.h"

#include <zip.h>

#include "engine/platform/Application.h"
#include "engine/scene/AssetBundle.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// 2000-01-01 00:00 UTC: a fixed entry time keeps the output the same from run to run.
constexpr time_t kEntryTime = 946684800;
// Below this size an entry is stored as it is: deflating saves little there, and inflating
// costs a decoder set-up (tens of kilobytes of buffers) at every read.
constexpr size_t kMinDeflateBytes = 4096;
}  // namespace

AssetBundleWriter::AssetBundleWriter(std::string name) : name_(std::move(name)) {}

bool AssetBundleWriter::Add(const std::string& name, std::string bytes, bool compress) {
    // Refuses the names that AssetBundle::Open would reject: empty, the manifest's own, or used
    // twice. The first asset of a name stays as it was.
    bool taken = name.empty() || name == AssetBundle::ManifestEntry;
    for (const auto& item : items_) taken = taken || item.name == name;
    if (taken) {
        Debug::LogError("AssetBundleWriter: refused asset name '" + name + "'");
        return false;
    }
    items_.push_back({name, std::move(bytes), compress});
    return true;
}

bool AssetBundleWriter::AddText(const std::string& name, std::string text) { return Add(name, std::move(text), true); }

bool AssetBundleWriter::AddJson(const std::string& name, const nlohmann::json& json) {
    // dump throws when a string in the document is not valid UTF-8.
    return Add(name, json.dump(), true);
}

bool AssetBundleWriter::AddBytes(const std::string& name, std::string bytes, bool compress) {
    return Add(name, std::move(bytes), compress);
}

// Returns an empty string on failure. A finished archive holds at least the manifest and is never
// empty, so callers can tell the two apart.
std::string AssetBundleWriter::ToBytes() const {
    nlohmann::json names = nlohmann::json::array();
    for (const auto& item : items_) names.push_back(item.name);
    const std::string manifest =
        nlohmann::json{{"format", AssetBundle::Format}, {"version", AssetBundle::Version}, {"name", name_}, {"assets", names}}
            .dump(1);

    zip_error_t error;
    zip_error_init(&error);
    auto fail = [&](const std::string& why) {
        Debug::LogError("AssetBundleWriter: cannot build bundle '" + name_ + "': " + why);
        zip_error_fini(&error);
        return std::string();
    };
    // With no data given, the buffer source starts empty and grows as libzip writes to it.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!target) return fail(zip_error_strerror(&error));
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (!zip) {
        zip_source_free(target);
        return fail(zip_error_strerror(&error));
    }
    // The open archive owns the source and releases it when closed or discarded. This extra
    // reference keeps it alive past that, and is why each later way out frees the target itself.
    zip_source_keep(target);  // read back after zip_close

    auto add = [&](const std::string& name, const std::string& bytes, bool compress) {
        // The buffers stay alive until zip_close: they belong to this writer.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        if (!source) return false;
        // On success the archive takes over the source, so it is freed by hand only when adding
        // fails.
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        const auto i = static_cast<zip_uint64_t>(index);
        // Asking for compression is not enough: 4096 bytes are deflated, 4095 are stored.
        const bool deflate = compress && bytes.size() >= kMinDeflateBytes;
        return zip_set_file_compression(zip, i, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
               zip_file_set_mtime(zip, i, kEntryTime, 0) == 0;
    };
    bool ok = add(AssetBundle::ManifestEntry, manifest, true);
    // After the first failure nothing more is added, so the error text read below still belongs to
    // that failure.
    for (const auto& item : items_) ok = ok && add(item.name, item.bytes, item.compress);
    if (!ok) {
        // Copied first, because the text belongs to the archive that is discarded next.
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        zip_source_free(target);
        return fail(why);
    }
    // libzip reads the buffers and compresses them only here, so the manifest string and the items
    // must last until this call. A failed close leaves the archive open, hence the discard.
    if (zip_close(zip) != 0) {
        const std::string why = zip_strerror(zip);
        zip_discard(zip);
        zip_source_free(target);
        return fail(why);
    }

    std::string out;
    zip_stat_t stat;
    if (zip_source_open(target) != 0) {
        zip_source_free(target);
        return fail("cannot read the archive back");
    }
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) out.resize(stat.size);
    zip_int64_t n = out.empty() ? 0 : zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    // A short read counts as a failure too, so a partial archive is not returned.
    if (n < 0 || static_cast<size_t>(n) != out.size()) return fail("cannot read the archive back");
    zip_error_fini(&error);
    return out;
}

bool AssetBundleWriter::WriteToFile(const std::string& path) const {
    const std::string bytes = ToBytes();
    // ToBytes has already logged the reason, so no second line is written.
    if (bytes.empty()) return false;
    std::string why;
    if (!Application::WriteFileAtomic(path, bytes, &why)) {
        Debug::LogError("AssetBundleWriter: cannot write " + path + ": " + why);
        return false;
    }
    return true;
}

}  // namespace engine
