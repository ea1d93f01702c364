// The judgement text in the demo game scene: the scene's default template, the stage's own
// where it brings one, and for every demo song a hit played by the bot showing the grade and
// the combo at the place the loading recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/screens/Dialog.h"
#include "gameplay/stage/MapData.h"
#include "songs/LevelController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class JudgementTextSceneTest : public scenetest::GameScenesTest {
protected:
    // Loads the game scene for free play of `songId` with the bot; the controller once its
    // loading has finished, else nullptr.
    GameController* OpenSong(const std::string& songId) {
        auto* level = engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->isBotPlay = true;
        level->PrepareStartGame(GameMode::FreePlay, songId, false);
        engine::SceneManager::LoadScene(SceneController::SCENE_GAME());
        Frames(2);
        GameController* game = GameController::THIS.get();
        return game && FinishLoading(*game) ? game : nullptr;
    }

    // Runs frames until the first hit (at most `seconds`), skipping through a stage's opening
    // dialogue line by line; the effect that plays the hit, else null.
    TextScoreBonusEffect* FirstPlayingText(GameController& game, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && game.combo == 0; ++i) {
            if (i % 30 == 29)
                for (Dialog* dialog : engine::FindObjectsOfType<Dialog>())
                    if (dialog->lineIndex >= 0) dialog->OnSkip();
            Frames(1);
        }
        if (game.combo == 0) return nullptr;
        for (TextScoreBonusEffect* text : engine::FindObjectsOfType<TextScoreBonusEffect>())
            if (text->container && text->container->activeInHierarchy()) return text;
        return nullptr;
    }

    static bool Near(Vector3 a, Vector3 b) {
        return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f && std::fabs(a.z - b.z) < 1e-4f;
    }
};

TEST_F(JudgementTextSceneTest, TheSceneHasAHiddenDefaultAndTheTutorialStageItsOwnLowerDown) {
    GameController* game = OpenSong("tutorial");
    ASSERT_NE(game, nullptr);
    TextScoreBonusEffect* fallback = game->defaultTextScoreBonusEffect.get();
    ASSERT_NE(fallback, nullptr) << "the game scene carries the packaged judgement text";
    EXPECT_FALSE(fallback->gameObject()->activeSelf());
    MapData* map = game->mapData.get();
    ASSERT_NE(map, nullptr);
    TextScoreBonusEffect* own = map->textScoreBonusEffect.get();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, fallback);
    EXPECT_EQ(own->transform()->parent(), map->transform());
    EXPECT_TRUE(Near(game->scoreTextPosition, own->transform()->position()));
    EXPECT_LT(game->scoreTextPosition.y, fallback->transform()->position().y);
    EXPECT_TRUE(Near(game->scoreTextScale, own->transform()->localScale()));
}

TEST_F(JudgementTextSceneTest, AStageWithoutItsOwnPlaysTheScenesDefaultAtItsPlace) {
    GameController* game = OpenSong("sunrise");
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->defaultTextScoreBonusEffect.get(), nullptr);
    ASSERT_NE(game->mapData.get(), nullptr);
    EXPECT_EQ(game->mapData->textScoreBonusEffect.get(), game->defaultTextScoreBonusEffect.get());
    EXPECT_TRUE(Near(game->scoreTextPosition, game->defaultTextScoreBonusEffect->transform()->position()));
}

class EverySongsJudgementText : public JudgementTextSceneTest,
                                public testing::WithParamInterface<const char*> {};

// The grade the bot's hits get, the digit places showing the combo and the timing line, at the
// recorded place; after its second the text is at rest again.
TEST_P(EverySongsJudgementText, TheFirstHitShowsItsGradeAndComboAtTheRecordedPlace) {
    const auto digitPicture = [](int d) {
        return engine::Resources::TryLoad<engine::Sprite>("Sprites/Judgement/digit_" + std::to_string(d));
    };
    {
        GameController* game = OpenSong(GetParam());
        ASSERT_NE(game, nullptr);
        TextScoreBonusEffect* text = FirstPlayingText(*game);
        ASSERT_NE(text, nullptr) << "no judgement text plays after the first hit";
        EXPECT_TRUE(Near(text->transform()->position(), game->scoreTextPosition));
        EXPECT_EQ(text->transform()->parent(), game->mapData->transform()) << "the pool's copies live on the stage";

        // Exactly the grade the hits were judged (all alike: the bot presses on the line) is
        // shown, with its picture, at the newest order.
        ASSERT_TRUE(text->gTextBad && text->gTextPerfect && text->gTextGood && text->gTextCool);
        const struct {
            int count;
            GameObject* object;
            const char* picture;
        } grades[] = {{game->perfectCount, text->gTextPerfect.get(), "perfect"},
                      {game->goodCount, text->gTextGood.get(), "good"},
                      {game->coolCount, text->gTextCool.get(), "cool"},
                      {game->badCount, text->gTextBad.get(), "bad"}};
        engine::SpriteRenderer* grade = nullptr;
        for (const auto& g : grades) {
            ASSERT_TRUE(g.count == 0 || g.count == game->combo) << g.picture << ": the first hits differ";
            EXPECT_EQ(g.object->activeSelf(), g.count > 0) << g.picture;
            if (g.count == 0) continue;
            grade = g.object->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(grade, nullptr);
            EXPECT_EQ(grade->sprite, engine::Resources::TryLoad<engine::Sprite>(std::string("Sprites/Judgement/") + g.picture));
        }
        ASSERT_NE(grade, nullptr) << "no grade was counted";
        EXPECT_EQ(grade->sortingOrder, game->scoreTextSortingOrder);
        EXPECT_GT(game->scoreTextSortingOrder, 120);

        // The combo of one (or two, for a chord) padded to three places; the fourth is hidden.
        ASSERT_EQ(text->numSprites.size(), 4u);
        const int combo = game->combo;
        const std::vector<int> expected = {0, 0, combo};
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(text->numSprites[i]->gameObject()->activeSelf()) << "place " << i;
            EXPECT_EQ(text->numSprites[i]->sprite, digitPicture(expected[i])) << "place " << i;
        }
        EXPECT_FALSE(text->numSprites[3]->gameObject()->activeSelf());
        ASSERT_NE(text->mainText.get(), nullptr);
        EXPECT_EQ(text->mainText->text.substr(text->mainText->text.size() - 2), "ms");

        Frames(62);
        EXPECT_FALSE(text->container->activeSelf()) << "the text rests after its second";
    }
}

INSTANTIATE_TEST_SUITE_P(DemoSongs, EverySongsJudgementText,
                         testing::Values("tutorial", "sunrise", "pulse", "drift", "echo", "finale"));

}  // namespace
