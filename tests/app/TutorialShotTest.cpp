// The tutorial's tap freeze and the word game over pulse as the window draws them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/GameScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/TimeCountDown.h"
#include "gameplay/assists/TutorialController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/screens/TextGameController.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/WindowShot.h"

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Rect;

// The rectangle has y running down from the top, while GetPixel counts rows from the bottom, so
// row y is read at height - 1 - y: in a picture 960 high, row 0 reads 959. Right and bottom edges
// are exclusive after truncation to int. Points outside the picture are skipped, so a rectangle
// partly off it counts just its visible part.
template <class Match>
int Count(const engine::Texture2D& picture, Rect r, Match match) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height() &&
                match(picture.GetPixel(x, picture.height() - 1 - y)))
                ++n;
    return n;
}

class TutorialShotTest : public scenetest::GameScenesTest {
protected:
    // Asks before each frame and once more at the end, so a condition met by the very last frame
    // still counts. The limit is in frames at 60 a second: 15 seconds are at most 900 frames. The
    // condition is evaluated many times and should have no side effects.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        return done();
    }

    // The mode and song are set on the LevelController before the game scene is loaded, so the
    // scene starts with them in place. The result can be null, which is why callers assert it
    // first.
    GameController* Open(GameMode mode, const std::string& song) {
        auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        level->PrepareStartGame(mode, song, false);
        engine::SceneManager::LoadScene(SceneController::SCENE_GAME());
        Frames(2);
        return GameController::THIS.get();
    }
};

// Nobody taps: the first note goes past the line and the lesson freezes with the hand on its lane.
TEST_F(TutorialShotTest, ATapFreezeShowsTheHandOnTheLateNotesLane) {
    GameController* game = Open(GameMode::StoryMode, Song::TutorialId);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    auto* tutorial = game->GetComponent<TutorialController>();
    ASSERT_NE(tutorial, nullptr) << "the tutorial song's story play runs the lesson";
    ASSERT_TRUE(RunUntil([&] { return game->gameState == GameState::PAUSE_TUTORIAL; }, 15));
    ASSERT_EQ(TutorialController::ShownSteps.size(), 1u);
    EXPECT_EQ(TutorialController::ShownSteps[0].step, "tap");
    BoxBase* late = nullptr;
    // The frozen note is found by the exact start time recorded in the shown step. Empty pool
    // references, the opponent's notes and notes already touched are passed over.
    for (const auto& ref : game->boxSquarePool->activeObjects())
        if (GameObject* o = ref.get())
            if (auto* box = o->GetComponent<BoxBase>(); box && !box->isOpponent && !box->isTouched &&
                                                        box->noteStartTime == TutorialController::ShownSteps[0].noteTime)
                late = box;
    ASSERT_NE(late, nullptr);
    GameObject* hand = tutorial->tutorialMarker.get();
    ASSERT_NE(hand, nullptr);
    // Five more frames pass without input, so a freeze that ends by itself would be noticed here.
    Frames(5);
    EXPECT_EQ(game->gameState, GameState::PAUSE_TUTORIAL) << "the freeze waits for a touch";

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/tutorial-freeze.png", 3, picture));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The x comes from the late note and the y from the tap line, because the note itself has
    // already moved past the line.
    const engine::Vector3 at = camera->WorldToScreenPoint(
        {late->transform()->position().x, game->tTapArea->position().y, 0});
    // The hand's word is drawn in its yellow around that point, and not on the far lane.
    const auto yellow = [](Color32 p) { return p.r > 220 && p.g > 180 && p.g < 240 && p.b < 120; };
    const Rect around{at.x - 60, at.y - 30, 120, 60};
    EXPECT_GT(Count(picture, around, yellow), 60) << "the hand marker at " << at.x << "," << at.y;
    // Looks at the side away from the hand: in a picture 540 wide, a hand at x 100 gives the strip
    // 460 to 520, a hand at 400 gives 20 to 80.
    const float far = at.x < picture.width() / 2.0f ? picture.width() - 80.0f : 20.0f;
    EXPECT_LT(Count(picture, Rect{far, at.y - 30, 60, 60}, yellow), 10);
}

// Pulse's stage opens the word game during the song: its panel, its slots and its letters.
TEST_F(TutorialShotTest, PulsesStageOpensTheWordGameOverThePlay) {
    GameController* game = Open(GameMode::FreePlay, "pulse");
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(FinishLoading(*game));
    ASSERT_TRUE(RunUntil(
        [] {
            TextGameController* words = TextGameController::ins.get();
            return words && words->isOpen();
        },
        20));
    TextGameController* words = TextGameController::ins.get();
    const std::size_t letters = words->word.size();
    ASSERT_GE(letters, 4u);
    int shownSlots = 0;
    // The loop runs over the whole slot list, which may be longer than the word, so a spare slot
    // left active makes the count too high.
    for (const auto& slot : words->missingTextList) shownSlots += slot->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownSlots, static_cast<int>(letters));
    EXPECT_TRUE(words->timeCountDown->isRunning());

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/word-game.png", 3, picture));
    const auto rectOf = [](const GameObject* go) {
        return engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    };
    // Each shown slot is covered by its dark blue cover; each letter button shows a yellow letter.
    const auto cover = [](Color32 p) { return std::abs(p.r - 51) < 16 && std::abs(p.g - 64) < 16 && std::abs(p.b - 115) < 16; };
    const auto yellow = [](Color32 p) { return p.r > 220 && p.g > 180 && p.b < 140; };
    for (std::size_t i = 0; i < letters; ++i) {
        SCOPED_TRACE(i);
        const Rect slot = rectOf(words->missingTextList[i]->gameObject());
        // More than half of the slot must have the cover's colour: a slot of 40 by 50 needs over
        // 1000 such pixels.
        EXPECT_GT(Count(picture, slot, cover), static_cast<int>(slot.width * slot.height) / 2);
        const Rect button = rectOf(words->textList[i]->gameObject());
        EXPECT_GT(Count(picture, button, yellow), 20);
    }
    // A slot past the word is not drawn.
    if (letters < words->missingTextList.size()) {
        // Index `letters` is the first slot after the word; the condition above keeps it inside
        // the list when the word fills every slot.
        const Rect unused = rectOf(words->missingTextList[letters]->gameObject());
        EXPECT_LT(Count(picture, unused, cover), 10);
    }
}

}  // namespace
