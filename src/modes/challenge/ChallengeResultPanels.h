#pragma once
// The challenge result scene ("ChallengeGameResult") and its two panels.
//
// ChallengeGameResultController shows, when the scene starts, the broken panel for a play
// whose challenge broke (CHALLENGE_BROKEN handed over), else the challenge result panel for the
// play's finished song. Its replay loads the challenge game scene of the chosen play mode.
//
// ChallengeGameResult, the challenge result panel, is the song result panel with the
// challenge deciding the victory: a finished song is a VICTORY only when the playing
// achievement's conditions are met by the play (the hand-over's outcome becomes LOSE
// otherwise). Its summary is the achievement's condition list for the play. Home always shows;
// Next after a victory (the scene wires it to the road map), Replay after a loss; the unlock-and-next offer (a rewarded ad that
// passes the challenge and opens the road map) while no achievement of the challenge is passed
// and the challenge has a next one. The coins show when the play earned some.
//
// ChallengeBrokenGameResult, the panel of a broken challenge, shows the achievement's progress
// text for the record that broke it (for a report without a record, the text of an empty
// record, as the live label shows before the play), offers the same rewarded-ad unlock under
// the same rule, a replay and the way home; it clears the boosts.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "gameplay/activity/GameActivity.h"
#include "progression/GameResultSceneController.h"
#include "progression/RiloGameResult.h"

class BaseChallenge;
class ChallengeAchievement;
class ChallengeController;

class ChallengeGameResult : public RiloGameResult {
public:
    engine::Ref<engine::Text> txtGameResult;
    engine::Ref<ChallengeController> challengeController;
    std::shared_ptr<BaseChallenge> challenge;
    std::shared_ptr<ChallengeAchievement> challengeAchievement;

    void Show(std::shared_ptr<BaseChallenge> shownChallenge, std::shared_ptr<ChallengeAchievement> achievement,
              std::shared_ptr<IGameActivity> finishedSongActivity);

    // No banner, review prompt or leaderboard post; the buttons are set by Show.
    void Start() override {}
    void UpdateButtons() override {}
    void OnClickBtnNext() override {}
    // Waits a frame and leaves the texts as Show set them.
    engine::Routine ResultTextRoutine() override;
    void OnClickBtnReplay() override;
    void OnClickBtnUnlockAndNext() override;

    // Whether the unlock offer belongs on a result of the challenge: none of its achievements
    // is passed yet and a challenge follows it.
    static bool OffersUnlock(const BaseChallenge& challenge);
    // The challenge's achievement passed by the ad, the road map shown, the event sent.
    static void UnlockByAdReward(const std::shared_ptr<BaseChallenge>& challenge,
                                 const std::shared_ptr<ChallengeAchievement>& achievement,
                                 ChallengeController* roadMap);
    // Replay through the result scene: its background load, the wait, then its replay; a
    // second press while one runs is ignored.
    static engine::Routine ReplayRoutine();
    static bool BeginReplay();
};

class ChallengeBrokenGameResult : public engine::Component {
public:
    engine::Ref<engine::Text> txtContent;
    engine::Ref<engine::GameObject> btnUnlockWithAds;
    engine::Ref<ChallengeController> challengeController;

    void Show(std::shared_ptr<BaseChallenge> shownChallenge, std::shared_ptr<ChallengeAchievement> achievement,
              std::shared_ptr<ChallengeBrokenContext> context);
    void OnClickBtnReplay();
    void OnUnlockByAdsButtonClicked();
    void OnClickBtnHome();

    const std::shared_ptr<BaseChallenge>& Challenge() const { return challenge_; }
    const std::shared_ptr<ChallengeAchievement>& Achievement() const { return achievement_; }

private:
    std::shared_ptr<BaseChallenge> challenge_;
    std::shared_ptr<ChallengeAchievement> achievement_;
};

class ChallengeGameResultController : public GameResultSceneController {
public:
    engine::Ref<ChallengeBrokenGameResult> challengeBrokenGameResult;
    engine::Ref<ChallengeGameResult> challengeGameResult;
    // One of the panels has been shown.
    bool panelShown = false;

    void ShowGameResult() override;
    // The challenge game scene of the chosen play mode, in the background and held.
    void StartLoadNextLevel() override;
};

// The result scene's objects: the base result scene with the challenge result panel in place
// of the song result, the broken panel and the road map (hidden).
ChallengeGameResultController* BuildChallengeResultScene();
