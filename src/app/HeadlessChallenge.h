#pragma once
// The challenge side of a headless song play (--mode Challenge --challenge NODE:ACHIEVEMENT):
// the start as the achievement's detail panel starts it, what the play's challenge controller
// reports while it runs, and the summary's "challenge" object.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay/controller/GameState.h"

class BaseChallenge;
class ChallengeAchievement;
class GameController;

namespace app {

struct HeadlessChallengeRun {
    std::shared_ptr<BaseChallenge> node;
    std::shared_ptr<ChallengeAchievement> achievement;
    int progressReports = 0;
    std::optional<PlayOutcome> handedOver;
    // How the result scene showed the play: "VICTORY", "LOSE" or "BROKEN"; empty before.
    std::string panel;
    std::string panelText;
    // The scene the result panel showed in.
    std::string resultScene;

    // Empty, or why the play cannot start (an unknown node or achievement, a song that is not
    // the achievement's). Started: the level state has the achievement's difficulty, the
    // Challenge mode, its first play mode, the song, and the challenge is the playing one; the
    // challenge scene is on its way.
    std::string Start(const std::string& spec, const std::string& songId);
    // Taken every frame while a game controller runs.
    void Take(GameController& game);
    // Taken every frame in the result scene; true once its panel has shown.
    bool TakeResult();
    nlohmann::json ToJson() const;
};

}  // namespace app
