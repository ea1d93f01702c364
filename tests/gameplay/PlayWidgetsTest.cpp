// The widgets that act on the running play: boost buttons, the pause screen's replay, tap
// sprites on the stage, the health-bar pose and the left-point fit of the stage.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/input/Input.h"
#include "engine/core/Messages.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/BoostState.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "gameplay/BoostItem.h"
#include "gameplay/FitLeftPointToScreen.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/HealthBarAnimation.h"
#include "gameplay/OnTapSprite.h"
#include "gameplay/PauseGameUI.h"
#include "services/AdsManager.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"
#include "support/AdsStandIn.h"
#include "support/DesignEvents.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;

namespace {

using testsupport::Child;

// Receives the messages that a tap sprite sends by name and counts them apart from the sprite's
// own listeners. The handlers take the sending sprite because the registered message type carries
// it, but they do not use it.
class MessageSink : public Component {
public:
    int downs = 0, ups = 0;
    void OnDown(OnTapSprite*) { ++downs; }
    void OnUp(OnTapSprite*) { ++ups; }
};

// Both event helpers read what was logged to the fixture's data directory, so a test sees the
// events as written out. Each call of Ads creates another object with its own manager, so a test
// should call it once and keep the result.
class PlayWidgetsTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> Events() const { return testsupport::AnalyticsLines(dataDir()); }
    bool HasEvent(const std::string& id) const { return testsupport::HasEventId(dataDir(), id); }
    static AdsManager* Ads() { return GameObject::Create("ads")->AddComponent<AdsManager>(); }
};

TEST_F(PlayWidgetsTest, HealthBoostShowsItsFactorAndItsRewardNamesTheSong) {
    auto* levelObject = GameObject::Create("level");
    // The level is put together by hand on an inactive object, and ins is assigned last, once the
    // song list and the index are in place. Index 0 of the one-song list makes "tutorial" the
    // current song, which is where the end of the event id comes from.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    auto song = std::make_shared<Song>();
    song->id = "tutorial";
    level->listSong = {song};
    level->currentSongId = 0;
    LevelController::ins = level;

    // The rewarded ad has to be ready before the click, and its ending is scripted as a reward
    // followed by a close.
    testsupport::ReadyAds(Ads(), {engine::ads::AdKind::Rewarded}, engine::ads::AdEnding::RewardThenClose);
    auto* go = GameObject::Create("boost");
    auto* button = go->AddComponent<Button>();
    auto* item = go->AddComponent<BoostItem>();
    item->txtInfo = Child(go, "info")->AddComponent<Text>();
    item->gInUse = Child(go, "inUse");
    // The label and the in-use mark are read only after a frame has run. The boost type is not set
    // for this item, so the checks below also show that Health is its default.
    Frames(1);
    EXPECT_EQ(item->txtInfo->text, "x2");
    EXPECT_FALSE(item->gInUse->activeSelf());
    button->Click();
    Frames(3);  // the ad's reward arrives on later frames
    EXPECT_TRUE(BoostState::IsActive(BoostType::Health));
    EXPECT_TRUE(item->gInUse->activeSelf());
    EXPECT_TRUE(HasEvent("BoostItem:Health:tutorial"));
    // The event count is taken after the first reward, so an event logged by the second click
    // would show up as a difference.
    const size_t events = Events().size();
    button->Click();
    EXPECT_EQ(Events().size(), events) << "a bought boost asks for no second ad";

    auto* ghost = GameObject::Create("ghost")->AddComponent<BoostItem>();
    // The type is changed before the first frame, so the item already knows it is a ghost-tap
    // boost when it decides whether to stay visible. The expectation asks the level rather than
    // fixing true or false.
    ghost->boostType = BoostType::GhostTap;
    Frames(1);
    EXPECT_EQ(ghost->gameObject()->activeSelf(), level->HasGhostTappingItem());
}

TEST_F(PlayWidgetsTest, ReplayClearsBoostsThenLoadsTheLevelAfterTheAnimation) {
    auto* level = GameObject::Create("LevelController")->AddComponent<LevelController>();
    // The mode is prepared before the scene name is asked for, because the name depends on the
    // mode.
    level->PrepareStartGame(GameMode::FreePlay, Song::TutorialId, false);
    const std::string scene = LevelController::GetSceneGameName();
    // The scene is registered only when it is missing. An empty builder is enough, since the test
    // looks only at the active scene's name.
    if (!SceneManager::HasScene(scene)) SceneManager::RegisterScene(scene, [](const Scene&) {});
    auto* stage = GameObject::Create("game");
    auto* controller = stage->AddComponent<GameController>();
    stage->AddComponent<GameStatic>()->gameController = controller;
    controller->gameState = GameState::PAUSE;
    // An active boost and a stopped clock are the two things that the replay must undo at once.
    // Both are checked right after the click, before any frame runs.
    BoostState::SetActive(BoostType::SpeedUp, true);
    Time::setTimeScale(0);
    auto* pause = GameObject::Create("pause")->AddComponent<PauseGameUI>();
    pause->OnBtnReplayClick();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(BoostState::IsActive(BoostType::SpeedUp));
    ASSERT_NE(controller->nextSceneLoad, nullptr) << "the game scene starts loading at once, held";
    EXPECT_FALSE(controller->nextSceneLoad->allowSceneActivation());
    // The waits bracket the steps of the replay: after three frames the play is still paused, 0.12
    // s later it is stopped but the old scene remains, and a further 0.4 s brings the new scene.
    // Changing the length of the animation or of the exit wait means adjusting these numbers.
    Frames(3);
    EXPECT_EQ(controller->gameState, GameState::PAUSE) << "the loading animation runs first";
    RunFor(0.12);
    EXPECT_NE(SceneManager::GetActiveScene().name, scene) << "the exit's own wait runs next";
    EXPECT_EQ(controller->gameState, GameState::PRE_GAME_OVER) << "the replay has stopped the play";
    RunFor(0.4);
    EXPECT_EQ(SceneManager::GetActiveScene().name, scene) << "then the game scene of the mode loads again";
}

// ------------------------------------------------------------------ OnTapSprite

class OnTapSpriteTest : public PlayWidgetsTest {
protected:
    OnTapSprite* tap = nullptr;
    MessageSink* sink = nullptr;
    // These count the sprite's onTap and onTapUp listeners, while the sink's fields of the same
    // names count the messages. The two routes are checked separately.
    int downs = 0, ups = 0;

    void SetUp() override {
        PlayWidgetsTest::SetUp();
        // The names tie the sprite's messages to the sink's methods, so they must match what the
        // sprite sends.
        Messages::Register<MessageSink, OnTapSprite*>("OnTapSpriteDown", &MessageSink::OnDown);
        Messages::Register<MessageSink, OnTapSprite*>("OnTapSpriteUp", &MessageSink::OnUp);
        auto* cam = GameObject::Create("camera");
        cam->transform()->setPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        auto* go = GameObject::Create("button");
        go->AddComponent<BoxCollider2D>();
        tap = go->AddComponent<OnTapSprite>();
        tap->onTap.AddListener([this] { ++downs; });
        tap->onTapUp.AddListener([this] { ++ups; });
        sink = GameObject::Create("sink")->AddComponent<MessageSink>();
        tap->messageObject = sink->gameObject();
        // Vibration is switched on explicitly so that the haptic checks do not depend on a stored
        // setting.
        SettingController::isVibration(true);
        Frames(1);
    }
    // Screen centre is world (0, 0); 96 pixels a unit.
    static constexpr Vector2 kOn{270, 480};
    // 200 pixels at 96 a unit is about 2.08 units right of the centre, which is beyond the
    // sprite's collider.
    static constexpr Vector2 kOff{270 + 200, 480};
    // One frame runs after each injected touch, so every phase is handled on its own before the
    // next one arrives.
    void Touch(int finger, TouchPhase phase, Vector2 at) {
        Input::InjectTouch({finger, phase, at, Time::unscaledTime()});
        Frames(1);
    }
};

TEST_F(OnTapSpriteTest, SlidingOffReleasesWhileTheFingerIsStillDown) {
    Touch(0, TouchPhase::Began, kOn);
    EXPECT_TRUE(tap->isPressed());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(sink->downs, 1);
    EXPECT_EQ(Haptics::played(), (std::vector<HapticType>{HapticType::MediumImpact}));
    // The finger is still down here, so the release comes from its position alone. The later Ended
    // phase then finds nothing left to release.
    Touch(0, TouchPhase::Moved, kOff);
    EXPECT_FALSE(tap->isPressed());
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(sink->ups, 1);
    Touch(0, TouchPhase::Ended, kOff);
    EXPECT_EQ(ups, 1) << "already released";
    EXPECT_EQ(Haptics::played().size(), 1u) << "no haptic on release";
}

TEST_F(OnTapSpriteTest, ASecondFingerCannotPressWhileTheFirstHolds) {
    Touch(0, TouchPhase::Began, kOn);
    // The second finger lands on the same spot, so its position cannot be the reason it is
    // refused. The sprite has to remember which finger pressed it.
    Touch(1, TouchPhase::Began, kOn);
    EXPECT_EQ(downs, 1);
    Touch(1, TouchPhase::Ended, kOn);
    EXPECT_TRUE(tap->isPressed()) << "only the pressing finger releases";
    Touch(0, TouchPhase::Ended, kOn);
    EXPECT_FALSE(tap->isPressed());
    EXPECT_EQ(ups, 1);
}

TEST_F(OnTapSpriteTest, PausedPlayPressesAndReleasesWithoutAnyEffect) {
    auto* stage = GameObject::Create("game");
    auto* controller = stage->AddComponent<GameController>();
    stage->AddComponent<GameStatic>()->gameController = controller;
    controller->gameState = GameState::PAUSE;
    Touch(0, TouchPhase::Began, kOn);
    EXPECT_TRUE(tap->isPressed());
    Touch(0, TouchPhase::Ended, kOn);
    EXPECT_FALSE(tap->isPressed());
    // No counter can go below zero, so a sum of 0 proves that all four are 0. While paused the
    // sprite still tracks its pressed state, but listeners, messages, haptics and the controller's
    // collider lists are left alone.
    EXPECT_EQ(downs + ups + sink->downs + sink->ups, 0);
    EXPECT_TRUE(Haptics::played().empty());
    EXPECT_TRUE(controller->objectsPreventTouchDown.empty());
    EXPECT_TRUE(controller->objectsPreventTouchUp.empty());

    // The same sprite and controller are used again with only the state changed, so the play state
    // alone explains the different outcome.
    controller->gameState = GameState::PLAYING;
    Touch(0, TouchPhase::Began, kOn);
    Touch(0, TouchPhase::Ended, kOn);
    Touch(0, TouchPhase::Began, kOn);
    EXPECT_EQ(controller->objectsPreventTouchDown.size(), 1u) << "each collider is listed once";
    EXPECT_TRUE(controller->objectsPreventTouchUp.empty()) << "listed on release";
    Touch(0, TouchPhase::Ended, kOn);
    EXPECT_TRUE(controller->objectsPreventTouchDown.empty()) << "emptied in a frame with no finger down";
    EXPECT_TRUE(controller->objectsPreventTouchUp.empty());
    // Two presses were made while playing, and the earlier paused press is not made up for later.
    EXPECT_EQ(downs, 2);
}

// ------------------------------------------------------------------ the health-bar pose and the left-point fit

TEST_F(PlayWidgetsTest, HealthBarAnimationHoldsThePoseOfTheBarValue) {
    auto* stage = GameObject::Create("game");
    auto* controller = stage->AddComponent<GameController>();
    // The animation is given no bar of its own: the value is reached from GameStatic through the
    // controller and its health bar to the slider, so each link has to be set before frames run.
    stage->AddComponent<GameStatic>()->gameController = controller;
    auto* bar = stage->AddComponent<HealthBar>();
    auto* slider = stage->AddComponent<Slider>();
    bar->iconSlider = slider;
    controller->healthBar = bar;
    controller->gameState = GameState::PLAYING;
    auto* go = GameObject::Create("pulse");
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(AnimatorController::Parse(R"({"states": [{"name": "Beat", "length": 1}]})"));
    auto* anim = go->AddComponent<HealthBarAnimation>();
    anim->animator = animator;
    anim->animationName = "Beat";
    anim->runWhenDescrease = false;
    slider->setValue(0.7f);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.7f);
    EXPECT_TRUE(animator->isHoldingPose());
    // With runWhenDescrease off, the fall from 0.7 to 0.4 must leave the pose at 0.7.
    slider->setValue(0.4f);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.7f) << "a fall is not followed";
    // 0.9 lies above both the held 0.7 and the last value 0.4, so it counts as a rise against
    // either. Reversed, the pose becomes 1 - 0.9 = 0.1, compared with a tolerance because of float
    // rounding.
    slider->setValue(0.9f);
    anim->isReverse = true;
    Frames(2);
    EXPECT_NEAR(animator->normalizedTime(), 0.1f, 1e-5);
}

TEST_F(PlayWidgetsTest, LeftPointFitsTheViewExceptInPcMode) {
    Screen::SetSize(1080, 1920);
    GameObject::Create("camera")->AddComponent<Camera>()->orthographicSize = 5;
    auto make = [] {
        auto* go = GameObject::Create("stage");
        // The object stays inactive until the left point and the padding are set, so the fit does
        // not run without them.
        go->SetActive(false);
        go->transform()->setLocalScale({2, 2, 2});
        auto* left = GameObject::Create("left");
        left->transform()->SetParent(go->transform(), false);
        left->transform()->setLocalPosition({-1, 0, 0});  // world x -2 at scale 2
        auto* fit = go->AddComponent<FitLeftPointToScreen>();
        fit->leftPoint = left->transform();
        fit->padding = 0.5f;
        go->SetActive(true);
        return go;
    };
    GameObject* phone = make();
    Frames(1);
    // The view's half width is 5 * 1080 / 1920 = 2.8125. The left point is 2 from the centre and
    // the padding adds 0.5, so k is 2.8125 / 2.5 = 1.125 and the scale goes from 2 to 2.25. The
    // padding therefore grows with the stage.
    const float k = 5.0f * 1080 / 1920 / 2.5f;
    EXPECT_NEAR(phone->transform()->localScale().x, 2 * k, 1e-4);

    auto* levelObject = GameObject::Create("level");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    // The landscape mode is what the test's name calls PC mode. The level is published through ins
    // before the second stage is made, and that stage must keep its scale of exactly 2 under the
    // same screen and camera.
    level->gameMode = GameMode::FreePlayLandscape;
    LevelController::ins = level;
    GameObject* pc = make();
    Frames(1);
    EXPECT_EQ(pc->transform()->localScale(), (Vector3{2, 2, 2}));
}

}  // namespace
