/*
 * Keeps audio as blocks of interleaved float samples that clips can share and that are not changed
 * once made. Loading usually reads only a header and stores an Encoded, which decodes on the first
 * call to data(); a stream without a length is decoded at load instead. A table of kept files lets
 * repeated loads of an unchanged file share one Encoded or one block. SetData gives its clip an
 * edited copy, so other holders keep the old block. WriteWav encodes in memory and then writes the
 * file.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// ---- libsndfile writing into a block of memory ----

struct MemoryWriter {
    std::string bytes;
    sf_count_t pos = 0;
};

sf_count_t WriterLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryWriter*>(user)->bytes.size()); }
// Follows the whence rules of fseek. A target before the start returns -1 and leaves pos alone;
// one past the end is accepted, and the next write fills the gap with zeros.
sf_count_t WriterSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryWriter*>(user);
    auto size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
    sf_count_t p = base + offset;
    if (p < 0) return -1;
    m->pos = p;
    return p;
}
sf_count_t WriterRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryWriter*>(user);
    auto size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t n = std::max<sf_count_t>(0, std::min(count, size - m->pos));
    if (n > 0) std::memcpy(ptr, m->bytes.data() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}
sf_count_t WriterWrite(const void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryWriter*>(user);
    auto end = static_cast<size_t>(m->pos + count);
    // Only ever grows: libsndfile goes back to fill in the header after the samples, and that
    // write must not shorten the data.
    if (end > m->bytes.size()) m->bytes.resize(end);
    std::memcpy(m->bytes.data() + m->pos, ptr, static_cast<size_t>(count));
    m->pos += count;
    return count;
}
sf_count_t WriterTell(void* user) { return static_cast<MemoryWriter*>(user)->pos; }

// False means that the file did not open, with bytes left untouched; an empty file gives true and
// an empty string.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    bytes = std::move(ss).str();
    return true;
}

std::string Extension(const std::string& path) { return Lower(std::filesystem::path(path).extension().string()); }

// 'music/theme.v2.ogg' gives 'theme.v2', while a bare '.ogg' stays as it is rather than becoming
// empty.
std::string Stem(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = base.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// Registers the loader when the program starts; the explicit call covers early users.
const bool registered = (AudioClip::RegisterResourceType(), true);

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved)
    : name_(std::move(name)), channels_(channels), frequency_(frequency) {
    // A last incomplete frame is dropped: 7 values in stereo give 3 frames and 6 values.
    frames_ = channels > 0 ? static_cast<int64_t>(interleaved.size() / static_cast<size_t>(channels)) : 0;
    interleaved.resize(static_cast<size_t>(frames_ * channels));
    data_ = std::make_shared<const std::vector<float>>(std::move(interleaved));
}

AudioClip::AudioClip(std::string name, int channels, int frequency, SampleData shared)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), data_(std::move(shared)) {
    frames_ = channels > 0 && data_ ? static_cast<int64_t>(data_->size() / static_cast<size_t>(channels)) : 0;
}

// No samples yet: the length comes from the header, and Encoded::Samples later delivers a block of
// that size.
AudioClip::AudioClip(std::string name, int channels, int frequency, int64_t frames, std::shared_ptr<Encoded> encoded)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), encoded_(std::move(encoded)) {}

AudioClip::~AudioClip() = default;

// Decodes on first use and then keeps the block. Once data_ is set, encoded_ is not asked again,
// so changes made by SetData stay.
const AudioClip::SampleData& AudioClip::data() const {
    if (!data_ && encoded_) data_ = encoded_->Samples();
    return data_;
}

// An empty path means that bytes holds the encoded data; otherwise the file at path is read when
// decoding.
AudioClip::Encoded::Encoded(std::string name, std::string bytes, std::string path, std::string format, int channels,
                            int frequency, int64_t frames)
    : name_(std::move(name)),
      bytes_(std::move(bytes)),
      path_(std::move(path)),
      format_(std::move(format)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames) {}

// Waits while another thread is decoding, since Samples holds the lock throughout.
bool AudioClip::Encoded::isDecoded() const {
    std::lock_guard lock(mutex_);
    return samples_ != nullptr;
}

// Decodes once, whichever clip asks first; callers that come during the decoding wait and get the
// same block. The result is never null and has frames_ times channels_ values: a short result is
// padded with silence and a long one cut, so the length announced at load holds even when decoding
// fails.
AudioClip::SampleData AudioClip::Encoded::Samples() {
    std::lock_guard lock(mutex_);
    if (samples_) return samples_;
    AudioDecoder::Decoded d;
    std::string error;
    // The file is opened again here, possibly long after its header was read, so it may be gone or
    // changed.
    if (!path_.empty() && !ReadWholeFile(path_, bytes_)) error = "the file cannot be read any more";
    const bool ok = error.empty() && (format_ == ".mp3" ? AudioDecoder::DecodeMp3(bytes_, d, error)
                                                        : AudioDecoder::DecodeWithSndfile(bytes_, d, error));
    // Samples with another channel count or rate would not fit the clip's fields, so they are
    // dropped whole and the clip becomes silent. The reason appears in the warning below.
    if (ok && (d.channels != channels_ || d.frequency != frequency_)) {
        error = "the stream changes its format";
        d.samples.clear();
    }
    if (!ok) d.samples.clear();
    const auto wanted = static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_);
    const std::size_t got = d.samples.size();
    // At 44100 Hz stereo with 88200 frames, wanted is 176400 values; 88200 decoded values are
    // reported as 1.000 s of 2.000 s.
    if (got < wanted) {
        const double rate = frequency_ > 0 ? frequency_ : 1;
        char seconds[96];
        std::snprintf(seconds, sizeof seconds, "%.3f s of its %.3f s",
                      static_cast<double>(got / static_cast<std::size_t>(channels_)) / rate,
                      static_cast<double>(frames_) / rate);
        Debug::LogWarning("AudioClip: '" + name_ + "' decodes to " + seconds + "; the rest plays as silence" +
                          (error.empty() ? "" : " (" + error + ")"));
    }
    d.samples.resize(wanted, 0.0f);
    samples_ = std::make_shared<const std::vector<float>>(std::move(d.samples));
    // Swapping with an empty string releases the encoded bytes; clear() would be allowed to keep
    // the memory.
    std::string().swap(bytes_);
    return samples_;
}

namespace {

// The files LoadFromFile read, by path, while KeepDecodedFiles is on. Main thread only.
struct DecodedFile {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    int channels = 0;
    int frequency = 0;
    int64_t frames = 0;
    // The encoded file (decoded once, by whichever clip reads it first), or the samples of
    // a file decoded at load.
    std::shared_ptr<AudioClip::Encoded> encoded;
    AudioClip::SampleData samples;
};

struct DecodedFiles {
    bool keep = false;
    std::map<std::string, DecodedFile> files;
};

DecodedFiles& Decoded() {
    static DecodedFiles decoded;
    static const bool registered = ProcessReset::Register("AudioClip.DecodedFiles", [] {
        Decoded().keep = false;
        Decoded().files.clear();
    });
    (void)registered;
    return decoded;
}

// The file's size and modification time; false when it cannot be read.
bool Stamp(const std::string& path, std::uintmax_t& size, std::filesystem::file_time_type& modified) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec) return false;
    modified = std::filesystem::last_write_time(path, ec);
    return !ec;
}

}  // namespace

// Turning it off empties the table; clips already loaded hold their own share of the data and are
// unaffected. Files loaded while it is off are not added.
void AudioClip::KeepDecodedFiles(bool keep) {
    DecodedFiles& decoded = Decoded();
    decoded.keep = keep;
    if (!keep) decoded.files.clear();
}

// Makes a silent clip. lengthSamples counts frames: 44100 with 2 channels gives 88200 values. A
// length of 0 is accepted.
std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, int lengthSamples, int channels, int frequency) {
    if (lengthSamples < 0 || channels <= 0 || frequency <= 0) {
        Debug::LogError("AudioClip.Create: invalid clip '" + name + "' (" + std::to_string(lengthSamples) +
                        " samples, " + std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(
        name, channels, frequency, std::vector<float>(static_cast<size_t>(lengthSamples) * channels, 0.0f)));
}

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    if (channels <= 0 || frequency <= 0) {
        Debug::LogError("AudioClip.Create: invalid clip '" + name + "' (" + std::to_string(channels) + " channels, " +
                        std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(name, channels, frequency, std::move(interleaved)));
}

// The bytes are copied because the clip may decode them long after the caller's view has ended.
std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::string_view bytes, const std::string& name,
                                                     const std::string& formatHint) {
    return FromBytes(std::string(bytes), name, formatHint);
}

// Chooses a reader by the hint, reads the header and normally leaves the samples encoded. The MPEG
// fallback applies only without a hint, so data that fails under a hint other than mp3 is an
// error.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, const std::string& name,
                                                const std::string& formatHint) {
    if (bytes.empty()) {
        Debug::LogError("AudioClip: cannot decode '" + name + "': no data");
        return nullptr;
    }
    AudioDecoder::Header header;
    std::string error;
    const std::string hint = Lower(formatHint);
    std::string format;
    bool ok = false;
    if (hint == ".mp3" || hint == "mp3") {
        format = ".mp3";
        ok = AudioDecoder::ReadMp3Header(bytes, header, error);
    } else {
        format = "sndfile";
        ok = AudioDecoder::ReadSndfileHeader(bytes, header, error);
        // Downloads often come without a useful name: MPEG data is recognised by its header.
        if (!ok && hint.empty() && AudioDecoder::LooksLikeMp3(bytes)) {
            header = AudioDecoder::Header{};
            format = ".mp3";
            ok = AudioDecoder::ReadMp3Header(bytes, header, error);
        }
    }
    if (ok && header.frames <= 0) {
        // A header without a length (a stream format): the samples are decoded now, and the
        // length is what they give.
        AudioDecoder::Decoded d;
        ok = format == ".mp3" ? AudioDecoder::DecodeMp3(bytes, d, error)
                              : AudioDecoder::DecodeWithSndfile(bytes, d, error);
        if (ok) return std::shared_ptr<AudioClip>(new AudioClip(name, d.channels, d.frequency, std::move(d.samples)));
    }
    if (!ok) {
        Debug::LogError("AudioClip: cannot decode '" + name + "': " + error);
        return nullptr;
    }
    // Moves the bytes away, so it has to follow the last reader that uses them.
    auto encoded = std::make_shared<Encoded>(name, std::move(bytes), "", format, header.channels, header.frequency,
                                             header.frames);
    return std::shared_ptr<AudioClip>(
        new AudioClip(name, header.channels, header.frequency, header.frames, std::move(encoded)));
}

// A successful call returns a new clip, even for a kept file: name and edits belong to one clip,
// while the decoded data is shared.
std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    DecodedFiles& decoded = Decoded();
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    // The stamp is taken before the file is read. If the file changes during the load, the entry
    // carries the old stamp and the next load reads the file again.
    const bool stamped = decoded.keep && Stamp(path, size, modified);
    if (stamped)
        if (const auto it = decoded.files.find(path); it != decoded.files.end()) {
            const DecodedFile& kept = it->second;
            if (kept.size == size && kept.modified == modified)
                return std::shared_ptr<AudioClip>(
                    kept.encoded ? new AudioClip(Stem(path), kept.channels, kept.frequency, kept.frames, kept.encoded)
                                 : new AudioClip(Stem(path), kept.channels, kept.frequency, kept.samples));
            decoded.files.erase(it);
        }
    std::ifstream in(path, std::ios::binary);
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, so it is tested apart.
    if (!in || std::filesystem::is_directory(path, ec)) {
        Debug::LogError("AudioClip: cannot open '" + path + "'");
        return nullptr;
    }
    char start[4] = {};
    in.read(start, sizeof start);
    const std::string_view head(start, static_cast<std::size_t>(in.gcount()));
    if (head.empty()) {
        Debug::LogError("AudioClip: cannot decode '" + path + "': the file is empty");
        return nullptr;
    }
    in.close();
    // Only the header is read now (the same choice of reader as for bytes in memory); the
    // samples are read from the file when first asked for.
    AudioDecoder::Header header;
    std::string error;
    std::string format = Extension(path) == ".mp3" ? ".mp3" : "sndfile";
    bool ok = format == ".mp3" ? AudioDecoder::ReadMp3HeaderOfFile(path, header, error)
                               : AudioDecoder::ReadSndfileHeaderOfFile(path, header, error);
    // The contents win over the extension here: a file named .ogg that holds MPEG data can still
    // be loaded.
    if (!ok && format != ".mp3" && AudioDecoder::LooksLikeMp3(head)) {
        header = AudioDecoder::Header{};
        format = ".mp3";
        ok = AudioDecoder::ReadMp3HeaderOfFile(path, header, error);
    }
    std::shared_ptr<AudioClip> clip;
    if (ok && header.frames > 0) {
        // Stores the path and no bytes, so the file must still be there when the samples are first
        // needed. The full path serves as the name in decoding warnings, while the clip itself
        // gets the short one.
        auto encoded = std::make_shared<Encoded>(path, std::string(), path, format, header.channels,
                                                 header.frequency, header.frames);
        clip.reset(new AudioClip(Stem(path), header.channels, header.frequency, header.frames, std::move(encoded)));
    } else if (ok) {
        // A header without a length: decoded now, from the bytes.
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) {
            Debug::LogError("AudioClip: cannot open '" + path + "'");
            return nullptr;
        }
        clip = FromBytes(std::move(bytes), path, format == ".mp3" ? format : std::string());
        if (clip) clip->setName(Stem(path));
    } else {
        Debug::LogError("AudioClip: cannot decode '" + path + "': " + error);
        return nullptr;
    }
    // A clip decoded at load (a header without a length) is kept as its samples.
    if (clip && stamped)
        decoded.files[path] = {size, modified, clip->channels_, clip->frequency_, clip->frames_, clip->encoded_,
                               clip->data_};
    return clip;
}

// Encodes the whole clip in memory first, so a failed encoding leaves the file at path untouched.
// Asking for the samples may decode the clip.
bool AudioClip::WriteWav(const std::string& path, const AudioClip& clip, bool floatSamples) {
    const SampleData& samples = clip.data();
    if (!samples || clip.channels_ <= 0 || clip.frequency_ <= 0) {
        Debug::LogError("AudioClip.WriteWav: clip '" + clip.name_ + "' has no audio data");
        return false;
    }
    MemoryWriter writer;
    // The order is fixed by libsndfile: length, seek, read, write, tell.
    SF_VIRTUAL_IO io{WriterLength, WriterSeek, WriterRead, WriterWrite, WriterTell};
    SF_INFO info{};
    info.channels = clip.channels_;
    info.samplerate = clip.frequency_;
    info.format = SF_FORMAT_WAV | (floatSamples ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &writer);
    if (!file) {
        Debug::LogError("AudioClip.WriteWav: " + std::string(sf_strerror(nullptr)));
        return false;
    }
    // Integer output clips rather than wraps samples beyond full scale.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // Counts frames, not single values, both in the argument and in the result.
    sf_count_t written = sf_writef_float(file, samples->data(), clip.frames_);
    // Closing completes the WAV header through the callbacks, so writer.bytes is used only after
    // this.
    sf_close(file);
    if (written != clip.frames_) {
        Debug::LogError("AudioClip.WriteWav: could not encode '" + clip.name_ + "'");
        return false;
    }
    std::string error;
    if (!Application::WriteFileAtomic(path, writer.bytes, &error)) {
        Debug::LogError("AudioClip.WriteWav: cannot write '" + path + "': " + error);
        return false;
    }
    return true;
}

// count is in single values but offsetSamples is in frames: in stereo, an offset of 100 and a
// count of 50 copy values 200 to 249, which are 25 frames. A range past the end copies nothing and
// returns false. The first call may decode the clip.
bool AudioClip::GetData(float* out, int64_t count, int64_t offsetSamples) const {
    if (!out || count < 0 || offsetSamples < 0 || !data()) return false;
    if (!data_ || !out || count < 0 || offsetSamples < 0) return false;
    const int64_t start = offsetSamples * channels_;
    if (start + count > static_cast<int64_t>(data_->size())) return false;
    std::copy_n(data_->data() + start, count, out);
    return true;
}

// Same units and limits as GetData. A successful call copies the whole block, so one large call is
// cheaper than many small ones.
bool AudioClip::SetData(const float* in, int64_t count, int64_t offsetSamples) {
    if (!in || count < 0 || offsetSamples < 0 || !data()) return false;
    if (!data_ || !in || count < 0 || offsetSamples < 0) return false;
    const int64_t start = offsetSamples * channels_;
    if (start + count > static_cast<int64_t>(data_->size())) return false;
    // Copy on write: a voice may be reading the current block on the audio thread.
    auto copy = std::make_shared<std::vector<float>>(*data_);
    std::copy_n(in, count, copy->data() + start);
    // Points only this clip at the edited copy; clips sharing the old block do not see the change.
    data_ = std::move(copy);
    return true;
}

// May be called at program start and again later; the loader is registered once.
void AudioClip::RegisterResourceType() {
    static std::once_flag once;
    std::call_once(once, [] {
        Resources::RegisterType<AudioClip>({".mp3", ".ogg", ".wav", ".flac"},
                                           [](const std::string& file, const std::string& path) {
                                               auto clip = LoadFromFile(file);
                                               if (clip) {
                                                   // Replaces the name LoadFromFile took from the file
                                                   // with the last part of the resource path: 'sfx/hit'
                                                   // gives 'hit'.
                                                   auto slash = path.find_last_of('/');
                                                   clip->setName(slash == std::string::npos ? path
                                                                                            : path.substr(slash + 1));
                                               }
                                               return clip;
                                           });
    });
    (void)registered;
}

}  // namespace engine
