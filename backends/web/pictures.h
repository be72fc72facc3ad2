// The program's pictures on the page: decoded by our own decoders (the
// headers of BMPs and of icons' bitmaps here, their rows and JPEG through
// media/), the drawing nearest the page's pixel ratio chosen, and handed to
// the page once, where they are kept by key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "forms/types.h"

namespace velmora::web {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

// A device-independent bitmap (its info header, colour table and rows):
// 1, 4, 8, 24 or 32 bits a pixel, uncompressed. `rows`, when given, is where
// its rows lie; else they follow the colour table. An icon's bitmap is twice
// its height, the colours over the mask that makes pixels transparent.
// Nothing for a damaged or unsupported bitmap.
std::optional<Pixels> DecodeDib(std::span<const std::uint8_t> dib, bool icon,
                                std::optional<std::span<const std::uint8_t>> rows = std::nullopt);
std::optional<Pixels> DecodeBmp(std::span<const std::uint8_t> file);

// Makes sure the page holds the drawing of `picture` nearest `pixelRatio`
// for a box of `units` layout units across (an icon's image is picked by
// that; 0: the standard size), and returns its key; 0 when there is none
// (damaged bytes draw nothing).
double PagePicture(const forms::Picture& picture, double pixelRatio, int units = 0);

}  // namespace velmora::web
