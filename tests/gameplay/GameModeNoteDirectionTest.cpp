// The notes of a play rise from the bottom in the note-up modes and in the battle mode, and
// fall from the top in every other mode.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "frame/core/GameMode.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class GameModeNoteDirectionTest : public testsupport::EngineTest {};

TEST_F(GameModeNoteDirectionTest, NotesRiseInTheNoteUpAndBattleModesOnly) {
    const std::set<GameMode> rising{GameMode::FreePlayNoteUp, GameMode::StoryModeNoteUp,
                                    GameMode::FreePlayNoteUpLandscape, GameMode::TwoBrakkan};
    auto* game = engine::GameObject::Create("game")->AddComponent<GameController>();
    LevelController level;
    EXPECT_FALSE(game->IsHasNoteDownToUp()) << "without a level state";
    LevelController::ins = &level;
    for (int value = 0; value <= GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        level.gameMode = mode;
        EXPECT_EQ(game->IsHasNoteDownToUp(), rising.count(mode) == 1) << ToString(mode);
    }
    LevelController::ins = nullptr;
}

}  // namespace
