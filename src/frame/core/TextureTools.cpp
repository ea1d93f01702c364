/*
 * Crops or pads without scaling, anchored at pixel (0, 0): a 4x4 source copied to 2x6 keeps
 * columns 0-1 and rows 0-3.
 */
#include "frame/core/TextureTools.h"

std::shared_ptr<engine::Texture2D> TextureTools::CopyToSize(const engine::Texture2D& source, int width, int height) {
    auto out = std::make_shared<engine::Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (x < source.width() && y < source.height()) out->SetPixel(x, y, source.GetPixel(x, y));
    return out;
}
