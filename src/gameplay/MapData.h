#pragma once
// MapData: the stage of a song: its charts (one per difficulty), voice chart, music, note
// mapping, characters and the opponent's damage. A stage template lives in the resources under
// "maps/" followed by the song id.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/VideoPlayer.h"
#include "gameplay/Character.h"

class NoteMappingData;

class MapData : public engine::Component {
public:
    // One chart per difficulty.
    std::vector<std::shared_ptr<engine::TextAsset>> noteDatas;
    // The syllables the characters sing; none for a stage without voices.
    std::shared_ptr<engine::TextAsset> voiceData;
    // The instrumental track is also the stage's preview music.
    std::shared_ptr<engine::AudioClip> musicInst;
    std::shared_ptr<engine::AudioClip> musicVoice;
    // In beats; 0 or less takes the settings' defaults.
    float voiceBpmDeltaBefore = 0.0f;
    float voiceBpmDeltaAfter = 0.0f;
    float voiceBpmMaxTime = 0.0f;
    std::shared_ptr<NoteMappingData> noteMappingData;
    // The site video is picture only and the song's own audio plays.
    bool isSiteVideoOnly = false;
    // The stage's engine video player, on the stage's video object (none for a stage without
    // video); that object also holds the video-site player for a streamed music video.
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<Character> myPlayer;
    engine::Ref<Character> opPlayer;
    float enemyDamage = 0.0f;
    int minHPRemainWhenEnemyDamage = 0;

    // The stage starts with no rules added during an earlier play.
    void Start() override;

    // Milliseconds of the mapping asset's offset; 0 without an asset.
    float DataOffsetTime() const;
    // A voice chart is set and the player's or the opponent's character sings with its voice.
    bool HasVoicePlayer() const;
    // A voice chart is set and both characters sing with their voices.
    bool HasBothVoicePlayer() const;
    float VoiceBpmBefore() const;
    float VoiceBpmAfter() const;

    // Applies the level state's character-swap flag to the stage: while it differs from what the
    // stage shows, the player's and the opponent's characters trade places.
    void SwapCharacter();
    // Whether the two characters stand in each other's places now.
    bool charactersSwapped = false;
};
