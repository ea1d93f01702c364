/*
 * Adapts two C decoding libraries to memory blocks and files, giving either a stream's format and
 * length or its whole content as float samples. The libraries pull their input through small
 * callbacks that read and seek over a cursor struct or a stdio file. The libsndfile functions open
 * a handle and close it themselves, while the MP3 functions share a stream object whose destructor
 * does the closing. Input bytes are viewed, not copied, so they must stay alive for the whole
 * call. Both decoders append to the output's samples, so callers should pass an empty result.
 */
#include "engine/audio/AudioDecoder.h"

#include <mpg123.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// ---- libsndfile over a block of memory ----

struct MemoryReader {
    const unsigned char* data;
    sf_count_t size;
    sf_count_t pos = 0;
};

sf_count_t ReaderLength(void* user) { return static_cast<MemoryReader*>(user)->size; }
// Positions from 0 up to and including the size are accepted, and a refused seek leaves the cursor
// where it was. With size 100 and position 40, SEEK_CUR by 70 gives 110 and returns -1, while
// SEEK_END by -10 moves to 90.
sf_count_t ReaderSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryReader*>(user);
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    sf_count_t p = base + offset;
    if (p < 0 || p > m->size) return -1;
    m->pos = p;
    return p;
}
// Clamps the request to what is left, so the end of the data shows up as a short count and then 0.
// With size 100 and position 90, a request for 30 copies 10 bytes.
sf_count_t ReaderRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryReader*>(user);
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, m->size - m->pos));
    if (n > 0) std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
// Fills the write slot of the callback table; the handles here are opened with SFM_READ only.
sf_count_t ReaderWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t ReaderTell(void* user) { return static_cast<MemoryReader*>(user)->pos; }

}  // namespace

namespace {

// Shared tail of both libsndfile header reads. It takes over the handle and closes it on every
// path where the open succeeded, so callers must not use it afterwards.
bool HeaderOf(SNDFILE* file, const SF_INFO& info, AudioDecoder::Header& out, std::string& error) {
    if (!file) {
        // With no handle to ask, sf_strerror(nullptr) gives the reason the last open failed.
        error = sf_strerror(nullptr);
        return false;
    }
    // The format was copied into `info` at open, so it stays readable after the close.
    sf_close(file);
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = "no audio stream";
        return false;
    }
    out.channels = info.channels;
    out.frequency = info.samplerate;
    // A count that is not positive, or is 2^40 or more, is stored as 0 and the read still
    // succeeds. Zero frames therefore means no usable length here, whereas the MP3 header read
    // treats it as failure.
    out.frames = info.frames > 0 && info.frames < (int64_t{1} << 40) ? info.frames : 0;
    return true;
}

}  // namespace

bool AudioDecoder::ReadSndfileHeaderOfFile(const std::string& path, Header& out, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    return HeaderOf(file, info, out, error);
}

bool AudioDecoder::ReadSndfileHeader(std::string_view bytes, Header& out, std::string& error) {
    MemoryReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<sf_count_t>(bytes.size())};
    SF_VIRTUAL_IO io{ReaderLength, ReaderSeek, ReaderRead, ReaderWrite, ReaderTell};
    SF_INFO info{};
    // libsndfile keeps the pointer to `reader` and calls back through it, so the reader has to
    // outlive the handle. HeaderOf closes the handle before this function returns.
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    return HeaderOf(file, info, out, error);
}

bool AudioDecoder::DecodeWithSndfile(std::string_view bytes, Decoded& out, std::string& error) {
    MemoryReader reader{reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<sf_count_t>(bytes.size())};
    SF_VIRTUAL_IO io{ReaderLength, ReaderSeek, ReaderRead, ReaderWrite, ReaderTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        error = "no audio stream";
        return false;
    }
    out.channels = info.channels;
    out.frequency = info.samplerate;
    // Read in blocks: the frame count of compressed formats is not always exact up front.
    const sf_count_t block = 16384;
    // Sized in floats, not frames: a stereo stream needs 16384 * 2 = 32768.
    std::vector<float> buffer(static_cast<size_t>(block * info.channels));
    if (info.frames > 0) out.samples.reserve(static_cast<size_t>(info.frames * info.channels));
    for (;;) {
        // sf_readf_float counts in frames, hence the multiplication by the channel count when the
        // block is appended.
        sf_count_t got = sf_readf_float(file, buffer.data(), block);
        if (got <= 0) break;
        out.samples.insert(out.samples.end(), buffer.begin(), buffer.begin() + got * info.channels);
    }
    sf_close(file);
    return true;
}

// ---- libmpg123 over a block of memory ----

namespace {

struct Mp3Reader {
    const unsigned char* data;
    off_t size;
    off_t pos = 0;
};

// The libmpg123 counterpart of ReaderRead: a return of 0 tells the library that the input has
// ended.
mpg123_ssize_t Mp3Read(void* handle, void* buf, size_t count) {
    auto* m = static_cast<Mp3Reader*>(handle);
    off_t n = std::max<off_t>(0, std::min<off_t>(static_cast<off_t>(count), m->size - m->pos));
    if (n > 0) std::memcpy(buf, m->data + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return static_cast<mpg123_ssize_t>(n);
}
off_t Mp3Seek(void* handle, off_t offset, int whence) {
    auto* m = static_cast<Mp3Reader*>(handle);
    off_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
    off_t p = base + offset;
    if (p < 0 || p > m->size) return -1;
    m->pos = p;
    return p;
}

// A file read through stdio's buffer: mpg123's own file reader asks the system for every
// frame header and frame (some 3,000 reads for a half-minute song).
mpg123_ssize_t Mp3FileRead(void* handle, void* buf, size_t count) {
    FILE* f = static_cast<FILE*>(handle);
    const size_t n = std::fread(buf, 1, count, f);
    // A short read at the end of the file is normal and its count is passed on; only a stream
    // error becomes -1.
    if (n < count && std::ferror(f)) return -1;
    return static_cast<mpg123_ssize_t>(n);
}
off_t Mp3FileSeek(void* handle, off_t offset, int whence) {
    FILE* f = static_cast<FILE*>(handle);
    if (fseeko(f, offset, whence) != 0) return -1;
    // fseeko reports just success or failure, but mpg123 expects the new offset, so it is asked
    // for separately.
    return ftello(f);
}

// Clips may be decoded from several threads; call_once runs the library set-up a single time and
// makes concurrent callers wait until it has finished.
void InitMpg123Once() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}


}  // namespace

namespace {

// An mpg123 handle reading a block of memory, set to float output at the stream's own rate
// and channel count.
struct Mp3Stream {
    mpg123_handle* handle = nullptr;
    Mp3Reader reader;
    std::FILE* file = nullptr;
    long rate = 0;
    int channels = 0;

    explicit Mp3Stream(std::string_view bytes)
        : reader{reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<off_t>(bytes.size())} {}
    // Also cleans up after an Open that failed halfway, since both members start null. The handle
    // goes first because it reads through `file`, which mpg123 does not close itself: no cleanup
    // callback is registered.
    ~Mp3Stream() {
        if (handle) {
            mpg123_close(handle);
            mpg123_delete(handle);
        }
        if (file) std::fclose(file);
    }
    // A copy would release the same handle and file twice, and mpg123 holds the address of this
    // object's `reader`.
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Reads the memory block, or the file at `path` when one is given.
    bool Open(std::string& error, const char* path = nullptr) {
        InitMpg123Once();
        int err = MPG123_OK;
        handle = mpg123_new(nullptr, &err);
        if (!handle) {
            error = mpg123_plain_strerror(err);
            return false;
        }
        // Gapless mode trims encoder padding where the stream describes it. Header reads and
        // decoding both go through Open, so their lengths are counted under the same setting.
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
        // Clears the accepted output formats, then allows only 32-bit float at each rate the
        // library supports. DecodeMp3 depends on this when it reads the output bytes as floats.
        mpg123_format_none(handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        if (path) {
            file = std::fopen(path, "rb");
            if (!file) {
                error = std::string("cannot open the file: ") + std::strerror(errno);
                return false;
            }
            std::setvbuf(file, nullptr, _IOFBF, 64 * 1024);
        }
        // The callbacks have to be installed before the handle is opened, as opening already reads
        // through them. The last argument must match the callbacks: a FILE for the file pair, the
        // Mp3Reader for the memory pair.
        if (path ? mpg123_replace_reader_handle(handle, Mp3FileRead, Mp3FileSeek, nullptr) != MPG123_OK ||
                       mpg123_open_handle(handle, file) != MPG123_OK
                 : mpg123_replace_reader_handle(handle, Mp3Read, Mp3Seek, nullptr) != MPG123_OK ||
                       mpg123_open_handle(handle, &reader) != MPG123_OK) {
            error = mpg123_strerror(handle);
            return false;
        }
        int encoding = 0;
        // Asking for the format makes mpg123 look for the first frame, so data without MPEG audio
        // is turned down here, before any samples are read.
        if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels <= 0) {
            error = "no MPEG audio frames";
            return false;
        }
        if (encoding != MPG123_ENC_FLOAT_32) {
            error = "unexpected sample encoding";
            return false;
        }
        return true;
    }
};

}  // namespace

namespace {

bool ReadMp3HeaderOf(Mp3Stream& stream, const char* path, AudioDecoder::Header& out, std::string& error) {
    if (!stream.Open(error, path)) return false;
    // Without a length tag the frame headers give the length; scanning reads no samples. A
    // damaged tail stops the scan where it starts, as it stops the decoder.
    mpg123_scan(stream.handle);
    // An unknown length comes back as a negative error code, which the check below rejects
    // together with zero.
    const off_t frames = mpg123_length(stream.handle);
    if (frames <= 0) {
        error = "no MPEG audio frames";
        return false;
    }
    out.channels = stream.channels;
    out.frequency = static_cast<int>(stream.rate);
    out.frames = static_cast<int64_t>(frames);
    return true;
}

}  // namespace

bool AudioDecoder::ReadMp3Header(std::string_view bytes, Header& out, std::string& error) {
    Mp3Stream stream(bytes);
    return ReadMp3HeaderOf(stream, nullptr, out, error);
}

bool AudioDecoder::ReadMp3HeaderOfFile(const std::string& path, Header& out, std::string& error) {
    // The memory reader stays empty and unused, because a non-null path makes Open choose the file
    // callbacks.
    Mp3Stream stream({});
    return ReadMp3HeaderOf(stream, path.c_str(), out, error);
}

bool AudioDecoder::DecodeMp3(std::string_view bytes, Decoded& out, std::string& error) {
    Mp3Stream stream(bytes);
    if (!stream.Open(error)) return false;
    mpg123_handle* mh = stream.handle;
    const long rate = stream.rate;
    const int channels = stream.channels;
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    std::vector<unsigned char> buffer(65536);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        // Samples are stored before the return code is examined, since a call can deliver data
        // along with a code that ends the loop.
        if (done > 0) {
            const auto* f = reinterpret_cast<const float*>(buffer.data());
            out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
        }
        if (rc == MPG123_DONE) break;
        // A format notice is not an error. Reading continues if rate and channels match those
        // found at Open; otherwise decoding fails, as one clip has a single format.
        if (rc == MPG123_NEW_FORMAT) {
            long r2 = 0;
            int c2 = 0, e2 = 0;
            mpg123_getformat(mh, &r2, &c2, &e2);
            if (r2 != rate || c2 != channels) {
                error = "the stream changes its format";
                return false;
            }
            continue;
        }
        if (rc != MPG123_OK) {
            // A damaged tail after good frames still gives a usable clip.
            if (!out.samples.empty()) break;
            error = mpg123_strerror(mh);
            return false;
        }
    }
    // Drop a trailing partial frame, should there be one.
    out.samples.resize(out.samples.size() - out.samples.size() % static_cast<size_t>(channels));
    if (out.samples.empty()) {
        error = "no MPEG audio frames";
        return false;
    }
    return true;
}

bool AudioDecoder::LooksLikeMp3(std::string_view b) {
    if (b.size() >= 3 && b.substr(0, 3) == "ID3") return true;
    // A frame sync is eleven set bits: all of the first byte and the top three of the second. FF
    // FB passes because FB & E0 is E0; FF D8 does not, giving C0. The casts matter where char is
    // signed, as 0xFF would otherwise compare as -1.
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF && (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

}  // namespace engine
