// The hit text: both layouts, the digit rules, the one-second sequence that ends back in the
// pool at rest, Preview and the upgrade of a three-place template.
#include "frame/ui/TextScoreBonusEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/animation/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "frame/core/GameLog.h"
#include "frame/core/SceneObjectPool.h"
#include "frame/ui/SettingController.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Both the grades and the digits get their resting height here through y: 1 for a grade, -1 for a
// digit. The sequence test measures its movement from those heights. SetParent with false drops
// the world position, and the local one is then set outright, so the parent's place does not
// matter.
GameObject* Child(GameObject* parent, const std::string& name, float y = 0) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition({0, y, 0});
    return go;
}

// Each test starts with ten digit pictures and a holder object. The holder is the parent of the
// templates and is handed to the pools as the transform for their objects.
class TextScoreBonusEffectTest : public testsupport::EngineTest {
protected:
    // The index is the digit the picture stands for. Shown() finds a digit by comparing pointers,
    // so the ten entries must be ten separate sprites; their texture is null because nothing looks
    // at it.
    std::vector<std::shared_ptr<Sprite>> digits;
    GameObject* holder = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        for (int i = 0; i < 10; ++i) digits.push_back(Sprite::Create(nullptr, {0, 0, 10, 10}));
        holder = GameObject::Create("holder");
    }
    void TearDown() override {
        // Several tests end while an effect is still playing; the digit test, for example, runs no
        // frame after its last play. What is left over is stopped before the base fixture takes
        // the scene down.
        Sequence::KillAll();
        Tween::KillAll();
        EngineTest::TearDown();
    }

    // A template with the full layout; its digit row holds `places` renderers of which the
    // component lists the first `listed`.
    GameObject* FullTemplate(int places, int listed) {
        // The tree is hit > container > rating (four grades), combo > row (digits) and text.
        // Setting the container field is what selects the full layout; the simple-layout test
        // leaves it empty.
        auto* root = GameObject::Create("hit");
        root->transform()->SetParent(holder->transform(), false);
        auto* fx = root->AddComponent<TextScoreBonusEffect>();
        auto* container = Child(root, "container");
        auto* rating = Child(container, "rating");
        fx->container = container;
        fx->ratingContainer = rating;
        GameObject* grades[4];
        const char* names[4] = {"perfect", "good", "cool", "bad"};
        for (int i = 0; i < 4; ++i) {
            grades[i] = Child(rating, names[i], 1.0f);
            grades[i]->AddComponent<SpriteRenderer>();
        }
        fx->gTextPerfect = grades[0];
        fx->gTextGood = grades[1];
        fx->gTextCool = grades[2];
        fx->gTextBad = grades[3];
        auto* combo = Child(container, "combo");
        fx->comboContainer = combo;
        auto* row = Child(combo, "row");
        for (int i = 0; i < places; ++i) {
            auto* r = Child(row, "d" + std::to_string(i), -1.0f)->AddComponent<SpriteRenderer>();
            // Places from `listed` on exist in the row but not in the component's list.
            // FullTemplate(4, 3) lists d0 to d2 and leaves d3 for the component to find.
            if (i < listed) fx->numSprites.emplace_back(r);
        }
        fx->numSpritesSource = digits;
        fx->mainText = Child(container, "text")->AddComponent<Text>();
        // The container starts hidden, so a test that finds it active knows that playing or
        // previewing switched it on.
        container->SetActive(false);
        return root;
    }

    // Returns the component of the object the pool hands out, so changes to a template must be
    // made before this call. The frame has to run before the first play, as Start does its work
    // there.
    TextScoreBonusEffect* Take(SceneObjectPool& pool, GameObject* templateObject) {
        pool.AddNew(templateObject, holder->transform());
        GameObject* go = pool.Get();
        Frames(1);  // Start runs
        return go->GetComponent<TextScoreBonusEffect>();
    }

    // The digit each place shows, -1 for a hidden place.
    std::vector<int> Shown(const TextScoreBonusEffect& fx) const {
        std::vector<int> out;
        for (auto& place : fx.numSprites) {
            // The place's own flag is read, not the state inherited from its parents, so the
            // result does not depend on whether the container is showing.
            if (!place->gameObject()->activeSelf()) {
                out.push_back(-1);
                continue;
            }
            // -2 stays when the place is active but its picture is none of the ten, as with a null
            // sprite. That keeps an empty place apart from a hidden one, which is -1.
            int value = -2;
            for (int d = 0; d < 10; ++d)
                if (place->sprite == digits[static_cast<size_t>(d)]) value = d;
            out.push_back(value);
        }
        return out;
    }
};

// An empty combo and "0" show no digits. Otherwise the number is padded on the left to three
// digits, so "5" reads 005 and leaves the fourth place hidden, and beyond four digits the end is
// cut: "12345" shows 1234.
TEST_F(TextScoreBonusEffectTest, DigitsArePaddedToThreeAndCutToThePlaces) {
    SceneObjectPool pool;
    auto* templateObject = FullTemplate(4, 3);
    TextScoreBonusEffect* fx = Take(pool, templateObject);
    ASSERT_EQ(fx->numSprites.size(), 4u) << "a three-place template with a fourth place in its row is upgraded";
    struct Case {
        std::string combo;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"", {-1, -1, -1, -1}},       {"0", {-1, -1, -1, -1}},   {"5", {0, 0, 5, -1}},
        {"42", {0, 4, 2, -1}},        {"1234", {1, 2, 3, 4}},    {"12345", {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // No frame runs between the cases, so each play begins on an object whose previous
        // sequence has not finished, and must still set every place correctly.
        fx->PlayEffectByState(JudgeResult::GOOD, c.combo, "12ms", 7);
        EXPECT_EQ(Shown(*fx), c.shown) << "combo '" << c.combo << "'";
    }
    EXPECT_TRUE(fx->gTextGood->activeSelf());
    EXPECT_FALSE(fx->gTextPerfect->activeSelf());
    EXPECT_EQ(fx->gTextGood->GetComponent<SpriteRenderer>()->sortingOrder, 7);
    EXPECT_EQ(fx->mainText->text, "12ms");
}

TEST_F(TextScoreBonusEffectTest, AfterOneSecondTheEffectIsBackInItsPoolAtRest) {
    SceneObjectPool pool;
    TextScoreBonusEffect* fx = Take(pool, FullTemplate(4, 4));
    fx->PlayEffectByState(JudgeResult::PERFECT, "5", "-3ms", 1);
    GameObject* perfect = fx->gTextPerfect.get();
    // Halfway through, grade and digits have both risen by 0.3: the grade from 1.0 to 1.3 and the
    // digits from -1.0 to -0.7.
    Frames(30);  // 0.5 s
    EXPECT_NEAR(perfect->transform()->localPosition().y, 1.3f, 1e-4);
    EXPECT_NEAR(fx->numSprites[0]->transform()->localPosition().y, -0.7f, 1e-4);
    // At 0.75 s the fade is under way but the object is still in use, so the container is on and
    // the pool has nothing free.
    Frames(15);
    EXPECT_LT(perfect->GetComponent<SpriteRenderer>()->color.a, 1.0f);
    EXPECT_TRUE(fx->container->activeSelf());
    EXPECT_EQ(pool.freeObjects().size(), 0u);
    Frames(15);  // 1.0 s
    // Heights and alpha must be back at their starting values by the time the object is free, or
    // the next hit to take it from the pool would begin displaced and faded.
    EXPECT_FALSE(fx->container->activeSelf());
    EXPECT_FLOAT_EQ(perfect->transform()->localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(perfect->GetComponent<SpriteRenderer>()->color.a, 1.0f);
    for (auto& place : fx->numSprites) {
        EXPECT_FLOAT_EQ(place->transform()->localPosition().y, -1.0f);
        EXPECT_FLOAT_EQ(place->color.a, 1.0f);
    }
    EXPECT_FLOAT_EQ(fx->mainText->color.a, 1.0f);
    ASSERT_EQ(pool.freeObjects().size(), 1u);
    EXPECT_EQ(pool.freeObjects()[0].get(), fx->gameObject());
}

TEST_F(TextScoreBonusEffectTest, RatingSwitchedOffStillRunsTheWholeSequence) {
    SettingController::IsShowRating(false);
    SceneObjectPool pool;
    TextScoreBonusEffect* fx = Take(pool, FullTemplate(4, 4));
    // With an empty combo all digits are hidden, yet the combo container itself stays on. Only the
    // rating container follows the setting.
    fx->PlayEffectByState(JudgeResult::BAD, "", "", 1);
    EXPECT_FALSE(fx->ratingContainer->activeSelf());
    EXPECT_TRUE(fx->comboContainer->activeSelf());
    // The return to the pool comes at the end of the sequence, so one free object after 60 frames
    // shows that the hidden rating did not cut it short or stall it.
    Frames(60);
    EXPECT_EQ(pool.freeObjects().size(), 1u);
}

TEST_F(TextScoreBonusEffectTest, WithoutContainerTheTextShowsXAndTheComboInTheGradeColour) {
    auto* root = GameObject::Create("simple");
    // There is no pool and no frame before the first play here, so the simple layout has to work
    // without either. The third argument has no effect on it.
    auto* fx = root->AddComponent<TextScoreBonusEffect>();
    auto* perfect = Child(root, "perfect");
    perfect->AddComponent<SpriteRenderer>();
    fx->gTextPerfect = perfect;
    fx->mainText = Child(root, "text")->AddComponent<Text>();
    fx->colorEffectPerfect = {1, 0.5f, 0, 0.8f};
    fx->PlayEffectByState(JudgeResult::PERFECT, "5", "ignored", 3);
    EXPECT_EQ(fx->mainText->text, "x5");
    EXPECT_EQ(fx->mainText->color, (Color{1, 0.5f, 0, 0.8f}));
    // The text pops from half size to full size in 6 frames, a tenth of a second. The starting z
    // of 0 is part of the expected value.
    EXPECT_EQ(fx->mainText->transform()->localScale(), (Vector3{0.5f, 0.5f, 0}));
    Frames(6);
    EXPECT_EQ(fx->mainText->transform()->localScale(), (Vector3{1, 1, 1}));
    Frames(54);
    // At one second the grade is switched off and the text is left at alpha 0, whereas the full
    // layout puts its alpha back to 1.
    EXPECT_FALSE(perfect->activeSelf());
    EXPECT_FLOAT_EQ(fx->mainText->color.a, 0.0f);
    // The "x" is written even when there is no combo to follow it.
    fx->PlayEffectByState(JudgeResult::PERFECT, "", "", 3);
    EXPECT_EQ(fx->mainText->text, "x");
}

TEST_F(TextScoreBonusEffectTest, PreviewShowsPerfectOverTheFirstDigits) {
    SceneObjectPool pool;
    TextScoreBonusEffect* fx = Take(pool, FullTemplate(4, 4));
    fx->Preview();
    EXPECT_TRUE(fx->container->activeSelf());
    EXPECT_TRUE(fx->gTextPerfect->activeSelf());
    EXPECT_EQ(fx->gTextPerfect->GetComponent<SpriteRenderer>()->sortingOrder, 200);
    // Preview puts picture i in place i, so all four places are filled, without the padding rule
    // that a combo goes through.
    EXPECT_EQ(Shown(*fx), (std::vector<int>{0, 1, 2, 3}));
}

// The same object plays all four grades in turn, so each step also proves that the grade before it
// was switched off.
TEST_F(TextScoreBonusEffectTest, EachJudgementShowsItsOwnGradeAloneAtTheGivenOrder) {
    SceneObjectPool pool;
    TextScoreBonusEffect* fx = Take(pool, FullTemplate(4, 4));
    struct Case {
        JudgeResult grade;
        GameObject* shown;
    };
    const Case cases[] = {{JudgeResult::PERFECT, fx->gTextPerfect.get()},
                          {JudgeResult::GOOD, fx->gTextGood.get()},
                          {JudgeResult::COOL, fx->gTextCool.get()},
                          {JudgeResult::BAD, fx->gTextBad.get()}};
    int order = 120;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown->name());
        fx->PlayEffectByState(c.grade, "7", "", ++order);
        for (GameObject* g : {fx->gTextPerfect.get(), fx->gTextGood.get(), fx->gTextCool.get(), fx->gTextBad.get()})
            EXPECT_EQ(g->activeSelf(), g == c.shown) << g->name();
        EXPECT_EQ(c.shown->GetComponent<SpriteRenderer>()->sortingOrder, order);
        // "7" is shown as 007, so only the first three places are in use and need the new order.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(fx->numSprites[i]->sortingOrder, order) << "place " << i;
    }
    // A value outside the four changes nothing.
    fx->PlayEffectByState(static_cast<JudgeResult>(4), "9", "x", 200);
    // The state is still that of the BAD play before it: order 124 and digits 007, not order 200
    // and 009.
    EXPECT_TRUE(fx->gTextBad->activeSelf());
    EXPECT_EQ(fx->gTextBad->GetComponent<SpriteRenderer>()->sortingOrder, order);
    EXPECT_EQ(Shown(*fx), (std::vector<int>{0, 0, 7, -1}));
}

TEST_F(TextScoreBonusEffectTest, TwoQuickHitsPlayOnTwoPooledObjectsTheNewerOnTop) {
    SceneObjectPool pool;
    GameObject* templateObject = FullTemplate(4, 4);
    // The template is added twice so that two Get calls can both be served while neither object
    // has been returned.
    pool.AddNew(templateObject, holder->transform());
    pool.AddNew(templateObject, holder->transform());
    GameObject* first = pool.Get();
    Frames(10);
    GameObject* second = pool.Get();
    ASSERT_NE(first, second);
    // The second object was taken after the ten frames above, so it needs a frame of its own for
    // Start before it can play.
    Frames(1);
    auto* older = first->GetComponent<TextScoreBonusEffect>();
    auto* newer = second->GetComponent<TextScoreBonusEffect>();
    older->PlayEffectByState(JudgeResult::PERFECT, "1", "", 121);
    Frames(6);
    newer->PlayEffectByState(JudgeResult::GOOD, "2", "", 122);
    EXPECT_GT(newer->gTextGood->GetComponent<SpriteRenderer>()->sortingOrder,
              older->gTextPerfect->GetComponent<SpriteRenderer>()->sortingOrder);
    EXPECT_GT(newer->numSprites[2]->sortingOrder, older->numSprites[2]->sortingOrder);
    EXPECT_EQ(Shown(*older), (std::vector<int>{0, 0, 1, -1}));
    EXPECT_EQ(Shown(*newer), (std::vector<int>{0, 0, 2, -1}));
    // Each goes back after its own second: the older first.
    Frames(55);
    // The older has now played 61 frames and the newer 55, so only the first is past its 60. Six
    // more frames bring the newer to 61. The free list keeps the order of return.
    ASSERT_EQ(pool.freeObjects().size(), 1u);
    EXPECT_EQ(pool.freeObjects()[0].get(), first);
    EXPECT_TRUE(newer->container->activeSelf());
    Frames(6);
    ASSERT_EQ(pool.freeObjects().size(), 2u);
    EXPECT_EQ(pool.freeObjects()[1].get(), second);
}

TEST_F(TextScoreBonusEffectTest, AMissingGradeObjectOrDigitPictureIsLoggedAndTheRestStillPlays) {
    GameLog::SetEnabled(true);
    SceneObjectPool pool;
    GameObject* templateObject = FullTemplate(4, 4);
    auto* source = templateObject->GetComponent<TextScoreBonusEffect>();
    Object::Destroy(source->gTextCool.get());
    // The frame lets the destruction finish before the pool is given the template, so that the
    // object under test starts with an empty grade reference.
    Frames(1);
    source->numSpritesSource[5] = nullptr;
    TextScoreBonusEffect* fx = Take(pool, templateObject);
    ASSERT_FALSE(fx->gTextCool);
    // Capturing starts after the set-up, so the messages found below come from the play itself.
    LogCapture log;
    fx->PlayEffectByState(JudgeResult::COOL, "15", "3ms", 130);
    EXPECT_TRUE(log.Contains("no grade object to show"));
    EXPECT_TRUE(log.Contains("no picture for '5' in combo 15"));
    // No other grade steps in for the missing one.
    for (GameObject* g : {fx->gTextPerfect.get(), fx->gTextGood.get(), fx->gTextBad.get()}) EXPECT_FALSE(g->activeSelf());
    // The place of the missing picture stays, empty; the others show their digits.
    EXPECT_EQ(Shown(*fx), (std::vector<int>{0, 1, -2, -1}));
    EXPECT_EQ(fx->numSprites[2]->sprite, nullptr);
    EXPECT_EQ(fx->mainText->text, "3ms");
    // One frame past the second. Neither gap may keep the effect from finishing, or its object
    // would never return to the pool.
    Frames(61);
    EXPECT_FALSE(fx->container->activeSelf());
    ASSERT_EQ(pool.freeObjects().size(), 1u);
    // A grade object whose picture is missing (the template's have none) shows, and says so.
    log.Clear();
    GameObject* again = pool.Get();
    Frames(1);
    // It was the only free object, so the pool must hand the same one out again, and fx still
    // points to its component.
    ASSERT_EQ(again, fx->gameObject());
    fx->PlayEffectByState(JudgeResult::PERFECT, "2", "", 131);
    EXPECT_TRUE(fx->gTextPerfect->activeSelf());
    EXPECT_TRUE(log.Contains("grade object perfect has no picture"));
}

}  // namespace
