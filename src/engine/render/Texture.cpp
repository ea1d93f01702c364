/*
 * Decodes PNG and JPEG bytes into RGBA records, at once, on the first pixel read or on decoder
 * threads, and encodes records back to PNG. Each way in reads the header and checks it against the
 * size limits before SDL_image sees the bytes, and DecodePixels does the decoding for all three.
 * Asynchronous jobs go through a shared pool: DecodeImageAsync queues them, detached threads work
 * them off, and PollImageDecodes hands the results over on the main thread. The pool's mutex
 * guards the queue, the thread counts and the job results, while the pending list and the
 * operations belong to the main thread.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr int kMaxSide = Texture2D::kMaxSide;

// Goes by the leading bytes, not by a file name. The literal returned also becomes
// ImageHeader::format and the type name given to SDL_image; nullptr means neither format.
const char* ImageTypeOf(std::string_view b) {
    static constexpr unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= sizeof png && std::memcmp(b.data(), png, sizeof png) == 0) return "PNG";
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
        static_cast<unsigned char>(b[2]) == 0xFF)
        return "JPG";
    return nullptr;
}

// Reads a big-endian number; the caller checks that at + 4 bytes exist. The casts to unsigned char
// keep bytes from 0x80 up from being sign-extended into the higher bits.
std::uint32_t Big32(std::string_view b, size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

int Big16(std::string_view b, size_t at) {
    return static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]);
}

// A memory stream for the decoder that fails its reads once the decode is abandoned, so an
// abandoned decode ends at its next read instead of running on.
struct CancellableReader {
    // A view, not a copy: the bytes must outlive the decode.
    std::string_view bytes;
    size_t pos = 0;
    const std::atomic<bool>* cancel = nullptr;
};

Sint64 SDLCALL ReaderSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<CancellableReader*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 SDLCALL ReaderSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* r = static_cast<CancellableReader*>(rw->hidden.unknown.data1);
    const auto size = static_cast<Sint64>(r->bytes.size());
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(r->pos) : size;
    Sint64 p = base + offset;
    // Keeps pos within 0..size, so the subtraction in ReaderRead cannot wrap around. Seeking
    // exactly to the end is allowed.
    if (p < 0 || p > size) return SDL_SetError("seek outside the picture");
    r->pos = static_cast<size_t>(p);
    return p;
}

size_t SDLCALL ReaderRead(SDL_RWops* rw, void* ptr, size_t size, size_t num) {
    auto* r = static_cast<CancellableReader*>(rw->hidden.unknown.data1);
    // Checked on each read, which is how a flag set by PollImageDecodes reaches a decode already
    // running on another thread. A null cancel means the decode cannot be abandoned.
    if (r->cancel && r->cancel->load()) {
        SDL_SetError("decode abandoned");
        return 0;
    }
    if (size == 0) return 0;
    // Counts whole elements only, as SDL's read contract does: with 10 bytes left and size 4, at
    // most 2 elements are copied and pos moves by 8. The test for size 0 above protects this
    // division.
    const size_t avail = (r->bytes.size() - r->pos) / size;
    const size_t n = std::min(num, avail);
    std::memcpy(ptr, r->bytes.data() + r->pos, n * size);
    r->pos += n * size;
    return n;
}

size_t SDLCALL ReaderWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

// Frees just the SDL_RWops; the reader behind data1 lives on the stack of DecodePixels.
int SDLCALL ReaderClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// SDL_image sets itself up on first use; done once up front, the decoder threads only read
// its state.
void InitDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// The whole decode: the header checked against the limits first, then the pixels as RGBA.
// Safe on any thread.
bool DecodePixels(std::string_view bytes, const std::atomic<bool>* cancel, DecodedPixels& out, std::string& error) {
    const auto header = Texture2D::ReadImageHeader(bytes);
    if (!header) {
        error = ImageTypeOf(bytes) ? "the picture's header is damaged or cut off" : "not a PNG or JPEG picture";
        return false;
    }
    error = Texture2D::CheckImageHeader(*header);
    if (!error.empty()) return false;
    InitDecoders();
    SDL_RWops* src = SDL_AllocRW();
    if (!src) {
        error = "cannot decode: out of memory";
        return false;
    }
    // The stream points at this local, which works because the load below closes the stream before
    // returning.
    CancellableReader reader{bytes, 0, cancel};
    src->type = SDL_RWOPS_UNKNOWN;
    src->size = ReaderSize;
    src->seek = ReaderSeek;
    src->read = ReaderRead;
    src->write = ReaderWrite;
    src->close = ReaderClose;
    src->hidden.unknown.data1 = &reader;
    // The 1 hands src over to SDL_image, which closes it on success and on failure alike, so no
    // path below frees it.
    SDL_Surface* decoded = IMG_LoadTyped_RW(src, 1, header->format);
    if (!decoded) {
        error = std::string("cannot decode: ") + SDL_GetError();
        return false;
    }
    // RGBA32 names the byte order in memory, R first, whatever the machine's endianness, which is
    // the layout that GetPixel reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = std::string("cannot decode: ") + SDL_GetError();
        return false;
    }
    // Checks the decoded surface again, since the earlier check saw only what the header claimed.
    bool ok = rgba->w > 0 && rgba->h > 0 && rgba->w <= kMaxSide && rgba->h <= kMaxSide;
    if (ok) {
        out.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
        SDL_LockSurface(rgba);
        // Copies row by row because the surface's pitch may be larger than width * 4, while
        // out.pixels has no padding.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.pixels[static_cast<size_t>(y) * rgba->w * 4], row + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        out.width = rgba->w;
        out.height = rgba->h;
    } else {
        error = "cannot decode: the picture has no pixels";
    }
    SDL_FreeSurface(rgba);
    return ok;
}

// A growable in-memory SDL stream that IMG_SavePNG_RW writes into.
struct MemoryWriter {
    // Not owned: the string belongs to the caller and must outlive the stream.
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
    Sint64 p = base + offset;
    // Unlike the reader, seeking past the end is allowed; the next write fills the gap.
    if (p < 0) return SDL_SetError("seek before the start");
    w->pos = static_cast<size_t>(p);
    return p;
}

size_t SDLCALL WriterRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL WriterWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num) {
    auto* w = static_cast<MemoryWriter*>(rw->hidden.unknown.data1);
    size_t len = size * num;
    // Grows the string only when the write passes its end, so writing after a seek back overwrites
    // in place. With 10 bytes held, pos 12 and 4 bytes to write, it grows to 16, and bytes 10 and
    // 11 are zero.
    if (w->out->size() < w->pos + len) w->out->resize(w->pos + len);
    std::memcpy(w->out->data() + w->pos, ptr, len);
    w->pos += len;
    return num;
}

int SDLCALL WriterClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// A size that Reinitialize refuses leaves the texture at 0 x 0, as a constructor has no result to
// report it with.
Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

bool Texture2D::Reinitialize(int width, int height) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
    width_ = width;
    height_ = height;
    // Drops bytes still waiting for their decode; otherwise the next read would decode them over
    // the blank pixels.
    held_.clear();
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    ++version_;
    return true;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // While bytes are held, pixels_ is empty, so the decode has to come before the indexing. In a
    // texture 4 wide, pixel (1, 2) then starts at byte (2 * 4 + 1) * 4 = 36.
    if (!held_.empty()) DecodeHeld();
    const auto* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Decodes first so that the write lands on the picture's real pixels and is not overwritten by
    // a later decode.
    if (!held_.empty()) DecodeHeld();
    auto* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
    ++version_;
}

std::optional<ImageHeader> Texture2D::ReadImageHeader(std::string_view b) {
    const char* type = ImageTypeOf(b);
    if (!type) return std::nullopt;
    // Clamps sides that do not fit an int. 0xFFFFFFFF becomes INT32_MAX, which CheckImageHeader
    // then reports as over the limit instead of as a negative size.
    auto side = [](std::uint32_t v) { return static_cast<int>(std::min<std::uint32_t>(v, INT32_MAX)); };
    if (std::strcmp(type, "PNG") == 0) {
        // The first chunk is IHDR: its length (13), its name, then width and height.
        if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
        return ImageHeader{type, side(Big32(b, 16)), side(Big32(b, 20))};
    }
    // JPEG: markers up to the frame header (SOF0..SOF15 but DHT, JPG and DAC), which holds the
    // height and the width.
    size_t pos = 2;
    // At the top of each round pos stands on a marker's 0xFF. For FF D8 FF E0 00 10, pos starts at
    // 2, the marker 0xE0 is taken at 3, the length 16 is read at 4, and the next marker is
    // expected at 20.
    while (pos < b.size()) {
        if (static_cast<unsigned char>(b[pos]) != 0xFF) return std::nullopt;
        while (pos < b.size() && static_cast<unsigned char>(b[pos]) == 0xFF) ++pos;
        if (pos >= b.size()) return std::nullopt;
        const int marker = static_cast<unsigned char>(b[pos++]);
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        if (pos + 2 > b.size()) return std::nullopt;
        const int length = Big16(b, pos);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // From pos on come two length bytes, one of sample precision, two of height and two of
            // width, hence the seven bytes needed.
            if (pos + 7 > b.size() || length < 7) return std::nullopt;
            return ImageHeader{type, Big16(b, pos + 5), Big16(b, pos + 3)};
        }
        pos += static_cast<size_t>(length);
    }
    return std::nullopt;
}

// Zero sides pass ReadImageHeader and are refused here. 16384 x 4096 is exactly kMaxPixels and
// passes, while 16384 x 4097 is refused for its total although each side is within bounds.
std::string Texture2D::CheckImageHeader(const ImageHeader& h) {
    const std::string size = std::to_string(h.width) + " x " + std::to_string(h.height) + " pixels";
    if (h.width <= 0 || h.height <= 0) return size + ": no picture has that size";
    if (h.width > kMaxSide || h.height > kMaxSide)
        return size + ": over the limit of " + std::to_string(kMaxSide) + " pixels a side";
    if (static_cast<std::int64_t>(h.width) * h.height > kMaxPixels)
        return size + ": over the limit of " + std::to_string(kMaxPixels >> 20) + " megapixels";
    return {};
}

bool Texture2D::LoadImage(std::string_view bytes, std::string* error) {
    // Decoding into a local keeps the texture unchanged when the decode fails.
    DecodedPixels decoded;
    std::string why;
    if (!DecodePixels(bytes, nullptr, decoded, why)) {
        if (error) *error = why;
        return false;
    }
    width_ = decoded.width;
    height_ = decoded.height;
    pixels_ = std::move(decoded.pixels);
    // Bytes held from an earlier LoadImageOnFirstRead must go, or the next read would replace
    // these pixels with the old picture.
    held_.clear();
    ++version_;
    return true;
}

bool Texture2D::LoadImageOnFirstRead(std::string bytes, std::string* error) {
    const auto header = ReadImageHeader(bytes);
    std::string why = !header ? (ImageTypeOf(bytes) ? "the picture's header is damaged or cut off"
                                                    : "not a PNG or JPEG picture")
                              : CheckImageHeader(*header);
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    width_ = header->width;
    height_ = header->height;
    pixels_.clear();
    // A non-empty held_ is the mark of a pending decode. It cannot be empty here, since a header
    // has been read from these bytes.
    held_ = std::move(bytes);
    ++version_;
    return true;
}

// Leaves version_ alone: it was raised when the bytes were taken, and decoding them only fills in
// the picture that version already stood for.
void Texture2D::DecodeHeld() const {
    // Emptying held_ first means the bytes are tried once; a picture that fails is not decoded and
    // logged again on each read.
    const std::string bytes = std::move(held_);
    held_.clear();
    DecodedPixels decoded;
    std::string why;
    // A decoded size that differs from the header's counts as a failure, because width() and
    // height() have already been given out from the header.
    if (DecodePixels(bytes, nullptr, decoded, why) && (decoded.width != width_ || decoded.height != height_))
        why = "the picture decodes to " + std::to_string(decoded.width) + " x " + std::to_string(decoded.height) +
              " pixels, not the header's " + std::to_string(width_) + " x " + std::to_string(height_);
    if (why.empty()) {
        pixels_ = std::move(decoded.pixels);
        return;
    }
    Debug::LogError("Texture2D: " + (name.empty() ? std::string("a picture") : name) + " does not decode (" + why +
                    "); it stays transparent");
    // Restores a buffer of full size, so that pixel indexing stays in range after a failed decode.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

// --- decodes on decoder threads ---

namespace {

// Shared by the pending list and the decoder thread, so the bytes stay alive for an abandoned
// decode after the main thread has dropped the job.
struct DecodeJob {
    std::string bytes;
    std::string name;
    std::shared_ptr<ImageDecodeOperation> op;  // main thread only
    // Atomic because ReaderRead polls it without holding the pool's lock.
    std::atomic<bool> abandoned{false};
    // Under the pool's lock.
    bool started = false;
    bool finished = false;
    double budgetSeconds = Texture2D::kDecodeBudgetSeconds;
    std::chrono::steady_clock::time_point startedAt;
    DecodedPixels result;
    std::string error;
};

// Decoder threads are started as decodes arrive, at most kLiveDecoders working at once. A
// decode over its budget is abandoned: its thread no longer counts (it ends at its next read,
// or when the decoder gives up) and another takes its place, up to kMaxThreads in all.
struct DecodePool {
    static constexpr int kLiveDecoders = 4;
    static constexpr int kMaxThreads = 16;
    std::mutex mutex;
    std::deque<std::shared_ptr<DecodeJob>> queue;
    std::vector<std::shared_ptr<DecodeJob>> pending;  // main thread only: every unfinished job
    // Threads whose decode has not been abandoned, whereas threads counts abandoned ones as well.
    // If four decodes run over budget, live falls to 0 while threads stays at 4, so four more may
    // start; at 16 the queue waits for a thread to end.
    int live = 0;
    int threads = 0;
    std::weak_ptr<void> hookToken;  // main thread only

    // Under the lock.
    void SpawnIfNeeded() {
        while (!queue.empty() && live < kLiveDecoders && threads < kMaxThreads) {
            // Counted before the thread runs, so the loop condition already sees it. The new
            // thread blocks on the mutex in Run until the caller lets go of it.
            ++live;
            ++threads;
            std::thread([this] { Work(); }).detach();
        }
    }

    void Work() {
        Run();
        // SDL keeps the thread's error text in storage of its own, freed only on request.
        SDL_TLSCleanup();
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            // Finding the queue empty and lowering the counts happen under one lock. A job queued
            // afterwards therefore sees the lower live count and gets a new thread.
            if (queue.empty()) {
                --live;
                --threads;
                return;
            }
            auto job = std::move(queue.front());
            queue.pop_front();
            job->started = true;
            job->startedAt = std::chrono::steady_clock::now();
            // The decode runs unlocked so that other threads and the main thread can go on. Its
            // output stays in locals until the lock is held again.
            lock.unlock();
            DecodedPixels result;
            std::string error;
            DecodePixels(job->bytes, &job->abandoned, result, error);
            lock.lock();
            job->finished = true;
            job->result = std::move(result);
            job->error = std::move(error);
            if (job->abandoned.load()) {
                // Its place was given to another thread when it was abandoned.
                --threads;
                // The lower total may let a queue held up by kMaxThreads move on. live is not
                // touched here, since PollImageDecodes lowered it when it abandoned the job.
                SpawnIfNeeded();
                return;
            }
        }
    }
};

// Never destroyed: decoder threads abandoned at exit may still be using it.
DecodePool& Pool() {
    static auto* pool = new DecodePool();
    return *pool;
}

}  // namespace

std::shared_ptr<ImageDecodeOperation> Texture2D::DecodeImageAsync(std::string bytes, std::string name,
                                                                   double budgetSeconds) {
    auto op = std::make_shared<ImageDecodeOperation>();
    // A picture over the limits is refused here, before a thread is spent on it.
    const auto header = ReadImageHeader(bytes);
    std::string refusal = !header ? (ImageTypeOf(bytes) ? "the picture's header is damaged or cut off"
                                                        : "not a PNG or JPEG picture")
                                  : CheckImageHeader(*header);
    if (!refusal.empty()) {
        op->error = std::move(refusal);
        // The operation is already finished when the caller receives it, so a refusal has to be
        // looked for on return.
        op->Finish();
        return op;
    }
    InitDecoders();
    auto job = std::make_shared<DecodeJob>();
    job->bytes = std::move(bytes);
    job->name = std::move(name);
    job->budgetSeconds = budgetSeconds;
    job->op = op;
    auto& pool = Pool();
    pool.pending.push_back(job);
    // The hook's closure holds the only lasting reference to the token, so an expired pointer
    // means the hook is gone and has to be added again. While it lives, further decodes add no
    // second hook.
    if (pool.hookToken.expired()) {
        auto token = std::make_shared<int>(0);
        pool.hookToken = token;
        World::Get().AddHook(FramePhase::Update, [token] { Texture2D::PollImageDecodes(); });
    }
    // The steps above need no lock because they touch main-thread state; this function must
    // therefore be called on the main thread.
    std::lock_guard lock(pool.mutex);
    pool.queue.push_back(std::move(job));
    pool.SpawnIfNeeded();
    return op;
}

void Texture2D::PollImageDecodes() {
    auto& pool = Pool();
    if (pool.pending.empty()) return;
    struct Done {
        std::shared_ptr<ImageDecodeOperation> op;
        std::string name;
        DecodedPixels result;
        std::string error;
    };
    std::vector<Done> done;
    {
        // Everything a finished decode hands over is taken under the lock: the thread of an
        // abandoned decode may still write its record later.
        std::lock_guard lock(pool.mutex);
        const auto now = std::chrono::steady_clock::now();
        for (auto it = pool.pending.begin(); it != pool.pending.end();) {
            auto& job = *it;
            const auto budget = std::chrono::duration<double>(job->budgetSeconds);
            // Time spent in the queue does not count, as the clock starts when a thread takes the
            // job. A decode that finished late but before this poll is still accepted: with a
            // budget of 2 s, one done after 2.5 s succeeds if no poll came in between.
            if (!job->finished && job->started && now - job->startedAt > budget) {
                job->abandoned.store(true);
                char seconds[32];
                // %g drops trailing zeros, so 2.0 reads as "2" and 0.5 as "0.5".
                std::snprintf(seconds, sizeof seconds, "%g", job->budgetSeconds);
                // Moving op out leaves the job without it, so a decoder thread that later releases
                // the last reference to the job does not release the operation too.
                done.push_back({std::move(job->op), job->name, {},
                                std::string("decoding took longer than ") + seconds + " s"});
                // Its thread stops counting; another may start on the queue.
                --pool.live;
                pool.SpawnIfNeeded();
            } else if (job->finished) {
                done.push_back({std::move(job->op), job->name, std::move(job->result), job->error});
            } else {
                ++it;
                continue;
            }
            it = pool.pending.erase(it);
        }
    }
    // Runs after the lock is released and the jobs have left pending, so anything that Finish sets
    // off may start a new decode without blocking on a mutex this thread already holds.
    for (auto& d : done) {
        if (d.error.empty()) {
            auto texture = std::make_shared<Texture2D>(0, 0);
            texture->width_ = d.result.width;
            texture->height_ = d.result.height;
            texture->pixels_ = std::move(d.result.pixels);
            ++texture->version_;
            texture->name = d.name;
            d.op->texture = std::move(texture);
        } else {
            d.op->error = d.error;
        }
        d.op->Finish();
    }
}

// Counts queued and running jobs, and also those decoded but not yet collected by a poll. Main
// thread only, as it reads pending without the lock.
int Texture2D::pendingImageDecodes() { return static_cast<int>(Pool().pending.size()); }

std::string Texture2D::EncodeToPNG() const {
    std::string out;
    if (width_ <= 0 || height_ <= 0) return out;
    if (!held_.empty()) DecodeHeld();
    // The surface borrows pixels_ instead of copying it, so the pixels must stay put until
    // SDL_FreeSurface, which leaves borrowed memory alone. The const_cast is there because SDL
    // takes a non-const pointer.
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
    // The 1 makes SDL_image close rw, which frees it through WriterClose.
    int rc = IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    // Drops a partly written file, so that callers can take an empty string as failure.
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
            std::string why = "cannot be read";
            // The pixels are decoded when first read: headless, nothing reads them.
            if (!in || !texture->LoadImageOnFirstRead(std::move(bytes).str(), &why)) {
                Debug::LogError("Resources: " + file + " is not an image: " + why);
                return nullptr;
            }
            // Names the texture after the last part of the path: "ui/star" gives "star".
            const auto slash = path.find_last_of('/');
            texture->name = slash == std::string::npos ? path : path.substr(slash + 1);
            return texture;
        };
        Resources::RegisterType<Texture2D>(kImageFiles, load);
        Resources::RegisterType<Sprite>(kImageFiles, [load](const std::string& file, const std::string& path) {
            // Loads a texture of its own for the sprite. Its size comes from the header, so the
            // rectangle below is known without decoding a pixel.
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
