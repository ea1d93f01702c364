// The packaged tap-tile and long-tile templates: a copy of each picks its lane's and side's
// pictures and takes the tap or long shape.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/FrameTypes.h"
#include "gameplay/RegisterGameplay.h"
#include "songs/SongTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Instantiates the packaged tile prefabs and checks which pictures and shape each copy takes.
// SetUp registers the component types and prepares a controller; Make then loads a prefab, copies
// it and initialises its BoxBase for a lane and side. Picture loads the sprite expected for the
// same lane and side, and the tests compare it with the one on the tile. Each test then calls
// setScaleBox to give the tile its tap or long shape.
class TilePrefabsTest : public testsupport::EngineTest {
protected:
    GameController* game = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        // The settings, the auto-play flag and the level controller are static and outlive a test,
        // so they are put back before each one.
        GameSettings::ResetToDefaults();
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
        LevelController::ins = nullptr;
        // The three registrations come before any prefab is instantiated, because a prefab names
        // its components by type.
        RegisterFrameTypes();
        RegisterSongTypes();
        RegisterGameplayTypes();
        // The controller's object stays inactive, so none of the play's own steps run.
        GameObject* holder = GameObject::Create("game");
        holder->SetActive(false);
        game = holder->AddComponent<GameController>();
        game->boxsContainer = GameObject::Create("boxes");
    }

    // Returns null when the prefab is missing or has no BoxBase, so callers assert on the result
    // before using it. The controller is handed over through SetInfo before initBox runs.
    BoxBase* Make(const std::string& resource, int lane, bool opponent) {
        const std::shared_ptr<engine::Prefab> prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
        if (!prefab) return nullptr;
        GameObject* made = engine::Instantiate(*prefab);
        BoxBase* box = made ? made->GetComponent<BoxBase>() : nullptr;
        if (!box) return nullptr;
        box->SetInfo(game);
        box->initBox(1, 0.0f, Vector3{0, 5, 0}, lane, 0, opponent, true, "", 1.0f, lane, 60);
        return box;
    }

    // Builds paths such as "Sprites/Notes/tap_opponent_3" from the kind, side and lane.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& kind, int lane, bool opponent) {
        return engine::Resources::TryLoad<engine::Sprite>("Sprites/Notes/" + kind + (opponent ? "_opponent_" : "_player_") +
                                                         std::to_string(lane));
    }
};

TEST_F(TilePrefabsTest, ATapTileShowsItsLaneAndSidePictureAndTakesTheTapShape) {
    struct Case {
        int lane;
        bool opponent;
    };
    // Covers each of the four lanes once, two on either side.
    for (Case c : {Case{0, false}, Case{2, false}, Case{1, true}, Case{3, true}}) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << (c.opponent ? " opponent" : " player"));
        BoxBase* box = Make("Prefabs/BoxSquare", c.lane, c.opponent);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->icon.get(), nullptr);
        const auto expected = Picture("tap", c.lane, c.opponent);
        // A missing picture would load as null and could equal an empty icon, so the expected
        // sprite is checked first.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(box->icon->sprite, expected);
        EXPECT_EQ(box->lineObj.get(), nullptr);
        EXPECT_EQ(box->priorityCheckTouch, 10);
        EXPECT_EQ(box->customColor, engine::Color::white());
        // A length of 2.79 still counts as a tap: the tile takes a fixed scale of 1.6 and the
        // length does not show in it.
        box->setScaleBox(2.79f);
        EXPECT_FALSE(box->IsLongNote());
        EXPECT_EQ(box->transform()->localScale(), (Vector3{1.6f, 1.6f, 0}));
    }
}

TEST_F(TilePrefabsTest, ALongTileStretchesItsHoldLineAndKeepsItsHoldEndUpright) {
    for (bool opponent : {false, true}) {
        SCOPED_TRACE(opponent ? "opponent" : "player");
        BoxBase* box = Make("Prefabs/BoxSquareLong", 2, opponent);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->line.get(), nullptr);
        ASSERT_NE(box->lineEnd.get(), nullptr);
        ASSERT_NE(box->lineObj.get(), nullptr);
        EXPECT_EQ(box->icon->sprite, Picture("tap", 2, opponent));
        EXPECT_EQ(box->line->sprite, Picture("line", 2, opponent));
        EXPECT_EQ(box->lineEnd->sprite, Picture("lineend", 2, opponent));
        EXPECT_NE(box->line->sprite, nullptr);
        box->setScaleBox(2.8f);
        EXPECT_TRUE(box->IsLongNote());
        // The tile itself stays at scale 1; the length goes into the y scale of lineObj alone.
        EXPECT_EQ(box->transform()->localScale(), (Vector3{1, 1, 1}));
        EXPECT_FLOAT_EQ(box->lineObj->transform()->localScale().y, 2.8f);
        EXPECT_TRUE(box->lineObj->activeSelf());
        // The inverse cancels the line's stretch: 2.8 * (-1 / 2.8) = -1, so the end picture keeps
        // its height at any length, with the sign flipping it.
        EXPECT_FLOAT_EQ(box->lineEnd->transform()->localScale().y, -1.0f / 2.8f);
    }
}

}  // namespace
