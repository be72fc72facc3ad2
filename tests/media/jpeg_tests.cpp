/*
 * Encodes pictures to JPEG in memory, decodes them with DecodeJpeg and compares chosen pixels with
 * the colours that went in. Pixels are 0xAARRGGBB, and decoded colours are compared with a
 * tolerance because JPEG is lossy. Damaged or resized copies of one small file must end in
 * JpegError. The StretchPicture tests use no JPEG: they start from a tiny picture with four
 * distinct pixels, so exact comparison shows which source pixel was taken.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <utility>

#include "media/jpeg.h"
#include "tests/media/allocation_meter.h"
#include "tests/media/jpeg_writer.h"

namespace velmora::media {
namespace {

using testkit::EncodeJpeg;
using testkit::JpegKind;
using testkit::JpegRecipe;
using Bytes = std::vector<std::uint8_t>;

// Each channel within `tolerance` of the expected colour, and opaque.
testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected, int tolerance = 8) {
    // Alpha is the top byte and must match exactly; the tolerance covers colour alone.
    if (actual >> 24 != 0xFF) return testing::AssertionFailure() << std::hex << actual << " is not opaque";
    // Shifts 0, 8 and 16 pick blue, green and red. The bytes become signed ints so that a
    // difference can go below zero: 0x78 against 0x80 gives -8 and still passes, 0x77 fails.
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance) {
            return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
        }
    }
    return testing::AssertionSuccess();
}

// Pixels lie row after row, so (2, 2) in a picture 16 wide is index 34. Nothing checks the range
// here: callers assert the pixel count first.
std::uint32_t At(const Picture& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

// The pixel's samples are repeated count times: 128 pixels of four samples make the 512 bytes a 16
// x 8 CMYK recipe needs.
Bytes SolidSamples(int count, std::vector<std::uint8_t> pixel) {
    Bytes samples;
    for (int i = 0; i < count; ++i) samples.insert(samples.end(), pixel.begin(), pixel.end());
    return samples;
}

// 32 x 16: red on the left half, blue on the right; each half fills whole blocks.
JpegRecipe RedBlue(bool progressive = false) {
    // The colours meet at x = 16, which is also a block edge when libjpeg stores colour at half
    // resolution, so no block mixes red and blue.
    return {.width = 32,
            .height = 16,
            .samples = testkit::SplitRgbSamples(32, 16, 0xFF0000, 0x0000FF),
            .progressive = progressive};
}

TEST(JpegDecoder, DecodesEachColourLayout) {
    struct Case {
        const char* name;
        JpegRecipe recipe;
        std::uint32_t left, right;
    };
    // Sizes must match the sample counts or EncodeJpeg throws: 16 x 8 gray is 128 bytes.
    const Case cases[] = {
        {"baseline RGB", RedBlue(), 0xFFFF0000, 0xFF0000FF},
        {"progressive RGB", RedBlue(true), 0xFFFF0000, 0xFF0000FF},
        {"grayscale",
         {.width = 16, .height = 8, .kind = JpegKind::Gray, .samples = Bytes(128, 0x80)},
         0xFF808080,
         0xFF808080},
        // Adobe's inverted CMYK for pure red: C 0, M 255, Y 255, K 0.
        {"Adobe CMYK",
         {.width = 16, .height = 8, .kind = JpegKind::AdobeCmyk, .samples = SolidSamples(128, {255, 0, 0, 255})},
         0xFFFF0000,
         0xFFFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = DecodeJpeg(EncodeJpeg(c.recipe));
        EXPECT_EQ(picture.width, c.recipe.width);
        EXPECT_EQ(picture.height, c.recipe.height);
        // Fatal on a mismatch, since At below would read outside the vector.
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.recipe.width * c.recipe.height));
        // The two probes fall in opposite halves and away from the colour edge: for 32 x 16 they
        // are (2, 2) and (29, 13).
        EXPECT_TRUE(Near(At(picture, 2, 2), c.left));
        EXPECT_TRUE(Near(At(picture, c.recipe.width - 3, c.recipe.height - 3), c.right));
    }
}

// Offset of the first frame header (SOF0 baseline or SOF2 progressive).
std::size_t FrameHeader(const Bytes& jpeg) {
    // Writing the bound as i + 1 < size keeps an empty vector from wrapping around. With no match
    // the result is the size, which makes the at() calls in WithSize throw instead of writing
    // outside the file.
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i;
    }
    return jpeg.size();
}

// Takes the file by value, so the caller's copy stays intact. Only the header changes; the
// compressed data is still that of the old size.
Bytes WithSize(Bytes jpeg, int width, int height) {
    const std::size_t at = FrameHeader(jpeg);  // FF Cn, length (2), precision (1), height (2), width (2)
    // JPEG stores sizes high byte first: 2049 is 0x0801 and becomes 08 01.
    jpeg.at(at + 5) = static_cast<std::uint8_t>(height >> 8);
    jpeg.at(at + 6) = static_cast<std::uint8_t>(height);
    jpeg.at(at + 7) = static_cast<std::uint8_t>(width >> 8);
    jpeg.at(at + 8) = static_cast<std::uint8_t>(width);
    return jpeg;
}

TEST(JpegDecoder, DamagedDataIsAJpegError) {
    const Bytes valid = EncodeJpeg(RedBlue());
    const Bytes progressive = EncodeJpeg(RedBlue(true));
    // Keeps the first bytes of a file; keep must not exceed its size.
    const auto cut = [](const Bytes& bytes, std::size_t keep) { return Bytes(bytes.begin(), bytes.begin() + keep); };
    Bytes noStart = valid;
    // A JPEG starts with FF D8; clearing the FF leaves no start marker.
    noStart[0] = 0;
    // libjpeg only warns about bytes it skips; they still mean damage.
    Bytes strayBytes = valid;
    // The last two bytes are the end marker FF D9, so the 16 extra bytes land between the pixel
    // data and that marker.
    strayBytes.insert(strayBytes.end() - 2, 16, 0x5A);
    Bytes noise(600);
    // A fixed seed of a generator the C++ standard defines exactly, so each run tests the same
    // noise.
    std::minstd_rand generator(2024);
    for (auto& byte : noise) byte = static_cast<std::uint8_t>(generator());

    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The cuts go from nothing at all to a file that lacks only its two-byte end marker, where the
    // pixel data is complete but the file must still be refused.
    const Case cases[] = {
        {"empty", {}},
        {"start marker only", cut(valid, 2)},
        {"cut in the tables", cut(valid, 40)},
        {"cut in the pixels", cut(valid, valid.size() / 2 + 100)},
        {"cut before the end marker", cut(valid, valid.size() - 2)},
        {"progressive cut between scans", cut(progressive, progressive.size() * 2 / 3)},
        {"no start marker", noStart},
        {"stray bytes before the end marker", strayBytes},
        {"noise", noise},
        {"zero width", WithSize(valid, 0, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(DecodeJpeg(c.bytes), JpegError);
    }
}

TEST(JpegDecoder, RefusesPicturesOver2048PixelsASide) {
    const Bytes valid = EncodeJpeg(RedBlue());
    // One past the limit in width alone, in height alone, then far past it in both.
    const std::pair<int, int> sizes[] = {{2049, 16}, {32, 2049}, {9000, 9000}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        // The message is compared as well as the type, because the changed header no longer fits
        // the pixel data and another JpegError could hide a missing size check.
        try {
            DecodeJpeg(WithSize(valid, width, height));
            ADD_FAILURE() << "no error";
        } catch (const JpegError& error) {
            EXPECT_STREQ(error.what(), "JPEG picture is too large");
        }
    }
}

// At the largest size, a progressive file of four components still fits
// libjpeg's working memory, and the pixels are the one large allocation.
TEST(JpegDecoder, DecodesTheLargestPictureInAFewTensOfMiB) {
    // 2048 x 2048 x 4 is 16,777,216 bytes, 16 MiB.
    Bytes cmyk(std::size_t{2048} * 2048 * 4, 0);
    // Sets the first and last sample of a pixel and leaves the middle two at 0: pure red, inverted
    // as in the CMYK case above.
    for (std::size_t i = 0; i < cmyk.size(); i += 4) cmyk[i] = cmyk[i + 3] = 255;
    const JpegRecipe recipe{.width = 2048,
                            .height = 2048,
                            .kind = JpegKind::AdobeCmyk,
                            .samples = cmyk,
                            .progressive = true,
                            .quality = 50};
    const Bytes bytes = EncodeJpeg(recipe);
    // Created after the encoding, so that the large buffers made for the input come before it.
    testkit::AllocationMeter meter;
    const Picture picture = DecodeJpeg(bytes);
    EXPECT_EQ(picture.width, 2048);
    EXPECT_EQ(picture.height, 2048);
    // The bound is exactly the pixel vector at four bytes a pixel, so any single allocation beyond
    // 16 MiB fails.
    EXPECT_LE(meter.largest(), std::size_t{2048} * 2048 * 4) << "bytes in one allocation";
}

// 2 x 2 with a different colour in each corner.
constexpr std::uint32_t TL = 0xFF0000AA, TR = 0xFF0000BB, BL = 0xFF0000CC, BR = 0xFF0000DD;
const Picture kCorners{2, 2, {TL, TR, BL, BR}};

TEST(StretchPicture, FillsTheBoxAndKeepsTheCorners) {
    struct Case {
        int width, height;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    // A box one pixel wide takes the right source column and one a single pixel high the bottom
    // row, which fits sampling at pixel centres: the middle of a 1-wide box falls at source x = 1,
    // the start of the second column.
    const Case cases[] = {
        {2, 2, TL, TR, BL, BR},     {4, 4, TL, TR, BL, BR}, {3, 5, TL, TR, BL, BR},
        {217, 193, TL, TR, BL, BR}, {1, 2, TR, TR, BR, BR}, {1, 1, BR, BR, BR, BR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Picture result = StretchPicture(kCorners, c.width, c.height);
        ASSERT_EQ(result.width, c.width);
        ASSERT_EQ(result.height, c.height);
        ASSERT_EQ(result.pixels.size(), static_cast<std::size_t>(c.width * c.height));
        EXPECT_EQ(At(result, 0, 0), c.topLeft);
        EXPECT_EQ(At(result, c.width - 1, 0), c.topRight);
        EXPECT_EQ(At(result, 0, c.height - 1), c.bottomLeft);
        EXPECT_EQ(At(result, c.width - 1, c.height - 1), c.bottomRight);
    }
}

TEST(StretchPicture, DoublingRepeatsEachPixel) {
    const Picture result = StretchPicture(kCorners, 4, 4);
    // Each source pixel covers a 2 x 2 square, so the first two rows are equal and so are the last
    // two.
    EXPECT_EQ(result.pixels,
              (std::vector<std::uint32_t>{TL, TL, TR, TR, TL, TL, TR, TR, BL, BL, BR, BR, BL, BL, BR, BR}));
}

TEST(StretchPicture, EmptyBoxOrSourceGivesAnEmptyPicture) {
    // A zero side, a negative side and a source without pixels all give 0 x 0, with no exception.
    const std::pair<Picture, std::pair<int, int>> cases[] = {
        {kCorners, {0, 5}}, {kCorners, {5, -1}}, {Picture{}, {10, 10}}};
    for (const auto& [source, size] : cases) {
        const Picture result = StretchPicture(source, size.first, size.second);
        EXPECT_EQ(result.width, 0);
        EXPECT_EQ(result.height, 0);
        EXPECT_TRUE(result.pixels.empty());
    }
}

TEST(StretchPicture, SourceWithTheWrongPixelCountIsRefused) {
    // 3 x 3 needs nine pixels and gets one; scaling it would read past the vector.
    EXPECT_THROW(StretchPicture(Picture{3, 3, {TL}}, 4, 4), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::media
