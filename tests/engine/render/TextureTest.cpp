/*
 * Builds small pictures in memory, turns them into PNG or JPEG bytes and checks what Texture2D
 * makes of those bytes. Pattern gives the reference pixels, and PngDeclaring and PutBig alter
 * sizes in the header so that limits can be tried without big pictures. Three ways of loading are
 * covered: decoding at once, decoding when the pixels are first read, and decoding asynchronously,
 * where polling brings the result. The refusals are compared by their exact text, so a changed
 * message breaks these tests.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

using engine::Color32;
using engine::Texture2D;

namespace {

// Six different pixels in a picture that is not square, so swapped axes or a wrong row order would
// show. Two pixels have partial alpha and one has alpha 0 with blue still set, which a
// premultiplying encoder would lose.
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
    // A PNG signature takes 8 bytes, and its first byte is not a letter, so the readable "PNG"
    // starts at index 1.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");

    // The 2 x 2 start differs from the picture's 3 x 2, so the size checked below can come only
    // from the decode.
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
    // JPEG is lossy even for a flat colour, hence the tolerance of 8 a channel. It stores no
    // alpha, so the decoded pixel has to be fully opaque.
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
        // A marker colour: a failed load that cleared or reallocated the pixels would lose it even
        // if the size stayed 2 x 2.
        t.SetPixel(0, 0, {9, 9, 9, 9});
        EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size();
        EXPECT_EQ(t.width(), 2);
        EXPECT_EQ(t.height(), 2);
        EXPECT_EQ(t.GetPixel(0, 0), (Color32{9, 9, 9, 9}));
    }
}

// Overwrites a big-endian number in place.
void PutBig(std::string& b, size_t at, std::uint32_t v, int bytes) {
    // The highest byte goes first. For v = 20000 (0x4E20) and bytes = 2, the shifts are 8 and then
    // 0, which writes 0x4E and 0x20. The string must already reach at + bytes, since nothing is
    // appended.
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(v >> (8 * (bytes - 1 - i)));
}

// A real PNG whose header declares another size (the pixel data stays that of a 3 x 2 picture).
std::string PngDeclaring(std::uint32_t w, std::uint32_t h) {
    std::string png = Pattern().EncodeToPNG();
    // After the 8-byte signature come the header chunk's 4-byte length and 4-byte type, so the
    // width starts at 16 and the height at 20. The chunk's checksum is left as it was, and the
    // tests below expect ReadImageHeader to accept that.
    PutBig(png, 16, w, 4);
    PutBig(png, 20, h, 4);
    return png;
}

// Gives the bytes of the same 8 x 4 picture that DecodesJpeg uses; the header test relies on that
// size.
std::string FlatJpeg() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 120, 10, 255));
    testsupport::TempDir dir;
    std::string path = dir / "flat.jpg";
    IMG_SaveJPG(s, path.c_str(), 95);
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(TextureTest, HeadersGiveFormatAndSizeWithoutDecoding) {
    const auto png = Texture2D::ReadImageHeader(PngDeclaring(30000, 20000));
    ASSERT_TRUE(png);
    EXPECT_STREQ(png->format, "PNG");
    EXPECT_EQ(png->width, 30000);
    EXPECT_EQ(png->height, 20000);
    const auto jpeg = Texture2D::ReadImageHeader(FlatJpeg());
    ASSERT_TRUE(jpeg);
    EXPECT_STREQ(jpeg->format, "JPG");
    EXPECT_EQ(jpeg->width, 8);
    EXPECT_EQ(jpeg->height, 4);
    const std::string real = Pattern().EncodeToPNG();
    // None of these holds a whole size: nothing, another format, a PNG that ends after its width
    // (bytes 16 to 19) and before its height, a JPEG whose first segment declares 16 bytes but
    // stops early, and a JPEG that reaches its scan without a frame header. The explicit lengths
    // keep the zero byte inside the string.
    for (const std::string& bytes : {std::string(), std::string("GIF89a"), real.substr(0, 20),
                                     std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), std::string("\xFF\xD8\xFF\xDA", 4)})
        EXPECT_FALSE(Texture2D::ReadImageHeader(bytes)) << bytes.size();
}

TEST(TextureTest, PicturesOverTheLimitsAreRefusedBeforeDecoding) {
    struct Case {
        std::uint32_t w, h;
        const char* why;  // empty: allowed
    };
    // A megapixel here is 1024 x 1024: 8192 x 8192 and 16384 x 4096 both give exactly 67108864
    // pixels and pass, while 8193 x 8193 gives 67125249 and fails. The side limit is reported
    // first, as 30000 x 30000 breaks both. A width of 0xFFFFFFFF does not fit an int and is
    // reported as 2147483647.
    for (const Case& c : {Case{30000, 30000, "30000 x 30000 pixels: over the limit of 16384 pixels a side"},
                          Case{16385, 1, "16385 x 1 pixels: over the limit of 16384 pixels a side"},
                          Case{1, 16385, "1 x 16385 pixels: over the limit of 16384 pixels a side"},
                          Case{16000, 16000, "16000 x 16000 pixels: over the limit of 64 megapixels"},
                          Case{8193, 8193, "8193 x 8193 pixels: over the limit of 64 megapixels"},
                          Case{0xFFFFFFFF, 2, "2147483647 x 2 pixels: over the limit of 16384 pixels a side"},
                          Case{0, 5, "0 x 5 pixels: no picture has that size"},
                          Case{8192, 8192, ""}, Case{16384, 4096, ""}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const auto header = Texture2D::ReadImageHeader(PngDeclaring(c.w, c.h));
        ASSERT_TRUE(header);
        EXPECT_EQ(Texture2D::CheckImageHeader(*header), c.why);
        // An allowed size still sits on the pixel data of a 3 x 2 picture, so loading it would
        // test something else.
        if (!*c.why) continue;
        Texture2D t(2, 2);
        std::string error;
        EXPECT_FALSE(t.LoadImage(PngDeclaring(c.w, c.h), &error));
        EXPECT_EQ(error, c.why);
        EXPECT_EQ(t.width(), 2);
    }
    // The same from a JPEG's frame header.
    std::string jpeg = FlatJpeg();
    // In a baseline frame header the marker is followed by a 2-byte length and a 1-byte precision,
    // then the height at +5 and the width at +7. The height comes first, the reverse of PNG.
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    PutBig(jpeg, sof + 5, 20000, 2);  // height
    PutBig(jpeg, sof + 7, 100, 2);    // width
    std::string error;
    Texture2D t(2, 2);
    EXPECT_FALSE(t.LoadImage(jpeg, &error));
    EXPECT_EQ(error, "100 x 20000 pixels: over the limit of 16384 pixels a side");
}

TEST(TextureTest, APictureLoadedForItsFirstReadDecodesWhenItsPixelsAreRead) {
    const Texture2D source = Pattern();
    const std::string png = source.EncodeToPNG();
    // Every reader of the pixels decodes them first; the size is the header's from the start.
    const std::function<void(Texture2D&)> readers[] = {
        [&](Texture2D& t) { EXPECT_EQ(t.pixels(), source.pixels()); },
        [&](Texture2D& t) { EXPECT_EQ(t.GetPixel(1, 0), (Color32{0, 255, 0, 128})); },
        [&](Texture2D& t) {
            // Encoding has to decode first as well; reading the result back shows that the real
            // pixels were written.
            Texture2D back(1, 1);
            ASSERT_TRUE(back.LoadImage(t.EncodeToPNG()));
            EXPECT_EQ(back.pixels(), source.pixels());
        },
        [&](Texture2D& t) {
            // A write to one pixel also needs the decode beforehand, or the other five would be
            // lost or a later decode would overwrite this one.
            t.SetPixel(0, 0, {7, 7, 7, 7});
            EXPECT_EQ(t.GetPixel(0, 0), (Color32{7, 7, 7, 7}));
            EXPECT_EQ(t.GetPixel(2, 1), (Color32{1, 2, 3, 4}));  // the others decoded, not cleared
        },
    };
    for (const auto& read : readers) {
        // A fresh texture for each reader, because the first read ends the pending state.
        Texture2D t(2, 2);
        ASSERT_TRUE(t.LoadImageOnFirstRead(png));
        EXPECT_EQ(t.width(), 3);
        EXPECT_EQ(t.height(), 2);
        EXPECT_TRUE(t.decodePending());
        read(t);
        EXPECT_FALSE(t.decodePending());
    }
    // What LoadImage refuses from the header is refused the same way, the texture as it was.
    for (const std::string& bytes : {std::string("not an image at all"), PngDeclaring(30000, 30000),
                                     png.substr(0, 20)}) {
        Texture2D t(2, 2);
        std::string lazyError, eagerError;
        EXPECT_FALSE(t.LoadImageOnFirstRead(bytes, &lazyError));
        // The eager load serves as the reference: both ways must give the same message for the
        // same bytes.
        EXPECT_FALSE(Texture2D(2, 2).LoadImage(bytes, &eagerError));
        EXPECT_EQ(lazyError, eagerError);
        EXPECT_EQ(t.width(), 2);
        EXPECT_FALSE(t.decodePending());
    }
}

TEST(TextureTest, APictureWhoseBodyDoesNotDecodeStaysTransparentAtItsHeadersSize) {
    std::string png = Pattern().EncodeToPNG();
    const size_t data = png.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // Starts after the 4-letter chunk type and stops before the 12-byte end chunk. The header
    // stays whole, so the load on first read succeeds and the damage comes out only when the
    // pixels are asked for.
    for (size_t i = data + 4; i < png.size() - 12; ++i) png[i] = static_cast<char>(0xA5);  // the pixel data spoiled
    Texture2D t(2, 2);
    t.name = "spoiled.png";
    ASSERT_TRUE(t.LoadImageOnFirstRead(png));
    engine::LogCapture log;
    EXPECT_EQ(t.GetPixel(0, 0), (Color32{}));
    EXPECT_EQ(t.pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
    EXPECT_TRUE(log.Contains("spoiled.png does not decode"));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
}

// Polls the decodes until the operation is done (bounded).
bool AwaitDecode(const std::shared_ptr<engine::ImageDecodeOperation>& op) {
    // At most 3000 rounds of 5 ms, so about 15 s of sleeping before giving up. The second isDone
    // check skips the sleep when the poll has just finished the operation.
    for (int i = 0; i < 3000 && !op->isDone(); ++i) {
        Texture2D::PollImageDecodes();
        if (!op->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return op->isDone();
}

TEST(TextureTest, DecodesOffTheMainThreadWithTheSameRefusals) {
    Texture2D source = Pattern();
    auto good = Texture2D::DecodeImageAsync(source.EncodeToPNG(), "pattern.png");
    auto garbage = Texture2D::DecodeImageAsync("no picture", "garbage");
    auto huge = Texture2D::DecodeImageAsync(PngDeclaring(30000, 30000), "huge.png");
    // A picture over the limits is refused at once, without a decoder.
    EXPECT_TRUE(huge->isDone());
    EXPECT_EQ(huge->error, "30000 x 30000 pixels: over the limit of 16384 pixels a side");
    ASSERT_TRUE(AwaitDecode(good));
    ASSERT_TRUE(good->texture) << good->error;
    EXPECT_EQ(good->texture->name, "pattern.png");
    EXPECT_EQ(good->texture->width(), 3);
    EXPECT_EQ(good->texture->pixels(), source.pixels());
    ASSERT_TRUE(AwaitDecode(garbage));
    EXPECT_FALSE(garbage->texture);
    EXPECT_EQ(garbage->error, "not a PNG or JPEG picture");
    // A damaged picture (its pixel data cut off) fails like any undecodable one.
    std::string png = source.EncodeToPNG();
    // Takes off the 12-byte end chunk and the 8 bytes before it. The header is intact, so the size
    // check passes and the error has to come from decoding.
    auto cut = Texture2D::DecodeImageAsync(png.substr(0, png.size() - 20), "cut.png");
    ASSERT_TRUE(AwaitDecode(cut));
    EXPECT_FALSE(cut->texture);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(cut->error.rfind("cannot decode", 0), 0u) << cut->error;
    EXPECT_EQ(Texture2D::pendingImageDecodes(), 0);
}

TEST(TextureTest, ADecodeOverItsBudgetIsAbandonedAndLaterDecodesStillRun) {
    // A picture big enough that its decode is still running when the first poll after its
    // start finds it over a budget of nothing.
    Texture2D noisy(2048, 2048);
    std::uint32_t seed = 1;
    for (int y = 0; y < 2048; ++y)
        for (int x = 0; x < 2048; ++x) {
            // Unsigned arithmetic wraps by definition, so the same noise comes out on every run.
            // The colours use the upper bytes, as the low bits of such a generator repeat quickly.
            // Noise hardly compresses, which keeps the decoder busy.
            seed = seed * 1664525u + 1013904223u;
            noisy.SetPixel(x, y, {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
                                  static_cast<std::uint8_t>(seed >> 8), 255});
        }
    const std::string png = noisy.EncodeToPNG();
    ASSERT_FALSE(png.empty());
    auto slow = Texture2D::DecodeImageAsync(png, "noisy.png", 0);
    ASSERT_TRUE(AwaitDecode(slow));
    EXPECT_FALSE(slow->texture);
    EXPECT_EQ(slow->error, "decoding took longer than 0 s");
    // The abandoned decode's place is taken: the next ones still finish, as usual.
    for (int i = 0; i < 6; ++i) {
        auto next = Texture2D::DecodeImageAsync(Pattern().EncodeToPNG(), "pattern.png");
        // Each decode is awaited before the next starts. If the abandoned one still blocked the
        // queue, this wait would run out and fail.
        ASSERT_TRUE(AwaitDecode(next));
        ASSERT_TRUE(next->texture) << next->error;
        EXPECT_EQ(next->texture->width(), 3);
    }
}

}  // namespace
