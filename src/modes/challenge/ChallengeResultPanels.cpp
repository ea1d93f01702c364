/*
 * Builds the challenge result scene and fills one of its two panels from DataTransaction: the
 * broken panel for CHALLENGE_BROKEN, otherwise the win-or-lose panel, which decides the win again
 * by matching the finished song against the challenge. Both panels share the replay steps and the
 * unlock offer, whose reward marks the achievement passed and opens the road map. A replay has two
 * stages: StartLoadNextLevel begins a held load, and ReplayLevel follows after the loading
 * animation time.
 */
#include "modes/challenge/ChallengeResultPanels.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneController.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/DataTransaction.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "modes/challenge/ChallengeScenes.h"
#include "modes/challenge/ChallengeScreens.h"
#include "progression/AchievementScenes.h"
#include "progression/ResultScenes.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"

namespace {

void Toast(const char* id, const char* fallback) {
    ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText(id, fallback));
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// The rewarded ad of an unlock offer: on reward the challenge passes by the ad; no ad, the toast.
void OfferUnlockByAd(std::shared_ptr<BaseChallenge> challenge, std::shared_ptr<ChallengeAchievement> achievement,
                     engine::Ref<ChallengeController> roadMap) {
    AdsManager* ads = AdsManager::ins.get();
    // With no ad service, or nothing to unlock, the player gets the same toast as when no ad is
    // available.
    if (!ads || !challenge || !achievement) {
        Toast(RiloGameResult::NO_ADS_ID, RiloGameResult::NO_ADS_TEXT);
        return;
    }
    // The challenge and the achievement are held by shared_ptr and the road map by engine::Ref, so
    // the reward callback does not depend on the panel that made the offer. The road map is looked
    // up only when the reward comes.
    ads->ShowRewardedAd(
        [challenge, achievement, roadMap] { ChallengeGameResult::UnlockByAdReward(challenge, achievement, roadMap.get()); },
        [] { Toast(RiloGameResult::NO_ADS_ID, RiloGameResult::NO_ADS_TEXT); }, nullptr);
}

}  // namespace

// ================================================================ the challenge result panel

void ChallengeGameResult::Show(std::shared_ptr<BaseChallenge> shownChallenge,
                               std::shared_ptr<ChallengeAchievement> achievement,
                               std::shared_ptr<IGameActivity> finishedSongActivity) {
    // Both parameters are moved from here, so the rest of the method must read the members.
    challenge = std::move(shownChallenge);
    challengeAchievement = std::move(achievement);
    DataTransaction& data = *DataTransaction::Instance();
    // IsWin is asked before gameResult is overwritten below. A play handed over as WIN still ends
    // as LOSE when the achievement or the finished song is missing, or when the song does not meet
    // the conditions.
    const bool victory = data.IsWin() && challengeAchievement && finishedSongActivity &&
                         challengeAchievement->IsMatch(finishedSongActivity);
    // Writes the verdict back, so that later readers of gameResult see the outcome the panel shows
    // rather than the one handed over.
    data.gameResult = victory ? PlayOutcome::WIN : PlayOutcome::LOSE;
    TextTranslator* translator = TextTranslator::Instance();
    if (engine::Text* label = txtGameResult.get()) {
        label->text =
            victory ? Fill(VICTORY_FORMAT, {translator->GetCurrentLanguageTextByContentDefault("VICTORY")})
                    : Fill(LOSE_FORMAT, {translator->GetCurrentLanguageTextByContentDefault("LOSE")});
        label->font = translator->GetFontByCurrentLanguage(label->font);
    }
    if (engine::Text* summary = txtResult.get()) {
        const auto context =
            finishedSongActivity ? std::dynamic_pointer_cast<MatchRecordContext>(finishedSongActivity->Context()) : nullptr;
        summary->text = challengeAchievement ? challengeAchievement->DescribeConditions(context) : std::string();
    }
    SetShown(btnHome, true);
    // Next and replay exclude each other: a victory shows btnNext, a loss btnReplay. The ad offer
    // further down depends on OffersUnlock and not on the outcome.
    SetShown(btnNext, victory);
    SetShown(btnReplay, !victory);
    SetShown(btnUnlockAndReplay, false);
    SetShown(btnUnlockByCoinAndNext, false);
    SetShown(btnUnlockAndNext, challenge && OffersUnlock(*challenge));
    if (CoinRewardInfo* coins = coinRewardInfo.get()) {
        // A bonus of 1 already shows the reward info; 0 or a negative one hides the whole object,
        // item rewards included.
        if (data.coinBonus < 1) {
            coins->gameObject()->SetActive(false);
        } else {
            coins->gameObject()->SetActive(true);
            coins->SetInfo(data.coinBonus, 1);
            coins->SetItemRewardInfo(data.listGachaItemRewards);
        }
    }
    isShown = true;
    gameObject()->SetActive(true);
}

engine::Routine ChallengeGameResult::ResultTextRoutine() { co_yield nullptr; }

// An offer needs two things: no achievement of this challenge passed yet, and a next challenge to
// open. With one of two achievements passed, anyPassed is true and nothing is offered; with none
// passed, a challenge without a next one still offers nothing. Null entries are skipped, and an
// empty list counts as none passed.
bool ChallengeGameResult::OffersUnlock(const BaseChallenge& challenge) {
    const auto& achievements = challenge.ChallengeAchievements();
    const bool anyPassed = std::any_of(achievements.begin(), achievements.end(), [&](const auto& a) {
        return a && a->IsGotOver(challenge.id);
    });
    return !anyPassed && challenge.HasNextChallenge();
}

void ChallengeGameResult::UnlockByAdReward(const std::shared_ptr<BaseChallenge>& challenge,
                                           const std::shared_ptr<ChallengeAchievement>& achievement,
                                           ChallengeController* roadMap) {
    if (!challenge || !achievement) return;
    // Marked before the road map is shown, so that the map can already take the pass into account.
    achievement->MarkGotOverByAds(challenge->id);
    // A missing road map or analytics listener skips only its own step; the pass stays marked.
    if (roadMap) roadMap->Show();
    if (IChallengeEvent* events = AnalyticsEvents::Instance().ChallengeEvents.get())
        events->OnWatchAdsToGetOver(challenge->id, achievement->Id());
}

// Claims the scene's replay. The flag sits on the scene controller, so a press on either panel
// blocks later presses on both. Returns false without a scene controller or when a replay is
// already claimed.
bool ChallengeGameResult::BeginReplay() {
    GameResultSceneController* scene = GameResultSceneController::ins.get();
    if (!scene || scene->isReplayPress) return false;
    scene->isReplayPress = true;
    return true;
}

// Starts the held load first, so that it runs during the loading animation, and calls ReplayLevel
// after LOADING_ANIM_TIME. The controller is looked up again after the wait because it may have
// been destroyed meanwhile. The broken panel runs this routine as its own coroutine.
engine::Routine ChallengeGameResult::ReplayRoutine() {
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->StartLoadNextLevel();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->ReplayLevel();
}

void ChallengeGameResult::OnClickBtnReplay() {
    if (BeginReplay()) StartCoroutine(ReplayRoutine());
}

void ChallengeGameResult::OnClickBtnUnlockAndNext() { OfferUnlockByAd(challenge, challengeAchievement, challengeController); }

// ================================================================ the broken panel

void ChallengeBrokenGameResult::Show(std::shared_ptr<BaseChallenge> shownChallenge,
                                     std::shared_ptr<ChallengeAchievement> achievement,
                                     std::shared_ptr<ChallengeBrokenContext> context) {
    challenge_ = std::move(shownChallenge);
    achievement_ = std::move(achievement);
    if (engine::Text* content = txtContent.get()) {
        // Without the record that broke it, the text of an empty record.
        const PlayResult empty;
        const PlayResult& record = context && context->Record() ? *context->Record() : empty;
        content->text = achievement_ ? achievement_->GetProgressText(record) : std::string();
    }
    SetShown(btnUnlockWithAds, challenge_ && ChallengeGameResult::OffersUnlock(*challenge_));
    gameObject()->SetActive(true);
    BoostState::ResetBoosts();
}

void ChallengeBrokenGameResult::OnClickBtnReplay() {
    if (ChallengeGameResult::BeginReplay()) StartCoroutine(ChallengeGameResult::ReplayRoutine());
}

void ChallengeBrokenGameResult::OnUnlockByAdsButtonClicked() {
    OfferUnlockByAd(challenge_, achievement_, challengeController);
}

void ChallengeBrokenGameResult::OnClickBtnHome() {
    if (GameResultSceneController* scene = GameResultSceneController::ins.get()) scene->OnBtnHomeClick();
}

// ================================================================ the scene's controller

void ChallengeGameResultController::ShowGameResult() {
    const DataTransaction& data = *DataTransaction::Instance();
    // The outcome must be read before a panel is shown, as ChallengeGameResult::Show rewrites it.
    // Anything but CHALLENGE_BROKEN goes to that panel, which settles it as WIN or LOSE.
    if (data.gameResult == PlayOutcome::CHALLENGE_BROKEN) {
        if (ChallengeBrokenGameResult* broken = challengeBrokenGameResult.get())
            broken->Show(BaseChallenge::PlayingChallenge, BaseChallenge::PlayingChallengeAchievement,
                         data.onBrokeChallengeContext);
    } else if (ChallengeGameResult* result = challengeGameResult.get()) {
        result->Show(BaseChallenge::PlayingChallenge, BaseChallenge::PlayingChallengeAchievement,
                     data.onFinishedSongActivity);
    }
    panelShown = true;
}

void ChallengeGameResultController::StartLoadNextLevel() {
    if (nextSceneLoad) return;
    nextSceneName = LevelController::GetSceneGameChallengeName();
    // An unknown scene leaves nextSceneLoad empty, so a later call tries again instead of stopping
    // at the guard above.
    if (!engine::SceneManager::HasScene(nextSceneName)) {
        GameLog::LogError("ChallengeGameResultController: the challenge scene '" +
                          engine::Debug::Printable(nextSceneName) + "' does not exist");
        return;
    }
    SetScreenOrientation(nextSceneName);
    nextSceneLoad = engine::SceneManager::LoadSceneAsync(nextSceneName);
    if (nextSceneLoad) nextSceneLoad->setAllowSceneActivation(false);
}

// ================================================================ the scene

namespace {

constexpr engine::Color kBrokenColor{0.14f, 0.07f, 0.09f, 1};

// Binds a button to a member function without arguments. The listener holds a Ref, so a click
// after the target is destroyed does nothing instead of calling through a dangling pointer.
template <typename Target>
void OnClick(engine::Button* button, Target* target, void (Target::*handler)()) {
    engine::Ref<Target> ref(target);
    button->onClick.AddListener([ref, handler] {
        if (Target* t = ref.get()) (t->*handler)();
    });
}

// Builds the panel hidden; ChallengeBrokenGameResult::Show activates it. The component keeps only
// the content label and the unlock button, the two parts Show changes; the title and the other
// buttons stay as built.
ChallengeBrokenGameResult* CreateBrokenPanel(engine::Transform* root) {
    using namespace screenparts;
    engine::GameObject* panel = UIUtils::CreateStretched("ChallengeBrokenGameResult", root);
    panel->AddComponent<engine::Image>()->color = kBrokenColor;
    auto* broken = panel->AddComponent<ChallengeBrokenGameResult>();
    engine::Transform* t = panel->transform();
    engine::Text* title = AddLabel(CreateRect("Title", t, {460, 90}, {0, 330}), "<color=#FF1300>CHALLENGE FAILED</color>");
    title->fontSize = 44;
    engine::Text* content = AddLabel(CreateRect("Content", t, {460, 260}, {0, 120}), "");
    content->fontSize = 24;
    content->alignment = engine::TextAnchor::UpperCenter;
    broken->txtContent = content;
    engine::Button* unlock = CreateButton("UnlockWithAdsButton", t, {300, 64}, {0, -180}, "Pass it with an ad");
    broken->btnUnlockWithAds = unlock->gameObject();
    engine::Button* home = CreateButton("HomeButton", t, {160, 64}, {-100, -330}, "Home");
    engine::Button* replay = CreateButton("ReplayButton", t, {160, 64}, {100, -330}, "Replay");
    OnClick(unlock, broken, &ChallengeBrokenGameResult::OnUnlockByAdsButtonClicked);
    OnClick(home, broken, &ChallengeBrokenGameResult::OnClickBtnHome);
    OnClick(replay, broken, &ChallengeBrokenGameResult::OnClickBtnReplay);
    panel->SetActive(false);
    return broken;
}

}  // namespace

ChallengeGameResultController* BuildChallengeResultScene() {
    ResultSceneParts parts;
    // The shared result-scene builder takes these two hooks to create its controller and its
    // panel, so the common layout is built around the challenge types.
    parts.addController = [](engine::GameObject* object) -> GameResultSceneController* {
        return object->AddComponent<ChallengeGameResultController>();
    };
    parts.addPanel = [](engine::GameObject* object) -> RiloGameResult* {
        return object->AddComponent<ChallengeGameResult>();
    };
    // The cast relies on addController creating a ChallengeGameResultController; the two types
    // must change together.
    auto* scene = static_cast<ChallengeGameResultController*>(BuildResultSceneWith(parts));
    engine::GameObject* panelObject = scene->resultPanel.get();
    ChallengeGameResult* result = panelObject ? panelObject->GetComponent<ChallengeGameResult>() : nullptr;
    // The broken panel and the road map become siblings of the result panel, so hiding one does
    // not hide the others.
    engine::Transform* root = panelObject ? panelObject->transform()->parent() : nullptr;
    ChallengeBrokenGameResult* broken = CreateBrokenPanel(root);
    // The road map the unlock offers open, over the panels.
    ChallengeController* roadMap = BuildChallengeRoadMapScreen(root);
    {
        using namespace screenparts;
        engine::Button* back =
            CreateButton("BackButton", roadMap->transform(), {100, 50}, {-210, 430}, "Back");
        OnClick(back, roadMap, &ChallengeController::OnBack);
    }
    // Starts hidden; the unlock reward and the next button call Show on it.
    roadMap->gameObject()->SetActive(false);
    scene->challengeBrokenGameResult = broken;
    scene->challengeGameResult = result;
    broken->challengeController = roadMap;
    if (result) {
        // ChallengeGameResult::Show writes through txtGameResult, so it must point to the label
        // the panel already has as gameResultText.
        result->txtGameResult = result->gameResultText;
        result->challengeController = roadMap;
        // After a victory the way on is the road map, where the next challenge has opened.
        if (engine::GameObject* next = result->btnNext.get())
            if (auto* button = next->GetComponent<engine::Button>()) {
                engine::Ref<ChallengeController> mapRef(roadMap);
                button->onClick.AddListener([mapRef] {
                    if (ChallengeController* map = mapRef.get()) map->Show();
                });
            }
    }
    // The play's activities still reach the achievements (a lost play is reported at its end).
    CreateAchievementHandler();
    return scene;
}
