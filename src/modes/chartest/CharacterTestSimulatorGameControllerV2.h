#pragma once
// CharacterTestSimulatorGameControllerV2: the second character test simulator (game mode
// CharacterTestV2, scene "GameCharTestSimulatorV2"). The song's stage loads as in every play,
// then the stage disappears and the player's character stands alone in the middle; only the
// player's notes show, both music tracks are muted and the vocal track is raised only from a
// hit note until the next opponent note after that note's end. The play is an excerpt of the
// song (CharacterTestSimulatorMusicControllerV2). As in the first version the play waits at a
// player note that has passed the line (by CHARACTER_TEST_LINE_OFFSET) until it is touched,
// a touch on a note more than CHARACTER_TEST_EARLY_TAP_LEAD seconds early jumps the music to
// it, and wrong taps cost nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/controller/GameController.h"

class CharacterTestSimulatorGameControllerV2 : public GameController {
public:
    // Parent of the lone player character and of the judgement texts.
    engine::Ref<engine::GameObject> defaultMapObject;
    bool isFocusDisabled = true;
    // Sorting order of each raised character, by object name.
    std::map<std::string, int> savedSortingOrders;
    bool isCharactersSwapped = false;
    // End of the player's last hit note.
    float voiceEndTime = 0.0f;
    // How much a raised character's sorting order goes up.
    static constexpr int RAISED_SORTING_ORDERS = 50;

    // The play's figures: notes sounded (the vocal track raised) and jumps of the music.
    int voicesSounded = 0;
    int jumps = 0;

    using GameController::FindBoxesAtPoint;

    engine::Routine LoadGameRoutine(std::shared_ptr<Song> song) override;
    void ResumeGame() override;
    void MissPressButton(int lane, bool rising) override;
    void PauseGame() override;
    void FocusCharacter(Character* character) override;
    int ComputeCoinBonus(PlayOutcome outcome) override;
    engine::Routine ShowAdThenContinueRoutine() override;
    TextScoreBonusEffect* ShowScoreBonusText() override;
    void SkipTime(float seconds) override;
    void PlayIntroAnimations() override;
    void TruePressButton(bool opponent) override;
    void HandleTouch() override;
    void ApplyCharacterSwap(Song& song) override;
    void HandleBoxTouch(BoxBase* box, int touchIndex, engine::Vector3 point, engine::Vector2 touchPoint) override;
    void ChangeTapArea(engine::GameObject*) override {}
    void HandleTouchSuccessNote(BoxBase* box) override;
    double SongClock() const override;

    // Every plain and tagged box (unless longOnly) and long box of the player that a finger of
    // this index may take, by box id.
    std::vector<BoxBase*> FindBoxesAtPoint(bool longOnly, bool touched, int touchIndex);
    void PauseWhenBoxOverLine();
    void ShowPlayerCharacterAlone();
    // A touch more than the early-tap lead before its note: the music jumps to the note.
    void JumpToEarlyNote(BoxBase* box);

private:
    void PressFirstBox(int touchIndex, bool setIndex, engine::Vector2 point);
    void SetVocalVolume(float volume);
    float waitingArrival_ = 0.0f;
    double waitStartedAt_ = 0.0;
};
