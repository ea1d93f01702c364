#pragma once
// IVoiceSinger: a stage character as the song side sees it: it may sing a play's voice chart
// with its sound font. The stage characters (gameplay) implement it, so the music controller
// and the piano sound controller reach them without the stage code above them.
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}
class BoxBaseData;
class LevelData;
class SoundFontData;

class IVoiceSinger {
public:
    virtual ~IVoiceSinger() = default;
    // The character has voice data and sings with it (forced or by its resource's setting).
    virtual bool IsVoiceEnabled() const = 0;
    // Sings a voice note.
    virtual void Sing(const BoxBaseData& note) = 0;
    // Prepares the voice for a play's voice chart and remembers the force flag.
    virtual void InitSoundFont(LevelData& voiceChart, bool forceVoice) = 0;
    // The sound font's regions and its clip; none while not loaded.
    virtual std::shared_ptr<::SoundFontData> SingerSoundFont() const = 0;
    virtual std::shared_ptr<engine::AudioClip> SingerSoundFontClip() const = 0;
    // The character's object name, "(none)" without an object (for log lines).
    virtual std::string SingerName() const = 0;
};
