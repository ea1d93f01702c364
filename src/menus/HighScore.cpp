/*
 * Start and a language change both go through RefreshInfo with the stored mode and id, so the
 * label's text is put together in one place.
 */
#include "menus/HighScore.h"

#include "engine/core/GameObject.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"

void HighScore::Start() { RefreshInfo(gameMode, id); }

void HighScore::OnUpdateTextLandguage() { RefreshInfo(gameMode, id); }

void HighScore::RefreshInfo(GameMode mode, const std::string& songId) {
    if (!textUI) textUI = GetComponent<engine::Text>();
    // An empty id skips the store and counts as 0, which hides the label below.
    const int score = songId.empty() ? 0 : PlayerProgressStore::GetHighScore(mode, songId);
    engine::Text* label = textUI.get();
    if (score < 1) {
        if (label) label->gameObject()->SetActive(false);
        return;
    }
    gameMode = mode;
    id = songId;
    if (!label) return;
    const TextTranslator* translator = TextTranslator::Instance();
    // Without a translator the default word stands, so a score of 950 reads "HighScore: 950".
    const std::string word = translator ? translator->GetCurrentLanguageText(TEXT_ID, DEFAULT_TEXT) : DEFAULT_TEXT;
    label->text = word + ": " + TextUtils::FormatNumber(score);
    label->gameObject()->SetActive(true);
}
