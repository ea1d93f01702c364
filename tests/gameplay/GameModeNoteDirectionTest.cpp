// The notes of a play rise from the bottom in the note-up modes and in the battle mode, and
// fall from the top in every other mode; a play is rising by its controller's own flags.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "frame/core/GameMode.h"
#include "frame/core/GameModeInfo.h"
#include "gameplay/controller/GameController.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

class GameModeNoteDirectionTest : public testsupport::EngineTest {};

TEST_F(GameModeNoteDirectionTest, NotesRiseInTheNoteUpAndBattleModesOnly) {
    const std::set<GameMode> rising{GameMode::FreePlayNoteUp, GameMode::StoryModeNoteUp,
                                    GameMode::FreePlayNoteUpLandscape, GameMode::TwoBrakkan};
    for (int value = 0; value < GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        EXPECT_EQ(GameModeInfo::Of(mode).notesBottomToTop, rising.count(mode) == 1) << ToString(mode);
    }
}

TEST_F(GameModeNoteDirectionTest, APlayIsRisingByItsControllersFlagsWhateverTheMode) {
    auto* game = engine::GameObject::Create("game")->AddComponent<GameController>();
    LevelController level;
    EXPECT_FALSE(game->IsHasNoteDownToUp()) << "without a level state";
    LevelController::ins = &level;
    for (GameMode mode : {GameMode::FreePlay, GameMode::FreePlayNoteUp, GameMode::TwoBrakkan}) {
        level.gameMode = mode;
        SCOPED_TRACE(ToString(mode));
        game->isNoteDownToUp = false;
        game->isTwoBrakkanMode = false;
        EXPECT_FALSE(game->IsHasNoteDownToUp());
        game->isNoteDownToUp = true;
        EXPECT_TRUE(game->IsHasNoteDownToUp());
        game->isNoteDownToUp = false;
        game->isTwoBrakkanMode = true;
        EXPECT_TRUE(game->IsHasNoteDownToUp());
    }
    LevelController::ins = nullptr;
}

}  // namespace
