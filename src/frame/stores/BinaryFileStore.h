#pragma once
// Saves one object per file in the persistent data folder, named after a key with the
// ".dat" extension, in the .NET binary object format. The ball-hopping mode's note
// recorder saves the note times it records for a song (a list of floats) this way.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// How a saved type is turned into bytes and back; one specialisation per saved type.
template <class T>
struct BinaryFileCodec;

template <>
struct BinaryFileCodec<std::vector<float>> {
    static std::vector<std::uint8_t> Encode(const std::vector<float>& value);
    static std::optional<std::vector<float>> Decode(const std::vector<std::uint8_t>& bytes);
};

class BinaryFileStore {
public:
    static constexpr const char* kDefaultFileName = "gamedata.dat";
    static constexpr const char* kExtension = ".dat";

    // The store over the engine's persistent data folder (followed when it is changed).
    static BinaryFileStore& Instance();

    // A store over another folder (tests); an empty folder means the persistent data folder.
    explicit BinaryFileStore(std::string folder = {});

    std::string Folder() const;

    // folder + "/" + name + ".dat", or folder + "/gamedata.dat" for no name. Fails with
    // std::invalid_argument for a name that would leave the folder ("/", "\\", "." or "..").
    std::string FilePath(const std::optional<std::string>& name) const;

    // Replaces the file for `name` with `value`; the file holds only the new content.
    // Failures (bad name, folder or disk) are thrown to the caller.
    template <class T>
    void Save(const T& value, const std::optional<std::string>& name) {
        WriteFile(FilePath(name), BinaryFileCodec<T>::Encode(value));
    }

    // The value in the file for `name`; nothing when there is no such file, when it holds
    // something else, or when it cannot be read. The file is never changed.
    template <class T>
    std::optional<T> Load(const std::optional<std::string>& name) const {
        try {
            const auto bytes = ReadFile(FilePath(name));
            if (!bytes) return std::nullopt;
            return BinaryFileCodec<T>::Decode(*bytes);
        } catch (...) {
            return std::nullopt;
        }
    }

private:
    static void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path);

    std::string folder_;
};
