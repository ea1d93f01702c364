/*
 * Fills the result panel after a food run: the routine sets the buttons, turns the run's totals
 * into two translated lines and adds them to the text with a second's wait before each. The best
 * plate count reaches the progress store while the lines are being made, before the first wait, so
 * stopping the routine early doesn't lose it. The totals come from DataTransaction and, when a
 * level controller exists, from its current score.
 */
#include "modes/food/RiloGameResultFood.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameMode.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"
#include "gameplay/DataTransaction.h"
#include "songs/LevelController.h"

namespace {

// Without a translator the text itself is used, so the lines still appear in their default
// wording.
std::string Translated(const char* content) {
    TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageTextByContentDefault(content) : content;
}

void Show(const engine::Ref<engine::GameObject>& button, bool shown) {
    if (engine::GameObject* b = button.get()) b->SetActive(shown);
}

}  // namespace

void RiloGameResultFood::UpdateButtons() {
    Show(btnReplay, true);
    Show(btnHome, true);
    Show(btnNext, false);
    Show(btnUnlockAndNext, false);
    Show(btnUnlockAndReplay, false);
    Show(btnUnlockByCoinAndNext, false);
}

int RiloGameResultFood::StoreBestDisks(int eaten) {
    const int bestDisks = PlayerProgressStore::GetHighScore(GameMode::Food, DISK_KEY);
    const int best = std::max(eaten, bestDisks);
    // An equal count writes nothing: 12 against a stored 10 stores 12, while 10 against 10 just
    // returns 10.
    if (best > bestDisks) PlayerProgressStore::UpdateHighScore(GameMode::Food, DISK_KEY, best);
    return best;
}

RiloGameResultFood::FoodLines RiloGameResultFood::MakeFoodLines(int eaten, int score) {
    const int bestScore = PlayerProgressStore::GetHighScore(GameMode::Food, SCORE_KEY);
    const int best = StoreBestDisks(eaten);
    FoodLines lines;
    lines.disks = Fill(Translated(DISK_FORMAT), {std::to_string(eaten), TextUtils::FormatNumber(best)});
    // The best score shown already counts this run: 500 against a stored 300 shows 500 twice.
    lines.score = Fill(Translated(SCORE_FORMAT),
                       {TextUtils::FormatNumber(score), TextUtils::FormatNumber(std::max(score, bestScore))});
    return lines;
}

engine::Routine RiloGameResultFood::ResultTextRoutine() {
    UpdateButtons();
    const LevelController* level = LevelController::ins;
    const FoodLines lines = MakeFoodLines(DataTransaction::Instance()->totalDisk, level ? level->currentScore : 0);
    resultLines.clear();
    if (engine::Text* t = txtResult.get()) t->text.clear();
    auto append = [this](const std::string& line) {
        resultLines.push_back(line);
        if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(LINE_SOUND);
        if (engine::Text* t = txtResult.get()) t->text += line;
    };
    co_yield engine::WaitForSeconds{1.0f};
    append(lines.disks);
    co_yield engine::WaitForSeconds{1.0f};
    append(lines.score);
    co_yield engine::WaitForSeconds{1.0f};
    isShown = true;
}
