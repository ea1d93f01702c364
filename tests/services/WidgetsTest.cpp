// HUD and menu widgets: rewarded ads' stand-in, counters, countdowns, number runners, the
// banner strip, one-time elements, hiding on disable and the game-over sounds. (The coin
// header, the boost buttons, the pause screen and the weapon cells have their own suites
// beside their folders.)
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/SceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/audio/AudioManager2.h"
#include "frame/ui/BannerArea.h"
#include "frame/core/BoostState.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameCounter.h"
#include "frame/audio/GameOverSounds.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/HideOnDisable.h"
#include "frame/ui/NumberRunning.h"
#include "frame/ui/OneTimeClick.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/TimeCountDown.h"
#include "services/AdsManager.h"
#include "support/AdsStandIn.h"
#include "support/CountingTrigger.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;

namespace {

using testsupport::Child;

using testsupport::CountingTrigger;

// The settings, the boosts, the banner ratio and the time scale are static and would leak from one
// test into the next. The fixture therefore resets them, most of them on both sides of a test.
class WidgetsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        BoostState::ResetBoosts();
        BannerArea::heightDevideWidth = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        GameSettings::ResetToDefaults();
        BoostState::ResetBoosts();
        BannerArea::heightDevideWidth = 0;
        // Some tests stop time with a scale of 0. Left that way, scaled time would stand still in
        // whatever runs next.
        Time::setTimeScale(1);
    }
    static AdsManager* Ads() { return GameObject::Create("ads")->AddComponent<AdsManager>(); }
};

TEST_F(WidgetsTest, RewardedAdFallsBackAndEndsAsTheSdkSays) {
    using engine::ads::AdEnding;
    using engine::ads::AdKind;
    AdsManager* ads = Ads();
    std::vector<std::string> calls;
    // Shows one ad and steps enough frames for it to open and end. Each outcome adds a word to
    // calls, so the order of endings can be checked at the end.
    auto show = [&] {
        ads->ShowRewardedAd([&] { calls.push_back("reward"); }, [&] { calls.push_back("fail"); },
                            [&] { calls.push_back("skip"); });
        Frames(4);
    };
    // Nothing is ready yet, so this one ends in "fail".
    show();
    testsupport::ReadyAds(ads, {AdKind::Interstitial}, AdEnding::Close);
    show();  // an interstitial's close is the reward
    testsupport::ReadyAds(ads, {AdKind::RewardedInterstitial}, AdEnding::Close);
    show();  // closed before its reward: a skip
    // An ad told to stay does not end by itself. The test ends it by hand below.
    testsupport::ReadyAds(ads, {AdKind::Rewarded}, AdEnding::Stay);
    Time::setTimeScale(0);
    ads->ShowRewardedAd([&] { calls.push_back("reward"); }, nullptr, nullptr);
    Frames(2);
    // Still three entries: the open ad has reported nothing so far.
    EXPECT_EQ(calls, (std::vector<std::string>{"fail", "reward", "skip"}));
    // The reward is earned before the ad closes. In the other order this would be the skip case
    // seen above.
    engine::ads::AdsSdk::EarnReward();
    engine::ads::AdsSdk::CloseShown();
    Frames(3);
    EXPECT_EQ(calls.back(), "reward") << "the ad ends on its own events, also while the game is paused";
    // Three earlier endings and one reward: earning and closing together pay out only once.
    EXPECT_EQ(calls.size(), 4u);
    ads->ShowRewardedAd(nullptr, nullptr, nullptr);  // absent actions are fine
}

// ------------------------------------------------------------------ counters and countdowns

TEST_F(WidgetsTest, GameCounterFiresOnlyTheFirstMatchingRange) {
    auto* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<GameCounter>();
    counter->counterText = go->AddComponent<Text>();
    counter->progressBar = Child(go, "bar")->AddComponent<Image>();
    counter->minCount = 0;
    counter->maxCount = 10;
    counter->prefixCounterText = "x";
    // Affects the label only: a count of 4 is shown as 4 + 1 with the prefix, "x5", while the bar
    // and the ranges go by the plain 4.
    counter->offsetCountDisplay = 1;
    auto* a = GameObject::Create("a")->AddComponent<CountingTrigger>();
    auto* b = GameObject::Create("b")->AddComponent<CountingTrigger>();
    // The ranges overlap from 4 to 5 on purpose, so that a count can match both.
    counter->listEvents = {{2, 5, a}, {4, 8, b}};
    Frames(1);
    EXPECT_FLOAT_EQ(counter->progressBar->fillAmount, 0);
    // Count adds to the current value: 0 + 4 = 4 lies in both ranges, and only the first in the
    // list fires. The bar shows 4 of 10.
    counter->Count(4);
    EXPECT_EQ(a->fired, 1);
    EXPECT_EQ(b->fired, 0);
    EXPECT_EQ(counter->counterText->text, "x5");
    EXPECT_FLOAT_EQ(counter->progressBar->fillAmount, 0.4f);
    // 4 + 2.5 = 6.5 has left the first range and lies in the second, so now b fires.
    counter->Count(2.5f);
    EXPECT_EQ(b->fired, 1);
    EXPECT_EQ(counter->counterText->text, "x7.5");
    // 3 lies in the first range, yet setting a count directly must not trigger it.
    counter->SetCount(3);
    EXPECT_EQ(a->fired, 1) << "SetCount fires nothing";
    // 3 + 20 goes past the maximum and matches neither range. The fill stops at 1.
    counter->Count(20);
    EXPECT_EQ(a->fired + b->fired, 2);
    EXPECT_FLOAT_EQ(counter->progressBar->fillAmount, 1);
    // With the maximum equal to the minimum there is no span to fill, so the bar is hidden
    // instead.
    counter->maxCount = 0;
    counter->SetCount(1);
    EXPECT_FALSE(counter->progressBar->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, CountdownShowsEachSecondAndFinishesOnceAlsoAtTimeScaleZero) {
    for (float scale : {1.0f, 0.0f}) {
        Time::setTimeScale(scale);
        auto* go = GameObject::Create("countdown");
        auto* label = go->AddComponent<Text>();
        auto* countdown = go->AddComponent<TimeCountDown>();
        Frames(1);
        std::vector<std::string> shown;
        std::vector<int> ticks;
        int finished = 0;
        // A finish with true adds 1 and one with false adds 100, so a total of 1 means exactly one
        // good finish.
        countdown->StartRun(3, [&](bool ok) { finished += ok ? 1 : 100; }, [&](int s) { ticks.push_back(s); });
        // Read before any frame: the starting number must be on the label as soon as StartRun
        // returns.
        shown.push_back(label->text);
        // At 1/60 s a frame this is 5 s for a countdown of 3, long enough for a second finish or a
        // stray tick to show.
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            if (label->text != shown.back()) shown.push_back(label->text);
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"})) << "time scale " << scale;
        // The starting 3 is shown but not ticked. Ticks begin with the first change and include
        // the 0.
        EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(countdown->isRunning());
        // Removed so that the next time scale starts without the old countdown in the world.
        Object::DestroyImmediate(go);
    }
}

TEST_F(WidgetsTest, CountdownSetInTheSceneStartsByItselfInItsFormat) {
    auto* go = GameObject::Create("countdown");
    // Kept off while the fields are filled in, as in a loaded scene, so the countdown finds them
    // set when it wakes.
    go->SetActive(false);
    auto* label = go->AddComponent<Text>();
    auto* countdown = go->AddComponent<TimeCountDown>();
    // 3600 + 2 x 60 + 5.7 seconds. The fraction is dropped, not rounded, which gives 5sec and not
    // 6.
    countdown->time = 3725.7f;
    countdown->isTimeFormat = true;
    countdown->prefixTxt = "Ends in ";
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "Ends in 1h 2m 5sec");
    EXPECT_TRUE(countdown->isRunning());
}

TEST_F(WidgetsTest, NumberRunningStepsAFrameAndCallsDoneOnce) {
    auto* go = GameObject::Create("number");
    auto* label = go->AddComponent<Text>();
    auto* run = go->AddComponent<NumberRunning>();
    Frames(1);  // a frame time of 1/60 s
    int done = 0;
    // Start and end are equal, so there is nothing to run: done is called inside startRun, and the
    // frames after it must not call it again.
    run->startRun(5, 5, 1.0f, [&] { ++done; });
    EXPECT_EQ(done, 1);
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text, "5");

    done = 0;
    run->startRun(0, 10, 1.0f, [&] { ++done; });
    int frames = 0;
    // The limit keeps a run that never ends from hanging the test.
    while (run->isRunning() && frames < 100) {
        Frames(1);
        ++frames;
    }
    // Ten units over one second would be 10/60 a frame, but each frame moves by a whole unit. The
    // run therefore ends after 10 frames, well before its second is over.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->text, "10");

    run->isDotFormat = true;
    run->prefix = "+";
    run->startRun(0, 12345, 0.0f, [&] { ++done; });
    Frames(1);
    EXPECT_FALSE(run->isRunning()) << "no duration reaches the end on the next frame";
    // The dot format groups the thousands with commas, and the prefix goes in front.
    EXPECT_EQ(label->text, "+12,345");
    // A negative duration acts like zero. The run may also go downwards and have no done action.
    run->startRun(100, 0, -2.0f, nullptr);
    Frames(1);
    EXPECT_EQ(label->text, "+0");
}

// ------------------------------------------------------------------ banner, one-time elements

TEST_F(WidgetsTest, BannerAreaTakesTheBannerHeightOnItsCanvas) {
    // The banner height follows from the width: 0.15 x 1080 = 162, plus a margin of 10, gives the
    // 172 checked below.
    Screen::SetSize(1080, 2400);
    auto* canvasObject = GameObject::Create("canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* go = Child(canvasObject, "banner");
    auto* rt = go->AddComponent<RectTransform>();
    rt->setAnchoredPosition({0, 2});
    auto* area = go->AddComponent<BannerArea>();
    auto* other = Child(canvasObject, "list")->AddComponent<RectTransform>();
    // Rects in this list have their lower edge raised to the banner height so that they end above
    // it.
    area->listReposition.emplace_back(other);
    int changed = 0;
    area->onSizeChanged.AddListener([&] { ++changed; });
    BannerArea::heightDevideWidth = 0.15f;
    Frames(1);
    EXPECT_NEAR(area->appliedHeight(), 172.0f, 1e-3);
    EXPECT_NEAR(rt->sizeDelta.y, 170.0f, 1e-3) << "172 less its anchored y";
    EXPECT_NEAR(other->offsetMin().y, 172.0f, 1e-3);
    EXPECT_EQ(changed, 1);
    Frames(3);
    EXPECT_EQ(changed, 1) << "applied only when the ratio changes";
    // A ratio of 0 means no banner, so the height falls back to the margin alone.
    BannerArea::heightDevideWidth = 0;
    Frames(1);
    EXPECT_NEAR(area->appliedHeight(), 10.0f, 1e-3) << "the margin stays without a banner";
    EXPECT_EQ(BannerArea::ins.get(), area);
}

TEST_F(WidgetsTest, OneTimeClickOfOneNameSharesItsState) {
    auto* a = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    auto* b = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    Frames(1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The click is remembered under the object's name, not for the instance: c, made later with
    // the same name, hides itself.
    a->Click();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    Object::DestroyImmediate(b->gameObject());
    auto* c = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    // A new element looks up the remembered state only once a frame has run.
    Frames(1);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // Clears the state for the name, so the next element made with it stays visible.
    c->ResetClick();
    auto* d = GameObject::Create("new-badge")->AddComponent<OneTimeClick>();
    Frames(1);
    EXPECT_TRUE(d->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, HideOnDisableHidesItsObjectAlsoWhenItsParentGoes) {
    auto* parent = GameObject::Create("panel");
    auto* child = Child(parent, "hint");
    auto* hide = child->AddComponent<HideOnDisable>();
    // Only the component is switched off here, and it takes its whole object with it.
    hide->setEnabled(false);
    EXPECT_FALSE(child->activeSelf());
    // Both the object and the component are switched back on, so that the next case depends on the
    // parent alone.
    child->SetActive(true);
    hide->setEnabled(true);
    parent->SetActive(false);
    // Checks the child's own flag, not just its state in the hierarchy. That flag is why the
    // parent's return does not bring it back.
    EXPECT_FALSE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy()) << "it stays hidden until shown again";
}

// ------------------------------------------------------------------ game-over sounds

TEST_F(WidgetsTest, TheGameOverAnimationsEventsPlayItsSounds) {
    auto* go = GameObject::Create("gameOver");
    auto* sounds = go->AddComponent<GameOverSounds>();
    sounds->deathSound = AudioClip::Create("death", 4800, 1, 48000);
    sounds->loopSound = AudioClip::Create("loop", 48000, 1, 48000);
    sounds->endSound = AudioClip::Create("end", 4800, 1, 48000);
    auto* animator = go->AddComponent<Animator>();
    // The sounds are started by events in the animation, so without the controller nothing below
    // could happen.
    ASSERT_TRUE(animator->LoadController("Animators/GameOver"));
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->Play("Death");
    // Half a second at 60 frames a second, still ahead of the event that starts the loop. The 35
    // frames after it bring the clip to about 1.08 s.
    Frames(30);
    EXPECT_NE(AudioManager2::Instance()->GetBgmClip(), sounds->loopSound);
    Frames(35);  // past 1.0 s
    EXPECT_EQ(AudioManager2::Instance()->GetBgmClip(), sounds->loopSound);
    animator->Play("End");
    // One frame is enough, so the closing sound starts right at the beginning of its state.
    Frames(1);
    EXPECT_EQ(AudioManager2::Instance()->GetBgmClip(), sounds->endSound);
}

}  // namespace
