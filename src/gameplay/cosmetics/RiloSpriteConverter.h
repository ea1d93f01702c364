#pragma once
// RiloSpriteConverter: cuts a sprite sheet into sprites by its XML texture atlas (one
// "SubTexture" element per frame, at any depth, in document order) and plays them once on a
// sprite renderer, `animTime` seconds a frame, stopping on the last.
//
// Each frame reads "name", "x", "y", "width" and "height" (missing: empty name, 0), numbers in
// the locale-independent form (a dot as decimal separator); every other attribute and element
// is ignored, so trimmed frames are not padded back. Frames are keyed by their top-left corner,
// trunc(x) + "-" + trunc(y): a later frame at the place of an earlier one is the same picture
// and is skipped. Sprites pivot on their bottom centre.
//
// A sheet that cannot be cut gives no sprites and an error, and nothing is shown: XML that does
// not parse, a coordinate or size that is no finite number, a frame reaching outside the
// texture, no texture, an atlas text over MAX_ATLAS_BYTES or more than MAX_FRAMES sprites. The
// XML reader loads no external file (a DTD and its entities are not followed).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace pugi {
class xml_node;
}
namespace engine {
class SpriteRenderer;
class Texture2D;
struct Sprite;
struct TextAsset;
}  // namespace engine

class RiloSpriteConverter : public engine::Component {
public:
    static constexpr std::size_t MAX_ATLAS_BYTES = 8u << 20;
    static constexpr std::size_t MAX_FRAMES = 4096;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Texture2D> texture;
    std::shared_ptr<engine::TextAsset> textAsset;
    float animTime = 0.1f;

    // Plays the sheet once when the object starts.
    void Start() override;

    // The sprites of the sheet, one per distinct frame, in document order; none, with the
    // reason in `error`, when the sheet cannot be cut.
    static std::vector<std::shared_ptr<engine::Sprite>> Convert(const std::shared_ptr<engine::Texture2D>& texture,
                                                                const std::string& atlasXml,
                                                                std::string* error = nullptr);

    // The attribute's text, or `defaultValue` when the node has none.
    static std::string GetAttribute(const pugi::xml_node& node, const std::string& name,
                                    const std::string& defaultValue);
    // The attribute as a float, or `defaultValue` when the node has none. False (with the value
    // left alone) when it is there but no finite number.
    static bool GetFloatAttribute(const pugi::xml_node& node, const std::string& name, float defaultValue,
                                  float& value);
    static bool HasAttribute(const pugi::xml_node& node, const std::string& name);

private:
    engine::Routine Play();
};

void RegisterRiloSpriteConverterType();
