// JPEG pictures through libjpeg, and stretching a picture to fill a box.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace velmora::media {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height, 0xFFRRGGBB, top row first
};

struct JpegError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Decodes baseline and progressive JPEGs in grayscale, YCbCr/RGB or CMYK
// (Adobe's inverted CMYK included) to RGB. Throws JpegError, with libjpeg's
// reason, for anything damaged: truncated data and data libjpeg only warns
// about count as damage. Pictures over 2048 x 2048 are refused before any
// pixel memory is taken, and so are files needing more than 40 MiB of
// libjpeg's working memory.
Picture DecodeJpeg(std::span<const std::uint8_t> bytes);

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

// The picture's size as libjpeg reads it from the header, without decoding a
// pixel; nothing when the header is damaged or ends early.
std::optional<PictureSize> ReadJpegSize(std::span<const std::uint8_t> bytes);

// Scales the picture to exactly width x height, proportions not kept, taking
// for each pixel the source pixel under its centre (nearest neighbour), so the
// corners keep their colours. A non-positive size or an empty source gives an
// empty picture; a source whose pixel count does not match its size throws
// std::invalid_argument.
Picture StretchPicture(const Picture& source, int width, int height);

}  // namespace velmora::media
