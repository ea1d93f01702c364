// The judgement text as templates hold it: the packaged template's parts and pictures, a copy
// whose references point into itself, and a template whose pictures or parts are missing.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "frame/FrameTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Callers compare the returned pointers with those held by components, so the checks rely on the
// same path giving the same loaded sprite each time. A missing picture gives null, which is why
// they assert on it before comparing: two nulls would count as equal.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    return engine::Resources::TryLoad<engine::Sprite>("Sprites/Judgement/" + name);
}

// Whether `part` is `root` or lies under it.
bool Under(const GameObject* part, const GameObject* root) {
    // The walk begins at the part itself, so a root counts as under itself. A null part gives
    // false instead of being followed.
    for (const engine::Transform* t = part ? part->transform() : nullptr; t; t = t->parent())
        if (t == root->transform()) return true;
    return false;
}

class JudgementTextPrefabTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Templates name their components by type, as in "TextScoreBonusEffect", so the frame's
        // types have to be registered before a test instantiates one.
        RegisterFrameTypes();
    }
};

TEST_F(JudgementTextPrefabTest, ThePackagedTemplateHasEveryPartAndPicture) {
    const auto prefab = engine::Resources::TryLoad<engine::Prefab>("Prefabs/JudgementText");
    ASSERT_NE(prefab, nullptr);
    // The capture has to be in place before the template is instantiated, since the warnings about
    // missing parts come from that step.
    engine::LogCapture log;
    GameObject* made = engine::Instantiate(*prefab);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    EXPECT_FALSE(made->activeSelf()) << "a template waits switched off";
    auto* text = made->GetComponent<TextScoreBonusEffect>();
    ASSERT_NE(text, nullptr);
    // These are asserted, not just expected, because the lines below follow the references.
    ASSERT_TRUE(text->container && text->ratingContainer && text->comboContainer && text->mainText);
    EXPECT_FALSE(text->container->activeSelf()) << "at rest between plays";
    // Each grade object is paired with the file name of its picture, so two pictures swapped
    // between grades would fail here even though both load.
    const std::pair<GameObject*, const char*> grades[] = {{text->gTextPerfect.get(), "perfect"},
                                                          {text->gTextGood.get(), "good"},
                                                          {text->gTextCool.get(), "cool"},
                                                          {text->gTextBad.get(), "bad"}};
    for (const auto& [grade, picture] : grades) {
        ASSERT_NE(grade, nullptr) << picture;
        EXPECT_TRUE(Under(grade, text->ratingContainer.get())) << picture;
        auto* renderer = grade->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << picture;
        ASSERT_NE(Picture(picture), nullptr) << picture;
        EXPECT_EQ(renderer->sprite, Picture(picture)) << picture;
    }
    ASSERT_EQ(text->numSprites.size(), 4u);
    for (const auto& place : text->numSprites) {
        ASSERT_NE(place.get(), nullptr);
        EXPECT_TRUE(Under(place->gameObject(), text->comboContainer.get()));
    }
    // Leftmost first.
    for (size_t i = 1; i < 4; ++i)
        EXPECT_LT(text->numSprites[i - 1]->transform()->position().x, text->numSprites[i]->transform()->position().x);
    // The index in this list is the digit it shows, so order matters as much as presence.
    ASSERT_EQ(text->numSpritesSource.size(), 10u);
    for (int d = 0; d < 10; ++d) {
        ASSERT_NE(Picture("digit_" + std::to_string(d)), nullptr) << d;
        EXPECT_EQ(text->numSpritesSource[static_cast<size_t>(d)], Picture("digit_" + std::to_string(d))) << d;
    }
    // The timing line is a label on a world-space canvas inside the container.
    EXPECT_TRUE(Under(text->mainText->gameObject(), text->container.get()));
    // The label itself need not carry a canvas; the lookup gives the one it belongs to.
    const engine::Canvas* canvas = engine::Canvas::Of(text->mainText->gameObject());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::WorldSpace);

    // A copy (what the hit pool makes) refers to its own parts.
    GameObject* copy = engine::Instantiate(made);
    auto* copied = copy->GetComponent<TextScoreBonusEffect>();
    ASSERT_NE(copied, nullptr);
    // Had the copy kept the template's references, these parts would lie under the original
    // object, and playing an effect on the copy would move the template instead.
    for (const GameObject* part : {copied->gTextPerfect.get(), copied->gTextBad.get(), copied->container.get(),
                                   copied->numSprites[3]->gameObject(), copied->mainText->gameObject()})
        EXPECT_TRUE(Under(part, copy));
    // Only objects are duplicated. The pictures are shared, so both lists hold the same ten
    // pointers.
    EXPECT_EQ(copied->numSpritesSource, text->numSpritesSource);
}

TEST_F(JudgementTextPrefabTest, AMissingDigitPictureKeepsItsPlaceAndAMissingPartStaysEmpty) {
    // Nine digits name real pictures; digit 3 names a resource that does not exist.
    json digits = json::array();
    for (int d = 0; d < 10; ++d)
        digits.push_back(d == 3 ? json{{"resource", "Sprites/Judgement/no_such_digit"}}
                                : json{{"resource", "Sprites/Judgement/digit_" + std::to_string(d)}});
    // Part paths start below the template's root, so "Container/Perfect" is a grandchild of
    // "Text". gTextGood names a part that is not there, and several other fields, among them
    // colorEffectBad and mainText, are left out altogether. Only two digit places are given.
    const json text = {
        {"name", "Text"},
        {"components", json::array({{{"type", "TextScoreBonusEffect"},
                                     {"gTextPerfect", "Container/Perfect"},
                                     {"gTextGood", "Container/NoSuchGrade"},
                                     {"container", "Container"},
                                     {"colorEffectGood", {0, 1, 0, 0.5}},
                                     {"numSprites", json::array({{{"ref", "Container/D0"}, {"component", "SpriteRenderer"}},
                                                                 {{"ref", "Container/D1"}, {"component", "SpriteRenderer"}}})},
                                     {"numSpritesSource", std::move(digits)}}})},
        {"children", json::array({{{"name", "Container"},
                                   {"children", json::array({{{"name", "Perfect"},
                                                              {"components", json::array({{{"type", "SpriteRenderer"}}})}},
                                                             {{"name", "D0"},
                                                              {"components", json::array({{{"type", "SpriteRenderer"}}})}},
                                                             {{"name", "D1"},
                                                              {"components", json::array({{{"type", "SpriteRenderer"}}})}}})}}})}};
    engine::LogCapture log;
    GameObject* made = engine::Instantiate(*engine::Prefab::FromJson(text, "Prefabs/broken"));
    ASSERT_NE(made, nullptr);
    auto* effect = made->GetComponent<TextScoreBonusEffect>();
    ASSERT_NE(effect, nullptr);
    // The two faults are reported separately: a picture that cannot be loaded names its digit, a
    // path that leads nowhere names the part. Neither stops the rest of the template from being
    // built.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TextScoreBonusEffect has no picture for digit 3"));
    EXPECT_TRUE(log.Contains("NoSuchGrade"));
    ASSERT_EQ(effect->numSpritesSource.size(), 10u);
    // The empty entry keeps index and digit equal. If it were dropped, digit_4 would move to index
    // 3 and every later digit would show the wrong picture.
    EXPECT_EQ(effect->numSpritesSource[3], nullptr);
    EXPECT_EQ(effect->numSpritesSource[4], Picture("digit_4")) << "the pictures after it keep their digits";
    EXPECT_FALSE(effect->gTextGood);
    EXPECT_EQ(effect->colorEffectGood, (engine::Color{0, 1, 0, 0.5f}));
    // A colour the template leaves out stays white.
    EXPECT_EQ(effect->colorEffectBad, engine::Color::white());
    ASSERT_EQ(effect->numSprites.size(), 2u);

    // Playing the missing grade and the missing digit shows what there is.
    made->SetActive(true);
    // One frame after activation lets the component start before it is asked to play.
    Frames(1);
    effect->PlayEffectByState(JudgeResult::GOOD, "34", "", 121);
    // With no object for GOOD, no other grade may be shown in its place.
    EXPECT_FALSE(effect->gTextPerfect->activeSelf());
    // Neither "34" nor 121 contains a 0, so the 0 in the first place is a leading one. The place
    // after it is expected to hold no picture, as digit 3 has none, and that must not break the
    // play.
    EXPECT_TRUE(effect->numSprites[0]->gameObject()->activeSelf());
    EXPECT_EQ(effect->numSprites[0]->sprite, Picture("digit_0"));
    EXPECT_EQ(effect->numSprites[1]->sprite, nullptr);
    // At 60 frames a second this is just over one second, after which the effect has to have put
    // its container back to rest by itself.
    Frames(61);
    EXPECT_FALSE(effect->container->activeSelf());
}

}  // namespace
