/*
 * Cuts a texture into sprites by the SubTexture elements of an XML atlas and shows them one after
 * another on a sprite renderer. Start launches Play, which calls Convert once for the whole atlas
 * and then steps through the result a single time, leaving the last frame on display. Convert
 * gives either the complete list or, at the first fault, an empty one with the reason in error.
 */
#include "gameplay/cosmetics/RiloSpriteConverter.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A float in the locale-independent form: optional surrounding white space, an optional sign,
// digits with a dot as decimal separator and an optional exponent. Infinities, NaN, thousands
// separators and trailing text are no numbers.
bool ParseFloat(const std::string& text, float& value) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    // from_chars accepts a leading minus but no plus, so the plus is skipped by hand.
    if (begin < end && text[begin] == '+') ++begin;
    // Blank text and a lone plus end here. On every failure value keeps what it held before.
    if (begin == end) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + end;
    // from_chars reads "inf" and "nan" as numbers; an atlas coordinate is never one.
    for (const char* p = first; p != last; ++p)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '+' || *p == 'e' ||
              *p == 'E'))
            return false;
    float parsed = 0;
    const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
    // The whole text must be used up: "1.2.3" passes the character test, but parsing stops after
    // "1.2" and it is refused. "1e99" is refused as out of range for a float.
    if (ec != std::errc() || ptr != last || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The element after `node` in document order, below `root`; an empty node after the last.
pugi::xml_node NextInDocument(pugi::xml_node node, const pugi::xml_node& root) {
    // Children come before siblings, which makes this document order: <a><b/></a><c/> is visited
    // as a, b, c.
    if (pugi::xml_node child = node.first_child()) return child;
    // With no child left, climb until an ancestor has a next sibling. Stopping at root ends the
    // walk, and as nothing recurses, deep nesting costs no stack.
    while (node && node != root) {
        if (pugi::xml_node sibling = node.next_sibling()) return sibling;
        node = node.parent();
    }
    return {};
}

// The index tells frames apart in messages even when names are missing or repeated; the name comes
// from the atlas, hence Printable.
std::string FrameName(const std::string& name, std::size_t index) {
    return "frame " + std::to_string(index) + " (" + engine::Debug::Printable(name) + ")";
}

}  // namespace

std::string RiloSpriteConverter::GetAttribute(const pugi::xml_node& node, const std::string& name,
                                              const std::string& defaultValue) {
    const pugi::xml_attribute attribute = node.attribute(name.c_str());
    // An attribute that is present but empty gives "", not the default.
    return attribute ? std::string(attribute.value()) : defaultValue;
}

bool RiloSpriteConverter::GetFloatAttribute(const pugi::xml_node& node, const std::string& name, float defaultValue,
                                            float& value) {
    const pugi::xml_attribute attribute = node.attribute(name.c_str());
    // A missing attribute counts as success with the default. False means the attribute is there
    // but is not a number, which includes an empty one.
    if (!attribute) {
        value = defaultValue;
        return true;
    }
    return ParseFloat(attribute.value(), value);
}

bool RiloSpriteConverter::HasAttribute(const pugi::xml_node& node, const std::string& name) {
    return static_cast<bool>(node.attribute(name.c_str()));
}

std::vector<std::shared_ptr<engine::Sprite>> RiloSpriteConverter::Convert(
    const std::shared_ptr<engine::Texture2D>& texture, const std::string& atlasXml, std::string* error) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // Dropping the sprites already cut keeps a caller from playing half an atlas. Success never
    // writes to error, so the caller must pass it in empty.
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        sprites.clear();
        return sprites;
    };
    if (!texture) return fail("no texture to cut");
    // Tested before parsing, so an oversized atlas costs no parse.
    if (atlasXml.size() > MAX_ATLAS_BYTES)
        return fail("the atlas is " + std::to_string(atlasXml.size()) + " bytes, more than " +
                    std::to_string(MAX_ATLAS_BYTES));
    pugi::xml_document document;
    // The default parse: no DOCTYPE node is kept and only the XML's own entities are expanded;
    // nothing outside the text is read.
    const pugi::xml_parse_result parsed = document.load_buffer(atlasXml.data(), atlasXml.size(), pugi::parse_default);
    if (!parsed)
        return fail(std::string("the atlas does not parse: ") + parsed.description() + " at offset " +
                    std::to_string(parsed.offset));

    const float textureWidth = static_cast<float>(texture->width());
    const float textureHeight = static_cast<float>(texture->height());
    std::unordered_set<std::string> keys;
    // Counts each SubTexture from 0, including the repeats skipped below, so the number in a
    // message is the element's place in the atlas.
    std::size_t index = 0;
    for (pugi::xml_node node = document.first_child(); node; node = NextInDocument(node, document)) {
        // Elements are matched by name at any depth; whatever encloses them is ignored.
        if (node.type() != pugi::node_element || std::string_view(node.name()) != "SubTexture") continue;
        const std::string name = GetAttribute(node, "name", "");
        const std::string frame = FrameName(name, index++);
        float x = 0, y = 0, width = 0, height = 0;
        if (!GetFloatAttribute(node, "x", 0, x) || !GetFloatAttribute(node, "y", 0, y))
            return fail(frame + ": a coordinate is not a number");
        // The key is the position without its fractions: x 10.7 and y 3.2 give "10-3", and so do
        // 10.2 and 3.9, which therefore count as the same frame.
        const std::string key = std::to_string(static_cast<long long>(std::trunc(x))) + "-" +
                                std::to_string(static_cast<long long>(std::trunc(y)));
        GameLog::Log("RiloSpriteConverter: ", frame, " at ", key);
        // The first frame at a position wins, even if a later one differs in name or size. Repeats
        // leave before their size is read, so a bad size there does not fail the atlas, and a
        // frame listed several times is shown once.
        if (!keys.insert(key).second) continue;
        if (!GetFloatAttribute(node, "width", 0, width) || !GetFloatAttribute(node, "height", 0, height))
            return fail(frame + ": a size is not a number");
        // Touching the edge is allowed: in a texture 256 wide, x 200 with width 56 passes and
        // width 57 fails. A size of zero passes too.
        if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > textureWidth || y + height > textureHeight)
            return fail(frame + " reaches outside the " + std::to_string(texture->width()) + "x" +
                        std::to_string(texture->height()) + " texture");
        // Tested before adding, so exactly MAX_FRAMES sprites are accepted and the next new
        // position fails the whole atlas. Skipped repeats do not count.
        if (sprites.size() == MAX_FRAMES)
            return fail("the atlas has more than " + std::to_string(MAX_FRAMES) + " frames");
        // The atlas counts rows from the top of the texture, as engine::Sprite::rect does (the
        // window draws the texture's first row at the top), so the frame's own x, y, width and
        // height are its rectangle; counted from the bottom its lower edge would be
        // texture height - y - height.
        auto sprite = engine::Sprite::Create(texture, engine::Rect{x, y, width, height}, {0.5f, 0.0f});
        sprite->name = name;
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

void RiloSpriteConverter::Start() { StartCoroutine(Play()); }

engine::Routine RiloSpriteConverter::Play() {
    std::string error;
    const std::string text = textAsset ? textAsset->text : std::string();
    const auto sprites = Convert(texture, text, &error);
    // Failure is told by the error text, not by an empty list: an atlas that parses but has no
    // SubTexture gives no sprites and no error, and the routine then ends quietly.
    if (!error.empty()) {
        engine::Debug::LogError("RiloSpriteConverter on " + engine::Debug::Printable(gameObject()->name()) + ": " +
                                error);
        co_return;
    }
    for (const auto& sprite : sprites) {
        // The renderer is looked up again for each frame because it may go away during a wait;
        // without one the timing simply runs on.
        if (engine::SpriteRenderer* renderer = spriteRenderer.get()) renderer->sprite = sprite;
        co_yield engine::WaitForSeconds{animTime};
    }
}

namespace {

using namespace engine::fields;

// The keys are the names prefab records use, so renaming one here means changing those records as
// well.
void LoadConverter(RiloSpriteConverter& c, const nlohmann::json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "spriteRenderer", ctx, c.spriteRenderer);
    ReadResource(j, "texture", ctx, c.texture);
    ReadResource(j, "textAsset", ctx, c.textAsset);
    Read(j, "animTime", c.animTime);
}

}  // namespace

void RegisterRiloSpriteConverterType() {
    // The initialiser of a local static runs once, so calling this function again does not
    // register the type twice.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<RiloSpriteConverter>("RiloSpriteConverter", LoadConverter);
        return true;
    }();
    (void)registered;
}
