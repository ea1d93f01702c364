// The game's process-wide state goes back to start-up with the engine's: the settings, the
// running play's statics, the scene singletons, the screen-adaptation state and the boosts.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessReset.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/BoostState.h"
#include "frame/ui/CanvasHelper.h"
#include "frame/core/GameSettings.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/TimeMusicTriggerManager.h"
#include "menus/ListSongController.h"
#include "services/GamePlayer.h"
#include "support/EngineFixture.h"

namespace {

// Dirties static state across settings, play, stage, screen and song list, runs the process reset
// once, then reads each value back. Every value is first moved away from its start value, so a
// reset that skips one fails its check. State added here needs both a line before the reset and
// one after it.
class GameResetsTest : public testsupport::EngineTest {};

TEST_F(GameResetsTest, TheGamesStaticsGoBackToStartUp) {
    GameSettings::SONG_DATA_EXPIRE_HOURS = 7;
    GameController::notDie = true;
    GameController::debugCharacterFlag = true;
    GameController::debugCharacterIndex = 3;
    GameController::SCORE_TOUCHED_PERFECT = 9;
    AutoPlaySkill::TRIGGERED_AUTO_PLAY = true;
    auto* stage = engine::GameObject::Create("stage");
    GameController::THIS = stage->AddComponent<GameController>();
    stage->AddComponent<TimeMusicTriggerManager>();
    // Adding the component is what fills this pointer, since nothing here assigns it. Without this
    // check, the later test for an empty pointer would also pass if it had never been set.
    ASSERT_TRUE(TimeMusicTriggerManager::instance);
    BoostState::SetActive(BoostType::GhostTap, true);
    BannerArea::heightDevideWidth = 0.2f;
    CanvasHelper::onOrientationChange.AddListener([] {});
    ListSongController::listSongIds = {"sunrise"};
    GamePlayer someoneElse;
    someoneElse.playerId = "another-device";
    GamePlayer::SetCurrentPlayer(someoneElse);

    engine::ProcessReset::RunAll();

    // Start values are not all zero: 7 must return to 48 here, and the perfect score from 9 to 3
    // below, so a reset that merely clears memory would fail.
    EXPECT_EQ(GameSettings::SONG_DATA_EXPIRE_HOURS, 48);
    EXPECT_FALSE(GameController::notDie);
    EXPECT_FALSE(GameController::debugCharacterFlag);
    EXPECT_EQ(GameController::debugCharacterIndex, 0);
    EXPECT_EQ(GameController::SCORE_TOUCHED_PERFECT, 3);
    EXPECT_FALSE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
    EXPECT_FALSE(GameController::THIS);
    EXPECT_FALSE(TimeMusicTriggerManager::instance);
    EXPECT_FALSE(BoostState::IsActive(BoostType::GhostTap));
    EXPECT_EQ(BannerArea::heightDevideWidth, 0.0f);
    EXPECT_EQ(CanvasHelper::onOrientationChange.listenerCount(), 0) << "a listener of a gone test would run";
    EXPECT_TRUE(ListSongController::listSongIds.empty());
    EXPECT_TRUE(GamePlayer::CurrentPlayer().IsMainPlayer()) << "the player is this device's again";
}

}  // namespace
