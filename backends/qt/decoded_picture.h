// Pictures stored with the program, decoded for painting.
#pragma once

#include <QImage>
#include <QSize>

#include "forms/types.h"

namespace velmora::qt {

// Bitmaps, icons and PNG through Qt's readers, JPEG through the shared
// decoder, for a screen of `pixelRatio` device pixels per layout pixel. Of a
// picture's drawings (the program's own pictures come at several scales) the
// one nearest that ratio is decoded and carries its scale as the image's
// device pixel ratio, so it paints at the picture's layout size. An icon
// gives its image of 32 layout units, of the size nearest 32 x the ratio,
// when it has one. A picture that cannot be decoded gives a null image; it
// never throws.
QImage DecodePicture(const forms::Picture& picture, qreal pixelRatio = 1);

// One picture decoded and scaled for the way it was last painted, kept
// across paints so that a picture is decoded again only when it, or the
// screen's pixel ratio, changes.
class PictureCache {
public:
    // `picture` decoded for `pixelRatio` and scaled smoothly to `pixels`
    // device pixels (as it is when its drawing has that size already), with
    // `pixelRatio` as its device pixel ratio; null when it cannot be decoded.
    const QImage& shown(const forms::Picture& picture, qreal pixelRatio, QSize pixels);

private:
    const QImage& decoded(const forms::Picture& picture, qreal pixelRatio);

    forms::Picture picture_;
    qreal ratio_ = 0;  // 0: nothing decoded
    QImage decoded_;
    QImage scaled_;
};

}  // namespace velmora::qt
