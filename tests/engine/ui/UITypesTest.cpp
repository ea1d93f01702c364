// The engine's UI components as prefabs hold them: fields, references, sprites from image
// files, colours in both forms, persistent click entries, and bad values left at defaults.
#include "engine/ui/UITypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Receives the persistent clicks of the prefab's button. The method without an argument and the
// one taking an int change different fields, so a check can tell which kind of entry ran.
class ClickCounter : public Component {
public:
    int clicks = 0;
    int last = 0;
    void Count() { ++clicks; }
    void Add(int n) { last = n; }
};

class UITypesTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;
    void SetUp() override {
        EngineTest::SetUp();
        RegisterUITypes();
        // The initialiser of a function-local static runs once per process, so ClickCounter and
        // its two methods are registered a single time although SetUp runs before each test.
        static const bool registered = [] {
            ComponentRegistry::Register<ClickCounter>("ClickCounter");
            Messages::Register<ClickCounter>("Count", &ClickCounter::Count);
            Messages::Register<ClickCounter, int>("Add", &ClickCounter::Add);
            return true;
        }();
        (void)registered;
        // Loads by name, such as "Sprites/dot" and "Door", are looked up under this folder, so it
        // has to be set before a test instantiates a prefab.
        Application::SetStreamingAssetsPath(assets.path());
        std::filesystem::create_directories(assets / "Sprites");
        // Width and height differ so that swapped sides would show up in the sprite's rect. The
        // checks read the size of the picture, not its colours.
        Texture2D picture(4, 2);
        picture.SetPixel(0, 0, {255, 0, 0, 255});
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file, so a later load finds the whole picture. Binary mode keeps the PNG bytes from
        // being changed by newline translation.
        std::ofstream(assets / "Sprites/dot.png", std::ios::binary) << picture.EncodeToPNG();
    }
    void TearDown() override {
        // The path is shared state that outlives the fixture, while the folder goes away with the
        // assets member. Clearing it keeps the next test from pointing at a folder that is gone.
        Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }
};

TEST_F(UITypesTest, PrefabBuildsACanvasWithWiredWidgets) {
    // The bad values sit among good ones on purpose: a word for fadeDuration, a string for
    // interactable and a click target that does not exist. An empty "ref" leads to the root, where
    // the ClickCounter is; the other references name objects under it.
    const nlohmann::json j = R"({
      "name": "Root",
      "components": [ { "type": "RectTransform" },
                      { "type": "Canvas", "sortingOrder": 7, "renderMode": "ScreenSpaceOverlay" },
                      { "type": "ClickCounter" } ],
      "children": [
        { "name": "Icon", "components": [
            { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
              "anchoredPosition": [10, -20], "sizeDelta": [64, 32] },
            { "type": "Image", "sprite": { "resource": "Sprites/dot" }, "color": "#A0DDFF", "preserveAspect": true,
              "raycastTarget": false } ] },
        { "name": "Label", "components": [
            { "type": "RectTransform" },
            { "type": "Text", "text": "Hello", "fontSize": 30, "alignment": "MiddleCenter",
              "horizontalOverflow": "Overflow", "color": [0, 0, 0, 0.5] } ] },
        { "name": "Go", "components": [
            { "type": "RectTransform" }, { "type": "Image" },
            { "type": "Button", "targetGraphic": { "ref": "Icon", "component": "Image" },
              "colors": { "normalColor": [0.5, 0.5, 0.5, 1], "disabledColor": "#FF0000", "colorMultiplier": 2,
                          "fadeDuration": "slow" },
              "onClick": [ { "target": { "ref": "", "component": "ClickCounter" }, "method": "Count" },
                                             { "target": { "ref": "", "component": "ClickCounter" }, "method": "Add",
                                               "argument": 4 },
                                             { "target": { "ref": "Missing", "component": "ClickCounter" },
                                               "method": "Count" } ] } ] },
        { "name": "Volume", "components": [
            { "type": "RectTransform" },
            { "type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 3.4 },
            { "type": "Toggle", "isOn": true, "interactable": "not a bool" } ] } ] })"_json;
    // The capture has to exist before Instantiate, because the line about the missing target is
    // written while the references are being wired.
    LogCapture log;
    GameObject* root = Instantiate(*Prefab::FromJson(j, "Test/Root"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 7);

    auto* iconRt = root->transform()->Find("Icon")->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(iconRt, nullptr);
    EXPECT_EQ(iconRt->anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(iconRt->anchoredPosition(), (Vector2{10, -20}));
    EXPECT_EQ(iconRt->sizeDelta, (Vector2{64, 32}));
    auto* icon = iconRt->GetComponent<Image>();
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->rect, (Rect{0, 0, 4, 2}));
    // The size came from the picture's header; its pixels wait for something to read them.
    ASSERT_TRUE(icon->sprite->texture);
    // The order of these three checks matters. Calling pixels() is what decodes the picture, so
    // asking for decodePending() afterwards gives the opposite answer. The size is 4 * 2 pixels
    // with four channels, 32 in all.
    EXPECT_TRUE(icon->sprite->texture->decodePending());
    EXPECT_EQ(icon->sprite->texture->pixels().size(), 4u * 2u * 4u);
    EXPECT_FALSE(icon->sprite->texture->decodePending());
    // The hex form is split into pairs and divided by 255: A0 is 160, about 0.627, and DD is 221,
    // about 0.867.
    EXPECT_NEAR(icon->color.r, 160 / 255.0f, 1e-6);
    EXPECT_NEAR(icon->color.g, 221 / 255.0f, 1e-6);
    EXPECT_FALSE(icon->raycastTarget);
    EXPECT_TRUE(icon->preserveAspect);

    auto* label = root->transform()->Find("Label")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->fontSize, 30);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->horizontalOverflow, HorizontalWrapMode::Overflow);
    // The array form is taken as it stands, with the fourth number as alpha.
    EXPECT_EQ(label->color, (Color{0, 0, 0, 0.5f}));

    // Two entries name a present target; the missing one is left out with a log line.
    auto* go = root->transform()->Find("Go")->gameObject()->GetComponent<Button>();
    EXPECT_EQ(go->onClick.GetPersistentEventCount(), 2);
    EXPECT_TRUE(log.Contains("no object at 'Missing'"));
    // The colour block: the keys given, the defaults for the others and for a bad value.
    EXPECT_EQ(go->colors.normalColor, (Color{0.5f, 0.5f, 0.5f, 1}));
    // Six hex digits carry no alpha, so the colour comes out opaque.
    EXPECT_EQ(go->colors.disabledColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(go->colors.colorMultiplier, 2);
    // Comparing with a fresh ColorBlock keeps the check right if the defaults change. fadeDuration
    // had a value of the wrong type, pressedColor had no key at all, and both end at the default.
    EXPECT_EQ(go->colors.fadeDuration, ColorBlock{}.fadeDuration);
    EXPECT_EQ(go->colors.pressedColor, ColorBlock{}.pressedColor);
    // The button's own object has an Image too, so this shows that the explicit reference to Icon
    // wins over it, for the stored field and for the graphic that gets tinted.
    EXPECT_EQ(go->targetGraphic.get(), icon);
    EXPECT_EQ(go->TintedGraphic(), icon);
    // One click runs both wired entries: Count raises clicks to 1 and Add passes on its stored
    // argument 4. Had the entry for the missing object been wired to the root instead, clicks
    // would be 2.
    go->Click();
    EXPECT_EQ(root->GetComponent<ClickCounter>()->clicks, 1);
    EXPECT_EQ(root->GetComponent<ClickCounter>()->last, 4);

    auto* volume = root->transform()->Find("Volume")->gameObject();
    // With wholeNumbers set, 3.4 is rounded to 3. It lies inside the range 0 to 10, so the limits
    // play no part.
    EXPECT_FLOAT_EQ(volume->GetComponent<Slider>()->value(), 3);
    EXPECT_TRUE(volume->GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(volume->GetComponent<Toggle>()->interactable);  // a bad value keeps the default
}

TEST_F(UITypesTest, ABadColourOrPictureLeavesTheFieldAlone) {
    // Three cases: a hex string with digits outside 0 to F, an array with a word as its second
    // channel, and a colour name that is known.
    const nlohmann::json j = {{"a", "#GG0000"}, {"b", {1, "x", 0}}, {"c", "navy"}};
    // Each starts at 0.5 in all channels. The array in "b" begins with a valid 1, so a reader that
    // wrote channel by channel before noticing the bad one would be caught.
    Color a{0.5f, 0.5f, 0.5f, 0.5f}, b = a, c = a;
    fields::ReadColor(j, "a", a);
    fields::ReadColor(j, "b", b);
    fields::ReadColor(j, "c", c);
    EXPECT_EQ(a, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(b, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    // Navy has a blue of 128, about 0.50196. That is close to the starting 0.5, and the tolerance
    // of 1e-6 is what tells a colour that was read from one left alone.
    EXPECT_NEAR(c.b, 128 / 255.0f, 1e-6);
    // A file that is not an image yields no sprite and a log line.
    std::ofstream(assets / "Sprites/bad.png") << "not a picture";
    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>("Sprites/bad"), nullptr);
    EXPECT_TRUE(log.Contains("is not an image"));
}

TEST_F(UITypesTest, AnAnimatorTakesItsControllerSpeedAndOwnParameters) {
    std::ofstream(assets / "Door.json") << R"({"defaultState": "Shut", "parameters": [{"name": "Open", "type": "Trigger"}],
        "states": [{"name": "Shut", "length": 1.0, "loop": true}]})";
    // The three parameters cover a missing type, which becomes Trigger, a known type, and an
    // unknown type, which drops the parameter.
    const nlohmann::json door = {
        {"name", "door"},
        {"components", nlohmann::json::array({{{"type", "Animator"},
                                               {"controller", "Door"},
                                               {"speed", 2},
                                               {"parameters", nlohmann::json::array({{{"name", "flashRed"}},
                                                                                     {{"name", "Lit"}, {"type", "Bool"}},
                                                                                     {{"name", "Odd"}, {"type", "Odd"}}})}}})}};
    GameObject* made = Instantiate(*Prefab::FromJson(door, "Prefabs/door"));
    ASSERT_NE(made, nullptr);
    const Animator* animator = made->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(animator->speed, 2.0f);
    EXPECT_EQ(animator->currentState(), "Shut");
    // The size is asserted, not just expected, because the lines below index up to 2 and would
    // read past the end of a shorter list.
    ASSERT_EQ(animator->parameters.size(), 3u);  // its own two, then the controller's; the odd type is left out
    EXPECT_EQ(animator->parameters[0].name, "flashRed");
    EXPECT_EQ(animator->parameters[0].type, AnimatorControllerParameterType::Trigger);
    EXPECT_EQ(animator->parameters[1].name, "Lit");
    EXPECT_EQ(animator->parameters[1].type, AnimatorControllerParameterType::Bool);
    EXPECT_EQ(animator->parameters[2].name, "Open");
}

}  // namespace
