#pragma once
// Textures as image records in memory: width, height and RGBA pixels (four bytes a pixel,
// rows from the top). LoadImage decodes PNG or JPEG bytes (SDL2_image, no window needed);
// EncodeToPNG writes the pixels back as PNG bytes. The window front end uploads these
// records to the GPU when it draws them; headless they are only data.
// Byte buffers are std::string throughout the engine (file contents, web bodies).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"  // sprites are regions of these textures

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class Texture2D {
public:
    // A new texture of the given size, every pixel transparent black.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Counts changes to the pixels or the size, so a GPU copy knows when to upload again.
    std::uint64_t version() const { return version_; }
    std::string name;

    // Decodes PNG or JPEG bytes; the texture takes the image's size and pixels. Returns
    // false and leaves the texture as it was when the bytes are not an image it can read.
    bool LoadImage(std::string_view bytes);
    bool LoadImage(const std::vector<std::uint8_t>& bytes) {
        return LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // The pixels as PNG bytes; empty when encoding fails.
    std::string EncodeToPNG() const;

    // Resizes to the given size; every pixel becomes transparent black.
    bool Reinitialize(int width, int height);
    // Pixel access by column and row from the top; out-of-range reads give transparent black.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    // Lets Resources load ".png" and ".jpg" files as textures and as sprites covering the
    // whole picture (pivot at the centre, 100 pixels a unit). Runs once however often called.
    static void RegisterResourceTypes();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};


}  // namespace engine
