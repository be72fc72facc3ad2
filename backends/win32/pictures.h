// The pictures stored with the program, ready to draw: BMP and JPEG as
// device-independent bitmaps, ICO as an icon of the standard size (in
// layout units). The program's own pictures come with larger drawings
// (assets::drawingsOf); a picture is drawn from the drawing, or the icon
// image, nearest the pixels it fills.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/types.h"

namespace velmora::win32 {

class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
    // In layout units: a bitmap's pixels count as pixels at 96 DPI.
    virtual SIZE size() const = 0;
    // Draws the whole picture stretched to fill `target` (device pixels).
    virtual void draw(HDC dc, const RECT& target) const = 0;
};

// Null for an empty picture, a format this back end does not draw (PNG) or
// a bitmap or icon it cannot read. A JPEG is decoded when first drawn or
// measured; damaged, it draws nothing and measures 0 x 0.
std::unique_ptr<DecodedPicture> DecodePicture(const forms::Picture& picture);

// An icon from the bytes of an ICO file, in the size nearest to the given
// one; null when the bytes hold none. The caller destroys it.
HICON IconFromIcoFile(const unsigned char* data, std::size_t size, int wantedSize);

// A widget's picture, decoded once and kept while it is the one asked for.
class PictureCache {
public:
    // Null when the picture cannot be drawn (see DecodePicture).
    const DecodedPicture* decoded(const forms::Picture& picture);

private:
    forms::Picture picture_;
    bool done_ = false;
    std::unique_ptr<DecodedPicture> decoded_;
};

}  // namespace velmora::win32
