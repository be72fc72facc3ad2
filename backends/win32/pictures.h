// The pictures stored with the program, ready to draw: BMP and JPEG as
// device-independent bitmaps, ICO as an icon of the standard size.
#pragma once

#include <windows.h>

#include <memory>

#include "forms/types.h"

namespace velmora::win32 {

class DecodedPicture {
public:
    virtual ~DecodedPicture() = default;
    virtual SIZE size() const = 0;
    // Draws with the top-left corner at the box's, at the picture's own size
    // (clipped by the caller) or stretched to fill the box.
    virtual void draw(HDC dc, const RECT& box, bool stretch) const = 0;
};

// Null for an empty picture, a format this back end does not draw (PNG) or
// bytes it cannot read.
std::unique_ptr<DecodedPicture> DecodePicture(const forms::Picture& picture);

// An icon from the bytes of an ICO file, in the size nearest to the given
// one; null when the bytes hold none. The caller destroys it.
HICON IconFromIcoFile(const unsigned char* data, std::size_t size, int wantedSize);

}  // namespace velmora::win32
