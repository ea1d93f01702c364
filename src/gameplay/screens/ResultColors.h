#pragma once
// ResultColors: the rich-text colours the achievement descriptions put around a condition's
// comparison (red) and a game mode's name (green).
class ResultColors {
public:
    static constexpr const char* COLOR_RED = "#FF0000";
    static constexpr const char* COLOR_GREEN = "#00FF00";
};
