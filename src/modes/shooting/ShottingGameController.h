#pragma once
// ShottingGameController: the game controller of the shooting mode (scene "ShottingGame"). The
// player does not tap lanes: while a finger (or the mouse button) is down, every player box
// under the gun's sight is shot, which is a press of that box judged, scored and animated as
// a tap of the classic mode; long boxes are held while the sight stays on them. A shot is
// judged where the box was at the later of two moments: the last time the finger went down
// or moved the sight, and the moment the box came within the sight's reach. So, like the
// classic judging with the touch's own moment, a play's judgements do not depend on the
// frame rate.
//
// Bot play (the level state's bot switch) plays through the sight as well: each frame the
// sight goes to the lane of the player box that reached the line, which is shot as at its
// arrival, and the finger stays down while a long box is held.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/controller/GameController.h"

class BoxBase;
class GunController;

class ShottingGameController : public GameController {
public:
    engine::Ref<engine::Transform> gunContainerTrans;
    engine::Ref<engine::SpriteRenderer> tapAreaSprite;
    // Extra reach of the tolerant sight test at the base speed.
    float sightTolerance = 0.3f;
    engine::Ref<GunController> gun;

    ShottingGameController() = default;

    void Start() override;
    void HandleTouch() override;
    void PlayTouchAnim(int, bool) override {}
    void StartLoopTouchAnim(int, bool) override {}
    void StopLoopTouchAnime(int, bool) override {}
    bool IsHasNoteDownToUp() const override { return true; }
    void LoadTapAreaPositionConfig() override;
    float CalculateTapAreaPositionY() const override;
    void UpdateTapAreaPosition(float duration) override;
    engine::Routine LoadGameRoutine(std::shared_ptr<Song> song) override;
    // The older skin rule: the skin id read straight from the key-value store, its packaged
    // templates (or the stage's), and a single pulsing tap line copied from the scene's default
    // tap area. No second tap area, lane controllers or transparency.
    engine::Routine SetupNoteSkinRoutine() override;
    int ComputeCoinBonus(PlayOutcome outcome) override;
    engine::Routine ShowAdThenContinueRoutine() override;
    // The bot plays through the sight (HandleTouch), not by the tiles' own presses.
    bool BotPressesBoxes() const override { return false; }

    // The sight tests, by the sight's world position.
    bool IsBoxUnderSight(const BoxBase* box) const;
    bool IsBoxNearSight(const BoxBase* box) const;
    // The tolerant test's reach: sightTolerance scaled by the speed over the base speed, 0 to 1.
    float SightReach() const;

    // One frame of shooting with the finger down, and the release of the held long boxes.
    void ShootBoxesUnderSight();
    void ReleaseHeldBoxes();

    // The gun template of the current gun id placed under gunContainerTrans; none (logged)
    // when the template is missing. Public for the scene and the tests.
    GunController* CreateGun();
    // Song time of the last down or sight move of the finger (the frame's song time when unset).
    double sightMoment = 0.0;
    // Shots fired in this play (single and looping starts).
    int shots = 0;

    // Key and default of the note skin id in the key-value store.
    static constexpr const char* NOTE_SKIN_KEY = "NOTE-InUseCharacter";
    static constexpr const char* DEFAULT_NOTE_SKIN = "default-note";
    // The tap line's pulse: down to this alpha and back, each way over PULSE_SECONDS.
    static constexpr float PULSE_LOW_ALPHA = 0.2f;
    static constexpr float PULSE_SECONDS = 1.0f;

private:
    // The tap line: the scene's default tap area copied under the controller, hidden until
    // play starts, its first sprite pulsing for ever.
    void PlaceTapLine();
    // Judges the box as a shot with the moment rule; `reachAbove` is the test's reach above
    // the sight in world units.
    void ShootBox(BoxBase* box, float reachAbove);
    void BotStep();
    // The boxes of a pool that are in use and take part in shooting (the player's, shown).
    std::vector<BoxBase*> ShootableBoxes(SceneObjectPool* pool) const;
    engine::Vector3 SightPosition() const;
    bool fingerDown_ = false;
};
