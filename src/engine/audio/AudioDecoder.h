#pragma once
// AudioDecoder: turns encoded audio held in memory into interleaved float PCM. MP3 goes
// through libmpg123; WAV, OGG and FLAC (whatever libsndfile reads) through libsndfile.
// AudioClip loads its files and downloads through it: the header at load (format and length),
// the samples when something first reads them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDecoder {
public:
    struct Decoded {
        std::vector<float> samples;  // interleaved
        int channels = 0;
        int frequency = 0;
    };

    // What a file's header says: the format and the length in frames.
    struct Header {
        int channels = 0;
        int frequency = 0;
        int64_t frames = 0;
    };

    // Each returns false with a reason in `error` when the header does not read. For MP3 the
    // frame headers are scanned (no samples are decoded), so the length is exact even without
    // a length tag; gapless padding is left out as the decoder leaves it out.
    static bool ReadSndfileHeader(std::string_view bytes, Header& out, std::string& error);
    static bool ReadMp3Header(std::string_view bytes, Header& out, std::string& error);
    // The same read from a file, through the libraries' own small buffers: a file is never
    // held in memory whole for its header.
    static bool ReadSndfileHeaderOfFile(const std::string& path, Header& out, std::string& error);
    static bool ReadMp3HeaderOfFile(const std::string& path, Header& out, std::string& error);

    // Each returns false with a reason in `error` when the data does not decode.
    static bool DecodeWithSndfile(std::string_view bytes, Decoded& out, std::string& error);
    static bool DecodeMp3(std::string_view bytes, Decoded& out, std::string& error);
    // MPEG audio recognised by its header (an ID3 tag or a frame sync), for data without a name.
    static bool LooksLikeMp3(std::string_view bytes);
};

}  // namespace engine
