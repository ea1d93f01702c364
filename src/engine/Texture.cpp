/*
 * Decodes PNG and JPEG bytes into RGBA pixel records, edits single pixels and encodes the record
 * back to PNG through an SDL stream that writes to a string. The calls that change size or pixels
 * raise the version when they succeed. RegisterResourceTypes connects the decoder to Resources for
 * textures and sprites.
 */
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// The largest side the host's textures allow.
constexpr int kMaxSide = 16384;

// Judges by the leading bytes and not by a file name; null means neither format, which also covers
// empty input.
const char* ImageTypeOf(std::string_view b) {
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= sizeof png && std::memcmp(b.data(), png, sizeof png) == 0) return "PNG";
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
        static_cast<unsigned char>(b[2]) == 0xFF)
        return "JPG";
    return nullptr;
}

// A growable in-memory SDL stream that IMG_SavePNG_RW writes into.
struct MemoryWriter {
    std::string* out;
    size_t pos = 0;
};

Sint64 SDLCALL WriterSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemoryWriter*>(rw->hidden.unknown.data1)->out->size());
}

Sint64 SDLCALL WriterSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* w = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(w->pos)
                                                                     : static_cast<Sint64>(w->out->size());
    // The position may land beyond the end; the next write then fills the gap with zero bytes.
    Sint64 p = base + offset;
    if (p < 0) return SDL_SetError("seek before the start");
    w->pos = static_cast<size_t>(p);
    return p;
}

// The stream is write-only, so a read always reports nothing.
size_t SDLCALL WriterRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL WriterWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* w = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    size_t len = size * num;
    // Grows only when the write passes the end: at position 8 of a 10-byte string, 4 bytes extend
    // it to 12. Writes inside the string overwrite in place.
    if (w->out->size() < w->pos + len) w->out->resize(w->pos + len);
    std::memcpy(w->out->data() + w->pos, ptr, len);
    w->pos += len;
    // SDL expects the number of items written, not the number of bytes.
    return num;
}

int SDLCALL WriterClose(SDL_RWops* rw) {
    // Frees only the stream; the writer and its string belong to EncodeToPNG.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

bool Texture2D::Reinitialize(int width, int height) {
    // Refused sizes leave the texture and its version untouched. Zero is accepted and gives an
    // empty pixel buffer.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    // Widened before multiplying, since the largest allowed size needs 1073741824 bytes.
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    ++version_;
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Four bytes a pixel, row by row: in a texture 4 wide, column 1 of row 2 starts at byte (2 * 4
    // + 1) * 4 = 36.
    const auto* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    // Raised even when the colour is unchanged, but not for a position outside the texture.
    ++version_;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    const char* type = ImageTypeOf(bytes);
    // SDL takes the length as an int, so longer input is refused before the cast.
    if (!type || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
    SDL_RWops* src = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!src) return false;
    // The 1 makes SDL_image close the source stream, also when decoding fails.
    SDL_Surface* decoded = IMG_LoadTyped_RW(src, 1, type);
    if (!decoded) return false;
    // RGBA32 means the bytes R, G, B, A in that order on every platform, which is the layout of
    // pixels_.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return false;
    bool ok = rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide;
    if (ok) {
        std::vector<std::uint8_t> px(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        SDL_LockSurface(rgba);
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels);
        // Surface rows can be padded, so pitch may exceed width * 4; copying row by row drops the
        // padding.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&px[static_cast<size_t>(y) * rgba->w * 4], row + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        // The members change only once the whole image is ready, so a failed load keeps the old
        // picture.
        width_ = rgba->w;
        height_ = rgba->h;
        pixels_ = std::move(px);
        ++version_;
    }
    SDL_FreeSurface(rgba);
    return ok;
}

std::string Texture2D::EncodeToPNG() const {
    std::string out;
    if (width_ <= 0 || height_ <= 0) return out;
    // The surface borrows pixels_ without copying, and freeing it leaves them alone. The cast is
    // needed because SDL takes a non-const pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                                              height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return out;
    }
    MemoryWriter writer{&out};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = WriterSize;
    rw->seek = WriterSeek;
    rw->read = WriterRead;
    rw->write = WriterWrite;
    rw->close = WriterClose;
    rw->hidden.unknown.data1 = &writer;
    // The 1 closes the stream before the call returns, so WriterClose runs while the local writer
    // still exists.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    // Drops a partly written file, so callers see either a full PNG or an empty string.
    if (rc != 0) out.clear();
    return out;
}


void Texture2D::RegisterResourceTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        static const std::vector<std::string> kImageFiles = {".png", ".jpg", ".jpeg"};
        auto load = [](const std::string& file, const std::string& path) -> std::shared_ptr<Texture2D> {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            auto texture = std::make_shared<Texture2D>(0, 0);
            if (!in || !texture->LoadImage(bytes.str())) {
                Debug::LogError("Resources: " + file + " is not an image");
                return nullptr;
            }
            const auto slash = path.find_last_of('/');
            // The name is the last part of the path: "ui/icons/star" becomes "star".
            texture->name = slash == std::string::npos ? path : path.substr(slash + 1);
            return texture;
        };
        Resources::RegisterType<Texture2D>(kImageFiles, load);
        // The loader is captured by value because this lambda outlives the registration call.
        Resources::RegisterType<Sprite>(kImageFiles, [load](const std::string& file, const std::string& path) {
            auto texture = load(file, path);
            if (!texture) return std::shared_ptr<Sprite>();
            auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(texture->width()),
                                                       static_cast<float>(texture->height())});
            sprite->name = texture->name;
            return sprite;
        });
    });
}

}  // namespace engine
