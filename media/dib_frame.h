// Decoding one video frame of a clip, or one bitmap, into 0xFFRRGGBB pixels,
// top row first: uncompressed DIB rows (1-, 4- and 8-bit palettised, 16-bit
// 5-5-5, 24-bit, 32-bit) and RLE8. Used by the AVI reader and the browser's
// pictures; knows nothing of the container.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace velmora::media {

struct FrameFormat {
    int width = 0;
    int height = 0;        // rows, always positive
    bool topDown = false;  // rows stored top row first
    int bitCount = 8;
    bool rle8 = false;
    // Colours 0xFFRRGGBB; entries the file does not give are opaque black.
    std::array<std::uint32_t, 256> palette{};
};

// The bytes an uncompressed frame needs; the last row need not carry its padding.
std::size_t DibFrameBytes(const FrameFormat& format);

// Converts uncompressed rows. False when the data is shorter than the image.
bool DecodeDibFrame(const FrameFormat& format, std::span<const std::uint8_t> data, std::vector<std::uint32_t>& pixels);

// Paints RLE8 records over the pixels already there, so a frame that skips
// pixels keeps those of the one before. Damaged records end the frame where
// they start; nothing outside the image is ever written.
void DecodeRle8Frame(const FrameFormat& format, std::span<const std::uint8_t> data, std::vector<std::uint32_t>& pixels);

}  // namespace velmora::media
