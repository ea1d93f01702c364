/*
 * Decides whether a play's score goes to a leaderboard and posts it, reached through the callback
 * that Install stores on GameOverController.
 */
#include "progression/StoryScorePost.h"

#include "gameplay/DataTransaction.h"
#include "gameplay/screens/GameOverController.h"
#include "progression/LeaderboardRegistry.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

bool StoryScorePost::ShouldPost() {
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = level ? level->GetCurrentSong() : nullptr;
    if (!song || song->week <= 0) return false;
    // A top percent of 5 passes at once; 6 does not, and then needs a non-empty story top list.
    if (DataTransaction::Instance()->topPercent < TOP_PERCENT_LIMIT) return true;
    const std::shared_ptr<Leaderboard> story = LeaderboardRegistry::GetLeaderboard(GameMode::StoryMode);
    return story && !story->TopList().empty();
}

void StoryScorePost::PostIfRanked() {
    if (!ShouldPost()) return;
    // ShouldPost returned true only with a level state and a current song, so neither is tested
    // again.
    const LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = level->GetCurrentSong();
    if (const std::shared_ptr<Leaderboard> board = LeaderboardRegistry::GetLeaderboard(level->gameMode))
        board->PostScore(level->GetHighScore(level->currentScore, song->id), nullptr, nullptr);
}

void StoryScorePost::Install() { GameOverController::storyModeScorePost = [] { PostIfRanked(); }; }
