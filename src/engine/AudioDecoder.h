#pragma once
// AudioDecoder: turns encoded audio held in memory into interleaved float PCM. MP3 goes
// through libmpg123; WAV, OGG and FLAC (whatever libsndfile reads) through libsndfile.
// AudioClip loads its files and downloads through it.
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

    // Each returns false with a reason in `error` when the data does not decode.
    static bool DecodeWithSndfile(std::string_view bytes, Decoded& out, std::string& error);
    static bool DecodeMp3(std::string_view bytes, Decoded& out, std::string& error);
    // MPEG audio recognised by its header (an ID3 tag or a frame sync), for data without a name.
    static bool LooksLikeMp3(std::string_view bytes);
};

}  // namespace engine
