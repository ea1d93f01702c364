#pragma once
// HighScore: the high-score label of a song cell. It shows the translated "HighScore" word, ": "
// and the stored high score of the song for a mode with thousands separators, and hides itself
// while the song has no score. Its translator `id` holds the song id.
#include <string>

#include "frame/core/GameMode.h"
#include "frame/text/TextTranslatorUI.h"

class HighScore : public TextTranslatorUI {
public:
    static constexpr const char* TEXT_ID = "text_3000";
    static constexpr const char* DEFAULT_TEXT = "HighScore";

    GameMode gameMode = GameMode::FreePlay;

    void Start() override;
    // Refreshes with the stored mode and id.
    void OnUpdateTextLandguage() override;
    void RefreshInfo(GameMode mode, const std::string& songId);
};
