// Pictures stored with the program, decoded for painting.
#pragma once

#include <QImage>

#include "forms/types.h"

namespace velmora::qt {

// Bitmaps, icons and PNG through Qt's readers, JPEG through the shared
// decoder. An icon gives its 32 x 32 image when it has one. A picture that
// cannot be decoded gives a null image; it never throws.
QImage DecodePicture(const forms::Picture& picture);

}  // namespace velmora::qt
