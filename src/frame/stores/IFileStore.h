#pragma once
// Whole-file access at full paths built by the callers (usually under the persistent
// data folder): cached catalogues, downloaded images and asset files.
#include <cstdint>
#include <string>
#include <vector>

class IFileStore {
public:
    virtual ~IFileStore() = default;

    // True when a file (not a folder) exists at the path.
    virtual bool Exists(const std::string& path) = 0;
    // Deletes the file when there is one; otherwise nothing.
    virtual void Delete(const std::string& path) = 0;
    // Deletes the folder with everything in it when there is one; otherwise nothing.
    virtual void DeleteDirectory(const std::string& path) = 0;
    // The whole file as UTF-8 text; fails (throws) for a missing or unreadable file.
    virtual std::string ReadText(const std::string& path) = 0;
    // The whole file as bytes; fails (throws) for a missing or unreadable file.
    virtual std::vector<std::uint8_t> ReadBytes(const std::string& path) = 0;
    // Replaces the file's content, creating missing folders. Returns the path, or the
    // empty text on failure (the earlier file then stays as it was).
    virtual std::string WriteText(const std::string& path, const std::string& text) = 0;
    virtual std::string WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) = 0;
};
