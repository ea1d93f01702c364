#pragma once
// Texture helpers.
#include <memory>

#include "engine/render/Texture.h"

class TextureTools {
public:
    // A new RGBA texture of the given size: the source's pixel where it has one, transparent
    // black elsewhere.
    static std::shared_ptr<engine::Texture2D> CopyToSize(const engine::Texture2D& source, int width, int height);
};
