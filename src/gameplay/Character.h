#pragma once
// Character: a character on the stage: its faces for the health bar and its voice font.
#include <memory>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Sprite.h"
#include "songs/SoundFontData.h"

class BoxBaseData;
class LevelData;

class Character : public engine::Component {
public:
    // The normal and the losing face.
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> iconDie;
    // One clip holding every region of the voice font.
    std::shared_ptr<engine::AudioClip> SoundFontClip;
    std::shared_ptr<::SoundFontData> SoundFontData;
    // Whether the player lets this character sing with its own voice.
    bool isVoiceOn = true;

    bool HasVoiceData() const { return SoundFontData && !SoundFontData->Items.empty(); }
    bool IsVoiceEnabled() const { return HasVoiceData() && isVoiceOn; }

    // Prepares the voice font for a play's voice chart. The font itself (clip and regions)
    // comes with the stage; forceVoice is remembered for the voice setting.
    virtual void InitSoundFont(LevelData& voiceChart, bool forceVoice);
    // Sings a note: its tone through the piano sound controller, on the note's lane.
    virtual void Sing(const BoxBaseData& note);

    bool forceVoice = false;
};
