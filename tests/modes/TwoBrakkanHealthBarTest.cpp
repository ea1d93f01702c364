// The battle health bar (score shares, faces, score and multiplier texts, the base health rules
// that do not move it, the upside-down layout for player 1) and the battle result scene's step.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/stage/Character.h"
#include "gameplay/DataTransaction.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/MapData.h"
#include "modes/battle/BattleScenes.h"
#include "modes/battle/TwoBrakkanGameResult.h"
#include "modes/battle/TwoBrakkanGameResultController.h"
#include "modes/battle/TwoBrakkanHealthBar.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A blank sprite whose rect covers its whole new texture. Only its identity and its width to
// height ratio matter to the tests, so no pixels are filled in.
std::shared_ptr<Sprite> Face(float w, float h) {
    return Sprite::Create(std::make_shared<Texture2D>(static_cast<int>(w), static_cast<int>(h)), Rect{0, 0, w, h});
}

// Fixture for both the bar and the result scene. It keeps raw pointers to the stage's parts, so a
// test can swap a face or take the stage away after a bar has been built.
class TwoBrakkanHealthBarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first, since the objects below are created in the engine it
        // prepares.
        EngineTest::SetUp();
        LevelController::ins = nullptr;
        // A stage with two characters, reached through the song statics store; the game
        // controller's object stays inactive so that it loads no song.
        auto* gameObject = GameObject::Create("GameController");
        gameObject->SetActive(false);
        game = gameObject->AddComponent<GameController>();
        auto* mapObject = GameObject::Create("Map");
        map = mapObject->AddComponent<MapData>();
        me = GameObject::Create("Me")->AddComponent<Character>();
        op = GameObject::Create("Op")->AddComponent<Character>();
        // The faces differ in shape so that a fitted icon height tells which one is shown: in an
        // 80 wide icon a 100x100 face gives 80, 100x50 gives 40 and 100x200 would give 160.
        me->icon = Face(100, 100);
        me->iconDie = Face(100, 50);
        op->icon = Face(100, 100);
        op->iconDie = Face(100, 200);
        map->myPlayer = me;
        map->opPlayer = op;
        game->mapData = map;
        auto* statics = GameObject::Create("GameStatic")->AddComponent<GameStatic>();
        statics->gameController = game;
    }
    void TearDown() override {
        // The pointer is static and would outlive this test's scene, so it is cleared before the
        // base class tears the engine down. One test sets it by activating a level object.
        LevelController::ins = nullptr;
        EngineTest::TearDown();
    }

    Text* Label(const std::string& name) { return GameObject::Create(name)->AddComponent<Text>(); }
    // The 80x80 rect is the starting size; its height is what the bar changes to fit a face, so it
    // must exist before the bar is updated.
    Image* Icon(const std::string& name) {
        auto* go = GameObject::Create(name);
        go->AddComponent<RectTransform>()->sizeDelta = {80, 80};
        return go->AddComponent<Image>();
    }

    // Builds a bar with its own set of widgets. The object stays inactive until each field is
    // assigned, so activation finds them in place, and one frame then runs before the bar is
    // handed back. State that affects the layout, such as the chosen player, has to be set before
    // this call.
    TwoBrakkanHealthBar* MakeBar() {
        auto* go = GameObject::Create("HealthBar");
        go->SetActive(false);
        auto* bar = go->AddComponent<TwoBrakkanHealthBar>();
        bar->fillImage = GameObject::Create("Fill")->AddComponent<Image>();
        bar->iconSlider = GameObject::Create("Slider")->AddComponent<Slider>();
        bar->myIcon = Icon("MyIcon");
        bar->opIcon = Icon("OpIcon");
        bar->txtOpponentHealth = Label("OpHealth");
        bar->txtPlayerHealth = Label("MyHealth");
        bar->txtOpponentScoreRatio = Label("OpRatio");
        bar->txtPlayerScoreRatio = Label("MyRatio");
        go->SetActive(true);
        Frames(1);
        return bar;
    }

    // The player's score goes to the first side and the opponent's to the second, both with a
    // multiplier of 1.
    static BattleScorePair Pair(int player, int opponent) {
        return BattleScorePair({"Player 1", "P1", player, 1.0f}, {"Player 2", "P2", opponent, 1.0f});
    }

    GameController* game = nullptr;
    MapData* map = nullptr;
    Character* me = nullptr;
    Character* op = nullptr;
};

// The fill is the opponent's share of both scores: 30 against 90 gives 90 / 120 = 0.75. With no
// score on either side it rests at the middle, 0.5, where the share would otherwise be 0 / 0.
TEST_F(TwoBrakkanHealthBarTest, ScoresShareTheBarAndSwitchTheLosingFace) {
    struct Case {
        int player, opponent;
        float fill;
        bool myFaceLost, opFaceLost;
    };
    // The losing face depends on the share, not on who is behind: at 0.75 the player's face
    // switches, at 0.74 it does not, although 26 against 74 is clearly losing. On the other side a
    // fill of 0.25 switches the opponent's face.
    const Case cases[] = {
        {0, 0, 0.5f, false, false},    {30, 90, 0.75f, true, false}, {75, 25, 0.25f, false, true},
        {26, 74, 0.74f, false, false}, {1, 0, 0.0f, false, true},    {50, 50, 0.5f, false, false},
    };
    // One bar serves all the cases in turn, so a face lost in one case must also come back in a
    // later one, as the player's does between 30:90 and 75:25.
    TwoBrakkanHealthBar* bar = MakeBar();
    for (const Case& c : cases) {
        bar->UpdateBar(Pair(c.player, c.opponent));
        // The fill and the slider reach their place over half a second.
        Frames(40);
        // Forty frames are more than the thirty that half a second takes at 60 frames per second,
        // so the movement has ended here.
        EXPECT_NEAR(bar->fillImage->fillAmount, c.fill, 1e-4) << c.player << " " << c.opponent;
        // The slider runs opposite to the fill and holds the player's share: 0.25 when the fill is
        // 0.75.
        EXPECT_NEAR(bar->iconSlider->value(), 1.0f - c.fill, 1e-4);
        EXPECT_EQ(bar->myIcon->sprite, c.myFaceLost ? me->iconDie : me->icon) << c.player << " " << c.opponent;
        EXPECT_EQ(bar->opIcon->sprite, c.opFaceLost ? op->iconDie : op->icon) << c.player << " " << c.opponent;
        EXPECT_EQ(bar->txtPlayerHealth->text, std::to_string(c.player));
        EXPECT_EQ(bar->txtOpponentHealth->text, std::to_string(c.opponent));
    }
}

TEST_F(TwoBrakkanHealthBarTest, ACharacterWithoutALosingFaceKeepsItsOwnFace) {
    me->iconDie = nullptr;
    op->iconDie = nullptr;
    TwoBrakkanHealthBar* bar = MakeBar();
    // Scores of 0:90 and 90:0 put the fill at 1 and 0, well past the points where a face would
    // switch, so each side in turn has to fall back to its normal face. No frame runs in between:
    // the faces change within the call, unlike the fill.
    for (const auto& [player, opponent] : {std::pair{0, 90}, std::pair{90, 0}}) {
        bar->UpdateBar(Pair(player, opponent));
        EXPECT_EQ(bar->myIcon->sprite, me->icon) << player;
        EXPECT_EQ(bar->opIcon->sprite, op->icon) << player;
        // The equality checks above would also hold if both sprites were null; this rules that
        // out.
        EXPECT_NE(bar->myIcon->sprite, nullptr);
    }
}

TEST_F(TwoBrakkanHealthBarTest, IconsFitTheirFacesHeight) {
    TwoBrakkanHealthBar* bar = MakeBar();
    bar->UpdateBar(Pair(30, 90));
    // The player's losing face is twice as wide as high; the opponent's normal face is square.
    EXPECT_FLOAT_EQ(bar->myIcon->GetComponent<RectTransform>()->sizeDelta.y, 40.0f);
    // Height is the icon's width times the face's height over its width: 80 * 50 / 100 = 40 for
    // the player, 80 * 100 / 100 = 80 here.
    EXPECT_FLOAT_EQ(bar->opIcon->GetComponent<RectTransform>()->sizeDelta.y, 80.0f);
}

TEST_F(TwoBrakkanHealthBarTest, WithoutAStageTheBarMovesButTheTextsStay) {
    TwoBrakkanHealthBar* bar = MakeBar();
    // The stage is removed only after the bar has started, so the update itself has to cope with a
    // null stage: the fill still moves to 90 / 120, while the labels keep the "0" they had.
    game->mapData = nullptr;
    bar->UpdateBar(Pair(30, 90));
    Frames(40);
    EXPECT_NEAR(bar->fillImage->fillAmount, 0.75f, 1e-4);
    EXPECT_EQ(bar->txtPlayerHealth->text, "0");
    EXPECT_EQ(bar->txtOpponentHealth->text, "0");
}

// The first argument belongs to the player and the second to the opponent. Trailing zeros are
// dropped, so 1.0 reads "x1", while 0.75 keeps both decimals.
TEST_F(TwoBrakkanHealthBarTest, ScoreRatioTexts) {
    TwoBrakkanHealthBar* bar = MakeBar();
    bar->UpdateScoreRatioText(1.5f, 1.0f);
    EXPECT_EQ(bar->txtPlayerScoreRatio->text, "Score x1.5");
    EXPECT_EQ(bar->txtOpponentScoreRatio->text, "Score x1");
    bar->UpdateScoreRatioText(0.75f, 2.25f);
    EXPECT_EQ(bar->txtPlayerScoreRatio->text, "Score x0.75");
    EXPECT_EQ(bar->txtOpponentScoreRatio->text, "Score x2.25");
}

TEST_F(TwoBrakkanHealthBarTest, BaseHealthRulesChangeNothing) {
    TwoBrakkanHealthBar* bar = MakeBar();
    bar->UpdateBar(Pair(30, 90));
    Frames(40);
    // Through the base type, name lookup starts in HealthBar, so its UpdateBar(bool) is found even
    // if the battle bar's own UpdateBar would hide it.
    HealthBar* base = bar;
    base->Increase(50);
    base->Decrease(0.5f);
    base->Decrease(0.5f, 10);
    base->UpdateBar(true);
    // Time for a movement to show itself, had one of the calls started it; the values must still
    // be those of 30 against 90.
    Frames(40);
    EXPECT_NEAR(bar->fillImage->fillAmount, 0.75f, 1e-4);
    EXPECT_NEAR(bar->iconSlider->value(), 0.25f, 1e-4);
    EXPECT_EQ(bar->myIcon->sprite, me->iconDie);
    EXPECT_EQ(bar->txtPlayerHealth->text, "30");
}

TEST_F(TwoBrakkanHealthBarTest, PlayerOneTurnsTheBarUpsideDownAndTheTextsAboutTheirOwnAxis) {
    auto* levelObject = GameObject::Create("Level");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    // The song data is in place before the object is activated. Activation is also what registers
    // the level as the current one, as the assertion below confirms.
    level->songData = std::make_shared<SongData>();
    levelObject->SetActive(true);
    ASSERT_EQ(LevelController::ins, level);

    level->isSelectPlayer1 = false;
    TwoBrakkanHealthBar* player2 = MakeBar();
    EXPECT_NEAR(player2->transform()->localEulerAngles().x, 0.0f, 1e-3);
    EXPECT_EQ(player2->txtPlayerHealth->text, "0");

    // The choice is changed before a second bar is built, so each bar starts under its own
    // setting.
    level->isSelectPlayer1 = true;
    TwoBrakkanHealthBar* player1 = MakeBar();
    const Vector3 barAngles = player1->transform()->localEulerAngles();
    const Vector3 textAngles = player1->txtPlayerHealth->transform()->localEulerAngles();
    // (180, 0, 0) and (0, 180, 0) may come back as an equivalent triple; compare directions.
    const Vector3 up = player1->transform()->localRotation() * Vector3{0, 1, 0};
    // A half turn about x sends the up vector (0, 1, 0) to (0, -1, 0).
    EXPECT_NEAR(up.y, -1.0f, 1e-4) << barAngles.x;
    const Vector3 facing = player1->txtPlayerHealth->transform()->localRotation() * Vector3{0, 0, 1};
    // A half turn about y reverses the facing but leaves up alone. Under a parent turned about x
    // the two add up to a half turn about z, so such a text faces the front again, upside down.
    // The labels here are not children of the bar, hence the local rotations.
    EXPECT_NEAR(facing.z, -1.0f, 1e-4) << textAngles.y;
    const Vector3 textUp = player1->txtPlayerHealth->transform()->localRotation() * Vector3{0, 1, 0};
    EXPECT_NEAR(textUp.y, 1.0f, 1e-4);
}

// The result scene opens the battle panel (not the standard one) with the carried pair; the
// reveal names the winner, then each side's figures, the loser's icon grey, then the buttons.
TEST_F(TwoBrakkanHealthBarTest, ResultSceneRevealsTheCarriedPairStepByStep) {
    struct Case {
        int first, second;
        const char* line;
        bool firstGrey, secondGrey;
    };
    for (const Case& c : {Case{120, 80, "WIN: P1", false, true}, Case{40, 90, "WIN: P2", true, false},
                          Case{70, 70, "DRAW", false, false}}) {
        SCOPED_TRACE(c.line);
        auto pair = std::make_shared<BattleScorePair>(Pair(c.first, c.second));
        // Each side gets a figure the other lacks, so swapped sides would show up in the texts.
        pair->firstPlayer.perfectCount = 7;
        pair->secondPlayer.missCount = 3;
        // The outcome must be decided before the scene starts, because the panel's headline is
        // checked after a single frame.
        pair->DecideWinner();
        // The pair has to be in the shared store before the controller is activated below, as that
        // is how it reaches the result scene.
        DataTransaction::Instance()->twoBrakkanGamePlay = pair;
        auto* canvas = GameObject::Create("Canvas");
        TwoBrakkanGameResult* panel = CreateBattleResultPanel(canvas->transform());
        auto* standard = GameObject::Create("StandardResult");
        standard->SetActive(false);
        auto* controllerObject = GameObject::Create("Result");
        controllerObject->SetActive(false);
        auto* controller = controllerObject->AddComponent<TwoBrakkanGameResultController>();
        controller->twoBrakkanGameResult = panel;
        controller->resultPanel = standard;
        controllerObject->SetActive(true);
        Frames(1);

        EXPECT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_FALSE(standard->activeSelf());
        // Compares shared pointers: the panel shows the very pair that was carried over, not a
        // copy.
        EXPECT_EQ(panel->shownPair, pair);
        EXPECT_EQ(panel->gameResult->text, c.line);
        EXPECT_FALSE(panel->firstPlayerContainer->activeSelf()) << "the sides wait for the reveal";
        EXPECT_FALSE(panel->buttonContainer->activeSelf());
        // Seconds become frames at 60 per second. The cast rounds down, and the extra frames make
        // up for that, landing after the first side's reveal but before the second's.
        Frames(static_cast<int>(panel->animTime * 60.0f) + 2);
        EXPECT_TRUE(panel->firstPlayerContainer->activeSelf());
        EXPECT_FALSE(panel->secondPlayerContainer->activeSelf());
        Frames(static_cast<int>(panel->animTime * 2 * 60.0f) + 4);
        EXPECT_TRUE(panel->buttonContainer->activeSelf());
        EXPECT_TRUE(panel->isRevealed);
        EXPECT_EQ(panel->txtFirstPlayerTag->text, "P1");
        EXPECT_EQ(panel->txtSecondPlayerTag->text, "P2");
        EXPECT_EQ(panel->firstPlayerGameInformation->text,
                  "Score: " + std::to_string(c.first) + "\nPerfect: 7\nGood: 0\nCool: 0\nBad: 0\nMiss: 0\n");
        EXPECT_NE(panel->secondPlayerGameInformation->text.find("Miss: 3"), std::string::npos);
        const Color grey = TwoBrakkanGameResult::LOSER_TINT;
        // Only the red channel is compared, which is enough as long as an untinted icon has a
        // different red from the loser's tint.
        EXPECT_EQ(panel->firstPlayerIcon->color.r == grey.r, c.firstGrey);
        EXPECT_EQ(panel->secondPlayerIcon->color.r == grey.r, c.secondGrey);
        // Removed at once, so the next case does not start with this case's controller and panels
        // still in the scene.
        Object::DestroyImmediate(controllerObject);
        Object::DestroyImmediate(canvas);
        Object::DestroyImmediate(standard);
    }
}

// Each rewarded ad on the result panel counts for the song in the battle mode; the song unlocks
// with the ad that reaches the number the song-unlock setting asks for (at once when it asks none).
TEST_F(TwoBrakkanHealthBarTest, RewardedAdsUnlockTheSongOnceEnoughAreWatched) {
    struct Case {
        int needed;
        int unlockingAd;
    };
    // Asking for no ads still takes one call to unlock, as the count is only looked at when an ad
    // is reported.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.needed);
        GameSettings::ADS_TO_UNLOCK_SONG = c.needed;
        // Watched ads are stored per song, so each case uses its own name and starts from zero.
        const std::string song = "battle-song-" + std::to_string(c.needed);
        for (int ad = 1; ad <= c.unlockingAd; ++ad) {
            const bool unlocked = TwoBrakkanGameResult::CountUnlockAd(song);
            EXPECT_EQ(unlocked, ad == c.unlockingAd) << "ad " << ad;
            EXPECT_EQ(PlayerProgressStore::GetSongAdsWatched(GameMode::TwoBrakkan, song), ad);
        }
        // Raised above every count reached here (1, 1 and 3), so the song can only pass as
        // unlocked because the unlock was stored, and the other song cannot pass because nothing
        // is asked for.
        GameSettings::ADS_TO_UNLOCK_SONG = 5;
        EXPECT_TRUE(PlayerProgressStore::IsSongUnlocked(GameMode::TwoBrakkan, song));
        EXPECT_FALSE(PlayerProgressStore::IsSongUnlocked(GameMode::TwoBrakkan, song + "-other"));
    }
    // The setting is static and would otherwise carry the 5 into later tests.
    GameSettings::ResetToDefaults();
}

}  // namespace
