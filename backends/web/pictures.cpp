#include "backends/web/pictures.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>

#include "assets/embedded.h"
#include "backends/web/dom.h"
#include "media/drawing_scale.h"
#include "media/jpeg.h"

namespace velmora::web {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint32_t U16(Bytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t U32(Bytes b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

// The standard icon's size in layout units.
constexpr int kIconUnits = 32;
// The largest picture decoded here.
constexpr int kMaxSide = 4096;

bool RowsFit(Bytes rows, std::size_t stride, int height) { return rows.size() >= stride * std::size_t(height); }

}  // namespace

std::optional<Pixels> DecodeDib(Bytes dib, bool icon, std::optional<Bytes> givenRows) {
    if (dib.size() < 40) return std::nullopt;
    const std::uint32_t headerSize = U32(dib, 0);
    const int width = int(U32(dib, 4));
    const int storedHeight = int(U32(dib, 8));
    const int bits = int(U16(dib, 14));
    const std::uint32_t compression = U32(dib, 16);
    const bool topDown = storedHeight < 0 && !icon;
    const int height = std::abs(storedHeight) / (icon ? 2 : 1);
    if (headerSize < 40 || headerSize > dib.size() || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide)
        return std::nullopt;
    if (compression != 0 && !(compression == 3 && bits == 32)) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    std::size_t colours = bits <= 8 ? (U32(dib, 32) ? U32(dib, 32) : 1u << bits) : 0;
    if (colours > 256) return std::nullopt;
    std::size_t tableAt = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
    if (tableAt + colours * 4 > dib.size()) return std::nullopt;
    const Bytes rows = givenRows ? *givenRows : dib.subspan(tableAt + colours * 4);
    const std::size_t stride = (std::size_t(width) * bits + 31) / 32 * 4;
    if (!RowsFit(rows, stride, height)) return std::nullopt;
    const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
    const bool masked = icon && rows.size() >= stride * height + maskStride * height;

    Pixels out{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        const int stored = topDown ? y : height - 1 - y;
        const Bytes row = rows.subspan(stride * stored, stride);
        std::uint8_t* pixel = out.rgba.data() + std::size_t(y) * width * 4;
        for (int x = 0; x < width; ++x, pixel += 4) {
            std::uint32_t b = 0, g = 0, r = 0, a = 255;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                const unsigned index = (row[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1u << bits) - 1);
                if (index < colours) {
                    const std::size_t entry = tableAt + index * 4;
                    b = dib[entry], g = dib[entry + 1], r = dib[entry + 2];
                }
            } else {
                const std::size_t at = std::size_t(x) * (bits / 8);
                b = row[at], g = row[at + 1], r = row[at + 2];
                if (bits == 32 && icon) a = row[at + 3];
            }
            if (masked && bits != 32) {
                const Bytes mask = rows.subspan(stride * height + maskStride * stored, maskStride);
                if (mask[x / 8] & (0x80 >> (x % 8))) a = 0;
            }
            pixel[0] = std::uint8_t(r), pixel[1] = std::uint8_t(g), pixel[2] = std::uint8_t(b),
            pixel[3] = std::uint8_t(a);
        }
    }
    return out;
}

std::optional<Pixels> DecodeBmp(Bytes file) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t rowsAt = U32(file, 10);
    if (rowsAt >= file.size()) return std::nullopt;
    return DecodeDib(file.subspan(14), false, file.subspan(rowsAt));
}

namespace {

std::optional<Pixels> FromJpeg(Bytes bytes) {
    try {
        const media::Picture picture = media::DecodeJpeg(bytes);
        Pixels out{picture.width, picture.height, std::vector<std::uint8_t>(picture.pixels.size() * 4)};
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            const std::uint32_t p = picture.pixels[i];
            out.rgba[i * 4] = std::uint8_t(p >> 16);
            out.rgba[i * 4 + 1] = std::uint8_t(p >> 8);
            out.rgba[i * 4 + 2] = std::uint8_t(p);
            out.rgba[i * 4 + 3] = 255;
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IsPng(Bytes bytes) { return bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N'; }

double KeyOf(const std::uint8_t* bytes) { return double(reinterpret_cast<std::uintptr_t>(bytes)); }

// Hands decoded pixels (or, for PNG, the bytes) to the page once.
double Publish(Bytes bytes, bool png, const std::function<std::optional<Pixels>()>& decode) {
    const double key = KeyOf(bytes.data());
    static std::map<double, bool> tried;
    if (tried.count(key)) return tried[key] ? key : 0;
    bool ok = true;
    if (png) {
        dom::PutEncoded(key, bytes.data(), bytes.size(), "image/png");
    } else if (const std::optional<Pixels> pixels = decode()) {
        dom::PutPixels(key, pixels->width, pixels->height, pixels->rgba.data());
    } else {
        ok = false;
    }
    tried[key] = ok;
    return ok ? key : 0;
}

struct IconImage {
    Bytes bytes;
    int side = 0;
};

std::vector<IconImage> IconImages(Bytes file) {
    std::vector<IconImage> images;
    if (file.size() < 6 || U16(file, 2) != 1) return images;
    const std::size_t count = U16(file, 4);
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        const int width = file[entry] ? file[entry] : 256, height = file[entry + 1] ? file[entry + 1] : 256;
        const std::uint32_t size = U32(file, entry + 8), offset = U32(file, entry + 12);
        if (width != height || offset >= file.size() || size > file.size() - offset) continue;
        images.push_back({file.subspan(offset, size), width});
    }
    return images;
}

// Every image of every drawing of an icon draws the same icon; the one
// nearest the box's device pixels is taken.
double PageIcon(const std::vector<assets::Drawing>& drawings, double pixelRatio, int units) {
    std::vector<IconImage> images;
    for (const assets::Drawing& drawing : drawings)
        for (const IconImage& image : IconImages({drawing.blob.data, drawing.blob.size})) images.push_back(image);
    if (images.empty()) return 0;
    const double wanted = (units > 0 ? units : kIconUnits) * pixelRatio;
    const IconImage* best = &images.front();
    for (const IconImage& image : images)
        if (std::abs(image.side - wanted) < std::abs(best->side - wanted) ||
            (std::abs(image.side - wanted) == std::abs(best->side - wanted) && image.side > best->side))
            best = &image;
    const Bytes bytes = best->bytes;
    return Publish(bytes, IsPng(bytes), [bytes] { return DecodeDib(bytes, true); });
}

}  // namespace

double PagePicture(const forms::Picture& picture, double pixelRatio, int units) {
    if (picture.empty() || !picture.data) return 0;
    const std::vector<assets::Drawing> drawings = assets::drawingsOf({picture.data, picture.size});
    if (drawings.empty()) return 0;
    if (picture.format == forms::Picture::Format::Ico) return PageIcon(drawings, pixelRatio, units);
    std::vector<double> scales;
    for (const assets::Drawing& drawing : drawings) scales.push_back(drawing.scale);
    const double scale = media::NearestScale(scales, pixelRatio);
    const assets::Drawing* chosen = &drawings.front();
    for (const assets::Drawing& drawing : drawings)
        if (drawing.scale == scale) chosen = &drawing;
    const Bytes bytes{chosen->blob.data, chosen->blob.size};
    switch (picture.format) {
        case forms::Picture::Format::Jpeg: return Publish(bytes, false, [bytes] { return FromJpeg(bytes); });
        case forms::Picture::Format::Bmp: return Publish(bytes, false, [bytes] { return DecodeBmp(bytes); });
        case forms::Picture::Format::Png: return Publish(bytes, IsPng(bytes), [] { return std::nullopt; });
        default: return 0;
    }
}

}  // namespace velmora::web
