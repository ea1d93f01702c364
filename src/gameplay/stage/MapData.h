#pragma once
// MapData: the component at the root of a stage (a map): the characters standing on it, its
// start, end and lose animations, its own tap area, perfect line and note templates, music
// clips and charts (one per difficulty), note mapping, an optional video, damage tuning and a
// configuration per difficulty. A stage template lives in the resources under "maps/" followed
// by the song id; the game controller loads one per play and asks it which characters sing a
// note, and chart and stage events change characters through it.
//
// Character lookup by tag: a character matches when it exists, its object is active in the
// hierarchy and its `tags` hold the tag or its own `tag` equals it. A lookup never fails: it
// falls back to the side's main character, which may itself be absent, so callers check
// every entry.
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/VideoPlayer.h"
#include "frame/TextScoreBonusEffect.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapDataConfig.h"

class BoxBaseData;
class NoteMappingData;

class MapData : public engine::Component {
public:
    engine::Ref<Character> myPlayer;
    engine::Ref<Character> opPlayer;
    // May be absent.
    engine::Ref<Character> partnerPlayer;
    // Further characters of each side, picked by a note's tag.
    std::vector<engine::Ref<Character>> myPlayers;
    std::vector<engine::Ref<Character>> opPlayers;
    std::vector<engine::Ref<Character>> partnerPlayers;
    // The stage's own judgement text; replaces the default when set.
    engine::Ref<TextScoreBonusEffect> textScoreBonusEffect;
    std::vector<engine::Ref<engine::GameObject>> listStartAnimation;
    std::vector<engine::Ref<engine::GameObject>> listEndAnimation;
    std::vector<engine::Ref<engine::GameObject>> listLoseAnimation;
    // Registered for beat ticks with the stage's ticks.
    std::vector<engine::Ref<engine::GameObject>> listTick;
    engine::Ref<engine::GameObject> tapArea;
    engine::Ref<engine::GameObject> perfectArea;
    engine::Ref<engine::GameObject> shortNote;
    engine::Ref<engine::GameObject> longNote;
    engine::Ref<engine::GameObject> tapEffect;
    // Played while the start animations run, and while the end or lose animations run.
    std::shared_ptr<engine::AudioClip> backgroundMusicStart;
    std::shared_ptr<engine::AudioClip> backgroundMusicEnd;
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
    // Health the player loses for each opponent note, and the floor it never goes below.
    float enemyDamage = 0.0f;
    int minHPRemainWhenEnemyDamage = 0;
    // Health lost on a wrong tap when the difficulty gives none (-1: the settings' default).
    int hpReduceWhenPressWrong = 1;
    // Below 1 the health bar takes its own start health.
    int maxHealth = 0;
    // Whether the player's chosen characters replace the stage's own.
    bool isAllowChangeCharacter = true;
    engine::Ref<engine::Animator> animCustomGameOver;
    engine::Ref<engine::GameObject> healthBarCustom;
    engine::Ref<engine::GameObject> timeBarCustom;
    // The start countdown the stage shows (a chosen countdown replaces it); drawn over the play,
    // it keeps its own render layer.
    engine::Ref<engine::GameObject> introAsset;
    MapDataConfig mapDataConfig;
    MapDataConfigV2 mapDataConfigV2;
    bool isShowOpNote = true;
    // Notes marked gfSection are sung by the partner.
    bool isUsePartnerSection = false;
    // The video player's position when the stage started.
    engine::Vector3 videoPlayerDefaultPosition;
    // The character of each side that sang last; none until then.
    engine::Ref<Character> currentMyPlayer;
    engine::Ref<Character> currentOpPlayer;
    engine::Ref<Character> currentPartnerPlayer;
    // Link of the stage's streamed music video.
    std::string siteVideoUrl;
    // The timed stage switching of a stage that changes during the song; none for most stages.
    engine::Ref<AllModLoader> allModLoader;

    // Once, before the first frame: the mapping's run-time rules are emptied and the video's
    // place is remembered.
    void Start() override;

    // Milliseconds of the mapping asset's offset; 0 without an asset.
    float DataOffsetTime() const;
    // A voice chart is set and the player's or the opponent's character sings with its voice.
    bool HasVoicePlayer() const;
    // A voice chart is set and both characters sing with their voices.
    bool HasBothVoicePlayer() const;
    float VoiceBpmBefore() const;
    float VoiceBpmAfter() const;

    // For a non-empty tag every matching character of the side, in list order, when there is
    // one; otherwise a one-element list of the side's main character (which may be none).
    std::vector<Character*> GetMyPlayer(const std::string& tag) const;
    std::vector<Character*> GetOpPlayer(const std::string& tag) const;
    std::vector<Character*> GetPartnerPlayer(const std::string& tag) const;
    // Player, opponent and partner lookups, concatenated.
    std::vector<Character*> GetPlayer(const std::string& tag) const;
    // The characters that sing a chart note; the first becomes that side's current character.
    std::vector<Character*> GetPlayers(const BoxBaseData& note);
    // The side's current character, or its main one while none is set.
    Character* CurrentMyPlayer() const;
    Character* CurrentOpPlayer() const;
    Character* CurrentPartnerPlayer() const;

    // Character changes during play, each with a character object already on the stage. With
    // character swap on, the player's character stands on the opponent's slot and back.
    void ChangeMyPlayerInMap(engine::GameObject* object);
    void ChangeOpPlayerInMap(engine::GameObject* object);
    void ChangePartnerInMap(engine::GameObject* object);
    // The player's and the opponent's characters trade sides, each facing its new side.
    void SwapCharacter();

    // Turns the stage's placeholder into a loaded character: it takes the loaded character's
    // sprite, animations, scale, place and fields, keeps its own object, and faces as `role`.
    void ChangeCharacterInfo(Character* stageCharacter, Character* newCharacter, CharacterRole role);
    // The character's first sprite renderer (children searched, inactive included) exists and
    // sits on a direct child of the character's object; otherwise logged and false.
    static bool IsValidCharacterFormat(const Character* character);

    // Deactivates the object of every active text animation under the stage.
    void DisableAllInGameTextAnimation();
    void ResetVideoPlayerPositionToDefault();

private:
    enum class Slot { My, Op, Partner };
    void ChangeCharacterInMap(engine::GameObject* object, const char* logName, Slot slot, bool refreshHealthBar);
};
