#pragma once
// AnimationTool: the component stage authors put on animated stage objects so that the
// animation events of their clips can act on the play. An event calls one of the operations
// below by name with at most one argument (an int, a float, a string or an object reference);
// `RegisterAnimationToolMessages` makes them callable by name, one operation per name and
// argument kind, so the int and the float forms of a name are both reached.
//
// Every operation reaches the running game controller through the scene's GameStatic and does
// nothing without one, except those marked "no controller needed". Strings carry several values
// separated by ':' (a vector is three numbers separated by ','); the camera, zoom and speed
// numbers are read with a point as decimal separator whatever the device language. A malformed
// number aborts only its event (logged). The guarded health operations do nothing while the
// level state ignores health changes from stage tools. Damage values pass "no minimum" to the
// controller's DecreaseHP, which floors them at 0.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"

class GameController;
class NoteMappingData;
class ActionEvent;
namespace engine {
class AnimatorController;
class AudioClip;
class GameObject;
}  // namespace engine

class AnimationTool : public engine::Component {
public:
    // ------------------------------------------------------------ health, in points
    // Guarded; a negative n is first multiplied by the damage ratio and truncated toward zero.
    void ChangeMainPlayerHealth(int n);
    // Guarded; as the int form without truncation.
    void ChangeMainPlayerHealth(float n);
    // Guarded; a change that hurts the player (n < 0 without swap, n > 0 with swap) is first
    // multiplied by the damage ratio; with swap the sign is then flipped.
    void ChangeHeroHealth(float n);
    // As ChangeHeroHealth, with the stage's minHPRemainWhenEnemyDamage as minimum.
    void ChangeHeroHealthHasMinHp(float n);
    void SetPlayerHealth(float v);
    void SetPlayerMaxHealth(float v);
    // The secondary health display; no controller needed.
    void ChangePlayerHealth2(int n);
    void SetPlayerHealth2(int v);

    // ------------------------------------------------------------ health, in fractions of the current health
    // Guarded, and nothing without a level state; no damage ratio.
    void ChangeHeroHealthPercent(float p);
    void ChangeHeroHealthPercentHasMinHp(float p);
    // Not guarded: the player health becomes h x p.
    void ChangeMainPlayerHealthPercent(float p);

    // ------------------------------------------------------------ damage and healing tuning
    void ChangeHPReduceWhenMissNote(float v);
    void ResetHPReduceWhenMissNote();
    void ChangeHPReduceWhenPressWrongNote(float v);
    void ResetHPReduceWhenPressWrongNote();
    void ChangeEnemyDamage(float v);
    void ChangeMinHPRemainWhenEnemyDamage(int v);
    void ChangeHealthIncreaseRatio(float v);
    void ResetHealthIncreaseRatio();
    void ChangeHpBonusByLongNoteRatio(float v);
    void ResetHpBonusByLongNoteRatio();

    // ------------------------------------------------------------ score
    // score + n.
    void AddGameScore(int n);
    // score x f, truncated toward zero: the score is multiplied.
    void AddGameScore(float f);

    // ------------------------------------------------------------ camera, stage and screen
    // "size:seconds".
    void SetMainCamZoom46(const std::string& spec);
    // Over t's local scale z seconds the main camera moves to t's local position, turns to its
    // local rotation and takes an orthographic size of t's local scale y.
    void SetMainCamZoom46(const engine::ObjectReference& marker);
    // "zoom:seconds".
    void SetCameraZoom(const std::string& spec);
    void SetMapZoom(const std::string& spec);
    // "stage spec:camera spec".
    void ScreenShakePosition(const std::string& spec);
    void ScreenShakeRotation(const std::string& spec);
    void ScreenShakeScale(const std::string& spec);
    // 0 the partner, 1 the player's character, any other value the opponent's.
    void FocusCharacter(int side);
    void LockFocusCharacter();
    void UnlockFocusCharacter();
    void FocusGameObject(const engine::ObjectReference& object);
    void UnFocusGameObjectIn(float seconds);
    // "x,y,z:x,y,z": this object moves (or turns, in degrees) to coordinates drawn uniformly
    // between the two corners; fewer than two corners do nothing. No controller needed.
    void RandomPosition(const std::string& corners);
    void RandomRotation(const std::string& corners);

    // ------------------------------------------------------------ speed and notes
    // "factor:seconds" and "delta:seconds".
    void ChangeScrollSpeed(const std::string& spec);
    void AddScrollSpeed(const std::string& spec);
    void ChangeTapArea(const engine::ObjectReference& tapArea);
    // The mapping asset at the reference's path ({"list": [mapping entries]}).
    void MappingNote(const engine::ObjectReference& mapping);
    // Unless the play uses a custom stage: merges the rules into the stage's run-time rules
    // (entries with the same id, tag and noteType are replaced; the new ones appended in
    // order) and processes the chart again.
    void MappingNote(const std::shared_ptr<NoteMappingData>& mapping);

    // ------------------------------------------------------------ characters
    void ChangeMyPlayerInMap(const engine::ObjectReference& object);
    void ChangeOpPlayerInMap(const engine::ObjectReference& object);
    void ChangePartnerInMap(const engine::ObjectReference& object);
    // The child of the stage at the path.
    void ChangeMyPlayerInMap(const std::string& path);
    void ChangeOpPlayerInMap(const std::string& path);
    // The animator controller at the reference's path.
    void ChangeMyPlayer(const engine::ObjectReference& controller);
    void ChangeOpponentPlayer(const engine::ObjectReference& controller);
    void ChangePartnerPlayer(const engine::ObjectReference& controller);
    void ChangeMyPlayer(std::shared_ptr<const engine::AnimatorController> controller);
    void ChangeOpponentPlayer(std::shared_ptr<const engine::AnimatorController> controller);
    void ChangePartnerPlayer(std::shared_ptr<const engine::AnimatorController> controller);
    // The animator on the referenced object.
    void ChangeCustomGameOver(const engine::ObjectReference& animatorObject);

    // ------------------------------------------------------------ flow, progress and sound
    void NextLevel();
    void GoToHome();
    // Story mode only; no controller needed.
    void ChangeListSongWeekStoryMode(const std::string& spec);
    void UnlockWeekStoryMode(const std::string& weekId);
    void UnlockWeekStoryModeNoteUp(const std::string& weekId);
    // The event named by the reference's path; no controller needed.
    void FireActionEvent(const engine::ObjectReference& event);
    void FireActionEvent(std::shared_ptr<const ActionEvent> event);
    // Opens the scene's word game with a budget of `index` seconds; nothing without one.
    void ShowTextGameController(int index);
    // The clip at the reference's path.
    void PlaySound(const engine::ObjectReference& clip);
    void PlayBGMusic(const engine::ObjectReference& clip);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayBGMusic(const std::shared_ptr<engine::AudioClip>& clip);

    // The controller the operations act on: the scene's GameStatic's, or none.
    static GameController* Game();

private:
    // The two numbers of "a:b"; false (logged) when one is malformed.
    bool TwoNumbers(const std::string& spec, const char* action, float& a, float& b) const;
    void ChangeHeroHealthCore(float n, int minimum);
    void ChangeHeroHealthPercentCore(float p, int minimum);
    void ChangeAnimatorOf(int side, std::shared_ptr<const engine::AnimatorController> controller);
};

// Makes the operations callable by name from animation events; once per process.
void RegisterAnimationToolMessages();
