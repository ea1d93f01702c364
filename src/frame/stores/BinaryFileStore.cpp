/*
 * Maps keys to files in one folder and moves raw bytes in and out of them, with a codec that turns
 * float lists into bytes. Failures differ by direction: writing throws, while reading returns
 * nullopt.
 */
#include "frame/stores/BinaryFileStore.h"

#include "engine/platform/Application.h"
#include "frame/stores/NrbfSingleList.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

std::vector<std::uint8_t> BinaryFileCodec<std::vector<float>>::Encode(const std::vector<float>& value) {
    return NrbfSingleList::Encode(value);
}

std::optional<std::vector<float>> BinaryFileCodec<std::vector<float>>::Decode(const std::vector<std::uint8_t>& bytes) {
    return NrbfSingleList::Decode(bytes);
}

BinaryFileStore& BinaryFileStore::Instance() {
    static BinaryFileStore store;
    return store;
}

BinaryFileStore::BinaryFileStore(std::string folder) : folder_(std::move(folder)) {}

// Resolved on each call, so with no folder of its own the store follows the application's data
// path.
std::string BinaryFileStore::Folder() const {
    return folder_.empty() ? engine::Application::persistentDataPath() : folder_;
}

// No name selects the default file, without adding kExtension. A key such as "a/b" or ".." throws
// before any path is built from it.
std::string BinaryFileStore::FilePath(const std::optional<std::string>& name) const {
    const std::string folder = Folder();
    if (!name) return folder + "/" + kDefaultFileName;
    // Keys are song ids, which can come from a downloaded catalogue: keep them inside the folder.
    if (name->find_first_of("/\\") != std::string::npos || *name == "." || *name == "..")
        throw std::invalid_argument("not a file key: '" + *name + "'");
    return folder + "/" + *name + kExtension;
}

void BinaryFileStore::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!engine::Application::WriteFileAtomic(path, data, &error)) throw std::runtime_error(error);
}

// A missing file, a directory and a failed read all give nullopt; an existing empty file gives an
// empty vector.
std::optional<std::vector<std::uint8_t>> BinaryFileStore::ReadFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}
