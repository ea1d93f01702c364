#pragma once
// The challenge game controllers, one per play mode a challenge can be played in, each its
// mode's controller plus the challenge steps of ChallengePlay:
//   ChallengeGameController           falling notes   "GameChallenge"
//   DTUChallengeGameController        rising notes    "GameChallengeDownToUp"
//   ShootingChallengeGameController   shooting        "GameChallengeShooting"
//   TarnwickChallengeGameController   ball hopping    "GameChallengeTarnwick"
// Each reports its progress after every judged touch, miss, wrong press and score change (the
// shooting play reports no wrong presses; the ball-hopping play's wrong press is its landing
// penalty); a won song only reports; the finished song, a game over and a broken challenge
// open the challenge result scene; leaving goes to the challenge screen behind an
// interstitial.
#include <memory>
#include <string>

#include "frame/scenes/SceneController.h"
#include "gameplay/controller/GameController.h"
#include "modes/challenge/ChallengePlay.h"
#include "modes/hopping/TarnwickGameController.h"
#include "modes/noteup/DTUGameController.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/ShottingGameController.h"

// The challenge steps over a mode's controller. `replayScene` is the scene the replay loads
// (the controller's own challenge scene); the wait before leaving and the broken-challenge log
// line differ by mode and are set by each controller's constructor.
template <class Base>
class ChallengeControllerOf : public Base, public ChallengePlay {
public:
    void Start() override {
        Base::Start();
        RegisterChallengeHandler();
    }
    void OnDestroy() override {
        Dispose();
        Base::OnDestroy();
    }
    void MissNote(int lane, int damage, const std::string& tag) override {
        Base::MissNote(lane, damage, tag);
        PushChallengeProgress();
    }
    void MissPressButton(int lane, bool rising) override {
        Base::MissPressButton(lane, rising);
        if (reportsWrongPress) PushChallengeProgress();
    }
    void updateScore(int value) override {
        Base::updateScore(value);
        PushChallengeProgress();
    }
    JudgeResult PlayBoxTouchedEffectText(BoxBase* box) override {
        const JudgeResult result = Base::PlayBoxTouchedEffectText(box);
        PushChallengeProgress();
        return result;
    }
    void StartLoadNextLevel() override { LoadNextSceneHeld(replayScene()); }
    void GoToResultScreen(PlayOutcome outcome) override { OpenChallengeResult(outcome); }
    void StoreGameResult(PlayOutcome outcome) override { StoreChallengeResult(outcome); }
    int ComputeCoinBonus(PlayOutcome outcome) override { return ChallengeCoinBonus(outcome); }
    engine::Routine ShowAdThenContinueRoutine() override {
        return WaitAdThenLoad(leaveDelay, SceneController::SCENE_CHALLENGE());
    }
    void gameOver() override {
        ChallengeGameOver();
        Base::gameOver();
    }
    // Opens no screen: the finished song is reported, and the queue hands it back to Handle.
    void WinGame() override { this->ReportFinishedGame(); }

protected:
    GameController& Game() override { return *this; }
    const std::string& (*replayScene)() = &SceneController::SCENE_GAME_CHALLENGE;
    bool reportsWrongPress = true;
};

class ChallengeGameController : public ChallengeControllerOf<GameController> {
public:
    ChallengeGameController();
};

class DTUChallengeGameController : public ChallengeControllerOf<DTUGameController> {
public:
    DTUChallengeGameController();
};

class ShootingChallengeGameController : public ChallengeControllerOf<ShottingGameController> {
public:
    ShootingChallengeGameController();
    // The shooting start (its mode written), then the mode becomes Challenge, then the
    // registration.
    void Start() override;
};

class TarnwickChallengeGameController : public ChallengeControllerOf<Tarnwick::TarnwickGameController> {
public:
    TarnwickChallengeGameController();
    // The ball-hopping start (its mode written), then the mode becomes Challenge, then the
    // registration.
    void Start() override;
};
