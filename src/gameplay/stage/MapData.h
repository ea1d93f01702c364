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

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "engine/render/VideoPlayer.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "gameplay/stage/AllModLoader.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/Food.h"
#include "gameplay/stage/MapDataConfig.h"
#include "gameplay/screens/GameValueChangeEventHandler.h"
#include "songs/SongStage.h"

class BoxBaseData;
class NoteMappingData;

class MapData : public SongStage {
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
    // Health the player loses for each opponent note, and the floor it never goes below.
    float enemyDamage = 0.0f;
    int minHPRemainWhenEnemyDamage = 0;
    // Health lost on a wrong tap when the difficulty gives none (-1: the settings' default).
    int hpReduceWhenPressWrong = 1;
    // Below 1 the health bar takes its own start health.
    int maxHealth = 0;
    // The dish the food mode serves for this stage; none: the mode picks one.
    std::shared_ptr<Food> food;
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
    // Stage events fired when the play's health fraction or accuracy moves into a range.
    std::vector<engine::Ref<GameHealthChangeEventHandler>> listGameHealthChangeHandlers;
    std::vector<engine::Ref<GameAccuracyHandler>> listGameAccuracyChangeHandlers;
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

    // The main characters as the song side's singers.
    IVoiceSinger* MySinger() const override;
    IVoiceSinger* OpSinger() const override;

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
