// The challenge result scene as the window draws it on a virtual display: the broken panel of
// the miss-limit achievement (its red title, the red condition line that broke and the ways
// on) and the VICTORY panel of the accuracy achievement (the yellow label, the green condition
// line, the coins and the ways on).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "frame/scenes/SceneController.h"
#include "frame/stores/AchievementStore.h"
#include "gameplay/DataTransaction.h"
#include "modes/challenge/ChallengeResultPanels.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "progression/Achievement.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;

// Loads the real result scene for one achievement of the packaged road map, then counts pixels of
// known colours inside the rectangles of the panel's own objects. Each test fills DataTransaction
// first and calls Load afterwards, so the outcome is in place when the scene starts.
class ChallengeResultShotTest : public testsupport::WindowShotTest {
protected:
    // The packaged road map's achievement made the playing one, and the result scene loaded
    // until one of its panels has shown.
    ChallengeGameResultController* Load(const char* node, const char* achievement) {
        // Registration comes before the road map and the scene are loaded.
        app::RegisterAll();
        for (const auto& a : AchievementCollection::Load()->AllAchievements())
            engine::PlayerPrefs::SetInt(std::string(AchievementStore::COLLECTED_KEY_PREFIX) + a->Id(), 1);
        GameObject::Create("LevelController")->AddComponent<LevelController>()->gameMode = GameMode::Challenge;
        const std::shared_ptr<BaseChallenge> challenge = ChallengeRoadMap::Load()->Find(node);
        // Reported with EXPECT and followed by a plain return, because a function that returns a
        // pointer cannot use ASSERT.
        EXPECT_TRUE(challenge);
        if (!challenge) return nullptr;
        // Sets the shared playing challenge, which has to happen before the scene loads so that
        // the panels belong to the asked achievement.
        challenge->SetPlayingChallenge(challenge->FindAchievement(achievement));
        // From here on the fixture's camera is gone, and the shot depends on the loaded scene.
        engine::Object::Destroy(camera->gameObject());
        engine::SceneManager::LoadScene(SceneController::SCENE_CHALLENGE_GAME_RESULT());
        ChallengeGameResultController* scene = nullptr;
        // Waits at most 600 frames for a panel to show, finding the controller anew after each
        // frame since it may not exist at first.
        for (int i = 0; i < 600 && !(scene && scene->panelShown); ++i) {
            Frames(1);
            scene = engine::FindObjectOfType<ChallengeGameResultController>(true);
        }
        // Null stands both for a scene that never came up and for one whose panel never showed, so
        // a single check in the caller covers the two.
        return scene && scene->panelShown ? scene : nullptr;
    }
    // This red and the one below differ by 19 in green, more than the 16 passed to Count with
    // them, so the title and the broken line are looked for as separate colours.
    static constexpr Color32 kLoseRed{255, 19, 0, 255};
    static constexpr Color32 kBrokenLine{255, 0, 0, 255};
    // The same colour as the label's FBEF73 tag: FB is 251, EF is 239 and 73 is 115.
    static constexpr Color32 kVictoryYellow{251, 239, 115, 255};
    static constexpr Color32 kMetGreen{0, 255, 0, 255};
};

TEST_F(ChallengeResultShotTest, TheBrokenPanelShowsTheConditionThatBrokeAndTheWaysOn) {
    DataTransaction& data = *DataTransaction::Instance();
    data.gameResult = PlayOutcome::CHALLENGE_BROKEN;
    auto record = std::make_shared<PlayResult>();
    record->missCount = 10;
    data.onBrokeChallengeContext = std::make_shared<ChallengeBrokenContext>(record, BaseChallenge::PlayingChallenge);
    data.coinBonus = 0;
    ChallengeGameResultController* scene = Load("root", "miss");
    ASSERT_NE(scene, nullptr);
    ChallengeBrokenGameResult* broken = scene->challengeBrokenGameResult.get();
    // The pointer is tested first, then whether the panel is really on display; a panel that
    // exists but is inactive fails too.
    ASSERT_TRUE(broken && broken->gameObject()->activeInHierarchy());

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/challenge-broken.png", 3, picture));
    const GameObject* title = broken->transform()->Find("Title")->gameObject();
    EXPECT_GT(Count(picture, RectOf(title), kLoseRed, 16), 200) << "the red title";
    const engine::Rect content = RectOf(broken->txtContent.get());
    EXPECT_GT(Count(picture, content, kBrokenLine, 16), 50) << "the broken condition in red";
    // The miss limit is the condition that broke, so no green may appear in the text; a single
    // matching pixel fails the check.
    EXPECT_EQ(Count(picture, content, kMetGreen, 16), 0) << "nothing met";
    // The root is not passed and has a next node: the ad offer shows beside Home and Replay.
    for (const char* name : {"UnlockWithAdsButton", "HomeButton", "ReplayButton"}) {
        SCOPED_TRACE(name);
        const GameObject* button = broken->transform()->Find(name)->gameObject();
        ASSERT_TRUE(button->activeInHierarchy());
        EXPECT_GT(Count(picture, RectOf(button), Light), 20) << "its label";
    }
}

TEST_F(ChallengeResultShotTest, TheVictoryPanelShowsTheMetConditionTheCoinsAndTheWaysOn) {
    DataTransaction& data = *DataTransaction::Instance();
    auto record = std::make_shared<PlayResult>();
    // Well above the 70 that the accuracy achievement asks for, so its condition line should be
    // drawn as met.
    record->accuracy = 96.5f;
    record->isWin = true;
    data.gameResult = PlayOutcome::WIN;
    data.onFinishedSongActivity = std::make_shared<FinishedSongActivity>(record);
    data.coinBonus = 15;
    // The multiplier and the gacha rewards are set explicitly, because DataTransaction is a shared
    // instance and could hold values from earlier use.
    data.xCoinTimes = 1;
    data.listGachaItemRewards.clear();
    ChallengeGameResultController* scene = Load("root", "acc");
    ASSERT_NE(scene, nullptr);
    ChallengeGameResult* result = scene->challengeGameResult.get();
    ASSERT_TRUE(result && result->gameObject()->activeInHierarchy());
    EXPECT_EQ(result->txtGameResult->text, "<color=#FBEF73>VICTORY</color>");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/challenge-victory.png", 3, picture));
    const engine::Rect label = RectOf(result->txtGameResult.get());
    // The text check above proves only what the label holds; this one proves that the colour tag
    // was turned into yellow pixels.
    EXPECT_GT(Count(picture, label, kVictoryYellow, 16), 300);
    EXPECT_EQ(Count(picture, label, kLoseRed, 16), 0) << "not the LOSE red";
    EXPECT_GT(Count(picture, RectOf(result->txtResult.get()), kMetGreen, 16), 50) << "the met condition in green";
    ASSERT_TRUE(result->coinRewardInfo->gameObject()->activeInHierarchy());
    EXPECT_GT(Count(picture, RectOf(result->coinRewardInfo.get()), Light), 20) << "the coins";
    for (GameObject* button : {result->btnHome.get(), result->btnNext.get(), result->btnUnlockAndNext.get()}) {
        // Must come before the trace line, which calls name() on the pointer.
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->name());
        EXPECT_TRUE(button->activeInHierarchy());
        EXPECT_GT(Count(picture, RectOf(button), Light), 20) << "its label";
    }
    // After a pass the way on is Next, so Replay is hidden here, while the broken panel does show
    // it.
    EXPECT_FALSE(result->btnReplay->activeInHierarchy());
}

}  // namespace
