/*
 * Turns a picture's encoded bytes into a QImage suited to the screen's pixel ratio and keeps the
 * last result. DecodePicture splits the data into drawings; for an icon it weighs the images
 * inside all of them, for other formats it picks one drawing before decoding it. PictureCache sits
 * in front: shown gets the image from decoded, then resizes it if needed. A picture that fails to
 * decode comes through as a null image.
 */
#include "backends/qt/decoded_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <exception>
#include <span>
#include <vector>

#include "assets/embedded.h"
#include "media/drawing_scale.h"
#include "media/jpeg.h"

namespace velmora::qt {

namespace {

// The standard icon's size in layout units.
constexpr int kIconSize = 32;

QByteArray BytesOf(const assets::Blob& blob) {
    // The array points at the blob's bytes without copying them, so they must outlive it.
    return QByteArray::fromRawData(reinterpret_cast<const char*>(blob.data), qsizetype(blob.size));
}

QImage DecodeJpeg(const assets::Blob& blob) {
    try {
        const media::Picture decoded = media::DecodeJpeg(std::span<const std::uint8_t>(blob.data, blob.size));
        if (decoded.width <= 0 || decoded.height <= 0) return {};
        QImage image(decoded.width, decoded.height, QImage::Format_RGB32);
        // Source rows are packed without padding: the offset counts pixels, the length counts
        // bytes at four per pixel.
        for (int row = 0; row < decoded.height; ++row)
            std::memcpy(image.scanLine(row), decoded.pixels.data() + std::size_t(row) * decoded.width,
                        std::size_t(decoded.width) * 4);
        return image;
    } catch (const std::exception&) {
        // Standard exceptions from the decoder end here as a null image, the same result as for an
        // empty size.
        return {};
    }
}

std::vector<QImage> IconImages(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // A failed jump ends the scan but keeps the images already read; one that reads as null is
        // skipped.
        if (!reader.jumpToImage(i)) break;
        QImage image = reader.read();
        if (!image.isNull()) images.push_back(std::move(image));
    }
    return images;
}

// Every image of every drawing of an icon is a drawing of the same 32-unit
// icon; the one nearest the screen's pixels is taken. An icon without a
// 32-pixel image shows its first image at its own size.
QImage DecodeIcon(const std::vector<assets::Drawing>& drawings, qreal pixelRatio) {
    std::vector<QImage> images;
    for (const assets::Drawing& drawing : drawings)
        for (QImage& image : IconImages(BytesOf(drawing.blob))) images.push_back(std::move(image));
    const bool hasStandard =
        std::any_of(images.begin(), images.end(), [](const QImage& image) { return image.width() == kIconSize; });
    if (!hasStandard) return images.empty() ? QImage() : images.front();
    // Only square images compete: widths of 32, 48 and 64 give scales of 1, 1.5 and 2.
    std::vector<double> scales;
    for (const QImage& image : images)
        if (image.width() == image.height()) scales.push_back(double(image.width()) / kIconSize);
    const double scale = media::NearestScale(scales, pixelRatio);
    // The exact comparison works because it repeats the division used above. A 48-pixel image gets
    // a ratio of 1.5 and so paints 32 units wide.
    for (QImage& image : images)
        if (image.width() == image.height() && double(image.width()) / kIconSize == scale) {
            image.setDevicePixelRatio(scale);
            return image;
        }
    return {};
}

// The result refers into the given vector, which must not be empty and must stay alive while the
// result is used.
const assets::Drawing& NearestDrawing(const std::vector<assets::Drawing>& drawings, qreal pixelRatio) {
    std::vector<double> scales;
    for (const assets::Drawing& drawing : drawings) scales.push_back(drawing.scale);
    const double scale = media::NearestScale(scales, pixelRatio);
    for (const assets::Drawing& drawing : drawings)
        if (drawing.scale == scale) return drawing;
    return drawings.front();
}

QImage DecodeDrawing(forms::Picture::Format format, const assets::Blob& blob) {
    switch (format) {
        case forms::Picture::Format::Jpeg: return DecodeJpeg(blob);
        case forms::Picture::Format::Bmp: return QImage::fromData(BytesOf(blob), "BMP");
        case forms::Picture::Format::Png: return QImage::fromData(BytesOf(blob), "PNG");
        default: return {};
    }
}

}  // namespace

QImage DecodePicture(const forms::Picture& picture, qreal pixelRatio) {
    if (picture.empty() || !picture.data) return {};
    const std::vector<assets::Drawing> drawings = assets::drawingsOf({picture.data, picture.size});
    if (picture.format == forms::Picture::Format::Ico) return DecodeIcon(drawings, pixelRatio);
    const assets::Drawing& drawing = NearestDrawing(drawings, pixelRatio);
    QImage image = DecodeDrawing(picture.format, drawing.blob);
    // A drawing 200 pixels wide at scale 2 paints 100 units wide.
    if (!image.isNull()) image.setDevicePixelRatio(drawing.scale);
    return image;
}

const QImage& PictureCache::decoded(const forms::Picture& picture, qreal pixelRatio) {
    // Pictures are compared by data address, size and format, not by their bytes. A failed decode
    // is kept as well, so it is not retried on every paint.
    const bool same = picture.data == picture_.data && picture.size == picture_.size &&
                      picture.format == picture_.format && pixelRatio == ratio_;
    if (!same) {
        picture_ = picture;
        ratio_ = pixelRatio;
        decoded_ = DecodePicture(picture, pixelRatio);
        // Without this reset, shown could return the previous picture's copy when the requested
        // size is unchanged.
        scaled_ = QImage();
    }
    return decoded_;
}

const QImage& PictureCache::shown(const forms::Picture& picture, qreal pixelRatio, QSize pixels) {
    const QImage& image = decoded(picture, pixelRatio);
    if (image.isNull() || (image.size() == pixels && image.devicePixelRatio() == pixelRatio)) return image;
    // Comparing the size is enough, because decoded has already dropped the copy if the picture or
    // ratio changed.
    if (scaled_.size() != pixels) {
        scaled_ = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(pixelRatio);
    }
    return scaled_;
}

}  // namespace velmora::qt
