#pragma once
// Textures as image records in memory: width, height and RGBA pixels (four bytes a pixel,
// rows from the top). LoadImage decodes PNG or JPEG bytes (SDL2_image, no window needed);
// EncodeToPNG writes the pixels back as PNG bytes. The window front end uploads these
// records to the GPU when it draws them; headless they are only data. Pictures loaded as
// resources take their size from the header and decode their pixels when something first
// reads them (a window draw, a screenshot, a pixel read), so a headless run decodes none.
// Byte buffers are std::string throughout the engine (file contents, web bodies).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"  // sprites are regions of these textures

namespace engine {

// A picture's format and size as its header gives them, read without decoding.
struct ImageHeader {
    const char* format = "";  // "PNG" or "JPG"
    int width = 0;
    int height = 0;
};

class ImageDecodeOperation;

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
    const std::vector<std::uint8_t>& pixels() const {
        if (!held_.empty()) DecodeHeld();
        return pixels_;
    }
    // Counts changes to the pixels or the size, so a GPU copy knows when to upload again.
    std::uint64_t version() const { return version_; }
    std::string name;

    // The largest picture decoded: kMaxSide pixels a side and kMaxPixels in all (256 MB of
    // pixels). A bigger one is refused from its header, before any of it is decoded.
    static constexpr int kMaxSide = 16384;
    static constexpr std::int64_t kMaxPixels = 64ll << 20;
    // Seconds a decode started by DecodeImageAsync may run before it is abandoned.
    static constexpr double kDecodeBudgetSeconds = 2.0;

    // The format and size from a PNG's or JPEG's header; nullopt when the bytes are neither
    // or the header is cut off or damaged.
    static std::optional<ImageHeader> ReadImageHeader(std::string_view bytes);
    // Empty when a picture of this header may be decoded, else why not, e.g.
    // "30000 x 30000 pixels: over the limit of 16384 pixels a side".
    static std::string CheckImageHeader(const ImageHeader& header);

    // Decodes PNG or JPEG bytes; the texture takes the image's size and pixels. Returns
    // false and leaves the texture as it was when the bytes are not an image it can read or
    // the header declares a picture over the limits (checked before decoding); `error`, when
    // given, receives the reason.
    bool LoadImage(std::string_view bytes, std::string* error = nullptr);
    bool LoadImage(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr) {
        return LoadImage(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
    }
    // Like LoadImage, but only the header is read now (its size checked against the limits);
    // the bytes are kept and decoded when the pixels are first read. Should they not decode
    // then, the picture stays transparent black at its header's size and the fault is logged
    // with the texture's name.
    bool LoadImageOnFirstRead(std::string bytes, std::string* error = nullptr);
    // Whether the pixels still wait for their first read (for tests).
    bool decodePending() const { return !held_.empty(); }
    // Decodes on a decoder thread; the operation finishes on the main thread (in the Update
    // phase, or in PollImageDecodes) with the texture, or with an error when the bytes are no
    // picture, it is over the limits, or its decode ran past kDecodeBudgetSeconds (it is then
    // abandoned). `name` becomes the texture's name; `budgetSeconds` is for tests.
    static std::shared_ptr<ImageDecodeOperation> DecodeImageAsync(std::string bytes, std::string name = {},
                                                                  double budgetSeconds = kDecodeBudgetSeconds);
    // Finishes the decodes that are done or over their budget. The Update frame hook calls it.
    static void PollImageDecodes();
    // Decodes started and not yet finished (for tests).
    static int pendingImageDecodes();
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
    // Decodes the kept bytes of LoadImageOnFirstRead into the pixels.
    void DecodeHeld() const;

    int width_ = 0;
    int height_ = 0;
    // Decoded from held_ on the first read, hence mutable.
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::string held_;
    std::uint64_t version_ = 0;
};

class ImageDecodeOperation : public AsyncOperation {
public:
    // Set once done: the texture on success, else null and the reason.
    std::shared_ptr<Texture2D> texture;
    std::string error;
};


}  // namespace engine
