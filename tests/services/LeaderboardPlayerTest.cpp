// A top-list player record as an answer carries it: the score it ranks by, read through Score.
#include "services/GamePlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(LeaderboardPlayerTest, TheScoreComesFromTheAnswerAndSurvivesARoundTrip) {
    struct Case {
        nlohmann::json answer;
        int score;
    };
    const Case cases[] = {{{{"name", "ann"}, {"score", 4200}}, 4200},
                          {{{"name", "ben"}}, 0},
                          {{{"name", "di"}, {"score", -3}}, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.dump());
        const auto player = c.answer.get<LeaderboardPlayer>();
        EXPECT_EQ(player.Score(), c.score);
        EXPECT_EQ(player.name, c.answer["name"].get<std::string>());
        const auto again = nlohmann::json(player).get<LeaderboardPlayer>();
        EXPECT_EQ(again.Score(), c.score);
        EXPECT_EQ(again.name, player.name);
    }
    // A score of the wrong kind fails the read, as every record field does.
    EXPECT_THROW((nlohmann::json{{"name", "cy"}, {"score", "lots"}}.get<LeaderboardPlayer>()), nlohmann::json::exception);
}

}  // namespace
