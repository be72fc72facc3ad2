#include "backends/qt/decoded_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstring>
#include <exception>
#include <span>

#include "media/jpeg.h"

namespace velmora::qt {

namespace {

QImage DecodeJpegPicture(const forms::Picture& picture) {
    try {
        const media::Picture decoded =
            media::DecodeJpeg(std::span<const std::uint8_t>(picture.data, picture.size));
        if (decoded.width <= 0 || decoded.height <= 0) return {};
        QImage image(decoded.width, decoded.height, QImage::Format_RGB32);
        for (int row = 0; row < decoded.height; ++row)
            std::memcpy(image.scanLine(row), decoded.pixels.data() + std::size_t(row) * decoded.width,
                        std::size_t(decoded.width) * 4);
        return image;
    } catch (const std::exception&) {
        return {};
    }
}

// An icon file holds several images; the one of the standard icon size is
// the one drawn unscaled.
QImage DecodeIcon(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    QImage first;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i)) break;
        QImage image = reader.read();
        if (image.isNull()) continue;
        if (image.size() == QSize(32, 32)) return image;
        if (first.isNull()) first = image;
    }
    return first;
}

}  // namespace

QImage DecodePicture(const forms::Picture& picture) {
    if (picture.empty() || !picture.data) return {};
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(picture.data),
                                                     qsizetype(picture.size));
    switch (picture.format) {
        case forms::Picture::Format::Jpeg: return DecodeJpegPicture(picture);
        case forms::Picture::Format::Ico: return DecodeIcon(bytes);
        case forms::Picture::Format::Bmp: return QImage::fromData(bytes, "BMP");
        case forms::Picture::Format::Png: return QImage::fromData(bytes, "PNG");
        case forms::Picture::Format::None: break;
    }
    return {};
}

}  // namespace velmora::qt
