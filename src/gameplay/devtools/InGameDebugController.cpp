/*
 * Turns button presses into calls on the running game controller. Each handler asks Game() afresh
 * and keeps no pointer, so a controller replaced between two presses is picked up and a missing
 * one makes the press a no-op.
 */
#include "gameplay/devtools/InGameDebugController.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"
#include "songs/GameStatic.h"

GameController* InGameDebugController::Game() {
    // Null results from two causes: no GameStatic exists, or its controller is unset or not a
    // GameController, in which case the dynamic_cast fails.
    GameStatic* statics = GameStatic::ins;
    return statics ? dynamic_cast<GameController*>(statics->gameController.get()) : nullptr;
}

void InGameDebugController::DebugNextGame() {
    GameController* game = Game();
    const engine::InputField* field = inputFieldNextGameIndex.get();
    if (!game || !field) return;
    const std::string& text = field->text();
    int index = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, index);
    // The whole text must be one number: "12" ends at end and passes, "12a" stops at the "a" and
    // is refused, as are a leading space, a plus sign and a value too large for int. A minus sign
    // is accepted, so "-1" goes on as -1.
    if (text.empty() || ec != std::errc() || ptr != end) {
        engine::Debug::LogWarning("InGameDebugController: \"" + text + "\" is not a song index");
        return;
    }
    game->DebugNextGame(index);
}

void InGameDebugController::DebugChangeCharacter() {
    if (GameController* game = Game()) game->DebugChangeCharacter();
}

void InGameDebugController::DebugSwapCharacter() {
    GameController* game = Game();
    if (!game) return;
    game->DebugSwapCharacter();
    // The bar is redrawn after the swap, and a game without a bar still swaps.
    if (HealthBar* bar = game->healthBar.get()) bar->UpdateBar(true);
}

void InGameDebugController::DebugEndGame() {
    if (GameController* game = Game()) game->EndSong();
}

void InGameDebugController::DebugSkipTime(int seconds) {
    if (GameController* game = Game()) game->DebugSkipTime(static_cast<float>(seconds));
}

void InGameDebugController::DebugFreePlayGame() {
    if (GameController* game = Game()) game->DebugFreePlayGame();
}

void InGameDebugController::DebugLandscapeGame() {
    if (GameController* game = Game()) game->DebugLandscapeGame();
}

void InGameDebugController::DebugNoteUpGame() {
    if (GameController* game = Game()) game->DebugNoteUpGame();
}

void InGameDebugController::DebugTwoBrakkanGame() {
    if (GameController* game = Game()) game->DebugTwoBrakkanGame();
}

void InGameDebugController::DebugShootingGame() {
    if (GameController* game = Game()) game->DebugShootingGame();
}

void InGameDebugController::DebugGameOver() {
    if (GameController* game = Game()) game->DebugGameOver();
}
