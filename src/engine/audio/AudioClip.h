#pragma once
// A sound: 32-bit float PCM (interleaved frames) kept in memory.
//
// A clip loaded from a file or from bytes reads only the header at load: its format and exact
// length are known at once, and the samples are decoded the first time something reads them
// (data(), GetData, the mixer of a real output device, an analysis, a waveform). The headless
// null device only counts frames, so a headless play never decodes its music. A file that
// decodes short of its declared length plays silence to its declared end (logged once).
//
// Clips come from files (MP3 through libmpg123; WAV, OGG and FLAC through libsndfile), from
// bytes in memory (a web download), from the packaged resources (Resources::Load<AudioClip>
// ("Audio/click") finds assets/Audio/click.mp3, .ogg, .wav or .flac) or from generated PCM.
// The sample data is shared with the mixer's voices as an immutable block: replacing or
// unloading it never pulls memory from under a sound that is playing.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    using SampleData = std::shared_ptr<const std::vector<float>>;

    virtual ~AudioClip();

    // Reads a file's header; the samples are decoded when first read. Missing files and files
    // whose header does not read give null and an error in the log naming the file.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    // While on, LoadFromFile keeps what it read of each file and gives a file that is
    // unchanged since (same size and modification time) a new clip over the same encoded
    // bytes and samples (decoded once, at the first read by any of them) instead of reading it again; turning it off forgets them. Off at start-up and after a
    // process reset. A program that plays the same music many times (a benchmark timing plays
    // apart from decoding) turns it on.
    static void KeepDecodedFiles(bool keep);
    // A clip over encoded bytes (a whole file's content), decoded when first read. `formatHint`
    // is a file ending such as ".mp3" when it is known; without one the format is recognised
    // from the data.
    static std::shared_ptr<AudioClip> LoadFromMemory(std::string_view bytes, const std::string& name,
                                                     const std::string& formatHint = {});
    // A silent clip of `lengthSamples` frames, to be filled with SetData.
    static std::shared_ptr<AudioClip> Create(const std::string& name, int lengthSamples, int channels, int frequency);
    // A clip over generated PCM: interleaved frames, samples.size() / channels of them.
    static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> interleaved, int channels,
                                             int frequency);

    // Writes the clip as a WAV file (16-bit PCM, or 32-bit float), through a temporary file
    // renamed into place. Returns false with an error in the log on failure.
    static bool WriteWav(const std::string& path, const AudioClip& clip, bool floatSamples = false);

    // Registers the clip loader with Resources (done once at start-up; safe to repeat).
    static void RegisterResourceType();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Frames per channel.
    int samples() const { return static_cast<int>(frames_); }
    int64_t frameCount() const { return frames_; }
    // Length in seconds (samples / frequency).
    float length() const { return frequency_ > 0 ? static_cast<float>(lengthAsDouble()) : 0.0f; }
    double lengthAsDouble() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }

    // Loaded while the samples are in memory or can be decoded from the clip's encoded bytes.
    AudioDataLoadState loadState() const { return hasData() ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded; }
    bool hasData() const { return data_ != nullptr || encoded_ != nullptr; }
    // Frees the sample data (and the encoded bytes); the length and format stay known. Sounds
    // already playing the clip keep their own reference until they end.
    void UnloadAudioData() {
        data_.reset();
        encoded_.reset();
    }

    // The interleaved samples, decoded now if they were not yet (null when unloaded). Main
    // thread (or the one thread that owns the clip).
    const SampleData& data() const;
    // The samples when they are decoded already, else null; never decodes.
    const SampleData& decodedData() const { return data_; }
    // Whether reading the samples would decode them first.
    bool isDecoded() const { return data_ != nullptr || !encoded_ || encoded_->isDecoded(); }

    // The encoded form of a clip loaded from a file or bytes: the samples, decoded once when
    // first asked for, by any thread; shared by the clips and voices over the same bytes.
    class Encoded {
    public:
        // Over a whole file's bytes in memory, or (empty `bytes`) over the file at `path`, read
        // when the samples are first asked for.
        Encoded(std::string name, std::string bytes, std::string path, std::string format, int channels,
                int frequency, int64_t frames);
        // Decodes at the first call (later calls wait for it and share the result). Exactly
        // `frames` frames: what the data lacks is silence, logged once; what it has beyond is
        // left out, so the clip's length never changes.
        SampleData Samples();
        bool isDecoded() const;

    private:
        mutable std::mutex mutex_;
        std::string name_;
        std::string bytes_;  // freed once decoded
        std::string path_;
        std::string format_;  // ".mp3", else whatever libsndfile reads
        int channels_;
        int frequency_;
        int64_t frames_;
        SampleData samples_;
    };
    const std::shared_ptr<Encoded>& encoded() const { return encoded_; }
    // Copies interleaved samples starting at frame `offsetSamples` into `out` (count floats).
    // Returns false when the clip has no data or the range is outside it.
    bool GetData(float* out, int64_t count, int64_t offsetSamples) const;
    // Overwrites interleaved samples starting at frame `offsetSamples`. Voices that are
    // already playing keep the data they started with.
    bool SetData(const float* in, int64_t count, int64_t offsetSamples);

private:
    static std::shared_ptr<AudioClip> FromBytes(std::string bytes, const std::string& name,
                                                const std::string& formatHint);
    AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved);
    AudioClip(std::string name, int channels, int frequency, SampleData shared);
    AudioClip(std::string name, int channels, int frequency, int64_t frames, std::shared_ptr<Encoded> encoded);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int64_t frames_ = 0;
    // Decoded samples; filled from encoded_ at the first read.
    mutable SampleData data_;
    std::shared_ptr<Encoded> encoded_;
};

}  // namespace engine
