/*
 * Sends pictures through the texture's codec and compares what comes back. A small pattern is
 * encoded to PNG and decoded again, a JPEG written by SDL_image is read from its bytes, and
 * malformed byte strings must be refused. Each decode starts from a 2 x 2 texture, so the size
 * checks show whether LoadImage resized it or left it alone.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Texture.h"
#include "support/EngineFixture.h"

using engine::Color32;
using engine::Texture2D;

namespace {

// Six different pixels on sides of unequal length, so swapped axes or flipped rows would show.
// Blue at alpha 0 would come back black if colours were multiplied by alpha.
Texture2D Pattern() {
    Texture2D t(3, 2);
    t.SetPixel(0, 0, {255, 0, 0, 255});
    t.SetPixel(1, 0, {0, 255, 0, 128});
    t.SetPixel(2, 0, {0, 0, 255, 0});
    t.SetPixel(0, 1, {10, 20, 30, 40});
    t.SetPixel(1, 1, {255, 255, 255, 255});
    t.SetPixel(2, 1, {1, 2, 3, 4});
    return t;
}

TEST(TextureTest, PngRoundTripKeepsSizeAndEveryPixel) {
    Texture2D source = Pattern();
    std::string png = source.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    Texture2D decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.width(), 3);
    EXPECT_EQ(decoded.height(), 2);
    EXPECT_EQ(decoded.pixels(), source.pixels());
    EXPECT_EQ(decoded.GetPixel(1, 0), (Color32{0, 255, 0, 128}));
}

TEST(TextureTest, DecodesJpeg) {
    // A flat 8 x 4 orange picture written as JPEG by SDL_image.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 120, 10, 255));
    testsupport::TempDir dir;
    std::string path = dir / "flat.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();

    Texture2D t(2, 2);
    ASSERT_TRUE(t.LoadImage(bytes.str()));
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    Color32 c = t.GetPixel(3, 2);
    // JPEG is lossy, so colours may drift by up to 8; it stores no alpha, which therefore reads as
    // opaque.
    EXPECT_NEAR(c.r, 250, 8);
    EXPECT_NEAR(c.g, 120, 8);
    EXPECT_NEAR(c.b, 10, 8);
    EXPECT_EQ(c.a, 255);
}

TEST(TextureTest, BytesThatAreNotAnImageLeaveTheTextureAsItWas) {
    std::string png = Pattern().EncodeToPNG();
    const std::string cases[] = {
        "",
        "not an image at all",
        png.substr(0, png.size() / 2),          // a PNG cut short
        std::string("\xFF\xD8\xFF\xE0garbage", 11),  // a JPEG header and nothing after it
    };
    for (const auto& bytes : cases) {
        Texture2D t(2, 2);
        // The marked pixel shows that a refused load keeps the contents too, not only the size.
        t.SetPixel(0, 0, {9, 9, 9, 9});
        EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size();
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.GetPixel(0, 0), (Color32{9, 9, 9, 9}));
    }
}

}  // namespace
