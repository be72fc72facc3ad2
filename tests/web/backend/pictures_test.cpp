// Our bitmap decoder: BMP files and the bitmaps inside icons, to RGBA.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/web/pictures.h"

namespace velmora::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A BITMAPINFOHEADER.
Bytes InfoHeader(int width, int height, int bits, std::uint32_t colours = 0) {
    Bytes b;
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, std::uint32_t(bits));
    for (int i = 0; i < 4; ++i) Put32(b, 0);  // compression, image size, resolution
    Put32(b, colours);
    Put32(b, 0);
    return b;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

std::vector<std::uint32_t> Rgba(const web::Pixels& pixels) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4)
        out.push_back(std::uint32_t(pixels.rgba[i]) << 24 | pixels.rgba[i + 1] << 16 | pixels.rgba[i + 2] << 8 |
                      pixels.rgba[i + 3]);
    return out;
}

// A 3 x 2 bitmap of 8 bits a pixel, bottom row first, each row padded to 4
// bytes, with its rows where the file header says.
Bytes PalettedBmp() {
    Bytes dib = InfoHeader(3, 2, 8, 3);
    for (std::uint32_t bgr : {0x0000FFu, 0x00FF00u, 0xFF0000u}) Put32(dib, bgr);  // blue, green, red
    Bytes file{'B', 'M'};
    Put32(file, std::uint32_t(14 + dib.size() + 8));
    Put32(file, 0);
    Put32(file, std::uint32_t(14 + dib.size()));
    Append(file, dib);
    Append(file, {2, 2, 2, 0, /* top row: */ 0, 1, 2, 0});
    return file;
}

TEST(WebPicturesTest, ABmpIsDecodedTopRowFirstThroughItsColourTable) {
    const auto pixels = web::DecodeBmp(PalettedBmp());
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->height, 2);
    EXPECT_EQ(Rgba(*pixels), (std::vector<std::uint32_t>{0x0000FFFF, 0x00FF00FF, 0xFF0000FF,  //
                                                         0xFF0000FF, 0xFF0000FF, 0xFF0000FF}));
}

// An icon's bitmap: 2 x 2 at 4 bits, twice as high as the image, its colours
// then its mask, whose set bits make pixels transparent.
TEST(WebPicturesTest, AnIconsMaskMakesItsPixelsTransparent) {
    Bytes dib = InfoHeader(2, 4, 4, 2);
    Put32(dib, 0x000000);  // black
    Put32(dib, 0xFFFFFF);  // white
    Append(dib, {0x10, 0, 0, 0, /* top: */ 0x01, 0, 0, 0});
    Append(dib, {0x00, 0, 0, 0, /* top: */ 0x40, 0, 0, 0});  // the top row's right pixel is transparent
    const auto pixels = web::DecodeDib(dib, true);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->height, 2);
    EXPECT_EQ(Rgba(*pixels), (std::vector<std::uint32_t>{0x000000FF, 0xFFFFFF00, 0xFFFFFFFF, 0x000000FF}));
}

TEST(WebPicturesTest, OneBitPixelsFillEachByteFromItsHighBitAcrossBytes) {
    Bytes dib = InfoHeader(10, 1, 1, 2);
    Put32(dib, 0x000000);  // black
    Put32(dib, 0xFFFFFF);  // white
    Append(dib, {0b10110000, 0b01000000, 0, 0});
    const auto pixels = web::DecodeDib(dib, false);
    ASSERT_TRUE(pixels);
    std::vector<std::uint32_t> expected;
    for (int white : {1, 0, 1, 1, 0, 0, 0, 0, 0, 1}) expected.push_back(white ? 0xFFFFFFFF : 0x000000FF);
    EXPECT_EQ(Rgba(*pixels), expected);
}

TEST(WebPicturesTest, A32BitIconKeepsItsOwnAlpha) {
    Bytes dib = InfoHeader(1, 2, 32);
    Append(dib, {0x30, 0x20, 0x10, 0x80});  // blue, green, red, alpha
    Append(dib, {0, 0, 0, 0});              // the mask, which 32 bits do not need
    const auto pixels = web::DecodeDib(dib, true);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(Rgba(*pixels), (std::vector<std::uint32_t>{0x10203080}));
}

TEST(WebPicturesTest, ADamagedBitmapDecodesToNothing) {
    Bytes cutShort = PalettedBmp();
    cutShort.resize(cutShort.size() - 5);
    Bytes noWidth = InfoHeader(0, 2, 24);
    Bytes huge = InfoHeader(100000, 1, 24);
    Bytes compressed = InfoHeader(1, 1, 8);
    compressed[16] = 1;  // RLE8
    Bytes tooManyColours = InfoHeader(1, 1, 8, 300);
    Bytes oddBits = InfoHeader(1, 1, 7);
    Bytes mostNegativeHeight = InfoHeader(1, INT32_MIN, 24);
    Bytes notBmp = PalettedBmp();
    notBmp[0] = 'X';
    for (const Bytes* damaged : {&noWidth, &huge, &compressed, &tooManyColours, &oddBits, &mostNegativeHeight}) {
        Bytes padded = *damaged;
        padded.resize(padded.size() + 64, 0);
        EXPECT_FALSE(web::DecodeDib(padded, false));
    }
    EXPECT_FALSE(web::DecodeBmp(cutShort));
    EXPECT_FALSE(web::DecodeBmp(notBmp));
    EXPECT_FALSE(web::DecodeBmp(Bytes{'B', 'M'}));
}

}  // namespace
}  // namespace velmora::testing
