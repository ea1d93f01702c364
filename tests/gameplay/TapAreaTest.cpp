// The tap areas: the lane buttons' triggers, transparency and sorting orders; the controller's
// heights from the settings and the banner, its moves, the replacement by a stage's tap area,
// the lane feedback with and without a tap-area component, the note splashes and their
// pools, the note delay by output, and the desktop keys on the lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioOutput.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/audio/PlaybackClock.h"
#include "engine/platform/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/IBeatTickReceiver.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/TouchEffect.h"
#include "gameplay/stage/MapData.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/TapAreaController.h"
#include "services/AdsManager.h"
#include "songs/LevelController.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Lane centres, indexed by lane number, 1.6 apart and symmetric about 0. They place the buttons
// and also give the expected screen points of the key tests.
constexpr float kLaneX[4] = {-2.4f, -0.8f, 0.8f, 2.4f};

// Lets a tap area listen to the beat, as the skins' tap areas do.
class BeatListener : public engine::Component, public IBeatTickReceiver {
public:
    // Empty on purpose: the tests look at which object is registered for the beat, not at the
    // beats it gets.
    void Tick(int) override {}
};

// A controller that answers whether its mode has rising notes as the test says.
class LayoutGame : public GameController {
public:
    bool rising = false;
    bool IsHasNoteDownToUp() const override { return rising; }
};

// Builds a controller by hand on an inactive object and calls its methods directly. Fields that a
// scene would fill in, such as the tap areas, the camera or the splash prefab, are set by the
// tests that need them.
class TapAreaTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The settings, the audio output and the two instance pointers below are static and
        // outlive a test, so each test starts by putting them back.
        GameSettings::ResetToDefaults();
        engine::AudioOutput::Reset();
        LevelController::ins = nullptr;
        GameController::THIS = nullptr;
        // The controller's object stays inactive, so that it loads no song.
        holder = GameObject::Create("GameController");
        holder->SetActive(false);
        game = holder->AddComponent<LayoutGame>();
        auto* musicObject = GameObject::Create("Music");
        musicObject->SetActive(false);
        music = musicObject->AddComponent<MusicController>();
        game->musicController = music;
    }
    void TearDown() override {
        engine::AudioOutput::Reset();
        // Key bindings and the live controller pointer are static as well. They are cleared before
        // the base class tears down, so that no later test finds this one's keys or controller.
        engine::Input::ClearKeyBindings();
        GameController::THIS = nullptr;
        EngineTest::TearDown();
    }

    // A tap area with four lane buttons on each layer (orders 10 + lane and 20 + lane), an
    // animator with the given trigger parameters, and a child of its own ("Attachment").
    TapAreaController* MakeTapArea(const std::string& name, const std::vector<std::string>& triggers,
                                   bool withAnimator = true) {
        GameObject* go = GameObject::Create(name);
        // The object stays inactive until the lane buttons and the animator are in place, so the
        // component wakes with its layers filled and can read their authored sorting orders.
        go->SetActive(false);
        auto* area = go->AddComponent<TapAreaController>();
        for (int lane = 0; lane < 4; ++lane) {
            for (int layer = 0; layer < 2; ++layer) {
                GameObject* button = GameObject::Create(name + "-lane" + std::to_string(lane) + "-" + std::to_string(layer));
                button->transform()->SetParent(go->transform(), false);
                button->transform()->setLocalPosition({kLaneX[lane], 0, 0});
                auto* r = button->AddComponent<engine::SpriteRenderer>();
                // Red rises and blue falls with the lane, from (0, 0.5, 1) on lane 0 to (0.6, 0.5,
                // 0.4) on lane 3, so a colour lost or swapped between lanes is noticed.
                r->color = engine::Color{0.2f * lane, 0.5f, 1.0f - 0.2f * lane, 1};
                r->sortingOrder = (layer == 0 ? 10 : 20) + lane;
                (layer == 0 ? area->sNotesLayer1 : area->sNotesLayer2).emplace_back(r);
            }
        }
        if (withAnimator) {
            auto* animator = go->AddComponent<engine::Animator>();
            // Only the named triggers exist on the animator. A test leaves a name out to see what
            // happens when a trigger is missing.
            for (const std::string& t : triggers) animator->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
        }
        go->SetActive(true);
        return area;
    }

    // A tap-area template without a tap-area component: four lanes, each a frame animator.
    GameObject* MakeFrameTemplate() {
        GameObject* go = GameObject::Create("FrameTapArea");
        for (int lane = 0; lane < 4; ++lane) {
            GameObject* button = GameObject::Create("lane" + std::to_string(lane));
            button->transform()->SetParent(go->transform(), false);
            button->transform()->setLocalPosition({kLaneX[lane], 0, 0});
            button->AddComponent<engine::SpriteRenderer>();
            // Automatic playing is off, so that a lane found playing later was started by the
            // feedback under test.
            button->AddComponent<ImageAnimate>()->autoPlay = false;
        }
        // A scale other than 1 lets the test see that a replacement takes its scale from the
        // template.
        go->transform()->setLocalScale({0.8f, 0.8f, 1});
        go->SetActive(false);
        return go;
    }

    // The controller holds the area's transform and its component in separate fields, and both
    // must name the same area. Tests with a second area fill in its fields themselves.
    void UseAsFirst(TapAreaController* area) {
        game->tTapArea = area->transform();
        game->tapAreaController = area;
    }

    GameObject* holder = nullptr;
    LayoutGame* game = nullptr;
    MusicController* music = nullptr;
};

// ------------------------------------------------------------------ the tap area's own component

TEST_F(TapAreaTest, TriggersCarryThePrefixAndTheLaneModuloFourAndMissingOnesStayUnset) {
    TapAreaController* area = MakeTapArea("area", {"Touch1", "NoteUpTouch1", "Miss3", "LongTouch2", "NoteUpLongTouch2",
                                                   "EndLongTouch2"});
    Frames(1);
    ASSERT_TRUE(area->animator);
    // Lane 5 is 5 mod 4 = lane 1. The -1 in the next call has to wrap round to 3, which the C++
    // remainder alone doesn't do, since -1 % 4 is -1.
    area->PlayTouchAnim(5, false);
    area->PlayMissAnim(-1, false);
    EXPECT_TRUE(area->animator->IsTriggerSet("Touch1"));
    EXPECT_FALSE(area->animator->IsTriggerSet("NoteUpTouch1"));
    EXPECT_TRUE(area->animator->IsTriggerSet("Miss3")) << "lane -1 is lane 3";
    area->PlayTouchAnim(2, false);
    EXPECT_FALSE(area->animator->IsTriggerSet("Touch2")) << "not a parameter of the animator";
    area->PlayTouchAnim(1, true);
    EXPECT_TRUE(area->animator->IsTriggerSet("NoteUpTouch1"));

    // A long touch resets the lane's other hold triggers first.
    area->EndLongTouchAnim(2, false);
    area->animator->SetTrigger("NoteUpLongTouch2");
    area->StartLongTouchAnim(6, false);
    EXPECT_TRUE(area->animator->IsTriggerSet("LongTouch2"));
    EXPECT_FALSE(area->animator->IsTriggerSet("EndLongTouch2"));
    EXPECT_FALSE(area->animator->IsTriggerSet("NoteUpLongTouch2"));
    // It works in the other direction too: the end of a hold clears its start trigger, so the two
    // are never pending together.
    area->EndLongTouchAnim(2, false);
    EXPECT_FALSE(area->animator->IsTriggerSet("LongTouch2"));
    EXPECT_TRUE(area->animator->IsTriggerSet("EndLongTouch2"));
}

TEST_F(TapAreaTest, TransparencyKeepsColoursAndOffsetsAreFromTheAuthoredOrders) {
    TapAreaController* area = MakeTapArea("area", {});
    std::vector<engine::Color> colours;
    for (auto& r : area->sNotesLayer1) colours.push_back(r->color);
    EXPECT_EQ(area->SortingOrderLayer1(), 10);
    EXPECT_EQ(area->SortingOrderLayer2(), 20);
    // ChangeLayer1 gives every button of the layer the same order, while the offset call keeps the
    // lanes apart: lane 3 of the second layer goes to 20 + 3 + 7 = 30.
    area->ChangeLayer1(50);
    area->ChangeSortingOrderLayer2ByOffset(7);
    EXPECT_EQ(area->sNotesLayer1[3]->sortingOrder, 50);
    EXPECT_EQ(area->sNotesLayer2[3]->sortingOrder, 30);
    // An offset of 0 brings back the authored orders, even on the layer just flattened to 50.
    // Offsets are counted from the stored orders, so repeated calls don't add up.
    area->ChangeSortingOrderLayer1ByOffset(0);
    area->ChangeSortingOrderLayer2ByOffset(0);
    for (int lane = 0; lane < 4; ++lane) {
        EXPECT_EQ(area->sNotesLayer1[lane]->sortingOrder, 10 + lane);
        EXPECT_EQ(area->sNotesLayer2[lane]->sortingOrder, 20 + lane);
    }
    EXPECT_EQ(area->SortingOrderLayer1(), 10) << "the authored orders, not the current ones";

    UseAsFirst(area);
    // On, off and on again, to show that switching can be repeated. Only alpha may change, between
    // 155 / 255, about 0.61, and 1; red and blue are compared with the colours saved at the start.
    for (bool on : {true, false, true}) {
        SettingController::TapAreaTransparentEnabled(on);
        game->SetTapAreaTransparent();
        for (std::size_t i = 0; i < area->sNotesLayer1.size(); ++i) {
            const engine::Color c = area->sNotesLayer1[i]->color;
            EXPECT_FLOAT_EQ(c.a, on ? 155.0f / 255.0f : 1.0f);
            EXPECT_FLOAT_EQ(c.r, colours[i].r);
            EXPECT_FLOAT_EQ(c.b, colours[i].b);
            EXPECT_FLOAT_EQ(area->sNotesLayer2[i]->color.a, on ? 155.0f / 255.0f : 1.0f);
        }
    }
    // A component without any buttons has no lowest order to report and answers 0.
    TapAreaController empty;
    EXPECT_EQ(empty.SortingOrderLayer1(), 0);
}

TEST_F(TapAreaTest, MissingLaneButtonsAndLayersAreSkipped) {
    // Lane 2 lost its button on the first layer, the second layer has none at all.
    GameObject* go = GameObject::Create("area");
    go->SetActive(false);
    auto* area = go->AddComponent<TapAreaController>();
    for (int lane = 0; lane < 4; ++lane) {
        if (lane == 2) {
            // The empty entry keeps lane 2's place in the list, so that index 3 is still lane 3.
            area->sNotesLayer1.emplace_back(nullptr);
            continue;
        }
        auto* r = GameObject::Create("lane" + std::to_string(lane))->AddComponent<engine::SpriteRenderer>();
        r->transform()->SetParent(go->transform(), false);
        // Orders fall with the lane, 13, 12 and 10 for lanes 0, 1 and 3. The lowest one is
        // therefore last, and the expected 10 can't come from simply reading the first button.
        r->sortingOrder = 13 - lane;
        area->sNotesLayer1.emplace_back(r);
    }
    go->SetActive(true);
    GameObject* second = GameObject::Create("second");
    second->SetActive(false);
    auto* bare = second->AddComponent<TapAreaController>();
    second->SetActive(true);
    // If the missing button counted as order 0, the result would be 0 instead of 10.
    EXPECT_EQ(area->SortingOrderLayer1(), 10) << "the missing button counts for nothing";
    EXPECT_EQ(area->SortingOrderLayer2(), 0) << "an empty layer";

    area->ChangeSortingOrderLayer1ByOffset(5);
    EXPECT_EQ(area->sNotesLayer1[3]->sortingOrder, 15);
    EXPECT_EQ(area->sNotesLayer1[0]->sortingOrder, 18);
    // The second layer is empty here, so this call has nothing to change and only has to return.
    area->ChangeLayer2(40);
    UseAsFirst(area);
    game->tapAreaController2 = bare;
    SettingController::TapAreaTransparentEnabled(true);
    game->SetTapAreaTransparent();
    for (int lane : {0, 1, 3}) EXPECT_FLOAT_EQ(area->sNotesLayer1[lane]->color.a, 155.0f / 255.0f) << lane;
    Frames(1);
    // The flag sends the touch to the second area as well, so this one call covers both a partly
    // filled area and a bare one, neither of which has an animator.
    game->PlayTouchAnim(1, true);
    EXPECT_FALSE(area->animator) << "no animator, no triggers";
}

// ------------------------------------------------------------------ heights

TEST_F(TapAreaTest, TheFirstTapAreasHeightFollowsTheModeTheSettingAndTheBanner) {
    // At 1920 pixels for a view 10 units high, a banner of 150 pixels covers 150 / 1920 x 10 =
    // 0.78125 units.
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea({0, 0, 1080, 1920});
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    game->mainCamera = camera;
    auto* ads = GameObject::Create("Ads")->AddComponent<AdsManager>();
    struct Case {
        const char* what;
        bool rising;
        int choice;
        float bannerPixels;  // 0: no banner view
        float expected;
    };
    // The first three rows have a banner too, yet give fixed heights: the banner counts only for
    // choice 0 without rising notes. The first row is also choice 0, so it shows that the mode is
    // looked at before the setting.
    const std::vector<Case> cases = {
        {"rising notes", true, 0, 150, -3.6f},
        {"choice 1", false, 1, 150, -3.6f},
        {"choice 2", false, 2, 150, -2.0f},
        // 150 / 1920 x 2 x 5 - 5 + 2
        {"choice 0 with a banner", false, 0, 150, -2.21875f},
        {"choice 0 without a banner", false, 0, 0, -4.5f},
    };
    for (const Case& c : cases) {
        game->rising = c.rising;
        SettingController::TapAreaPositionSetting(c.choice);
        // The banner view and its static height ratio are cleared for each case, or the last row
        // would still see the banner of the row before.
        ads->bannerView = nullptr;
        BannerArea::heightDevideWidth = 0;
        if (c.bannerPixels > 0) {
            ads->bannerView = std::make_shared<BannerView>();
            ads->bannerView->SetHeightInPixels(c.bannerPixels);
            // The banner's height is also kept as a share of the screen's width, here 150 / 1080,
            // about 0.139. The test sets it together with the view, so that both describe the same
            // banner.
            BannerArea::heightDevideWidth = c.bannerPixels / 1080;
        }
        EXPECT_NEAR(game->CalculateTapAreaPositionY(), c.expected, 1e-5) << c.what;
        // The calculation only returns a height; loading the configuration stores it. The second
        // area's height is a fixed setting and must be the same in every case.
        game->LoadTapAreaPositionConfig();
        EXPECT_NEAR(game->tapAreaPositionY, c.expected, 1e-5) << c.what;
        EXPECT_FLOAT_EQ(game->tapArea2PositionY, GameSettings::PLAYER_TAP_LINE_POSITION_Y);
    }
}

TEST_F(TapAreaTest, AMoveReachesTheScaledTargetOnTimeAndOnlyThenMeasuresTheTravelAgain) {
    GameObject* field = GameObject::Create("field");
    TapAreaController* area = MakeTapArea("area", {});
    area->transform()->SetParent(field->transform(), false);
    // Depth 2 differs from the anchors' 0, so that the anchors can be seen taking over the tap
    // area's depth when the move starts.
    area->transform()->setLocalPosition({0, -3.6f, 2});
    UseAsFirst(area);
    game->perfectArea = area->transform();
    for (int lane = 0; lane < 4; ++lane) {
        GameObject* anchor = GameObject::Create("anchor" + std::to_string(lane));
        // The anchors' height of 6.4 is the upper end of the travel that is measured after the
        // move.
        anchor->transform()->setLocalPosition({kLaneX[lane], 6.4f, 0});
        game->defaulBoxPos.emplace_back(anchor->transform());
    }
    auto* second = GameObject::Create("second")->transform();
    game->tTapArea2 = second;
    game->isNoteDownToUp = true;
    game->boxSpeed = 4;
    // A placeholder unlike the final 2.2, so the test can tell when the travel time is worked out
    // again.
    game->timeMoving = 1;
    // Target heights are multiplied by this ratio: -2 x 1.2 = -2.4 for the first area and 3 x 1.2
    // = 3.6 for the second.
    game->screenSizeRatio = 1.2f;
    game->tapAreaPositionY = -2.0f;
    game->tapArea2PositionY = 3.0f;

    game->UpdateTapAreaPosition(0.5f);
    for (auto& anchor : game->defaulBoxPos) EXPECT_FLOAT_EQ(anchor->position().z, 2) << "at once";
    // Half of the 0.5 s move, so the area must be strictly between its start at -3.6 and its
    // target at -2.4.
    RunFor(0.25);
    EXPECT_GT(area->transform()->localPosition().y, -3.6f);
    EXPECT_LT(area->transform()->localPosition().y, -2.4f);
    EXPECT_FLOAT_EQ(game->timeMoving, 1) << "measured again only when the move ends";
    // 0.55 s in all, just past the end of the move, so that its final step has run as well.
    RunFor(0.3);
    EXPECT_NEAR(area->transform()->localPosition().y, -2.4f, 1e-5);
    EXPECT_NEAR(second->localPosition().y, 3.6f, 1e-5);
    // From the anchors at 6.4 down to -2.4 is 8.8 units, and at a speed of 4 that takes 8.8 / 4 =
    // 2.2 s.
    EXPECT_NEAR(game->distanceMoving, 6.4f + 2.4f, 1e-4);
    EXPECT_NEAR(game->timeMoving, (6.4f + 2.4f) / 4, 1e-4);
    EXPECT_NEAR(game->tTapAreaPosition.y, -2.4f, 1e-5);
}

// ------------------------------------------------------------------ replacement and feedback

TEST_F(TapAreaTest, AStagesTapAreaTakesThePlaceScaleAttachmentsAndBeatOfTheOldOne) {
    GameObject* field = GameObject::Create("field");
    TapAreaController* old = MakeTapArea("old", {"Touch0"});
    old->transform()->SetParent(field->transform(), false);
    old->transform()->setLocalPosition({0.5f, -3.1f, 0});
    old->gameObject()->AddComponent<BeatListener>();
    GameObject* attachment = GameObject::Create("Attachment");
    attachment->transform()->SetParent(old->transform(), false);
    UseAsFirst(old);
    // The old area is registered for the beat beforehand. The list must still have one entry
    // afterwards: its place is handed over, neither lost nor doubled.
    music->Add(old->gameObject());

    TapAreaController* templ = MakeTapArea("stageTapArea", {"Touch0", "NoteUpTouch0"});
    templ->gameObject()->AddComponent<BeatListener>();
    // Scale and position are both unlike the old area's. The replacement should keep the
    // template's 1.3 but stand where the old area stood, not at (9, 9).
    templ->transform()->setLocalScale({1.3f, 1.3f, 1});
    templ->transform()->setLocalPosition({9, 9, 0});
    templ->gameObject()->SetActive(false);

    // The reference turns false once its object is destroyed, which a raw pointer can't show.
    // After the call below, `old` must not be used any more.
    engine::Ref<GameObject> oldObject(old->gameObject());
    game->ChangeTapArea(templ->gameObject());
    EXPECT_FALSE(oldObject) << "the old area goes at once";
    engine::Transform* now = game->tTapArea.get();
    ASSERT_NE(now, nullptr);
    // What goes into the field is a copy. The template stays as it was, so the copy has to be
    // switched on separately, as checked below.
    EXPECT_NE(now, templ->transform());
    EXPECT_EQ(now->parent(), field->transform());
    EXPECT_NEAR(now->position().x, 0.5f, 1e-5);
    EXPECT_NEAR(now->position().y, -3.1f, 1e-5);
    EXPECT_FLOAT_EQ(now->localScale().x, 1.3f);
    EXPECT_TRUE(now->gameObject()->activeSelf());
    EXPECT_EQ(attachment->transform()->parent(), now) << "what was attached stays attached";
    ASSERT_TRUE(game->tapAreaController);
    EXPECT_EQ(game->tapAreaController->transform(), now);
    EXPECT_EQ(game->perfectArea.get(), now);
    ASSERT_EQ(music->listTick.size(), 1u);
    EXPECT_EQ(music->listTick[0].get(), now->gameObject()) << "the beat registration moved";
    Frames(1);
    // Lane 4 is lane 0, and the trigger must arrive at the animator of the copy through the
    // controller's new component pointer.
    game->PlayTouchAnim(4, false);
    EXPECT_TRUE(game->tapAreaController->animator->IsTriggerSet("Touch0"));
}

TEST_F(TapAreaTest, BothFlagPressesTheSecondAreaWithTheRisingPrefix) {
    TapAreaController* first = MakeTapArea("first", {"Touch1", "NoteUpTouch1"});
    TapAreaController* second = MakeTapArea("second", {"Touch1", "NoteUpTouch1"});
    UseAsFirst(first);
    game->tTapArea2 = second->transform();
    game->tapAreaController2 = second;
    Frames(1);
    // One call, two prefixes: the first area gets the plain trigger and the second the rising one.
    // Lane 5 is lane 1 on both.
    game->PlayTouchAnim(5, true);
    EXPECT_TRUE(first->animator->IsTriggerSet("Touch1"));
    EXPECT_FALSE(first->animator->IsTriggerSet("NoteUpTouch1"));
    EXPECT_TRUE(second->animator->IsTriggerSet("NoteUpTouch1"));
    EXPECT_FALSE(second->animator->IsTriggerSet("Touch1"));
    game->PlayTouchAnim(5, false);
    // The rising trigger is still set from the call with the flag. It is reset here so that the
    // next call without the flag could be caught setting it.
    second->animator->ResetTrigger("NoteUpTouch1");
    game->PlayTouchAnim(1, false);
    EXPECT_FALSE(second->animator->IsTriggerSet("NoteUpTouch1")) << "without the flag the second area rests";
}

TEST_F(TapAreaTest, WithoutAnAnimatorTheLanesFrameAnimatorsAnswerTheFeedback) {
    TapAreaController* old = MakeTapArea("old", {});
    UseAsFirst(old);
    GameObject* templ = MakeFrameTemplate();
    // The template carries neither an animator nor a tap-area component, so the controller
    // collects the frame animators of the copy's lanes instead, with lane 1 at index 1.
    game->ChangeTapArea(templ);
    EXPECT_FALSE(game->tapAreaController) << "no animator, no tap-area component";
    ASSERT_EQ(game->GetListTouchEffect().size(), 4u);
    ImageAnimate* lane1 = game->GetListTouchEffect()[1].get();
    ASSERT_NE(lane1, nullptr);
    EXPECT_FLOAT_EQ(game->tTapArea->localScale().x, 0.8f);

    game->PlayTouchAnim(1, false);
    EXPECT_TRUE(lane1->isPlaying());
    // Down to -0.18 and back to 0, 0.1 s each way: follow it frame by frame.
    float lowest = 0;
    int framesUntilBack = -1;
    // 30 frames are 0.5 s, well over the 0.2 s of the press, so both the lowest point and the
    // return fall within the loop.
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1);
        const float y = lane1->transform()->localPosition().y;
        lowest = std::min(lowest, y);
        // Keeps the first frame at which the lane is back at 0. It counts only after the lane has
        // been below 0, or a frame before the press had moved it would pass for the return.
        if (framesUntilBack < 0 && lowest < 0 && std::abs(y) < 1e-6f) framesUntilBack = frame;
    }
    EXPECT_NEAR(lowest, -GameController::TOUCH_PRESS_OFFSET, 1e-4);
    EXPECT_NEAR(framesUntilBack, 12, 2) << "0.2 s at 60 frames a second";

    game->StartLoopTouchAnim(1, false);
    // Long enough for a simple press to have come back up. Still being at -0.18 is what sets a
    // hold apart from a tap.
    RunFor(0.5);
    EXPECT_NEAR(lane1->transform()->localPosition().y, -GameController::TOUCH_PRESS_OFFSET, 1e-4) << "held down";
    EXPECT_TRUE(lane1->isLoop);
    game->StopLoopTouchAnime(1, false);
    // Twice the 0.1 s that the way up takes, so the lane is at rest when it is checked.
    RunFor(0.2);
    EXPECT_NEAR(lane1->transform()->localPosition().y, 0.0f, 1e-4);
    EXPECT_FALSE(lane1->isPlaying());
    EXPECT_NEAR(game->GetListTouchEffect()[0]->transform()->localPosition().y, 0.0f, 1e-6) << "other lanes rest";
}

// ------------------------------------------------------------------ splashes

TEST_F(TapAreaTest, SplashesShowOnlyWithTheSettingAndGoBackToTheirPoolAfterTheirTime) {
    GameObject* templ = GameObject::Create("Splash");
    auto* effect = templ->AddComponent<TouchEffect>();
    // The id is the key of the pool table, so splashes with the same id share a pool.
    effect->id = "spark";
    effect->time = 0.5f;
    templ->SetActive(false);
    game->touchEffectPrefab = templ;

    SettingController::IsShowNoteSplash(false);
    game->addTouchEffect(nullptr, {1, -3.6f, 0}, 2, nullptr);
    EXPECT_TRUE(game->touchEffectPoolHash.empty()) << "no splash, no pool";

    SettingController::IsShowNoteSplash(true);
    game->addTouchEffect(nullptr, {1, -3.6f, 0}, 2, nullptr);
    // Shown while the first splash is still active, so the pool can't reuse that one and has to
    // provide a second object.
    game->addTouchEffect(nullptr, {-1, -3.6f, 0}, 0, nullptr);
    ASSERT_EQ(game->touchEffectPoolHash.count("spark"), 1u);
    // This is a copy of the pool object, but it shares its contents with the one in the table: the
    // changes made by later frames are read through it below.
    SceneObjectPool pool = game->GetTouchEffectPool(templ);
    EXPECT_EQ(pool, game->touchEffectPoolHash.at("spark")) << "one pool per effect id";
    ASSERT_EQ(pool.activeObjects().size(), 2u) << "the pool grows when splashes overlap";
    engine::GameObject* first = pool.activeObjects()[0].get();
    ASSERT_NE(first, nullptr);
    // The splash is a child of the controller's object, which is inactive in this fixture, so its
    // own active flag is checked and not its state in the hierarchy.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 1);
    // 10 frames are about 0.17 s, less than the splash's 0.5 s, so neither may have gone back yet.
    // The 0.6 s that follow take both past their time.
    Frames(10);
    EXPECT_EQ(pool.activeObjects().size(), 2u);
    RunFor(0.6);
    EXPECT_TRUE(pool.activeObjects().empty());
    EXPECT_EQ(pool.freeObjects().size(), 2u);

    // The stage's own splash comes before the game's.
    GameObject* stageSplash = GameObject::Create("StageSplash");
    stageSplash->AddComponent<TouchEffect>()->id = "stage";
    stageSplash->SetActive(false);
    auto* map = GameObject::Create("Map")->AddComponent<MapData>();
    // The game's own splash prefab remains set, so a pool with the id "stage" shows that the map's
    // effect was preferred.
    map->tapEffect = stageSplash;
    game->mapData = map;
    game->addTouchEffect(nullptr, {0, 0, 0}, 1, nullptr);
    EXPECT_EQ(game->touchEffectPoolHash.count("stage"), 1u);
}

// ------------------------------------------------------------------ note delay

TEST_F(TapAreaTest, TheNoteDelayIsTheBluetoothOnesOnAnA2dpOutputWhileLatencyAdjustingIsOn) {
    // The two delays are in milliseconds and differ, so the result tells which was chosen. The
    // playback clock takes seconds: 120 becomes 0.12 and 30 becomes 0.03.
    SettingController::SetTimeNoteDelay(120, "bluetooth");
    SettingController::SetTimeNoteDelay(30, "");
    std::vector<std::string> lines;
    // The sink holds `lines` by reference, so it is removed at the end of the test, before the
    // list goes out of scope.
    const int sink = engine::Debug::AddSink([&](const engine::LogLine& l) { lines.push_back(l.text); });
    struct Case {
        int adjust;
        bool a2dp;
        float expected;
        const char* log;
    };
    // In the last row an A2DP device is connected but adjusting is off: the ordinary delay applies
    // and the connection isn't even logged.
    const std::vector<Case> cases = {
        {1, true, 120, "isConnectedBluetooth : True"},
        {1, false, 30, "isConnectedBluetooth : False"},
        {0, true, 30, nullptr},
    };
    for (const Case& c : cases) {
        GameSettings::ADJUST_LATENCY_ENABLE = c.adjust;
        // Device list and captured lines both start empty for each case, so that nothing from the
        // row before can decide the result.
        engine::AudioOutput::Reset();
        if (c.a2dp) engine::AudioOutput::SetDevices({{engine::AudioOutput::TYPE_BLUETOOTH_A2DP, "headphones", true}});
        lines.clear();
        game->LoadNoteTimeDelayConfig();
        EXPECT_FLOAT_EQ(game->timeNoteDelay, c.expected) << c.adjust << c.a2dp;
        EXPECT_NEAR(engine::PlaybackClock::Get().noteDelay(), c.expected / 1000.0, 1e-9);
        // The text must match a whole line. For the row that expects no log, the loop below looks
        // for the message anywhere within a line, which also catches one with other text around
        // it.
        const bool logged = std::find(lines.begin(), lines.end(), c.log ? c.log : "") != lines.end();
        EXPECT_EQ(logged, c.log != nullptr) << c.adjust << c.a2dp;
        if (!c.log) {
            for (const std::string& l : lines) EXPECT_EQ(l.find("isConnectedBluetooth"), std::string::npos) << l;
        }
    }
    engine::Debug::RemoveSink(sink);
}

// ------------------------------------------------------------------ desktop keys

TEST_F(TapAreaTest, ThePlaysTapAreaBindsTheLaneKeysToItsButtonsAndFollowsItsMoves) {
    engine::Screen::SetSize(540, 960);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    TapAreaController* area = MakeTapArea("area", {});
    area->transform()->setLocalPosition({0, -3.6f, 0});
    UseAsFirst(area);
    Frames(1);
    // The area is active and has a camera, but no controller is registered as the live one yet.
    // Setting the pointer below is enough for the keys to be bound on the next frame.
    EXPECT_FALSE(engine::Input::IsKeyBound("d")) << "only the live play's tap area binds";
    GameController::THIS = game;
    Frames(1);
    // 960 pixels for 10 units are 96 pixels a unit, counted from the screen's centre at (270,
    // 480). Lane 0 at height -3.6 is thus expected at x = 270 - 230.4 = 39.6 and y = 480 - 345.6 =
    // 134.4.
    const float pixelsPerUnit = 960 / 10.0f;
    auto expectedPoint = [&](int lane, float y) {
        return engine::Vector2{270 + kLaneX[lane] * pixelsPerUnit, 480 + y * pixelsPerUnit};
    };
    for (int lane = 0; lane < 4; ++lane)
        for (const char* key : {TapAreaController::LANE_KEYS[lane], TapAreaController::LANE_ARROW_KEYS[lane]}) {
            engine::Vector2 p;
            ASSERT_TRUE(engine::Input::TryGetKeyBinding(key, p)) << key;
            EXPECT_NEAR(p.x, expectedPoint(lane, -3.6f).x, 1e-3) << key;
            EXPECT_NEAR(p.y, expectedPoint(lane, -3.6f).y, 1e-3) << key;
        }
    game->tapAreaPositionY = -2.0f;
    // A move of no duration puts the area at its target without waiting. "k" on lane 3 should then
    // be bound at y = 480 - 2 x 96 = 288.
    game->UpdateTapAreaPosition(0);
    Frames(1);
    engine::Vector2 p;
    ASSERT_TRUE(engine::Input::TryGetKeyBinding("k", p));
    EXPECT_NEAR(p.y, expectedPoint(3, -2.0f).y, 1e-3) << "refreshed after the move";

    // A held key is a touch on its lane.
    engine::Input::KeyEvent("f", true, engine::Time::realtimeSinceStartupAsDouble());
    // Input is read frame by frame, so the key press shows up as a touch only after a frame. "f"
    // is lane 1, at x = 270 - 0.8 x 96 = 193.2.
    Frames(1);
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_NEAR(engine::Input::GetTouch(0).position.x, expectedPoint(1, 0).x, 1e-3);
    // The key is let go before the tap area is switched off, so no touch is left held on a lane
    // that is going away.
    engine::Input::KeyEvent("f", false, engine::Time::realtimeSinceStartupAsDouble());

    area->gameObject()->SetActive(false);
    EXPECT_FALSE(engine::Input::IsKeyBound("j")) << "a tap area that goes takes its keys along";
}

TEST_F(TapAreaTest, TheLaneKeysFollowEveryChangeOfTheViewTheyAreReadFrom) {
    engine::Screen::SetSize(540, 960);
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    auto* second = GameObject::Create("Second Camera")->AddComponent<engine::Camera>();
    // Another size than the first camera's, so that passing from one to the other moves the lanes
    // on the screen.
    second->orthographicSize = 8;
    TapAreaController* area = MakeTapArea("area", {});
    area->transform()->setLocalPosition({0, -3.6f, 0});
    UseAsFirst(area);
    GameController::THIS = game;
    Frames(1);
    // Reads a key's current point and records a failure if it isn't bound. The point then stays at
    // (-1, -1), and the test goes on to its comparisons.
    auto bound = [](const char* key) {
        engine::Vector2 p{-1.0f, -1.0f};
        EXPECT_TRUE(engine::Input::TryGetKeyBinding(key, p)) << key;
        return p;
    };
    // The changes build on one another and their order matters. The second camera is moved while
    // the first is off, since only then does the view come from it. It is destroyed while the
    // first one's object is inactive, which leaves the third as the only camera to use.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the camera moves", [&] { camera->transform()->setLocalPosition({0.5f, 0.25f, -10}); }},
        {"the camera's size", [&] { camera->orthographicSize = 6; }},
        {"the screen's size", [] { engine::Screen::SetSize(600, 900); }},
        {"a lane button moves", [&] { area->sNotesLayer1[0]->transform()->setLocalPosition({-2.0f, 0.5f, 0}); }},
        {"the tap area moves", [&] { area->transform()->setLocalPosition({0.1f, -2.0f, 0}); }},
        {"the camera is switched off", [&] { camera->setEnabled(false); }},
        {"the other camera moves", [&] { second->transform()->setLocalPosition({1.0f, 0, -10}); }},
        {"the camera is back", [&] { camera->setEnabled(true); }},
        {"its object goes inactive", [&] { camera->gameObject()->SetActive(false); }},
        {"a new camera takes over", [&] {
             engine::Object::DestroyImmediate(second->gameObject());
             GameObject::Create("Third Camera")->AddComponent<engine::Camera>()->orthographicSize = 3;
         }},
    };
    for (const auto& c : changes) {
        // Taken before the change, to prove that the change really moves lane 0. Without that, a
        // binding that was never refreshed could still agree with the new points.
        const engine::Vector2 before = bound("d");
        c.change();
        Frames(1);
        // Worked out afresh from the present view, whereas the bindings are what the area stored
        // during the frame. The two agree only if that frame noticed the change.
        const std::vector<engine::Vector2> now = area->LaneScreenPoints();
        ASSERT_EQ(now.size(), 4u) << c.what;
        EXPECT_FALSE(now[0] == before) << c.what << ": the change moves the lane on the screen";
        for (int lane = 0; lane < 4; ++lane) {
            const engine::Vector2 p = bound(TapAreaController::LANE_KEYS[lane]);
            EXPECT_FLOAT_EQ(p.x, now[lane].x) << c.what << ", lane " << lane;
            EXPECT_FLOAT_EQ(p.y, now[lane].y) << c.what << ", lane " << lane;
        }
    }
    // The main camera is now the third one. The first still exists, but its object is inactive, so
    // after this there is no camera to convert points with.
    engine::Object::DestroyImmediate(engine::Camera::main()->gameObject());
    Frames(1);
    EXPECT_FALSE(engine::Input::IsKeyBound("d")) << "without a camera the tap area binds no key";
    GameObject::Create("Fourth Camera")->AddComponent<engine::Camera>()->orthographicSize = 4;
    Frames(1);
    EXPECT_FLOAT_EQ(bound("d").y, area->LaneScreenPoints().at(0).y) << "a camera again binds them again";
    // Lane 2's button goes, yet "d" of lane 0 is checked: the lanes are bound together or not at
    // all, so one missing button releases the keys of the others too.
    engine::Object::DestroyImmediate(area->sNotesLayer1[2]->gameObject());
    Frames(1);
    EXPECT_FALSE(engine::Input::IsKeyBound("d")) << "nor without all its buttons";
}

}  // namespace
