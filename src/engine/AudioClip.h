#pragma once
// A sound, decoded once to 32-bit float PCM (interleaved frames) and kept in memory.
//
// Clips come from files (MP3 through libmpg123; WAV, OGG and FLAC through libsndfile), from
// bytes in memory (a web download), from the packaged resources (Resources::Load<AudioClip>
// ("Audio/click") finds assets/Audio/click.mp3, .ogg, .wav or .flac) or from generated PCM.
// The sample data is shared with the mixer's voices as an immutable block: replacing or
// unloading it never pulls memory from under a sound that is playing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    using SampleData = std::shared_ptr<const std::vector<float>>;

    virtual ~AudioClip();

    // Decodes a whole file. Missing or undecodable files give null and an error in the log.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    // While on, LoadFromFile keeps the samples it decoded for each file and gives a file that
    // is unchanged since (same size and modification time) a new clip over the same samples
    // instead of decoding it again; turning it off forgets them. Off at start-up and after a
    // process reset. A program that plays the same music many times (a benchmark timing plays
    // apart from decoding) turns it on.
    static void KeepDecodedFiles(bool keep);
    // Decodes encoded bytes (a whole file's content). `formatHint` is a file ending such as
    // ".mp3" when it is known; without one the format is recognised from the data.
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

    AudioDataLoadState loadState() const { return data_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded; }
    bool hasData() const { return data_ != nullptr; }
    // Frees the sample data; the length and format stay known. Sounds already playing the
    // clip keep their own reference until they end.
    void UnloadAudioData() { data_.reset(); }

    // The interleaved samples (null when unloaded).
    const SampleData& data() const { return data_; }
    // Copies interleaved samples starting at frame `offsetSamples` into `out` (count floats).
    // Returns false when the clip has no data or the range is outside it.
    bool GetData(float* out, int64_t count, int64_t offsetSamples) const;
    // Overwrites interleaved samples starting at frame `offsetSamples`. Voices that are
    // already playing keep the data they started with.
    bool SetData(const float* in, int64_t count, int64_t offsetSamples);

private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> interleaved);
    AudioClip(std::string name, int channels, int frequency, SampleData shared);

    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int64_t frames_ = 0;
    SampleData data_;
};

}  // namespace engine
