// The chart event actions of the game controller: the camera and stage zooms, the screen
// shakes, character animations and changes, lyrics, the flash rule, the focus on characters,
// the beat-tick registration and the debug commands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/TextAnimation.h"
#include "gameplay/controller/EventNumbers.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"
#include "songs/BoxBaseData.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "songs/NoteEventItem.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

Rilo::NoteEventItem Item(NoteEventTriggerType type, std::string d1 = "", std::string d2 = "", std::string d3 = "",
                         std::string tag = "") {
    Rilo::NoteEventItem item;
    item.triggerType = type;
    item.mappingEventData1 = std::move(d1);
    item.mappingEventData2 = std::move(d2);
    item.mappingEventData3 = std::move(d3);
    item.noteTag = std::move(tag);
    return item;
}

// A controller that does not start a play of its own: the tests set up its stage and cameras.
class QuietGame : public GameController {
public:
    void Start() override {}
};

class ChartEventActionsTest : public testsupport::EngineTest {
protected:
    GameController* game = nullptr;
    MapData* map = nullptr;
    Character* hero = nullptr;
    Character* opponent = nullptr;
    engine::Camera* mapCamera = nullptr;
    engine::Camera* mainCamera = nullptr;
    MusicController* music = nullptr;
    engine::Transform* background = nullptr;
    LevelController* level = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        level = GameObject::Create("LevelController")->AddComponent<LevelController>();
        game = GameObject::Create("game")->AddComponent<QuietGame>();
        background = GameObject::Create("background")->transform();
        game->background = background;
        map = GameObject::Create("stage")->AddComponent<MapData>();
        map->transform()->SetParent(background, false);
        map->transform()->setLocalScale({2, 2, 1});
        hero = MakeCharacter("bf", {2, 0, 0});
        opponent = MakeCharacter("Dad", {-2, 0, 0});
        map->myPlayer = hero;
        map->opPlayer = opponent;
        game->mapData = map;
        mapCamera = GameObject::Create("mapCamera")->AddComponent<engine::Camera>();
        mapCamera->orthographicSize = 6.0f;
        mainCamera = GameObject::Create("mainCamera")->AddComponent<engine::Camera>();
        mainCamera->orthographicSize = 5.0f;
        game->mapCamera = mapCamera;
        game->mainCamera = mainCamera;
        game->defaultMapCameraSize = 6.0f;
        game->defaultMapScale = {2, 2, 1};
        music = GameObject::Create("music")->AddComponent<MusicController>();
        music->timePerBeat = 0.5f;
        game->musicController = music;
        GameObject::Create("GameStatic")->AddComponent<GameStatic>()->gameController = game;
    }
    void TearDown() override {
        LevelController::ins = nullptr;
        SettingController::IsShowNoteSplash(true);
        EngineTest::TearDown();
    }

    Character* MakeCharacter(const std::string& name, Vector3 at) {
        Character* c = GameObject::Create(name)->AddComponent<Character>();
        c->transform()->SetParent(map->transform(), false);
        c->transform()->setLocalPosition(at);
        auto* animator = c->gameObject()->AddComponent<engine::Animator>();
        animator->SetController(engine::AnimatorController::Parse(
            R"({"states": [{"name": "idle", "length": 1, "loop": true}, {"name": "hey", "length": 1}]})"));
        c->animator = animator;
        return c;
    }

    // Runs frames and returns the smallest map camera size seen.
    float RunAndTrackMinSize(int frames) {
        float smallest = mapCamera->orthographicSize;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            smallest = std::min(smallest, mapCamera->orthographicSize);
        }
        return smallest;
    }
};

TEST_F(ChartEventActionsTest, AnEmptyCameraZoomGoesInByOneAndAHalfPercentOverABeatAndBackAtOnce) {
    game->HandleEvent(Item(NoteEventTriggerType::Add_Camera_Zoom));
    const float smallest = RunAndTrackMinSize(40);
    EXPECT_NEAR(smallest, 6.0f * 0.985f, 1e-4f);
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 6.0f);
    // Half a beat in, the zoom is still on its way.
    game->HandleEvent(Item(NoteEventTriggerType::Add_Camera_Zoom, "0.5"));
    Frames(16);
    EXPECT_LT(mapCamera->orthographicSize, 6.0f);
    EXPECT_GT(mapCamera->orthographicSize, 3.0f);
}

TEST_F(ChartEventActionsTest, CameraZoomsOfOneOrMoreAndBadTextsTakeTheirRules) {
    struct Case {
        const char* d1;
        const char* d3;
        float expectedMin;
    };
    const Case cases[] = {
        {"1", "", 6.0f},             // target 0: nothing
        {"1.5", "", 6.0f},           // below 0: nothing
        {"abc", "", 6.0f * 0.985f},  // not a number: the default zoom
        {" 0.1 ", "x", 5.4f},        // blanks allowed; a bad back time is 0
    };
    for (const Case& c : cases) {
        mapCamera->orthographicSize = 6.0f;
        game->HandleEvent(Item(NoteEventTriggerType::Add_Camera_Zoom, c.d1, "", c.d3));
        EXPECT_NEAR(RunAndTrackMinSize(40), c.expectedMin, 1e-4f) << c.d1;
        EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 6.0f) << c.d1;
    }
}

TEST_F(ChartEventActionsTest, AnEmptyMapZoomScalesTheStageOverOneBeat) {
    game->HandleEvent(Item(NoteEventTriggerType::Add_Map_Zoom));
    const float z = 1.0f + 0.015f - 0.03f / 1.03f;
    Frames(10);
    EXPECT_GT(map->transform()->localScale().x, 2.0f * std::min(z, 1.0f) - 1e-4f);
    Frames(30);
    EXPECT_NEAR(map->transform()->localScale().x, 2.0f * z, 1e-4f);
    EXPECT_NEAR(map->transform()->localScale().y, 2.0f * z, 1e-4f);
    EXPECT_NEAR(game->mapZoomScale, z, 1e-6f);
    // A negative z scales to -default / z.
    game->SetMapZoom(-3.0f, 0.0f);
    Frames(3);
    EXPECT_NEAR(map->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(ChartEventActionsTest, AnEmptyCamZoomSetsZoomOneOverOneBeatAndANewZoomKillsTheRunningOne) {
    mapCamera->orthographicSize = 3.0f;
    game->HandleEvent(Item(NoteEventTriggerType::Set_Cam_Zoom));
    Frames(15);
    const float midway = mapCamera->orthographicSize;
    EXPECT_GT(midway, 3.0f);
    EXPECT_LT(midway, 6.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 6.0f);
    // A zoom started while another runs takes over; the first is killed without completing.
    game->SetCameraZoom(2.0f, 1.0f);
    Frames(10);
    game->SetCameraZoom(0.5f, 0.0f);
    Frames(70);
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 12.0f);
    // A zoom of 0 does nothing.
    game->SetCameraZoom(0.0f, 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 12.0f);
}

TEST_F(ChartEventActionsTest, ThePlaysCameraZoomJumpsInAndComesBackWhileTheFocusIsLocked) {
    music->bpm = 150;
    game->StartCoroutine(game->CameraZoomRoutine());
    EXPECT_TRUE(game->isFocusLocked);
    const float smallest = RunAndTrackMinSize(40);
    EXPECT_NEAR(smallest, 6.0f / 1.4f, 1e-4f);
    EXPECT_TRUE(game->isFocusLocked);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 6.0f);
    EXPECT_FALSE(game->isFocusLocked);
}

TEST_F(ChartEventActionsTest, AHalfSecondShakePutsTheStageAndCameraBackExactly) {
    engine::Transform* stage = map->transform();
    stage->setLocalPosition({0.25f, -1.5f, 0});
    const Vector3 position = stage->localPosition();
    const Vector3 scale = stage->localScale();
    const Vector3 cameraPosition = mainCamera->transform()->localPosition();
    game->ScreenShake("0.5,0.2", " 0.5 , 0.2 ", true, true, true);
    Frames(10);
    EXPECT_NE(stage->localPosition(), position);
    EXPECT_NE(mainCamera->transform()->localPosition(), cameraPosition);
    Frames(30);
    EXPECT_EQ(stage->localPosition(), position);
    EXPECT_EQ(stage->localScale(), scale);
    EXPECT_EQ(stage->localEulerAngles(), Vector3{});
    EXPECT_EQ(mainCamera->transform()->localPosition(), cameraPosition);
    EXPECT_EQ(engine::Tween::KillById(GameController::ShakeIdentityOf(0, 0)), 0);
}

TEST_F(ChartEventActionsTest, ShakeSpecsWithoutADurationOrAStrengthShakeNothing) {
    const char* specs[] = {"0.5", "0.5,", "0.5,0", ",0.2", "0,0.2", "-1,0.2", "abc,0.2", ""};
    for (const char* spec : specs) {
        const int before = engine::Tween::ActiveCount();
        game->ScreenShake(spec, spec, true, true, true);
        EXPECT_EQ(engine::Tween::ActiveCount(), before) << spec;
    }
    EXPECT_EQ(eventnumbers::ShakeSpec("0.5,0.2,9").first, 0.5f);
    EXPECT_EQ(eventnumbers::ShakeSpec("0.5,0.2,9").second, 0.2f);
}

TEST_F(ChartEventActionsTest, ASecondShakeOfOneIdentityCompletesTheFirstAndItsPoseComesBack) {
    engine::Transform* stage = map->transform();
    const Vector3 position = stage->localPosition();
    game->ScreenShakePosition("1,0.5", "");
    Frames(12);
    ASSERT_NE(stage->localPosition(), position);
    game->ScreenShakePosition("1,0.5", "");
    // The first one was completed: its recorded pose is back before the second starts.
    EXPECT_EQ(stage->localPosition(), position);
    Frames(70);
    EXPECT_EQ(stage->localPosition(), position);
    EXPECT_EQ(GameController::ShakeIdentityName(0, 0), "ScreenShake0position");
    EXPECT_EQ(GameController::ShakeIdentityName(1, 1), "ScreenShake1rotation");
    EXPECT_EQ(GameController::ShakeIdentityName(1, 2), "ScreenShake1scale");
    EXPECT_NE(GameController::ShakeIdentityOf(0, 0), GameController::ShakeIdentityOf(1, 0));
}

TEST_F(ChartEventActionsTest, PlayAnimationLogsAndPicksTheCharacterBySide) {
    engine::LogCapture log;
    game->HandleEvent(Item(NoteEventTriggerType::Play_Animation, "hey", "hero"));
    EXPECT_TRUE(log.Contains("Anim to play: hey character hero"));
    EXPECT_TRUE(hero->isPlayingNamedAnimation);
    EXPECT_FALSE(opponent->isPlayingNamedAnimation);
    game->HandleEvent(Item(NoteEventTriggerType::Play_Animation, "hey", "dad"));
    EXPECT_TRUE(opponent->isPlayingNamedAnimation);
    // No partner on this stage.
    game->HandleEvent(Item(NoteEventTriggerType::Play_Animation, "hey", "gf"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not find character to play animation"));
}

TEST_F(ChartEventActionsTest, ChangeCharacterSwapsToTheNamedOneAndLeavesOtherCasesAlone) {
    Character* other = MakeCharacter("Pico", {3, 0, 0});
    other->gameObject()->SetActive(false);
    map->myPlayers = {other};
    engine::LogCapture log;
    // The shown one: nothing.
    game->HandleEvent(Item(NoteEventTriggerType::Change_Character, "bf", " BF"));
    EXPECT_EQ(map->myPlayer.get(), hero);
    EXPECT_EQ(map->myPlayers.size(), 1u);
    // An unknown name: logged, the stage stays as it was.
    game->HandleEvent(Item(NoteEventTriggerType::Change_Character, "bf", "Nobody"));
    EXPECT_TRUE(log.Contains("Can not find character name nobody"));
    EXPECT_EQ(map->myPlayer.get(), hero);
    EXPECT_TRUE(hero->gameObject()->activeSelf());
    // A known one, by its lower-cased trimmed name.
    game->HandleEvent(Item(NoteEventTriggerType::Change_Character, "0", "  PICO "));
    EXPECT_TRUE(log.Contains("Auto Change_Character: 0 to pico Char type Hero"));
    EXPECT_EQ(map->myPlayer.get(), other);
    EXPECT_TRUE(other->gameObject()->activeSelf());
    EXPECT_FALSE(hero->gameObject()->activeSelf());
    // The previous one joined the side's list.
    EXPECT_EQ(map->myPlayers.size(), 2u);
}

TEST_F(ChartEventActionsTest, LyricsPlayOnTheStagesTextWithTheColourWrap) {
    GameObject* holder = GameObject::Create("InGameShowText");
    holder->transform()->SetParent(map->transform(), false);
    auto* label = holder->AddComponent<TextAnimation>();
    label->textUI = holder->AddComponent<engine::Text>();
    label->isPlayAnimation = false;
    label->autoHideWhenFinish = false;
    holder->SetActive(false);
    game->HandleEvent(Item(NoteEventTriggerType::Lyric, "", "la la", "\"ff0000\""));
    EXPECT_EQ(label->textUI->text, "<color=#ff0000>la la</color>");
    Rilo::NoteEventItem localised = Item(NoteEventTriggerType::Lyric, "InGameShowText", "hello");
    localised.mappingEventData2List = {"hello", "bonjour"};
    SettingController::CurrentLanguage(1);
    game->HandleEvent(localised);
    EXPECT_EQ(label->textUI->text, "bonjour");
    engine::Object::Destroy(holder);
    Frames(1);
    engine::LogCapture log;
    game->HandleEvent(Item(NoteEventTriggerType::Lyric, "", "x"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Can not find TextAnimation component InGameShowText"));
}

TEST_F(ChartEventActionsTest, AFlashEventWithSplashesOffRunsItsTypesActionButNotItsOwn) {
    struct Case {
        const char* tag;
        bool splashes;
        bool ownRuns;
    };
    const Case cases[] = {{"Flash", false, false}, {"bigflash", false, false}, {"Flash", true, true},
                          {"Zoom", false, true}};
    for (const Case& c : cases) {
        SettingController::IsShowNoteSplash(c.splashes);
        Rilo::NoteEventItem item = Item(NoteEventTriggerType::Set_Cam_Zoom, "2", "0", "", c.tag);
        int own = 0;
        item.onTrigger.AddListener([&own] { ++own; });
        mapCamera->orthographicSize = 6.0f;
        const int handled = game->eventsHandled;
        game->HandleEvent(item);
        Frames(2);
        EXPECT_EQ(own, c.ownRuns ? 1 : 0) << c.tag << c.splashes;
        EXPECT_FLOAT_EQ(mapCamera->orthographicSize, 3.0f) << c.tag << c.splashes;
        EXPECT_EQ(game->eventsHandled, handled + 1);
    }
    // An unknown trigger type does nothing.
    game->HandleEvent(Item(static_cast<NoteEventTriggerType>(42), "2"));
}

TEST_F(ChartEventActionsTest, WhileTheFocusIsLockedEveryRequestCentresTheCamera) {
    background->setPosition({0, 0, 0});
    game->FocusCharacter(hero);
    Frames(40);
    EXPECT_NE(background->position().x, 0.0f);
    game->LockFocusCharacter();
    Frames(40);
    EXPECT_FLOAT_EQ(background->position().x, 0.0f);
    for (Character* c : {hero, opponent}) {
        game->FocusCharacter(c);
        Frames(40);
        EXPECT_FLOAT_EQ(background->position().x, 0.0f);
    }
    game->UnlockFocusCharacter();
    game->FocusCharacter(opponent);
    Frames(40);
    EXPECT_NE(background->position().x, 0.0f);
}

TEST_F(ChartEventActionsTest, AFocusTransformDecidesWhereTheCameraGoes) {
    GameObject* focus = GameObject::Create("focus");
    focus->transform()->SetParent(hero->transform(), false);
    focus->transform()->setLocalPosition({1, 1, 0});
    hero->SetFocusTransform(focus->transform());
    game->FocusCharacter(hero);
    Frames(40);
    EXPECT_NEAR(focus->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(focus->transform()->position().y, 0.0f, 1e-4f);
}

TEST_F(ChartEventActionsTest, ChartFocusChangesNeedMoreThanTheMinimumTime) {
    GameObject* boxObject = GameObject::Create("box");
    auto* box = boxObject->AddComponent<BoxBase>();
    box->boxBaseData = std::make_shared<BoxBaseData>();
    box->isOpponent = true;
    game->focusedCharacter = hero;
    game->lastFocusChangeTime = engine::Time::timeSinceLevelLoad();
    game->CheckFocusCharacterChange(box);
    Frames(40);
    EXPECT_EQ(game->focusedCharacter.get(), hero) << "under MINTCF no change";
    RunFor(GameSettings::MIN_TIME_CHANGE_FOCUS + 0.1);
    game->CheckFocusCharacterChange(box);
    EXPECT_EQ(game->focusedCharacter.get(), opponent);
    EXPECT_TRUE(game->isFocusOnOpponentSide);
    // The same side again changes nothing.
    const float changed = game->lastFocusChangeTime;
    RunFor(GameSettings::MIN_TIME_CHANGE_FOCUS + 0.1);
    game->CheckFocusCharacterChange(box);
    EXPECT_EQ(game->lastFocusChangeTime, changed);
}

TEST_F(ChartEventActionsTest, RemoveTickKeepsTheExtraPartners) {
    Character* partner = MakeCharacter("gf", {0, 1, 0});
    Character* extraPartner = MakeCharacter("gf2", {0, 1, 0});
    Character* extraHero = MakeCharacter("pico", {0, 1, 0});
    // A beat-tick object of the stage's own list (only objects with a receiver are listed).
    GameObject* listed = MakeCharacter("speaker", {0, 0, 0})->gameObject();
    map->partnerPlayer = partner;
    map->partnerPlayers = {partner, extraPartner};
    map->myPlayers = {hero, extraHero};
    map->listTick = {listed};
    game->AddTick(map);
    auto listedIn = [this](GameObject* o) {
        for (const auto& r : music->listTick)
            if (r.get() == o) return true;
        return false;
    };
    // The order: sides' main characters, the sides' others, the stage's list, the partners.
    const std::vector<GameObject*> expected = {hero->gameObject(),    opponent->gameObject(), extraHero->gameObject(),
                                               listed,                partner->gameObject(),  extraPartner->gameObject()};
    ASSERT_EQ(music->listTick.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(music->listTick[i].get(), expected[i]) << i;
    EXPECT_TRUE(listedIn(extraPartner->gameObject()));
    game->RemoveTick(map);
    ASSERT_EQ(music->listTick.size(), 1u);
    EXPECT_EQ(music->listTick[0].get(), extraPartner->gameObject());
}

TEST_F(ChartEventActionsTest, DebugCommandsStopTheGameAndSwapTheSides) {
    level->isSwapCharacter = false;
    game->DebugSwapCharacter();
    EXPECT_TRUE(level->isSwapCharacter);
    EXPECT_EQ(game->PlayerSideCharacter(), map->opPlayer.get());
    EXPECT_EQ(game->OpponentSideCharacter(), map->myPlayer.get());
    game->gameState = GameState::PLAYING;
    game->DebugNextGame(99);
    EXPECT_EQ(static_cast<int>(game->gameState), 6);
}

TEST(EventNumbersTest, NumbersReadWithAPointWhateverTheLanguage) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    const Case cases[] = {{"1.5", true, 1.5f},   {" -0.25 ", true, -0.25f}, {"+2", true, 2.0f},
                          {"1e2", true, 100.0f}, {"1,000.5", true, 1000.5f}, {".5", true, 0.5f},
                          {"1,5", true, 15.0f},   {"0,5", true, 5.0f},          {"abc", false, 0},
                          {"", false, 0},        {"1.5x", false, 0},         {"nan", false, 0},
                          {"1.2.3", false, 0}};
    for (const Case& c : cases) {
        const auto parsed = eventnumbers::Parse(c.text);
        EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
        if (parsed && c.ok) {
            EXPECT_FLOAT_EQ(*parsed, c.value) << c.text;
        }
    }
}

}  // namespace
