// The sprite-sheet converter: which atlas entries become sprites and with what rectangles, the
// atlases it refuses, and the frame animation on a sprite renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "gameplay/cosmetics/RiloSpriteConverter.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// Several expectations depend on the default size: the frame that fills the whole sheet, the
// message "outside the 128x96 texture", and the 4097 distinct places of the large atlas, which
// take 33 rows of 128. Change it and those must change too.
std::shared_ptr<engine::Texture2D> Sheet(int width = 128, int height = 96) {
    return std::make_shared<engine::Texture2D>(width, height);
}

// `frames` goes in raw, with no escaping or checking, so a caller can pass an unfinished tag. The
// closing tag still follows it, and the text as a whole then fails to parse.
std::string Atlas(const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"sheet.png\">\n" + frames +
           "</TextureAtlas>\n";
}

// Holds what the tables compare. Texture and pivot are left out and checked separately where they
// matter.
struct Frame {
    std::string name;
    engine::Rect rect;
};

// Keeps the order given, so comparing the result with a table row also covers the order and number
// of sprites.
std::vector<Frame> FramesOf(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    std::vector<Frame> frames;
    for (const auto& s : sprites) frames.push_back({s->name, s->rect});
    return frames;
}

// Compares floats exactly. This works because the expected values are float literals of the same
// decimals as the text, such as 10.9f for "10.9", and not results of arithmetic.
bool operator==(const Frame& a, const Frame& b) {
    return a.name == b.name && a.rect.x == b.rect.x && a.rect.y == b.rect.y && a.rect.width == b.rect.width &&
           a.rect.height == b.rect.height;
}

// gtest finds this through the namespace of Frame and uses it when a comparison fails, printing
// for example a(0,0 32x32) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << f.name << "(" << f.rect.x << "," << f.rect.y << " " << f.rect.width << "x" << f.rect.height << ")";
}

using RiloSpriteConverterTest = testsupport::EngineTest;

TEST_F(RiloSpriteConverterTest, EachPlaceInTheSheetGivesOneSpriteInDocumentOrder) {
    struct Case {
        const char* name;
        std::string frames;
        std::vector<Frame> expected;
    };
    // Places are compared by whole numbers, yet the sprite keeps the unrounded values: 10.9 and
    // 10.2 with y 4 both give 10-4, so b is dropped and a stays at 10.9, while 11 gives 11-4 and
    // is kept. Size plays no part in the key: in the first case b goes although it is 16x16 and a
    // is 32x32.
    const Case cases[] = {
        {"one place under two names: the first",
         R"(<SubTexture name="a" x="0" y="0" width="32" height="32"/>
            <SubTexture name="b" x="0" y="0" width="16" height="16"/>)",
         {{"a", {0, 0, 32, 32}}}},
        {"x 10.9 and 10.2 share the key 10-4",
         R"(<SubTexture name="a" x="10.9" y="4" width="8" height="8"/>
            <SubTexture name="b" x="10.2" y="4" width="8" height="8"/>
            <SubTexture name="c" x="11" y="4" width="8" height="8"/>)",
         {{"a", {10.9f, 4, 8, 8}}, {"c", {11, 4, 8, 8}}}},
        {"the key truncates toward zero: y 0.7 and 0 are one place",
         R"(<SubTexture name="a" x="5" y="0.7" width="4" height="4"/>
            <SubTexture name="b" x="5" y="0" width="4" height="4"/>)",
         {{"a", {5, 0.7f, 4, 4}}}},
        {"no SubTexture: no sprites",
         R"(<Image name="x" x="0" y="0" width="8" height="8"/>)", {}},
        {"frames at any depth, in document order",
         R"(<Group><SubTexture name="deep" x="64" y="32" width="8" height="8"/></Group>
            <SubTexture name="top" x="0" y="32" width="8" height="8"/>
            <Group><Group><SubTexture name="deeper" x="8" y="0" width="8" height="8"/></Group></Group>)",
         {{"deep", {64, 32, 8, 8}}, {"top", {0, 32, 8, 8}}, {"deeper", {8, 0, 8, 8}}}},
        {"missing attributes read empty and 0: an empty sprite at the origin",
         R"(<SubTexture/>)", {{"", {0, 0, 0, 0}}}},
        {"trimmed-frame attributes are ignored",
         R"(<SubTexture name="t" x="2" y="3" width="10" height="12" frameX="-4" frameY="-5" frameWidth="20" frameHeight="30" rotated="true"/>)",
         {{"t", {2, 3, 10, 12}}}},
        {"numbers with a sign, an exponent and white space",
         R"(<SubTexture name="n" x=" +1.5e1 " y="2E1" width="1e1" height=" 8"/>)", {{"n", {15, 20, 10, 8}}}},
        {"a frame filling the whole sheet",
         R"(<SubTexture name="all" x="0" y="0" width="128" height="96"/>)", {{"all", {0, 0, 128, 96}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto sprites = RiloSpriteConverter::Convert(Sheet(), Atlas(c.frames), &error);
        // An empty list alone would be ambiguous, since a refused sheet gives one too. The empty
        // error text tells an atlas without frames from a refusal.
        EXPECT_EQ(error, "");
        EXPECT_EQ(FramesOf(sprites), c.expected);
        for (const auto& s : sprites) {
            EXPECT_EQ(s->pivot.x, 0.5f);
            EXPECT_EQ(s->pivot.y, 0.0f) << "bottom centre";
        }
    }
}

TEST_F(RiloSpriteConverterTest, AFrameAtTheTopOfTheSheetIsTheTopRowsOfTheTexture) {
    // The atlas counts y from the top, and so does the sprite's rectangle: a frame at y 0 of
    // height h is the texture's first h rows (counted from the bottom, they start at H - h).
    auto sheet = Sheet(64, 100);
    // Thirty red rows at y 0 to 29, then seventy blue ones. A rectangle counted from the bottom
    // would start at y 70 and land on blue, whose red part is 0.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 64; ++x) sheet->SetPixel(x, y, y < 30 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 255, 255});
    const auto sprites =
        RiloSpriteConverter::Convert(sheet, Atlas(R"(<SubTexture name="top" x="0" y="0" width="64" height="30"/>)"));
    ASSERT_EQ(sprites.size(), 1u);
    // The rows to sample come from the sprite's own rectangle, so this checks that the rectangle
    // and GetPixel count y in the same direction.
    const engine::Rect r = sprites[0]->rect;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        EXPECT_EQ(sheet->GetPixel(10, y).r, 255) << "row " << y;
    // The sprite refers to the very texture passed in, not to a copy of it.
    EXPECT_EQ(sprites[0]->texture, sheet);
}

TEST_F(RiloSpriteConverterTest, SheetsThatCannotBeCutGiveNoSpritesAndSayWhy) {
    struct Case {
        const char* name;
        std::string xml;
        std::string because;
    };
    // This valid frame comes before the faulty one in the rows that use it. The result must still
    // be empty, so one bad frame costs the whole sheet, including frames already read.
    const std::string good = R"(<SubTexture name="ok" x="0" y="0" width="8" height="8"/>)";
    // The coordinate rows leave out sizes, which then read as 0, so the coordinate is the one
    // thing wrong. The edge rows miss by one: 120 + 9 = 129 against a width of 128, and 90 + 7 =
    // 97 against a height of 96. The negative size is refused although 16 - 8 = 8 still lies
    // inside the sheet. 1e60 is a well-formed number but exceeds the largest float, about 3.4e38.
    const Case cases[] = {
        {"malformed XML", Atlas(good + "<SubTexture name=\"a\" x=\"1\""), "does not parse"},
        {"not XML at all", "x=1, y=2", "does not parse"},
        {"a word for a coordinate", Atlas(good + R"(<SubTexture name="w" x="left" y="0"/>)"), "coordinate is not a number"},
        {"a unit after the number", Atlas(good + R"(<SubTexture name="w" x="12px" y="0"/>)"), "coordinate is not a number"},
        {"a decimal comma", Atlas(good + R"(<SubTexture name="w" x="1,5" y="0"/>)"), "coordinate is not a number"},
        {"an empty coordinate", Atlas(good + R"(<SubTexture name="w" x="" y="0"/>)"), "coordinate is not a number"},
        {"infinity", Atlas(good + R"(<SubTexture name="w" x="0" y="inf"/>)"), "coordinate is not a number"},
        {"NaN", Atlas(good + R"(<SubTexture name="w" x="nan" y="0"/>)"), "coordinate is not a number"},
        {"beyond float", Atlas(good + R"(<SubTexture name="w" x="1e60" y="0"/>)"), "coordinate is not a number"},
        {"a word for a size", Atlas(good + R"(<SubTexture name="w" x="8" y="0" width="wide" height="8"/>)"), "size is not a number"},
        {"past the right edge", Atlas(good + R"(<SubTexture name="w" x="120" y="0" width="9" height="8"/>)"), "outside the 128x96 texture"},
        {"past the bottom", Atlas(good + R"(<SubTexture name="w" x="8" y="90" width="8" height="7"/>)"), "outside the 128x96 texture"},
        {"left of the sheet", Atlas(good + R"(<SubTexture name="w" x="-1" y="8" width="8" height="8"/>)"), "outside the 128x96 texture"},
        {"a negative size", Atlas(good + R"(<SubTexture name="w" x="16" y="8" width="-8" height="8"/>)"), "outside the 128x96 texture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(RiloSpriteConverter::Convert(Sheet(), c.xml, &error).empty());
        // Looks for a part of the message, so the converter may add details around it without
        // breaking the table.
        EXPECT_NE(error.find(c.because), std::string::npos) << error;
    }
    std::string error;
    // The atlas is valid here, so the refusal can come only from the null texture.
    EXPECT_TRUE(RiloSpriteConverter::Convert(nullptr, Atlas(good), &error).empty());
    EXPECT_NE(error.find("no texture"), std::string::npos) << error;
}

TEST_F(RiloSpriteConverterTest, HugeAtlasesAreRefusedAndDeepOnesRead) {
    // More distinct frames than a sheet may hold.
    std::string many;
    // The <= makes one frame more than the limit. Column i % 128 and row i / 128 give every i a
    // place of its own, as repeated places would be dropped and not counted; the last, i = 4096,
    // sits at x 0, y 32, well inside the 96 rows.
    for (std::size_t i = 0; i <= RiloSpriteConverter::MAX_FRAMES; ++i)
        many += "<SubTexture x=\"" + std::to_string(i % 128) + "\" y=\"" + std::to_string(i / 128) + "\"/>";
    std::string error;
    EXPECT_TRUE(RiloSpriteConverter::Convert(Sheet(), Atlas(many), &error).empty());
    EXPECT_NE(error.find("more than 4096 frames"), std::string::npos) << error;
    // Exactly the limit is read.
    const std::string limit = many.substr(0, many.rfind("<SubTexture"));
    // The string still holds the previous refusal, so it is emptied to make the next check speak
    // for this call alone. Cutting at the last "<SubTexture" removed exactly one frame.
    error.clear();
    EXPECT_EQ(RiloSpriteConverter::Convert(Sheet(), Atlas(limit), &error).size(), RiloSpriteConverter::MAX_FRAMES);
    EXPECT_EQ(error, "");

    // A text longer than the limit is not parsed.
    std::string padding(RiloSpriteConverter::MAX_ATLAS_BYTES, ' ');
    error.clear();
    // The padding alone is as long as the limit, and the wrapper from Atlas takes the text past
    // it. The document is otherwise well formed, so length is the one reason to refuse it.
    EXPECT_TRUE(RiloSpriteConverter::Convert(Sheet(), Atlas(padding), &error).empty());
    EXPECT_NE(error.find("bytes, more than"), std::string::npos) << error;

    // Deep nesting: the frame at the bottom is found.
    const int depth = 100000;
    std::string deep;
    // A walk that called itself for each level would need 100000 nested calls to reach the frame.
    // The tags come to 700000 characters, which must stay under MAX_ATLAS_BYTES for this case to
    // reach the parser.
    for (int i = 0; i < depth; ++i) deep += "<g>";
    deep += R"(<SubTexture name="bottom" x="1" y="2" width="3" height="4"/>)";
    for (int i = 0; i < depth; ++i) deep += "</g>";
    error.clear();
    const auto sprites = RiloSpriteConverter::Convert(Sheet(), Atlas(deep), &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(FramesOf(sprites), (std::vector<Frame>{{"bottom", {1, 2, 3, 4}}}));
}

TEST_F(RiloSpriteConverterTest, ADocumentTypeAndItsEntitiesReadNothingOutsideTheText) {
    // A file the atlas's entities point at, holding a number that would make the frame valid.
    const std::string outside = dataDir() + "/outside.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Convert runs.
    std::ofstream(outside) << "8";
    const std::string dtd = "<!DOCTYPE TextureAtlas [\n  <!ENTITY outside SYSTEM \"file://" + outside +
                            "\">\n  <!ENTITY inside \"8\">\n]>\n";
    // If either entity were replaced by its value, x would read 8, the frame would span 8 to 16
    // and fit, and a sprite would come back. The coordinate error shows that the text stayed as
    // written.
    for (const char* entity : {"&outside;", "&inside;"}) {
        SCOPED_TRACE(entity);
        const std::string xml = "<?xml version=\"1.0\"?>\n" + dtd + "<TextureAtlas><SubTexture name=\"" + entity +
                                "\" x=\"" + entity + "\" y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>";
        std::string error;
        EXPECT_TRUE(RiloSpriteConverter::Convert(Sheet(), xml, &error).empty());
        EXPECT_NE(error.find("coordinate is not a number"), std::string::npos) << error;
    }
    // The document type itself is no obstacle: frames beside it are read, the name as written.
    const std::string xml = "<?xml version=\"1.0\"?>\n" + dtd +
                            "<TextureAtlas><SubTexture name=\"&outside;\" x=\"8\" y=\"0\" width=\"8\" height=\"8\"/></TextureAtlas>";
    const auto sprites = RiloSpriteConverter::Convert(Sheet(), xml);
    ASSERT_EQ(sprites.size(), 1u);
    // The same entity is harmless in a name, because a name is taken as plain text and needs no
    // number.
    EXPECT_EQ(sprites[0]->name, "&outside;");
}

TEST_F(RiloSpriteConverterTest, AttributesReadTheirTextOrTheDefault) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<SubTexture name="n" x="1.25" empty="" word="abc"/>)"));
    // A node is a light handle into `doc`, so the document has to outlive it.
    const pugi::xml_node node = doc.first_child();
    EXPECT_EQ(RiloSpriteConverter::GetAttribute(node, "name", "d"), "n");
    // An attribute that is present but empty counts as present: its empty text is returned, not
    // the default.
    EXPECT_EQ(RiloSpriteConverter::GetAttribute(node, "empty", "d"), "");
    EXPECT_EQ(RiloSpriteConverter::GetAttribute(node, "missing", "d"), "d");
    EXPECT_TRUE(RiloSpriteConverter::HasAttribute(node, "empty"));
    EXPECT_FALSE(RiloSpriteConverter::HasAttribute(node, "missing"));
    // Starts at a value that is neither the attribute's 1.25 nor the default 7, so a write can be
    // told from no write.
    float value = -1;
    EXPECT_TRUE(RiloSpriteConverter::GetFloatAttribute(node, "x", 7, value));
    EXPECT_EQ(value, 1.25f);
    // A missing attribute is a success that yields the default.
    EXPECT_TRUE(RiloSpriteConverter::GetFloatAttribute(node, "missing", 7, value));
    EXPECT_EQ(value, 7.0f);
    value = -1;
    // An empty number fails, unlike a missing one. The same difference shows in the atlases: a
    // bare SubTexture gives a sprite at the origin, while x="" refuses the sheet.
    EXPECT_FALSE(RiloSpriteConverter::GetFloatAttribute(node, "word", 7, value));
    EXPECT_FALSE(RiloSpriteConverter::GetFloatAttribute(node, "empty", 7, value));
    EXPECT_EQ(value, -1.0f) << "left alone";
}

class RiloSpriteAnimationTest : public testsupport::EngineTest {
protected:
    // A converter on a renderer that already shows `shown`, started with the atlas `xml`.
    RiloSpriteConverter* Start(const std::string& xml, std::shared_ptr<engine::Sprite> shown) {
        // The object stays inactive while its parts are wired and is activated last, so the
        // converter does not start before its renderer, texture and text are set. The name "Sheet"
        // reappears in the error message the log check looks for.
        GameObject* go = GameObject::Create("Sheet");
        go->SetActive(false);
        renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = std::move(shown);
        auto* converter = go->AddComponent<RiloSpriteConverter>();
        converter->spriteRenderer = renderer;
        converter->texture = Sheet();
        auto text = std::make_shared<engine::TextAsset>();
        text->text = xml;
        converter->textAsset = text;
        go->SetActive(true);
        return converter;
    }
    // The marker for no sprite keeps that state apart from a sprite whose name is empty. Start
    // must have run first, as the renderer pointer is null until then.
    std::string Shown() const { return renderer->sprite ? renderer->sprite->name : "<none>"; }

    engine::SpriteRenderer* renderer = nullptr;
};

TEST_F(RiloSpriteAnimationTest, EachFrameShowsForItsTimeOnceAndTheLastStays) {
    Start(Atlas(R"(<SubTexture name="f0" x="0" y="0" width="8" height="8"/>
                   <SubTexture name="f1" x="8" y="0" width="8" height="8"/>
                   <SubTexture name="again" x="0" y="0" width="8" height="8"/>
                   <SubTexture name="f2" x="16" y="0" width="8" height="8"/>)"),
          nullptr);
    // 0.1 s a frame on the fixed 1/60 s clock: six frames each.
    std::vector<std::string> seen;
    // Sixty frames are one second. Three sprites need about eighteen of them, which leaves some
    // forty in which a wrap to the first would show.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        seen.push_back(Shown());
    }
    const auto count = [&](const std::string& name) { return std::count(seen.begin(), seen.end(), name); };
    EXPECT_EQ(seen.front(), "f0");
    // The tolerance of one allows for a frame boundary that falls just before or after 0.1 s when
    // the steps of 1/60 are added up.
    EXPECT_NEAR(static_cast<double>(count("f0")), 6, 1);
    EXPECT_NEAR(static_cast<double>(count("f1")), 6, 1);
    EXPECT_EQ(count("again"), 0) << "the repeated place is no frame";
    // Once the last frame shows it stays: no wrap to the first.
    const auto firstLast = std::find(seen.begin(), seen.end(), "f2");
    // Stops the test here if f2 never showed, since the ranges below are built from this position.
    ASSERT_NE(firstLast, seen.end());
    EXPECT_TRUE(std::all_of(firstLast, seen.end(), [](const std::string& s) { return s == "f2"; }));
    // Before it, f0 and then f1.
    const auto firstF1 = std::find(seen.begin(), firstLast, "f1");
    // The search for f1 ended at the first f2, so these two ranges split everything before f2 with
    // nothing left over. A flicker back to f0 would fail the second one.
    EXPECT_TRUE(std::all_of(seen.begin(), firstF1, [](const std::string& s) { return s == "f0"; }));
    EXPECT_TRUE(std::all_of(firstF1, firstLast, [](const std::string& s) { return s == "f1"; }));
}

TEST_F(RiloSpriteAnimationTest, AnAtlasWithoutFramesOrThatCannotBeCutLeavesTheRendererAsItWas) {
    auto before = engine::Sprite::Create(Sheet(), {0, 0, 4, 4});
    before->name = "before";
    struct Case {
        const char* name;
        std::string xml;
        bool logged;
    };
    // The last row has a usable first frame and a faulty second one; the renderer must not show
    // even the first. An atlas with no frames is not an error and logs nothing.
    const Case cases[] = {
        {"no frames", Atlas(""), false},
        {"malformed", Atlas("<SubTexture x=\"1\""), true},
        {"a word for a coordinate", Atlas(R"(<SubTexture name="a" x="0" y="0" width="8" height="8"/><SubTexture x="y"/>)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created before Start so that it catches errors logged while the converter starts, and
        // made anew for each row so that messages do not carry over.
        engine::LogCapture log;
        Start(c.xml, before);
        // Half a second, several times the 0.1 s a frame is shown, so a late change of sprite
        // would also be seen.
        Frames(30);
        EXPECT_EQ(Shown(), "before");
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "RiloSpriteConverter on Sheet"), c.logged);
    }
}

}  // namespace
