#pragma once
// The file store on the device's file system. Paths are used as given.
// Writers replace a file in one step (temporary file renamed over it), so a failed
// write keeps the earlier file instead of losing it.
#include "frame/stores/IFileStore.h"

class FileStore : public IFileStore {
public:
    bool Exists(const std::string& path) override;
    void Delete(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    std::string ReadText(const std::string& path) override;
    std::vector<std::uint8_t> ReadBytes(const std::string& path) override;
    std::string WriteText(const std::string& path, const std::string& text) override;
    std::string WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) override;

    // Creates the folder of `path` (with missing parents) when it does not exist.
    // Fails with std::filesystem::filesystem_error.
    static void EnsureFolderOf(const std::string& path);

private:
    static std::string Write(const std::string& path, const void* data, std::size_t size);
};
