// The stage's effect and animation helpers: touch splashes, frame animations, entrance and
// text animations, rotations from event texts, rings, random picks, line paths and the video
// tint. (Tap sprites and the health-bar pose act on the play; their tests are in gameplay.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/animation/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UI.h"
#include "engine/render/VideoPlayer.h"
#include "frame/ui/ColorFromVideo.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/LinePathUI.h"
#include "frame/core/LogicTrigger.h"
#include "frame/ui/MovingLoop.h"
#include "frame/ui/ObjectAnimation.h"
#include "frame/core/Pool.h"
#include "frame/core/RandomEnable.h"
#include "frame/ui/RoundRingEffect.h"
#include "frame/ui/ShowAnimationTranform.h"
#include "frame/ui/TextAnimation.h"
#include "frame/ui/TouchEffect.h"
#include "support/CountingTrigger.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using testsupport::CountingTrigger;

class VisualEffectsTest : public testsupport::EngineTest {
protected:
    // The sprites have no texture and equal sizes; the tests tell them apart by pointer alone.
    static std::vector<std::shared_ptr<Sprite>> Sprites(int n) {
        std::vector<std::shared_ptr<Sprite>> out;
        for (int i = 0; i < n; ++i) out.push_back(Sprite::Create(nullptr, {0, 0, 1, 1}));
        return out;
    }
};

// ------------------------------------------------------------------ TouchEffect

TEST_F(VisualEffectsTest, TouchEffectFiresTheLaneTriggerByTheSizeOfItsList) {
    // Builds a splash with the given number of triggers and leaves their raw pointers in `out`, in
    // list order, so the test can read each counter by its index.
    auto make = [](int triggers, std::vector<CountingTrigger*>* out) {
        auto* go = GameObject::Create("splash");
        auto* fx = go->AddComponent<TouchEffect>();
        for (int i = 0; i < triggers; ++i) {
            auto* t = GameObject::Create("t" + std::to_string(i))->AddComponent<CountingTrigger>();
            out->push_back(t);
            fx->listTrigger.emplace_back(t);
        }
        return fx;
    };
    std::vector<CountingTrigger*> eight, four, one;
    TouchEffect* fx8 = make(8, &eight);
    for (int i = 0; i < 40; ++i) fx8->Play(5);
    // Input 5 belongs to lane 1. With eight triggers a lane owns two, four apart, here 1 and 5.
    // Their sum of 40 shows that each play fires just one of them, and the long run gives the
    // random pick room to reach both.
    EXPECT_EQ(eight[1]->fired + eight[5]->fired, 40);
    EXPECT_GT(eight[1]->fired, 0) << "both of the lane's triggers come up";
    EXPECT_GT(eight[5]->fired, 0);
    make(4, &four)->Play(5);
    // With four triggers there is one per lane, so 5 always lands on index 1.
    EXPECT_EQ(four[1]->fired, 1);
    TouchEffect* fx1 = make(1, &one);
    fx1->Play(5);
    fx1->Play(-1);
    // A list of one fits neither the four nor the eight layout, so nothing fires, and a negative
    // input is ignored as well.
    EXPECT_EQ(one[0]->fired, 0);
}

TEST_F(VisualEffectsTest, TouchEffectColoursAndTurnsItsParticles) {
    auto* go = GameObject::Create("splash");
    auto* fx = go->AddComponent<TouchEffect>();
    auto* ps = go->AddComponent<ParticleSystem>();
    // The system is stopped and cleared first, so that isEmitting below can only be true because
    // Play started it.
    ps->Stop(true, true);
    fx->particle = ps;
    // Colours exist for lanes 0 and 1 only. Input 5 picks the second; input 6 is lane 2 and finds
    // none.
    fx->colorLane = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    fx->Play(5);  // lane 1
    EXPECT_EQ(ps->main.startColor, (Color{0, 1, 0, 1}));
    EXPECT_TRUE(ps->isEmitting());
    fx->Play(6);  // lane 2: no colour for it, the last one stays
    EXPECT_EQ(ps->main.startColor, (Color{0, 1, 0, 1}));
    fx->SetEffectDirection(true);
    // Turning the direction mirrors the particles through a negative y scale; x and z stay at 1.
    EXPECT_EQ(ps->transform()->localScale(), (Vector3{1, -1, 1}));
}

// ------------------------------------------------------------------ ImageAnimate

TEST_F(VisualEffectsTest, ImageAnimateShowsFrameZeroForTwoPeriodsAndStopsOnTheLast) {
    auto frames = Sprites(4);
    auto* go = GameObject::Create("anim");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<ImageAnimate>();
    anim->spriteList = frames;
    anim->timeChange = 0.1f;
    anim->isLoop = false;
    // Gives the index of the frame on screen, or -1 when the renderer shows none of them.
    auto shown = [&] {
        for (int i = 0; i < 4; ++i)
            if (renderer->sprite == frames[static_cast<size_t>(i)]) return i;
        return -1;
    };
    // Sampled in the middle of each tenth of a second.
    std::vector<int> seen;
    // Three frames are 0.05 s, half a period. With six frames between samples they fall at 0.05,
    // 0.15, 0.25 s and so on, well away from the moments of change where rounding could decide the
    // result. Frame 0 is seen at the first two, frame 3 from 0.45 s on.
    Frames(3);
    for (int i = 0; i < 7; ++i) {
        seen.push_back(shown());
        Frames(6);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2, 3, 3, 3}));
    EXPECT_FALSE(anim->isPlaying());

    // Named lists sit beside the default spriteList, and Play looks the name up among them.
    anim->dataList.push_back({"other", Sprites(2)});
    anim->Play("missing");
    EXPECT_EQ(anim->currentList(), frames) << "an unknown name plays the default frames";
    anim->Play("other");
    EXPECT_EQ(anim->currentList().size(), 2u);
}

// ------------------------------------------------------------------ ShowAnimationTranform

TEST_F(VisualEffectsTest, ZoomOutGrowsFromNothingToRestOnEachEnable) {
    auto* go = GameObject::Create("panel");
    // The object is off while it is set up, so the resting scale is in place before the first
    // enable and the animation starts when the test says so.
    go->SetActive(false);
    go->transform()->setLocalScale({2, 2, 1});
    go->AddComponent<ShowAnimationTranform>();
    // The second pass checks that the resting scale is still 2,2,1 after a full run, and was not
    // replaced by a value from the animation.
    for (int pass = 0; pass < 2; ++pass) {
        go->SetActive(true);
        // No frame has run since the object was enabled, so the zero scale must be set by the
        // enable itself; otherwise the panel would flash at full size.
        EXPECT_EQ(go->transform()->localScale(), (Vector3{0, 0, 0})) << "pass " << pass;
        Frames(15);
        // After 0.25 s of the 0.5 s the scale is half of its resting 2.
        EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4);
        Frames(15);
        EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 1}));
        go->SetActive(false);
    }
}

TEST_F(VisualEffectsTest, MoveFromLeftSlidesInFromMaxWidthEachTime) {
    auto* go = GameObject::Create("panel");
    go->SetActive(false);
    go->transform()->setLocalPosition({10, 4, 0});
    auto* show = go->AddComponent<ShowAnimationTranform>();
    show->showAnimType = ShowAnimType::MOVE_FROM_LEFT;
    show->maxWidth = 100;
    go->SetActive(true);
    // The start is the resting x less maxWidth: 10 - 100 = -90. y keeps its 4 throughout.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -90);
    Frames(30);
    EXPECT_EQ(go->transform()->localPosition(), (Vector3{10, 4, 0}));
    go->SetActive(false);
    // Switching off puts the panel back at its starting point, so the next enable does not show it
    // at rest before it slides.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -90);
}

// ------------------------------------------------------------------ TextAnimation

TEST_F(VisualEffectsTest, TextAnimationTypesOrSetsThenHides) {
    auto* go = GameObject::Create("lyric");
    auto* anim = go->AddComponent<TextAnimation>();
    anim->textUI = go->AddComponent<Text>();
    // With the typing switched off, Play sets the whole text in one go, and hiding then follows
    // its own rules.
    anim->isPlayAnimation = false;
    anim->Play("at once");
    EXPECT_EQ(anim->textUI->text, "") << "auto hide with no display time clears at once";

    anim->autoHideWhenFinish = false;
    anim->Play("stays");
    EXPECT_EQ(anim->textUI->text, "stays");

    anim->isPlayAnimation = true;
    anim->autoHideWhenFinish = true;
    anim->timeDisplayBeforeHide = 1;
    anim->Play("<color=#ff0000>ab</color>cd");  // four visible letters: 0.2 s
    // Each visible letter takes 0.05 s and tags take no time. Seven frames are about 0.117 s, so
    // two letters are out, with the closing tag already in place to keep the markup whole.
    Frames(7);
    EXPECT_EQ(anim->textUI->text, "<color=#ff0000>ab</color>");
    Frames(6);
    EXPECT_EQ(anim->textUI->text, "<color=#ff0000>ab</color>cd");
    // Typing ends at 0.2 s and the text stays for 1 s, so it goes at about 1.2 s. This check is at
    // 63 frames, 1.05 s; the next is at 78 frames, 1.3 s.
    Frames(50);
    EXPECT_EQ(anim->textUI->text, "<color=#ff0000>ab</color>cd");
    Frames(15);
    EXPECT_EQ(anim->textUI->text, "") << "cleared a second after typing ended";
}

// ------------------------------------------------------------------ ObjectAnimation

TEST_F(VisualEffectsTest, ObjectAnimationMakesItsPassesAndFiresTheTriggerEachTime) {
    auto* go = GameObject::Create("rotor");
    auto* anim = go->AddComponent<ObjectAnimation>();
    auto* trigger = go->AddComponent<LogicTrigger>();
    int fired = 0;
    trigger->OnTrigger.AddListener([&] { ++fired; });
    anim->SetLogicTrigger(trigger);
    // The text reads angles:duration:passes, here 90 degrees about z in 1.5 s, done twice. It is
    // sent by method name, so renaming RotateObject would break this route.
    go->SendMessage("RotateObject", std::string("0,0,90:1.5:2"));
    Frames(45);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 45, 0.05f);
    Frames(45);
    EXPECT_EQ(fired, 1);
    Frames(90);
    EXPECT_EQ(fired, 2);
    // Both passes are over after 3 s and z is 90, not 180, so the second pass does not add to the
    // first.
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 0.05f);
    // Another 1.5 s, long enough for a third pass, must bring no further trigger.
    Frames(90);
    EXPECT_EQ(fired, 2);
}

TEST_F(VisualEffectsTest, ObjectAnimationTextsThatDoNotReadStartNothing) {
    // Refused here are the empty text, missing or extra parts, two angles in place of three,
    // letters where numbers belong, a negative duration and a decimal comma, as in 1,5.
    for (const char* bad : {"", "0,0,90", "0,0:1:1", "a,b,c:1:1", "0,0,90:x:1", "0,0,90:1:1:1", "0,0,90:-1:1",
                            "0,0,90:1,5:2"}) {
        EXPECT_FALSE(ObjectAnimation::Parse(bad).has_value()) << bad;
    }
    // Blanks around the angles are accepted, as are a minus sign and a decimal point.
    const auto spec = ObjectAnimation::Parse(" 10 , -20.5 ,30:0.25:3");
    ASSERT_TRUE(spec.has_value());
    EXPECT_FLOAT_EQ(spec->angles.y, -20.5f);
    EXPECT_FLOAT_EQ(spec->duration, 0.25f);
    EXPECT_EQ(spec->loops, 3);

    auto* go = GameObject::Create("rotor");
    auto* anim = go->AddComponent<ObjectAnimation>();
    anim->RotateObjectByValue("nonsense");
    // A text that does not parse must not leave even an empty sequence running.
    EXPECT_EQ(Sequence::ActiveCount(), 0);
    anim->RotateObjectByValue("0,0,30:0.5:1");
    Frames(30);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 30, 0.05f);
}

// ------------------------------------------------------------------ rings, pools, random picks

TEST_F(VisualEffectsTest, RoundRingGrowsFadesAndGoesBackToItsPool) {
    auto* poolObject = GameObject::Create("pool");
    auto* pool = poolObject->AddComponent<Pool>();
    auto* templ = GameObject::Create("Ring");
    templ->SetActive(false);
    templ->AddComponent<SpriteRenderer>();
    // The template is inactive and its time is set before the pool uses it as a prefab, so the
    // rings taken from the pool run for 0.5 s.
    templ->AddComponent<RoundRingEffect>()->time = 0.5f;
    pool->prefab = templ;
    GameObject* ring = pool->GetItem();
    // The ring is given its pool here, which is how it can put itself back when it is done.
    ring->GetComponent<RoundRingEffect>()->Init(pool, {1, 0, 0, 1});
    Frames(15);
    // At 0.25 s, half of its time, the ring has a scale of 3.5 and its alpha has dropped from 1 to
    // 0.5.
    EXPECT_NEAR(ring->transform()->localScale().x, 3.5f, 1e-3);
    EXPECT_NEAR(ring->GetComponent<SpriteRenderer>()->color.a, 0.5f, 1e-3);
    // 31 frames in all, one more than the 0.5 s needs, so the ring has switched itself off and
    // joined the queue.
    Frames(16);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(pool->queuedCount(), 1);
    EXPECT_EQ(ring->name(), "Ring");
    EXPECT_EQ(pool->GetItem(), ring);
    EXPECT_EQ(ring->transform()->localScale(), (Vector3{0, 0, 0})) << "shown again from nothing";
}

TEST_F(VisualEffectsTest, RandomEnableShowsOneAndShortDelaysChangeNothing) {
    auto* go = GameObject::Create("picker");
    auto* pick = go->AddComponent<RandomEnable>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(GameObject::Create("o" + std::to_string(i)));
        pick->objects.emplace_back(objects.back());
    }
    // All three objects are active at this point, so a count of one also proves that the other two
    // were switched off.
    pick->RandomEnableObject();
    int active = 0;
    for (auto* o : objects) active += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);

    for (auto* o : objects) o->SetActive(true);
    // Two delays for three objects: the list is too short, so the call must leave everything as it
    // is, and not even switch the objects off.
    pick->timeDelays = {0.5f, 0.5f};
    pick->RandomEnableObjectDelay();
    for (auto* o : objects) EXPECT_TRUE(o->activeSelf());

    // The delays are equal, so the test does not depend on which object the random pick chooses:
    // none is on at once, and one is on after 0.55 s.
    pick->timeDelays = {0.5f, 0.5f, 0.5f};
    for (auto* o : objects) o->SetActive(false);
    pick->RandomEnableObjectDelay();
    active = 0;
    for (auto* o : objects) active += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 0) << "the picked one waits for its delay";
    RunFor(0.55);
    active = 0;
    for (auto* o : objects) active += o->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

// ------------------------------------------------------------------ paths, loops, poses, tints

TEST_F(VisualEffectsTest, LinePathDrawsOneStripPerPairAndNoneForOnePoint) {
    auto* go = GameObject::Create("path");
    auto* path = go->AddComponent<LinePathUI>();
    auto* templ = GameObject::Create("strip");
    templ->AddComponent<RectTransform>();
    path->lineTemplate = templ->AddComponent<Image>();
    path->container = go->transform();
    path->AddPoint({0, 0});
    path->DrawLines();
    // A single point has no partner, so there is nothing to draw.
    EXPECT_TRUE(path->lines().empty());
    path->AddPoint({100, 0});
    path->AddPoint({100, 2});
    path->DrawLines();
    ASSERT_EQ(path->lines().size(), 2u);
    // A strip is as long as the distance between its points, 5 thick, and centred between them:
    // from 0 to 100 its middle is at 50.
    EXPECT_EQ(path->lines()[0]->GetComponent<RectTransform>()->sizeDelta, (Vector2{100, 5}));
    EXPECT_EQ(path->lines()[0]->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{50, 0}));
    // These points are only 2 apart, yet the strip is 5 long: the length does not go below the
    // thickness.
    EXPECT_EQ(path->lines()[1]->GetComponent<RectTransform>()->sizeDelta, (Vector2{5, 5}));
    // The colour reaches strips that are already drawn, with no new DrawLines call.
    path->SetColor({0, 0, 1, 1});
    EXPECT_EQ(path->lines()[1]->color, (Color{0, 0, 1, 1}));
}

TEST_F(VisualEffectsTest, MovingLoopStaysWithinItsRange) {
    auto* go = GameObject::Create("mover");
    go->transform()->setPosition({0, 7, 1});
    go->AddComponent<MovingLoop>()->range = 3;
    // The swing can start at a random phase, so the test records how far it gets in 4 s instead of
    // expecting exact positions. It must come within half a unit of both ends without passing
    // either.
    float lo = 0, hi = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        lo = std::min(lo, go->transform()->position().x);
        hi = std::max(hi, go->transform()->position().x);
    }
    EXPECT_GE(lo, -3.0f);
    EXPECT_LE(hi, 3.0f);
    EXPECT_LT(lo, -2.5f);
    EXPECT_GT(hi, 2.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 7);
}

// A swing on a clock of its own stands where that clock says, whatever the game time, and a
// phase its owner set survives the object being switched off and on.
TEST_F(VisualEffectsTest, MovingLoopOnItsOwnClockKeepsTheOwnersPhase) {
    auto* go = GameObject::Create("mover");
    auto* swing = go->AddComponent<MovingLoop>();
    double clock = 0.0;
    // The swing reads the local variable through this function, so assigning to `clock` is all it
    // takes to move its time.
    swing->clock = [&clock] { return clock; };
    swing->SetPhase(0.25f, true);
    EXPECT_LT(swing->speed, 0.0f) << "turned";
    for (double at : {0.0, 1.3, 7.75}) {
        SCOPED_TRACE(at);
        clock = at;
        // Game time moves on by three frames while the clock stands still. The position must match
        // XAt exactly, so no frame time may leak into it.
        Frames(3);
        EXPECT_EQ(go->transform()->position().x, swing->XAt(at));
        EXPECT_EQ(swing->Now(), at);
    }
    // The position is taken for the same clock value before and after the switch, so any
    // difference could only come from a changed phase or speed.
    const float before = swing->XAt(2.0);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(swing->XAt(2.0), before) << "no new random phase on enable";
    EXPECT_LT(swing->speed, 0.0f);
    // The same phase unturned makes the speed positive again.
    swing->SetPhase(0.25f, false);
    EXPECT_GT(swing->speed, 0.0f);
}

TEST_F(VisualEffectsTest, ColorFromVideoReplaysOneStepAFrameAndNothingWithoutColours) {
    auto* go = GameObject::Create("tint");
    auto* video = go->AddComponent<VideoPlayer>();
    video->standIn.length = 10;
    video->url = "clip.mp4";
    auto* target = go->AddComponent<SpriteRenderer>();
    auto* tint = go->AddComponent<ColorFromVideo>();
    tint->videoPlayer = video;
    tint->targetSpriteRenderer = target;
    // This one has neither colours nor a video, and must stay idle where the other starts
    // replaying.
    auto* idle = GameObject::Create("idle")->AddComponent<ColorFromVideo>();
    tint->Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Each time belongs to the colour at the same index. The last lies at 5 s, far past the half
    // second played, so the result must be green and not blue.
    tint->ColorTimes = {0.1, 0.2, 5.0};
    Frames(1);
    EXPECT_FALSE(idle->isReplaying());
    EXPECT_TRUE(tint->isReplaying());
    video->Play();
    RunFor(0.5);
    EXPECT_EQ(target->color, (Color{0, 1, 0, 1})) << "past both early times, one a frame";
}

}  // namespace
