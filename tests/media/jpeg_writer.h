// Test-only JPEG encoder over libjpeg's compressor, writing to memory.
#pragma once

#include <cstdint>
#include <vector>

namespace velmora::media::testkit {

enum class JpegKind { Rgb, Gray, AdobeCmyk };

struct JpegRecipe {
    int width = 8;
    int height = 8;
    JpegKind kind = JpegKind::Rgb;
    // Samples top row first: 3 (R, G, B), 1 (gray) or 4 (Adobe's inverted C, M, Y, K) a pixel.
    std::vector<std::uint8_t> samples{};
    bool progressive = false;
    int quality = 95;
};

std::vector<std::uint8_t> EncodeJpeg(const JpegRecipe& recipe);

// Samples of one RGB colour 0xRRGGBB repeated for width x height pixels,
// split in two halves left and right.
std::vector<std::uint8_t> SplitRgbSamples(int width, int height, std::uint32_t left, std::uint32_t right);

}  // namespace velmora::media::testkit
