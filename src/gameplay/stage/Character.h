#pragma once
// Character: one figure on the stage (the player's, the opponent's or the partner's). It turns
// the play into animation through its animator: a sing pose for a hit note, a held pose for a
// pressed long note, a tinted miss pose, an idle or dance step on the beat and named one-shot
// animations asked for by chart events. It gives the points that the camera and effects need
// and the icons the health bar shows, and may sing voice notes with a sound font of its own.
//
// The animator vocabulary (d is a direction digit 0..7, every name looked up, a missing one
// skipped): triggers "Sing"d, "SingLongStart"d, "SingLongEnd"d, "MissNote"d and "Idle" +
// idleSuffix; floats "IdleSpeed" and "SingLongSpeed"d; states "danceLeft"/"danceRight" +
// idleSuffix and "idle_stop", played directly. A controller with clips "danceLeft" and
// "danceRight" (+ idleSuffix) makes the character a dancer. Directions 4..7 are alternative
// poses of 0..3 and fall back to d & 3 for the sing and long-note triggers.
//
// Calling order in a play: the creation step (Awake) finds the sprite, tints it and prepares
// the icons; the stage may swap sides, move the foot and re-find the sprite; the beat ticker
// then calls Tick on every beat, and note tiles, judging and events call the singing steps.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "frame/core/IBeatTickReceiver.h"
#include "frame/core/RiloColor.h"
#include "gameplay/stage/CharacterResource.h"
#include "songs/IVoiceSinger.h"
#include "songs/SoundFontData.h"

class BoxBaseData;
class LevelData;
class SelectedCharacter;

// The fields of a character, in the order its templates know them. They are kept apart from
// the component so that a loaded character's values can be copied onto the stage's placeholder
// (CopyCharacterFields) while the placeholder keeps its own object, transform and identity.
struct CharacterFields {
    engine::Ref<engine::Animator> animator;
    // The idle loop; its length sets the idle speed.
    std::shared_ptr<engine::AnimationClip> idleClip;
    // Long-note clips by direction 0..7; their lengths set the long-note speeds.
    std::vector<std::shared_ptr<engine::AnimationClip>> singLongClip;
    float idleSpeedScale = 1.0f;
    // Beats per idle or dance step.
    int danceEveryNumBeats = 2;
    // Health-bar icons: normal, losing, winning, and their animated forms.
    std::shared_ptr<engine::Sprite> icon;
    std::shared_ptr<engine::Sprite> iconDie;
    std::shared_ptr<engine::Sprite> iconFull;
    std::vector<std::shared_ptr<engine::Sprite>> iconAnimated;
    std::vector<std::shared_ptr<engine::Sprite>> iconDieAnimated;
    std::vector<std::shared_ptr<engine::Sprite>> iconFullAnimated;
    // Distance of the left and right points from the centre, in world units.
    float offsetShowCam = 1.0f;
    // The foot anchor the character stands on; none uses the object's position.
    engine::Ref<engine::Transform> footTranform;
    // The point the camera looks at when it focuses this character.
    engine::Ref<engine::Transform> focusCameraTranform;
    // Drawn facing as the player's character.
    bool isHeroPrefab = false;
    // Scale on the selection screens; the stage scales a loaded character by the ratio of two.
    float characterSelectionScale = 1.0f;
    float focusScaleFactor = 1.0f;
    // The tint; the creation step makes a white one when none is set.
    std::shared_ptr<RiloColor> color;
    // 85, 40, 193, 255 of 255.
    engine::Color colorChangeWhenMiss{0.33333334f, 0.15686275f, 0.75686276f, 1.0f};
    // Stands on the side it was not drawn for: left and right directions are mirrored.
    bool isSwapCharacter = false;
    std::string tag;
    // Further tags: the stage picks the singer of a tagged note by them.
    std::vector<std::string> tags;
    bool isCustomHealthBarColor = false;
    engine::Color healthBarColor;
    // The voice samples (all regions in one clip) and their region list.
    std::shared_ptr<engine::AudioClip> SoundFontClip;
    std::shared_ptr<engine::TextAsset> SoundFontTextAsset;
    // Sample rate in which region offsets are counted.
    int soundFontSampleRate = 48000;
    std::shared_ptr<::SoundFontData> SoundFontData;
    // Voice on regardless of the player's voice setting.
    bool forceVoice = false;
    // Last value given to "IdleSpeed".
    float idleSpeed = 1.0f;
    // The tempo the speeds were last computed for; 0 until the first beat.
    float currentBpm = 0.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isPlayingNamedAnimation = false;
    // The chosen character this figure was made from; gives the voice setting.
    std::shared_ptr<SelectedCharacter> characterResource;
    bool isHoldingLongNote = false;
    // Seconds since the held pose was last triggered.
    float longNoteTimer = 0.0f;
    // Length factor of the held pose's re-trigger period.
    float singDuration = 4.0f;
    int longNoteDirection = 0;
    // Which dance step comes next: right while false.
    bool danced = false;
    // Appended to the idle and dance state names.
    std::string idleSuffix;
    // Dances left and right instead of idling.
    bool danceIdle = false;
};

class Character : public engine::Component, public IBeatTickReceiver, public IVoiceSinger, public CharacterFields {
public:
    // The field, not the object's tag.
    using CharacterFields::tag;

    Character() = default;
    // A scene copy takes the fields; its pending end of a named animation is its own.
    Character(const Character& other) : engine::Component(other), IBeatTickReceiver(other), CharacterFields(other) {}

    // Stores the tint and tweens the sprite to it over its `time` seconds.
    virtual void SetColor(const RiloColor& newColor);
    virtual engine::Vector3 GetCenterPosition() const;
    // 1 without a sprite.
    virtual float GetAlpha() const;
    // Moves the object so that its foot lands on the position.
    virtual void SetPosition(engine::Vector3 position);
    virtual void SingLongStart(int direction);
    virtual engine::Vector3 GetFocusScale() const;
    // 0 without a sprite.
    virtual int GetSortingOrder() const;
    virtual engine::Vector3 GetFootPosition() const;
    virtual void Sing(int direction);
    // Recomputes the idle and long-note speeds for a tempo. A dancer's beats per step are halved
    // at the first tempo only; a tempo of 0 or less, or a beat count of 0, leaves them as they are.
    virtual void UpdateIdleSpeed(float bpm);
    virtual int MapDirection(int direction) const;
    virtual void MissNote(int direction);
    // Keeps red, green and blue.
    virtual void SetAlpha(float alpha);
    virtual engine::Vector3 GetLeftPosition() const;
    virtual void SetSortingOrder(int order);
    virtual void Idle(int bpm);
    virtual engine::Vector3 GetBottomPosition() const;
    void Tick(int bpm) override;
    virtual engine::Transform* GetFocusTransform() const { return focusCameraTranform.get(); }
    // The creation step.
    void Awake() override;
    virtual engine::Vector3 GetRightPosition() const;
    virtual void SingLongEnd(int direction);
    // Moves the object by the difference of the two foot positions, so that both stand on one point.
    virtual void SetPosition(const Character* other);

    // Sings a voice note: its tone through the piano sound controller, on the note's lane.
    void Sing(const BoxBaseData& note) override;
    // Prepares the voice for a play's voice chart and remembers the force flag.
    void InitSoundFont(LevelData& voiceChart, bool forceVoice) override;

    // A named one-shot animation: sing, hold, miss and idle requests are dropped until the
    // clip's length has passed (or the object is disabled).
    void PlayAnimationByName(const std::string& name);
    void PlayAnimation(const std::shared_ptr<engine::AnimationClip>& clip);
    void OnNamedAnimationEnd() { isPlayingNamedAnimation = false; }
    void ChangeAnimator(std::shared_ptr<const engine::AnimatorController> controller);
    void ResetSingTriggers();
    void ResetLongNoteTriggers();

    engine::Vector3 GetTopPosition() const;
    void SetFootTransform(engine::Transform* foot);
    void SetFocusTransform(engine::Transform* focus) { focusCameraTranform = focus; }
    void SetSwapDirection(CharacterRole side);
    void PrepareCharacterIcon();
    // The object's own sprite renderer, else the first among its children (inactive ones
    // included), else the one on the child named "sprite".
    void LoadSpriteRenderer();
    // Puts a sprite that sits on a child back at local position zero.
    void ResetSpritePosition();
    // The animator on the object, else the first one among its children.
    void FetchAnimator();
    // Copies every field of another character onto this one; object, transform and identity stay.
    void CopyCharacterFields(const Character& source) { static_cast<CharacterFields&>(*this) = source; }

    bool HasVoiceData() const { return SoundFontClip && SoundFontTextAsset; }
    bool IsVoiceEnabled() const override;
    // The song side's view of the sound font (the fields above) and the object's name.
    std::shared_ptr<::SoundFontData> SingerSoundFont() const override { return SoundFontData; }
    std::shared_ptr<engine::AudioClip> SingerSoundFontClip() const override { return SoundFontClip; }
    std::string SingerName() const override;

    // A chart's or event's name for a character: "gf" or "partner" 2, "dad" or "opponent" 1,
    // else the name read as a whole number, else 0 (case and surrounding blanks ignored).
    static int GetCharacterType(const std::string& name);
    // Lower case, trimmed.
    static std::string GetCharacterName(const std::string& name);

    void Update() override;
    void OnDisable() override;

private:
    bool HasParameter(const std::string& name) const;
    void SetTriggerIfPresent(const std::string& name);
    void ResetTriggerIfPresent(const std::string& name);
    // The sprite's colour at once, any colour tween stopped.
    void SetSpriteColor(engine::Color c);
    void SetSpriteColorToTint();
    bool HasClip(const std::string& name) const;
    // A quarter of the live play's beat; 0 without one.
    static float CurrentStepLength();

    engine::RoutineHandle namedAnimationEnd_;
};
