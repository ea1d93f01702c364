/*
 * Reads and writes whole files, with two ways of reporting failure. Both readers go through
 * ReadWhole, which throws, while both writers go through Write, which logs the problem and returns
 * an empty string. The delete methods only log a warning. No state is kept between calls, so each
 * one looks at the disk afresh.
 */
#include "frame/stores/FileStore.h"

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    std::error_code ec;
    // Some platforms let a stream open a folder, which could then pass for an empty file, so
    // folders are refused first.
    if (fs::is_directory(path, ec))
        throw fs::filesystem_error("cannot read a folder as a file", path, std::make_error_code(std::errc::is_a_directory));
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw fs::filesystem_error("cannot open file", path, std::make_error_code(std::errc::no_such_file_or_directory));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set bad(), so an empty file gives an empty vector and
    // only a real read error throws.
    if (in.bad()) throw fs::filesystem_error("cannot read file", path, std::make_error_code(std::errc::io_error));
    return bytes;
}

}  // namespace

bool FileStore::Exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A failed status query counts as absent, so Exists does not throw for a path it may not
    // inspect.
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

void FileStore::Delete(const std::string& path) {
    if (!Exists(path)) return;
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) engine::Debug::LogWarning("Cannot delete file " + path + ": " + ec.message());
}

void FileStore::DeleteDirectory(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    if (!fs::is_directory(path, ec)) return;
    // Removal is recursive and can stop partway on an error, leaving some of the contents behind.
    fs::remove_all(path, ec);
    if (ec) engine::Debug::LogWarning("Cannot delete folder " + path + ": " + ec.message());
}

std::string FileStore::ReadText(const std::string& path) {
    const std::vector<std::uint8_t> bytes = ReadWhole(path);
    std::size_t start = 0;
    // A UTF-8 byte order mark is not part of the text.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
    // The bytes EF BB BF 41 give start = 3 and the text "A"; a file with only the mark gives empty
    // text.
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

std::vector<std::uint8_t> FileStore::ReadBytes(const std::string& path) { return ReadWhole(path); }

std::string FileStore::WriteText(const std::string& path, const std::string& text) {
    return Write(path, text.data(), text.size());
}

std::string FileStore::WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return Write(path, bytes.data(), bytes.size());
}

void FileStore::EnsureFolderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "a.txt" has no parent part, so there is nothing to create.
    if (folder.empty()) return;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    // GAP: GameLog::Log("Create directory: " + folder) once the game log exists.
    fs::create_directories(folder);
}

std::string FileStore::Write(const std::string& path, const void* data, std::size_t size) {
    // GAP: GameLog::Log(path) once the game log exists.
    try {
        // The folder must exist before the write; its exception is caught here so that callers see
        // the same empty result as for a failed write.
        EnsureFolderOf(path);
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
        return "";
    }
    std::string error;
    if (!engine::Application::WriteFileAtomic(path, std::string_view(static_cast<const char*>(data), size), &error)) {
        engine::Debug::LogException(error);
        return "";
    }
    return path;
}
