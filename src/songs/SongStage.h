#pragma once
// SongStage: the part of a song's stage that the song side reads: the music clips, the charts
// per difficulty, the voice chart and its timing margins, the note mapping and the video. The
// stage component (MapData, gameplay) is one and adds the characters, animations and widgets;
// its two singing characters reach the song side as IVoiceSinger.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "engine/render/VideoPlayer.h"
#include "songs/IVoiceSinger.h"

class NoteMappingData;

class SongStage : public engine::Component {
public:
    // The instrumental track is also the stage's preview music.
    std::shared_ptr<engine::AudioClip> musicInst;
    std::shared_ptr<engine::AudioClip> musicVoice;
    // One chart per difficulty: easy, normal, hard, hell.
    std::vector<std::shared_ptr<engine::TextAsset>> noteDatas;
    // The syllables the characters sing; none for a stage without voices.
    std::shared_ptr<engine::TextAsset> voiceData;
    // Timing margins of the voice notes in beats; 0 or less takes the settings' values.
    float voiceBpmDeltaBefore = -1.0f;
    float voiceBpmDeltaAfter = -1.0f;
    // Longest sung syllable in beats.
    float voiceBpmMaxTime = 0.0f;
    std::shared_ptr<NoteMappingData> noteMappingData;
    // The stage's engine video player, on the stage's video object (none for a stage without
    // video); that object also holds the video-site player for a streamed music video.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    // The site video is picture only and the song's own audio plays.
    bool isSiteVideoOnly = false;

    // Milliseconds of the mapping asset's offset; 0 without an asset.
    float DataOffsetTime() const;
    // A voice chart is set and the player's or the opponent's character sings with its voice.
    bool HasVoicePlayer() const;
    // A voice chart is set and both characters sing with their voices.
    bool HasBothVoicePlayer() const;
    float VoiceBpmBefore() const;
    float VoiceBpmAfter() const;

    // The player's and the opponent's main characters; none when the stage has none.
    virtual IVoiceSinger* MySinger() const = 0;
    virtual IVoiceSinger* OpSinger() const = 0;
};
