// Text measuring with the real fonts: sizes, wrapping inside a width, CJK fallback, font
// name fallback and missing font files, and labels sizing their rectangles.
#include "engine/render/TextLayout.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/render/Fonts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TextLayoutTest : public testsupport::EngineTest {
protected:
    // The font state is static and outlives a test, so it is reset on both sides. Otherwise fonts
    // already opened, messages already logged or the missing font files set below could affect the
    // next test.
    void SetUp() override {
        EngineTest::SetUp();
        Fonts::Reset();
    }
    void TearDown() override {
        Fonts::Reset();
        EngineTest::TearDown();
    }
    // Builds a label under its own canvas. Font and size stay at the label's defaults, which the
    // tests below take to be the built-in font at 24.
    static Text* MakeLabel(const std::string& content, Vector2 size) {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* go = GameObject::Create("Label");
        go->AddComponent<RectTransform>()->sizeDelta = size;
        go->transform()->SetParent(canvas->transform(), false);
        auto* text = go->AddComponent<Text>();
        text->text = content;
        return text;
    }
};

TEST_F(TextLayoutTest, MeasuresOneLineInTheBuiltInFont) {
    TextLayoutResult hello = TextLayout::Layout("Arial.ttf", 24, "Hello");
    ASSERT_EQ(hello.lines.size(), 1u);
    // The width depends on the font file, so only a plausible range is checked.
    EXPECT_GT(hello.width, 30);
    EXPECT_LT(hello.width, 120);
    EXPECT_GT(hello.lineHeight, 24 * 0.9f);
    EXPECT_FLOAT_EQ(hello.height, hello.lineHeight);
    // Twice the size is about twice as wide; more letters are wider.
    EXPECT_NEAR(TextLayout::Layout("Arial.ttf", 48, "Hello").width, 2 * hello.width, 3);
    // An empty font name means the built-in font.
    EXPECT_GT(TextLayout::Layout("", 24, "Hello Hello").width, hello.width * 1.8f);
    // Line breaks make lines; the widest counts.
    TextLayoutResult two = TextLayout::Layout("Arial.ttf", 24, "Hello\nHello Hello");
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_FLOAT_EQ(two.height, 2 * two.lineHeight);
    EXPECT_FLOAT_EQ(two.width, two.lines[1].width);
    // Empty text gives no lines at all, not one empty line.
    EXPECT_EQ(TextLayout::Layout("Arial.ttf", 24, "").lines.size(), 0u);
}

TEST_F(TextLayoutTest, WrapsAtSpacesAndInsideWordsTooWide) {
    const float word = TextLayout::Layout("Arial.ttf", 24, "bbbb").width;
    const float twoWords = TextLayout::Layout("Arial.ttf", 24, "bbbb bbbb").width;
    // The limit is one pixel more than two words need, so the third must wrap. The space at the
    // break belongs to neither line.
    TextLayoutResult r = TextLayout::Layout("Arial.ttf", 24, "bbbb bbbb bbbb", twoWords + 1);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].text, "bbbb bbbb");
    EXPECT_EQ(r.lines[1].text, "bbbb");
    // A word wider than the limit breaks between its letters; no line exceeds the limit.
    TextLayoutResult narrow = TextLayout::Layout("Arial.ttf", 24, "bbbbbbbbbbbb", word);
    // Twelve letters at the width of four make exactly three lines, which also shows that a line
    // as wide as the limit still fits.
    EXPECT_EQ(narrow.lines.size(), 3u);
    for (const auto& line : narrow.lines) EXPECT_LE(line.width, word);
    // Japanese has no spaces: it breaks between characters.
    TextLayoutResult ja = TextLayout::Layout("Arial.ttf", 24, "日本語日本語日本語", 80);
    // Nine characters of roughly 24 pixels each come to about 216, far more than 80.
    EXPECT_GT(ja.lines.size(), 1u);
    for (const auto& line : ja.lines) EXPECT_LE(line.width, 80);
}

TEST_F(TextLayoutTest, CjkTextsUseTheCjkFontAndOthersTheBuiltInOne) {
    // The same name and size give the same handle, so comparing handles tells which font was
    // chosen.
    Fonts::Handle builtin = Fonts::Get("Arial.ttf", 24);
    ASSERT_NE(builtin, nullptr);
    for (const char* text : {"日本語", "한국어", "简体中文"}) {
        Fonts::Handle f = Fonts::ForText("Arial.ttf", 24, text);
        ASSERT_NE(f, nullptr) << text;
        EXPECT_NE(f, builtin) << text;
        // NextCodePoint decodes the character at this index and moves the index on. Asking the
        // font for that glyph proves that the chosen font can draw the text, not merely that it is
        // a different one.
        size_t i = 0;
        EXPECT_TRUE(TTF_GlyphIsProvided32(f, TextLayout::NextCodePoint(text, i))) << text;
    }
    // Vietnamese and Cyrillic show that text outside ASCII is not by itself a reason to leave the
    // built-in font.
    for (const char* text : {"Hello", "Tiếng Việt", "Русский", "Español"})
        EXPECT_EQ(Fonts::ForText("Arial.ttf", 24, text), builtin) << text;
}

TEST_F(TextLayoutTest, UnknownNameFallsBackAndAMissingFileMeasuresZeroLoggingOnce) {
    LogCapture log;
    const float builtin = TextLayout::Layout("Arial.ttf", 24, "Hello").width;
    EXPECT_FLOAT_EQ(TextLayout::Layout("NoSuchFont.ttf", 24, "Hello").width, builtin);
    EXPECT_FLOAT_EQ(TextLayout::Layout("NoSuchFont.ttf", 30, "Hello again").width,
                    TextLayout::Layout("Arial.ttf", 30, "Hello again").width);
    // Layouts at sizes 24 and 30 both fell back, yet the message came once: it goes by name and
    // not by size.
    EXPECT_EQ(log.CountStartingWith("Fonts: no font file for \"NoSuchFont.ttf\""), 1);
    // A path instead of a name is not followed out of the fonts folder.
    EXPECT_EQ(Fonts::ResolveFile("../../etc/passwd"), Fonts::DefaultFile);

    // Fonts opened above would still serve the layouts below, so they are dropped before the paths
    // are changed.
    Fonts::Reset();
    testsupport::TempDir empty;
    Fonts::SetSystemFontFiles(empty / "missing.ttf", empty / "missing.ttc");
    log.Clear();
    TextLayoutResult r = TextLayout::Layout("Arial.ttf", 24, "Hello");
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    EXPECT_EQ(TextLayout::Layout("Arial.ttf", 24, "日本語 again").width, 0);
    // Two layouts, one of them with Japanese text, failed, but only one message is logged.
    EXPECT_EQ(log.CountStartingWith("Fonts: cannot open the font file"), 1);
}

TEST_F(TextLayoutTest, LabelMeasuresAtItsRectangleAndSizesItself) {
    Text* label = MakeLabel("Hello Hello Hello", {1000, 30});
    const float oneLine = label->preferredHeight();
    const float width = label->preferredWidth();
    EXPECT_FLOAT_EQ(width, TextLayout::Layout("", 24, "Hello Hello Hello").width);
    // Narrower than the text: the height at the rectangle's width grows, the width does not.
    label->GetComponent<RectTransform>()->sizeDelta.x = width / 2;
    // At half the width the text needs at least two lines. 1.5 leaves room for line spacing.
    EXPECT_GT(label->preferredHeight(), oneLine * 1.5f);
    EXPECT_FLOAT_EQ(label->preferredWidth(), width);
    // The height has to be measured at the new width. Taken at the old, halved width it would stay
    // at several lines instead of returning to one.
    label->SetSizeToPreferred();
    const Vector2 size = UILayout::Size(label->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(size.x, width);
    EXPECT_FLOAT_EQ(size.y, oneLine);
    // A label stretched over its parent keeps its anchors and still gets the preferred size.
    auto* rt = label->GetComponent<RectTransform>();
    // With these anchors the rectangle takes its parent's size plus sizeDelta. To reach the
    // preferred size, sizeDelta must become the difference from the parent, not the size itself.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    label->SetSizeToPreferred();
    EXPECT_FLOAT_EQ(UILayout::Size(rt).x, width);
    // Without rich text the tags are letters.
    label->text = "<color=#ff0000>Hi</color>";
    // Only "Hi" is measured here. With rich text off, all 25 characters of the string count, hence
    // the large factor.
    const float tagged = label->preferredWidth();
    label->supportRichText = false;
    EXPECT_GT(label->preferredWidth(), tagged * 3);
}

TEST_F(TextLayoutTest, ColourTagsGiveColouredRunsOfThePlainText) {
    // The red tag sits inside the green one, so closing it must bring green back for the "!" and
    // not the label's own colour.
    Text* label = MakeLabel("Clear <color=#1AA200>hard <color=red>mode</color>!</color> <b>now</b> <color=bad>x</color>", {300, 40});
    label->color = {1, 1, 1, 0.5f};
    EXPECT_EQ(label->PlainText(), "Clear hard mode! now x");
    const auto runs = label->ColorRuns();
    // Start and end count characters of the plain text, not of the tagged string: "Clear " is 0 to
    // 6 and "hard " 6 to 11. The bold tags start no run, and the "x" keeps the outer colour, so "
    // now x" is a single run from 16 to 22.
    ASSERT_EQ(runs.size(), 5u);
    struct Expect {
        size_t start, end;
        Color color;
    };
    // A tag sets red, green and blue only; the alpha of 0.5 comes from the label.
    const Color green{0x1A / 255.0f, 0xA2 / 255.0f, 0, 0.5f};
    const Expect expected[] = {{0, 6, {1, 1, 1, 0.5f}},
                               {6, 11, green},
                               {11, 15, {1, 0, 0, 0.5f}},
                               {15, 16, green},
                               {16, 22, {1, 1, 1, 0.5f}}};  // a colour that does not parse keeps the outer one
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].start, expected[i].start) << i;
        EXPECT_EQ(runs[i].end, expected[i].end) << i;
        EXPECT_NEAR(runs[i].color.r, expected[i].color.r, 1e-6) << i;
        EXPECT_NEAR(runs[i].color.g, expected[i].color.g, 1e-6) << i;
        EXPECT_NEAR(runs[i].color.a, expected[i].color.a, 1e-6) << i;
    }
    label->supportRichText = false;
    // With rich text off the tags are ordinary letters, so one run covers the whole raw string.
    ASSERT_EQ(label->ColorRuns().size(), 1u);
    EXPECT_EQ(label->ColorRuns()[0].end, label->text.size());
}

TEST_F(TextLayoutTest, LinesAreAlignedInsideTheRectangle) {
    Text* label = MakeLabel("Hi", {200, 100});
    TextLayoutResult layout = label->Layout();
    // Taken from the real layout, so the expected origins hold for whatever size the font gives.
    const float w = layout.lines[0].width, h = layout.height;
    struct Case {
        TextAnchor anchor;
        Vector2 origin;
    };
    // Origins count from the upper left corner with y going down. The space left over is 200 - w
    // across and 100 - h down, and the anchor puts none, half or all of it before the text.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 0}},
        {TextAnchor::MiddleCenter, {(200 - w) / 2, (100 - h) / 2}},
        {TextAnchor::LowerRight, {200 - w, 100 - h}},
        {TextAnchor::UpperRight, {200 - w, 0}},
        {TextAnchor::LowerLeft, {0, 100 - h}},
    };
    for (const Case& c : cases) {
        label->alignment = c.anchor;
        const Vector2 o = label->LineOrigin(layout, 0, {200, 100});
        EXPECT_FLOAT_EQ(o.x, c.origin.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(o.y, c.origin.y) << static_cast<int>(c.anchor);
    }
}

}  // namespace
