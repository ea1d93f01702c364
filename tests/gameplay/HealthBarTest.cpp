// The duel health bar: the set-up for a play, gains and losses with and without a floor, the
// refill through the healing interface, the death event, the moves of fill and slider, the
// faces by share of health, the characters' bar colours; and the second, whole-number health.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "frame/core/BoostState.h"
#include "frame/core/DoTrigger.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ImageAnimate.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/PlayerHealth2.h"
#include "songs/GameStatic.h"
#include "support/CountingTrigger.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Makes a new sprite over the whole of a 4 by 4 texture. The pixels do not matter: tests tell
// faces apart by name, or by pointer, since two calls give two different sprites.
std::shared_ptr<Sprite> Face(const std::string& name) {
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect{0, 0, 4, 4});
    sprite->name = name;
    return sprite;
}

// Counts what the bar tells it.
class CountingGame : public GameController {
public:
    int healthUpdates = 0;
    int preGameOvers = 0;
    // Neither override calls the base class, so a test sees that the controller was told without
    // running the real reaction to it.
    void OnUpdateHealthBar() override { ++healthUpdates; }
    void PreGameOver() override { ++preGameOvers; }
};

using testsupport::CountingTrigger;

// Builds a duel without a scene: a controller, a stage with two characters, and a bar with its
// images, slider and label connected by hand. Tests usually set the health with At, call the bar,
// and then read its fields, the controller's counters or deaths.
class HealthBarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Settings and boosts are static state that outlives a test. They are reset here and again
        // in TearDown, so a health boost left on by one test cannot double the maximum in the
        // next.
        GameSettings::ResetToDefaults();
        BoostState::ResetBoosts();
        // The controller's object stays inactive, so that it loads no song.
        auto* gameObject = GameObject::Create("GameController");
        gameObject->SetActive(false);
        game = gameObject->AddComponent<CountingGame>();
        map = GameObject::Create("Map")->AddComponent<MapData>();
        me = GameObject::Create("Me")->AddComponent<Character>();
        op = GameObject::Create("Op")->AddComponent<Character>();
        me->icon = Face("me");
        me->iconDie = Face("me die");
        me->iconFull = Face("me full");
        // The opponent gets no iconFull, so the tests can watch the bar fill the gap from the
        // normal icon.
        op->icon = Face("op");
        op->iconDie = Face("op die");
        map->myPlayer = me;
        map->opPlayer = op;
        game->mapData = map;
        // -1 stands for no maximum from the controller, which leaves the choice to the stage or
        // the settings.
        game->maxHealth = -1;
        GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;

        auto* barObject = GameObject::Create("HealthBar");
        bar = barObject->AddComponent<HealthBar>();
        bar->fillImage = GameObject::Create("Fill")->AddComponent<Image>();
        bar->iconSlider = GameObject::Create("Slider")->AddComponent<Slider>();
        bar->myIcon = GameObject::Create("MyIcon")->AddComponent<Image>();
        bar->opIcon = GameObject::Create("OpIcon")->AddComponent<Image>();
        bar->txtHealth = GameObject::Create("Text")->AddComponent<Text>();
        bar->myHealthImage = GameObject::Create("MyPart")->AddComponent<Image>();
        bar->opHealthImage = GameObject::Create("OpPart")->AddComponent<Image>();
        game->healthBar = bar;
        // Counts over the whole test and is not set back between steps, so later checks expect
        // running totals.
        bar->onDie.AddListener([this] { ++deaths; });
    }
    void TearDown() override {
        BoostState::ResetBoosts();
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // The bar at `health` of `maximum`.
    void At(float health, float maximum = 30) {
        bar->MAX_HEALTH = maximum;
        bar->currentHealth = health;
    }

    CountingGame* game = nullptr;
    MapData* map = nullptr;
    Character* me = nullptr;
    Character* op = nullptr;
    HealthBar* bar = nullptr;
    int deaths = 0;
};

// The first positive value wins, in the order controller, stage, settings; an active health boost
// then doubles it.
TEST_F(HealthBarTest, ResetTakesTheFullHealthFromControllerStageOrSettingsTimesTheBoostAndStartsAtHalf) {
    struct Case {
        int controllerMax;
        int stageMax;
        bool healthBoost;
        float expectedMax;
    };
    // With 50 from the controller and 40 from the stage, 50 wins. In the last row 0 and -1 both
    // count as unset, so the settings' 30 is used and the boost makes it 60.
    const std::vector<Case> cases = {
        {-1, 0, false, 30}, {-1, 0, true, 60}, {-1, 40, false, 40}, {50, 40, false, 50}, {0, -1, true, 60},
    };
    for (const Case& c : cases) {
        game->maxHealth = c.controllerMax;
        map->maxHealth = c.stageMax;
        BoostState::SetActive(BoostType::Health, c.healthBoost);
        const int before = game->healthUpdates;
        bar->Reset(map);
        EXPECT_FLOAT_EQ(bar->MAX_HEALTH, c.expectedMax) << c.controllerMax << " " << c.stageMax;
        EXPECT_FLOAT_EQ(bar->currentHealth, c.expectedMax / 2) << c.controllerMax << " " << c.stageMax;
        EXPECT_EQ(game->healthUpdates, before + 1);
    }
    // At half health both faces are the normal ones; the missing winning face of the
    // opponent was made from its normal one.
    EXPECT_EQ(bar->myIcon->sprite, me->icon);
    EXPECT_EQ(bar->opIcon->sprite, op->icon);
    EXPECT_EQ(op->iconFull, op->icon);
    // The last case left a maximum of 60, so this 30 is half of it and not the default maximum.
    EXPECT_EQ(bar->txtHealth->text, "30");
}

// Covers Decrease with a floor, including negative amounts, which act as gains.
TEST_F(HealthBarTest, LossesWithAFloorStopAtTheFloorOrTheWholeHealthBelowIt) {
    struct Case {
        float start;
        float amount;
        int floor;
        float expected;
    };
    // 12 - 5 would be 7, so it stops at the floor of 10. 8 is already under the floor and is not
    // lifted to it, and 8.5 in the same position loses its fraction and becomes 8. A loss of -3
    // raises 20 to 23 but leaves 30 at the maximum. Above the floor fractions are kept, as in 20 -
    // 4.5 = 15.5.
    const std::vector<Case> cases = {
        {12, 5, 10, 10}, {8, 5, 10, 8}, {30, -3, 0, 30}, {20, -3, 0, 23}, {8.5f, 5, 10, 8}, {20, 4.5f, 0, 15.5f},
    };
    for (const Case& c : cases) {
        At(c.start);
        bar->Decrease(c.amount, c.floor);
        EXPECT_FLOAT_EQ(bar->currentHealth, c.expected) << c.start << " - " << c.amount << " floor " << c.floor;
    }
    EXPECT_EQ(deaths, 0);
}

// The loss of 3 leaves 3 and raises no death. The loss of 10 would give -7, is held at 0, and
// raises the death once along with one health update.
TEST_F(HealthBarTest, ADropToZeroRaisesTheDeathOnceAndStillNotifies) {
    At(6);
    bar->Decrease(3, 0);
    EXPECT_EQ(deaths, 0);
    const int before = game->healthUpdates;
    bar->Decrease(10, 0);
    EXPECT_FLOAT_EQ(bar->currentHealth, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(game->healthUpdates, before + 1);

    // Without a floor: below 0 it becomes 0 and dies; a gain is capped at the maximum.
    At(4);
    bar->Decrease(9);
    EXPECT_FLOAT_EQ(bar->currentHealth, 0);
    EXPECT_EQ(deaths, 2);
    At(29);
    bar->Decrease(-5);
    EXPECT_FLOAT_EQ(bar->currentHealth, 30);
    EXPECT_EQ(deaths, 2);
}

// The ratio multiplies each step gained, and a refill is a percentage of the maximum turned into
// whole steps.
TEST_F(HealthBarTest, GainsUseTheRatioAndTheRefillGoesThroughTheHealingInterface) {
    At(0);
    bar->ChangeHealthIncreaseRatio(2);
    // Calling through the interface pointer shows that skills can heal the bar without knowing its
    // type.
    IHealingSkillObject* healing = bar;
    healing->RefillHealth(50);
    EXPECT_FLOAT_EQ(bar->currentHealth, 30) << "trunc(30 x 50 / 100) = 15 steps of 2";
    At(10, 100);
    // 25 percent of 100 is 25 steps of 2, so 10 becomes 60. This stays under the maximum, whereas
    // the first refill ends exactly on it and could not show a ratio that was too large.
    bar->RefillHealth(25);
    EXPECT_FLOAT_EQ(bar->currentHealth, 60);
    bar->ResetHealthIncreaseRatio();
    // With the ratio back at 1, a gain of 3 adds just 3.
    bar->Increase(3);
    EXPECT_FLOAT_EQ(bar->currentHealth, 63);
    // A negative gain is held at 0 but, unlike a loss that reaches 0, raises no death.
    bar->Increase(-100);
    EXPECT_FLOAT_EQ(bar->currentHealth, 0);
    EXPECT_EQ(deaths, 0) << "only the losses raise the death";
}

TEST_F(HealthBarTest, FacesFollowTheShareOfHealthKept) {
    struct Case {
        float health;
        std::string mine;
        std::string theirs;
    };
    const std::vector<Case> cases = {
        {7.5f, "me die", "op"},  // the opponent's missing winning face is its normal one
        {7.4f, "me die", "op"}, {7.6f, "me", "op"}, {15, "me", "op"}, {22.4f, "me", "op"},
        {22.5f, "me full", "op die"}, {30, "me full", "op die"},
    };
    // The reset hands the bar the stage's characters and fills the opponent's missing face. The
    // loop then changes only the health and redraws.
    bar->Reset(map);
    for (const Case& c : cases) {
        At(c.health);
        bar->UpdateBar(false);
        ASSERT_TRUE(bar->myIcon->sprite);
        EXPECT_EQ(bar->myIcon->sprite->name, c.mine) << c.health;
        EXPECT_EQ(bar->opIcon->sprite->name, c.theirs) << c.health;
        // The bar remembers the health for which it last chose the faces.
        EXPECT_FLOAT_EQ(bar->lastIconHealth, c.health);
    }
}

// With a frame animator on the icon, the bar hands it a list of frames. A face with an animated
// version passes that list, and one without passes its single sprite.
TEST_F(HealthBarTest, AnimatedFacesReplaceTheFrameAnimatorsSprites) {
    auto* animate = bar->myIcon->gameObject()->AddComponent<ImageAnimate>();
    animate->autoPlay = false;
    me->iconDieAnimated = {Face("die 1"), Face("die 2")};
    Frames(1);
    bar->Reset(map);
    EXPECT_EQ(bar->myIconAnimate.get(), animate) << "taken from the icon at the reset";
    // 3 of 30 is a tenth, well inside the losing quarter, so the two losing frames are chosen.
    At(3);
    bar->UpdateBar(false);
    ASSERT_EQ(animate->currentList().size(), 2u);
    EXPECT_EQ(animate->currentList()[1]->name, "die 2");
    At(15);
    bar->UpdateBar(false);
    ASSERT_EQ(animate->currentList().size(), 1u) << "the normal face as a one-frame animation";
    EXPECT_EQ(animate->currentList()[0], me->icon);
}

// The fill shows the share that is lost and the slider the share that is kept, so full health
// means a fill of 0 and a slider of 1.
TEST_F(HealthBarTest, FillAndSliderMoveInHalfASecondAndARedrawKillsTheRunningMoves) {
    At(30);
    bar->UpdateBar(true);
    // Thirty-one frames are enough to outlast the half-second move, so the end values can be
    // checked.
    Frames(31);
    EXPECT_NEAR(bar->fillImage->fillAmount, 0.0f, 1e-5);
    EXPECT_NEAR(bar->iconSlider->value(), 1.0f, 1e-5);
    bar->Decrease(15, 0);
    // Stops about halfway. The fill is heading from 0 to 0.5, as 15 of 30 is lost, and must be
    // strictly between.
    Frames(16);
    EXPECT_GT(bar->fillImage->fillAmount, 0.2f);
    EXPECT_LT(bar->fillImage->fillAmount, 0.5f);
    // A new loss before the move ends: the bar heads for the new share from where it is.
    bar->Decrease(9, 0);
    // Read after the new loss but before the next frame. If the old move kept running, two moves
    // with ends 0.5 and 0.8 would write the same fill; the fill must go on from here without
    // falling back.
    const float from = bar->fillImage->fillAmount;
    Frames(1);
    EXPECT_GE(bar->fillImage->fillAmount, from);
    Frames(30);
    // 15 - 9 leaves 6 of 30, a share of 0.2, hence a fill of 0.8 and a slider of 0.2.
    EXPECT_NEAR(bar->fillImage->fillAmount, 0.8f, 1e-5);
    EXPECT_NEAR(bar->iconSlider->value(), 0.2f, 1e-5);
    EXPECT_EQ(bar->txtHealth->text, "6");
    bar->Decrease(0.5f, 0);
    EXPECT_EQ(bar->txtHealth->text, "5") << "the label shows the whole health";
}

// Dividing by a maximum of 0 would give a share that is not a usable number. The bar takes the
// share as 0 instead, and a maximum of -10 also brings the health to 0, not below it.
TEST_F(HealthBarTest, AFullHealthOfZeroOrLessDrawsAnEmptyBarWithoutDividing) {
    for (float maximum : {0.0f, -10.0f}) {
        At(12);
        bar->SetMaxHealth(maximum);
        Frames(31);
        EXPECT_FLOAT_EQ(bar->currentHealth, 0) << maximum;
        EXPECT_NEAR(bar->fillImage->fillAmount, 1.0f, 1e-5) << maximum;
        EXPECT_NEAR(bar->iconSlider->value(), 0.0f, 1e-5) << maximum;
        EXPECT_EQ(bar->txtHealth->text, "0");
        EXPECT_FLOAT_EQ(bar->HealthShare(), 0);
    }
}

// The images, slider, label and faces are all optional: health, death and notification must work
// when none of them is set.
TEST_F(HealthBarTest, ABarWithoutIconsImagesOrLabelStillCountsAndNotifies) {
    auto* bare = GameObject::Create("BareBar")->AddComponent<HealthBar>();
    game->healthBar = bare;
    // The fixture's deaths counter listens to the other bar only, so this one needs its own.
    int bareDeaths = 0;
    bare->onDie.AddListener([&] { ++bareDeaths; });
    me->icon = nullptr;
    me->iconDie = nullptr;
    me->iconFull = nullptr;
    const int before = game->healthUpdates;
    bare->Reset(map);
    EXPECT_FLOAT_EQ(bare->currentHealth, 15);
    bare->Decrease(5, 0);
    bare->UpdateBar(true);
    Frames(31);
    EXPECT_FLOAT_EQ(bare->currentHealth, 10);
    bare->Decrease(20, 0);
    EXPECT_FLOAT_EQ(bare->currentHealth, 0);
    EXPECT_EQ(bareDeaths, 1);
    // Three updates for four calls: one each for the reset and the two losses, which leaves none
    // for the plain redraw.
    EXPECT_EQ(game->healthUpdates, before + 3);
}

// Copying takes the maximum together with the health, so the later refill goes to 80 and not to
// the old maximum. Setting the health directly is held between 0 and that maximum.
TEST_F(HealthBarTest, CopyAndFullRefillTakeHealthAndMaximum) {
    auto* other = GameObject::Create("Other")->AddComponent<HealthBar>();
    other->MAX_HEALTH = 80;
    other->currentHealth = 33;
    bar->Copy(*other);
    EXPECT_FLOAT_EQ(bar->MAX_HEALTH, 80);
    EXPECT_FLOAT_EQ(bar->currentHealth, 33);
    bar->RefillFull();
    EXPECT_FLOAT_EQ(bar->currentHealth, 80);
    bar->SetPlayerHealth(95);
    EXPECT_FLOAT_EQ(bar->currentHealth, 80);
    bar->SetPlayerHealth(-1);
    EXPECT_FLOAT_EQ(bar->currentHealth, 0);
}

TEST_F(HealthBarTest, CharactersWithTheirOwnBarColourTintTheirPartOfTheBar) {
    const Color red{1, 0, 0, 1};
    me->isCustomHealthBarColor = true;
    me->healthBarColor = red;
    op->isCustomHealthBarColor = false;
    op->healthBarColor = Color{0, 1, 0, 1};
    // Blue differs from the green in the opponent's healthBarColor, so a bar that ignored the
    // opponent's switched-off flag would be noticed.
    bar->opHealthImage->color = Color{0, 0, 1, 1};
    At(15);
    bar->UpdateBar(false);
    EXPECT_EQ(bar->myHealthImage->color, red);
    EXPECT_EQ(bar->opHealthImage->color, (Color{0, 0, 1, 1})) << "the opponent keeps the bar's own colour";
    // No characters: nothing changes, nothing breaks.
    game->LoadCustomCharacterHealthBar(nullptr, nullptr);
    EXPECT_EQ(bar->myHealthImage->color, red);
}

// ------------------------------------------------------------------ the second health

class PlayerHealth2Test : public testsupport::EngineTest {
protected:
    // The health object is kept inactive while its label and triggers are connected and is
    // activated last, so that starting already finds them. The frame after that lets it start.
    void SetUp() override {
        EngineTest::SetUp();
        game = GameObject::Create("GameController")->AddComponent<CountingGame>();
        GameController::THIS = game;
        auto* go = GameObject::Create("PlayerHealth2");
        go->SetActive(false);
        health = go->AddComponent<PlayerHealth2>();
        health->txtCurrentHealth = GameObject::Create("Text")->AddComponent<Text>();
        // The ranges include both ends and overlap at 3, so one health value can fire two
        // triggers. The starting health of 20 lies only in the last range.
        for (auto [low, high] : {std::pair{0, 5}, std::pair{3, 3}, std::pair{6, 20}}) {
            auto* trigger = GameObject::Create("Trigger")->AddComponent<CountingTrigger>();
            triggers.push_back(trigger);
            health->listHealthChangeTrigger.push_back({low, high, trigger});
        }
        go->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // The static pointer would otherwise still point at this test's controller after the
        // engine objects are torn down.
        GameController::THIS = nullptr;
        EngineTest::TearDown();
    }
    CountingGame* game = nullptr;
    PlayerHealth2* health = nullptr;
    std::vector<CountingTrigger*> triggers;
};

// Starting counts as a change: it fires the triggers whose range holds 20 and writes the label,
// which shows one less than the health.
TEST_F(PlayerHealth2Test, StartingMakesItTheInstanceAndFiresTheTriggersOfItsHealth) {
    EXPECT_EQ(PlayerHealth2::ins.get(), health);
    EXPECT_EQ(triggers[2]->fired, 1);
    EXPECT_EQ(triggers[0]->fired, 0);
    EXPECT_EQ(health->txtCurrentHealth->text, "19");
}

// Goes from ignored changes during a pause through the cap at 20 to the two ways of reaching 0, by
// a change and by a direct set. Each of those reports the game over.
TEST_F(PlayerHealth2Test, ChangesCountOnlyWhilePlayingAndTheLabelShowsHealthMinusOne) {
    game->gameState = GameState::PAUSE;
    health->SetHP(3);
    health->Change(-4);
    EXPECT_EQ(health->currentHealth, 20);
    game->gameState = GameState::PLAYING;
    health->SetHP(3);
    EXPECT_EQ(health->currentHealth, 3);
    EXPECT_EQ(health->txtCurrentHealth->text, "2");
    // One firing in total also shows that the SetHP(3) during the pause fired nothing, since it
    // would have hit the same range.
    EXPECT_EQ(triggers[0]->fired, 1);
    EXPECT_EQ(triggers[1]->fired, 1) << "a range of one value holds it";
    health->Change(100);
    EXPECT_EQ(health->currentHealth, 20);
    EXPECT_EQ(game->preGameOvers, 0);
    // 20 - 25 is held at 0, and a full recovery is still possible from there.
    health->Change(-25);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_EQ(game->preGameOvers, 1);
    health->RecoverFull();
    EXPECT_EQ(health->currentHealth, 20);
    health->SetHP(0);
    EXPECT_EQ(health->currentHealth, 0);
    EXPECT_EQ(game->preGameOvers, 2);
}

// Without a controller there is no playing state to check, so the change is dropped just as it is
// during a pause.
TEST_F(PlayerHealth2Test, WithoutAGameControllerNothingChanges) {
    GameController::THIS = nullptr;
    health->SetHP(2);
    EXPECT_EQ(health->currentHealth, 20);
}

}  // namespace
