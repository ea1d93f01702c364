#pragma once
// The story-mode leaderboard post of a finished or lost play: when the current song's week is
// above 0 and either the play's top percent is below 6 or the story-mode leaderboard already
// holds a fetched top list, the high score of the song (the larger of the stored best and the
// running score) goes to the leaderboard of the game mode, without callbacks.
class StoryScorePost {
public:
    static constexpr int TOP_PERCENT_LIMIT = 6;
    // Whether the rule lets the post go; PostIfRanked posts then.
    static bool ShouldPost();
    static void PostIfRanked();
    // Hands PostIfRanked to the game-over panel, which cannot reach the leaderboards itself.
    static void Install();
};
