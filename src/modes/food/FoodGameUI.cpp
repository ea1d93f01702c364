/*
 * Builds the food HUD's score text from the running controller, its current plate's song and the
 * level's score, then fills the translated format with them.
 */
#include "modes/food/FoodGameUI.h"

#include <vector>

#include "frame/text/TextTranslator.h"
#include "frame/text/TextUtils.h"
#include "modes/food/FoodGameController.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"

void FoodGameUI::UpdateScoreInfo() {
    engine::Text* text = textInfo.get();
    if (!text) return;
    GameStatic* statics = GameStatic::ins;
    auto* game = statics ? dynamic_cast<FoodGameController*>(statics->gameController.get()) : nullptr;
    // Without a current plate, or under another mode's controller, the text keeps what it last
    // showed.
    if (!game || !game->currentDisk) return;
    const Disk* disk = game->currentDisk.get();
    const LevelController* level = LevelController::ins;
    const int score = (level ? level->currentScore : 0) + game->score;
    const float accuracy = game->GetAccuracy();
    const float start = game->GetStartSpeed();
    // A start speed of 4 and a box speed of 6 give 1.5; a start speed of zero or less takes
    // GetSpeedRate instead of dividing.
    const float rate = start > 0.0f ? game->boxSpeed / start : game->GetSpeedRate();
    const std::string singer = disk->song ? disk->song->singer : std::string();
    const std::string name = disk->song ? disk->song->songName : std::string();
    const std::vector<std::string> args = {TextUtils::FormatNumber(score), std::to_string(game->missCount),
                                           PlainNumber(accuracy, 2),       singer,
                                           name,                           PlainNumber(rate, 1)};
    // Runs in step with args, index by index; the two zeros hold the places of singer and song
    // name, which are text.
    const std::vector<double> numbers = {static_cast<double>(score), static_cast<double>(game->missCount), accuracy,
                                         0, 0, rate};
    TextTranslator* translator = TextTranslator::Instance();
    const std::string format =
        translator ? translator->GetCurrentLanguageTextByContentDefault(FOOD_SCORE_FORMAT) : FOOD_SCORE_FORMAT;
    text->text = FillPlaces(format, args, numbers);
}
