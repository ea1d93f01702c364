#pragma once
// TarnwickGameController: the game controller of the ball-hopping mode. It keeps the base
// controller's loading, health, judgement texts, pause, revival, end of song and result, and
// replaces what depends on falling boxes: the player's tiles become platforms of the track
// (LevelGenerator) that the ball lands on, and the opponent's tiles are sung when their time
// comes, one a frame.
#include <string>

#include "gameplay/controller/GameController.h"
#include "modes/hopping/HopTileNode.h"

namespace Tarnwick {

class Player;
class TarnwickMusicController;

class TarnwickGameController : public GameController {
public:
    // The side whose tiles become platforms: tiles whose isPlayerSide equals it are the
    // player's. False until loading ends.
    bool isMustHit = false;
    // Opponent tiles sung since the scene began.
    int opponentTilesSung = 0;

    HopTileNode* GetNextNote(bool side);
    HopTileNode* GetNextNoteTemp(bool side);
    HopTileNode* GetOpNoteByTime(float time, bool side);
    void PlayCharacterSing(int noteId, bool player);
    void PlayCharacterMiss(int noteId, bool player);
    void PlayCharacterSingLongStart(int noteId, bool player);
    void PlayCharacterSingLongEnd(int noteId, bool player);
    // Decides where the camera looks when a tile is reached. A tile-less platform (null)
    // changes nothing.
    virtual void OnBoxTriggerPrefectLine(HopTileNode* tile);
    using GameController::OnBoxTriggerPrefectLine;

    TarnwickMusicController* Music() const;
    // The scene's ball (through the scene manager), or null.
    Player* Ball() const;

    // ---- the base steps this mode changes
    engine::Routine LoadGameRoutine(std::shared_ptr<Song> song) override;
    void Start() override;
    void ResumeGame() override;
    void MissPressButton(int lane, bool rising) override;
    void OnScreenSizeChanged(float oldSize, float newSize) override;
    void PauseGame() override;
    void FocusCharacter(Character* character) override;
    int ComputeCoinBonus(PlayOutcome outcome) override;
    engine::Routine ShowAdThenContinueRoutine() override;
    void Update() override;
    void ResumeMapMedia() override;
    void PreGameOver() override;
    void SkipTime(float seconds) override;
    void OnLoadCompleted() override;
    void PlayIntroAnimations() override;
    void Revival(bool half) override;
    void ApplyDifficultyConfig(Difficulty difficulty) override;
    void PreparePools() override;
    engine::Routine SetupNoteSkinRoutine() override;
    void FocusObject(engine::GameObject* object) override;

private:
    // Hides the base's step of this name: the stage's sprites show only inside a sprite mask,
    // its video players go to the "LuckyStar" layer.
    void SetMapLayer();
    void OnTextEffectCreated(engine::GameObject* object);
    // The steps after the base loading sequence.
    void FinishHopLoading();
    Character* FirstCharacter(bool playerSide, const std::string& tag) const;
};

}  // namespace Tarnwick
