/*
 * Runs one challenge achievement without a person at the controls and records how it went. Start
 * must succeed first, since it fills the node and achievement that the report is built from. While
 * the play runs, Take copies its progress frame by frame; in the result scene TakeResult is polled
 * until a panel is up. ToJson then combines these records with the level state and the challenge
 * store, and it also works for a run that stopped early.
 */
#include "app/HeadlessChallenge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SceneManager.h"
#include "frame/stores/StoreRegistry.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/controller/GameController.h"
#include "modes/challenge/ChallengePlay.h"
#include "modes/challenge/ChallengeResultPanels.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "modes/challenge/ChallengeScreens.h"
#include "progression/AchievementFilters.h"
#include "songs/LevelController.h"

namespace app {

namespace {

// The switch has no default, so a compiler can warn when an outcome is added; the last return
// serves values outside the enumerators.
const char* OutcomeName(PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::WIN: return "WIN";
        case PlayOutcome::LOSE: return "LOSE";
        case PlayOutcome::CHALLENGE_BROKEN: return "CHALLENGE_BROKEN";
    }
    return "LOSE";
}

}  // namespace

// Checks run from the text to the song, and each refusal returns before the detail panel is
// created. The node and achievement members may already be set when a later check refuses, so
// callers go by the returned text.
std::string HeadlessChallengeRun::Start(const std::string& spec, const std::string& songId) {
    using engine::Debug;
    // The split is at the first colon and both sides must be non-empty: "n1:a:b" gives node "n1"
    // and achievement "a:b", while ":a" and "n1:" are refused.
    const std::size_t colon = spec.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size())
        return "--challenge needs NODE:ACHIEVEMENT, not '" + Debug::Printable(spec) + "'";
    const std::string nodeId = spec.substr(0, colon);
    const std::string achievementId = spec.substr(colon + 1);
    const std::shared_ptr<ChallengeRoadMap> map = ChallengeRoadMap::Load();
    // A map that did not load leaves the node null too, and so ends in the same message as an
    // unknown id.
    node = map ? map->Find(nodeId) : nullptr;
    if (!node) return "unknown challenge node '" + Debug::Printable(nodeId) + "'";
    achievement = node->FindAchievement(achievementId);
    if (!achievement)
        return "challenge node '" + Debug::Printable(nodeId) + "' has no achievement '" +
               Debug::Printable(achievementId) + "'";
    // A filter that targets one specific song decides the song; otherwise the achievement's own
    // song id does.
    const std::string own = achievement->songFilter && achievement->songFilter->targetSpecificSong
                                ? achievement->songFilter->songId
                                : achievement->SongId();
    if (own != songId)
        return "challenge " + Debug::Printable(nodeId) + ":" + Debug::Printable(achievementId) + " plays the song '" +
               Debug::Printable(own) + "', not '" + Debug::Printable(songId) + "'";
    // The detail panel of the achievement, pressed: it sets the level state up, makes the
    // challenge the playing one and loads the challenge scene.
    auto* detail = engine::GameObject::Create("ChallengeStart")->AddComponent<ChallengeAchievementDetail>();
    detail->Show(node, achievement);
    detail->PlayChallenge();
    // Success is read from the shared playing challenge and achievement, which must be the very
    // objects looked up above.
    if (BaseChallenge::PlayingChallenge != node || BaseChallenge::PlayingChallengeAchievement != achievement)
        return "the challenge " + Debug::Printable(spec) + " could not be started (see the errors logged)";
    return {};
}

// The report count is a running total, so it is copied, not added. An outcome once seen is kept
// even if a later frame has none.
void HeadlessChallengeRun::Take(GameController& game) {
    const auto* play = dynamic_cast<const ChallengePlay*>(&game);
    if (!play) return;
    progressReports = play->progressReports;
    if (play->handedOver) handedOver = play->handedOver;
}

// False means ask again next frame; nothing is recorded until the scene says its panel is shown.
bool HeadlessChallengeRun::TakeResult() {
    const ChallengeGameResultController* scene = engine::FindObjectOfType<ChallengeGameResultController>(true);
    if (!scene || !scene->panelShown) return false;
    resultScene = engine::SceneManager::GetActiveScene().name;
    // The broken panel must be active to count, because its object can exist while the ordinary
    // result is the one showing.
    if (const ChallengeBrokenGameResult* broken = scene->challengeBrokenGameResult.get();
        broken && broken->gameObject()->activeInHierarchy()) {
        panel = "BROKEN";
        panelText = broken->txtContent ? broken->txtContent->text : std::string();
    } else if (const ChallengeGameResult* result = scene->challengeGameResult.get()) {
        // The ordinary panel serves wins and losses alike, so the verdict comes from the play's
        // transaction data, not from the panel.
        panel = DataTransaction::Instance()->IsWin() ? "VICTORY" : "LOSE";
        panelText = result->txtResult ? result->txtResult->text : std::string();
    }
    return true;
}

nlohmann::json HeadlessChallengeRun::ToJson() const {
    nlohmann::json j;
    j["node"] = node ? node->id : std::string();
    j["achievement"] = achievement ? achievement->Id() : std::string();
    const LevelController* level = LevelController::ins;
    j["gameModeChallenge"] = ToString(level ? level->gameModeChallenge : GameMode::FreePlay);
    // Null marks a play that handed over no outcome, which the text summary prints as "no
    // outcome".
    j["outcome"] = handedOver ? nlohmann::json(OutcomeName(*handedOver)) : nlohmann::json(nullptr);
    j["progressReports"] = progressReports;
    bool passedByPlay = false;
    if (node && achievement) {
        IChallengeStore* store = StoreRegistry::Instance->GetChallengeStore();
        // A pass credited to ads does not count: passed and passed by ads gives false, passed
        // without ads gives true.
        passedByPlay = store->IsPassed(node->id, achievement->Id()) && !store->IsPassedByAds(node->id, achievement->Id());
    }
    j["passedByPlay"] = passedByPlay;
    j["resultScene"] = resultScene;
    j["panel"] = panel;
    j["panelText"] = panelText;
    return j;
}

}  // namespace app
