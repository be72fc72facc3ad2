/*
 * Turns a form's picture into a key under which the page holds it, or 0 when there is nothing to
 * draw. PagePicture splits the bytes into drawings, picks one by scale, or for icons one image out
 * of all drawings by size, and passes it to Publish with a matching decoder. Publish tries each
 * address once and remembers the outcome, failures included. BMP files and icon bitmaps both go
 * through DecodeDib, which checks the header in ReadDibLayout before the rows are unpacked; PNG
 * bytes go to the page undecoded.
 */
#include "backends/web/pictures.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>

#include "assets/embedded.h"
#include "backends/web/dom.h"
#include "media/dib_frame.h"
#include "media/drawing_scale.h"
#include "media/jpeg.h"
#include "media/riff.h"

namespace velmora::web {

namespace {

using Bytes = std::span<const std::uint8_t>;

using media::riff::I32;
using media::riff::U16;
using media::riff::U32;

// The standard icon's size in layout units.
constexpr int kIconUnits = 32;
// The largest picture decoded here.
constexpr int kMaxSide = 4096;

// What the bitmap's header says of its rows; nothing for one decoded nowhere.
struct DibLayout {
    media::FrameFormat format;
    std::size_t tableAt = 0;
    std::size_t colours = 0;
};

// Checks the header before anything relies on it: past this point both sides are 1 to kMaxSide and
// the colour table lies within `dib`.
std::optional<DibLayout> ReadDibLayout(Bytes dib, bool icon) {
    if (dib.size() < 40) return std::nullopt;
    const std::uint32_t headerSize = U32(dib, 0);
    // Held in 64 bits so that negating the lowest 32-bit height cannot overflow.
    const std::int64_t width = I32(dib, 4);
    const std::int64_t storedHeight = I32(dib, 8);
    const int bits = int(U16(dib, 14));
    const std::uint32_t compression = U32(dib, 16);
    // An icon's bitmap holds the colours over the mask, and is always bottom-up.
    const std::int64_t height = (storedHeight < 0 ? -storedHeight : storedHeight) / (icon ? 2 : 1);
    if (headerSize < 40 || headerSize > dib.size() || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide)
        return std::nullopt;
    if (compression != 0 && !(compression == 3 && bits == 32)) return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    DibLayout layout;
    layout.format.width = int(width);
    layout.format.height = int(height);
    layout.format.topDown = storedHeight < 0 && !icon;
    layout.format.bitCount = bits;
    // A stored count of 0 means a full table, so 4 bits a pixel gives 16 colours. Deeper images
    // get no table here, whatever their header counts.
    layout.colours = bits <= 8 ? (U32(dib, 32) ? U32(dib, 32) : 1u << bits) : 0;
    // This cap has to come before the size check below, as it keeps the product there small, and
    // it bounds the palette loop too.
    if (layout.colours > 256) return std::nullopt;
    // Three colour masks follow a plain header when the rows say so.
    layout.tableAt = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
    if (layout.tableAt + layout.colours * 4 > dib.size()) return std::nullopt;
    // Entries beyond a short table stay opaque black.
    layout.format.palette.fill(0xFF000000u);
    for (std::size_t i = 0; i < layout.colours; ++i) {
        const std::size_t entry = layout.tableAt + i * 4;
        // A table entry is blue, green, red and a spare byte; read little-endian it is already
        // 0x00RRGGBB, and the spare byte gives way to full alpha.
        layout.format.palette[i] = 0xFF000000u | (U32(dib, entry) & 0xFFFFFFu);
    }
    return layout;
}

// 0xFFRRGGBB pixels as the page's RGBA, every one opaque.
Pixels OpaquePixels(int width, int height, const std::vector<std::uint32_t>& colours) {
    Pixels out{width, height, std::vector<std::uint8_t>(colours.size() * 4)};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out.rgba[i * 4] = std::uint8_t(colours[i] >> 16);
        out.rgba[i * 4 + 1] = std::uint8_t(colours[i] >> 8);
        out.rgba[i * 4 + 2] = std::uint8_t(colours[i]);
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}

// An icon's own transparency: a 32-bit image's alpha bytes, else the mask
// that follows the colours, whose set bits make pixels transparent.
void ApplyIconAlpha(const media::FrameFormat& format, Bytes rows, Pixels& out) {
    const std::size_t width = std::size_t(format.width), height = std::size_t(format.height);
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits need 15 bytes and take 16. The
    // mask, at one bit a pixel, is padded the same way.
    const std::size_t stride = (width * format.bitCount + 31) / 32 * 4;
    const std::size_t maskStride = (width + 31) / 32 * 4;
    const bool ownAlpha = format.bitCount == 32;
    // Without a complete mask the icon stays opaque instead of being refused.
    if (!ownAlpha && rows.size() < stride * height + maskStride * height) return;
    for (std::size_t y = 0; y < height; ++y) {
        // Icon rows are stored bottom-up while the output starts at the top, so output row 0 takes
        // the last stored row.
        const std::size_t stored = height - 1 - y;
        std::uint8_t* alpha = out.rgba.data() + y * width * 4 + 3;
        for (std::size_t x = 0; x < width; ++x, alpha += 4) {
            // The leftmost pixel is the highest bit of a mask byte: x = 10 tests 0x20 in byte 1.
            // Clear bits leave the alpha at the 255 OpaquePixels wrote.
            if (ownAlpha) *alpha = rows[stride * stored + x * 4 + 3];
            else if (rows[stride * height + maskStride * stored + x / 8] & (0x80 >> (x % 8))) *alpha = 0;
        }
    }
}

}  // namespace

std::optional<Pixels> DecodeDib(Bytes dib, bool icon, std::optional<Bytes> givenRows) {
    const std::optional<DibLayout> layout = ReadDibLayout(dib, icon);
    if (!layout) return std::nullopt;
    const media::FrameFormat& format = layout->format;
    // Without given rows the span runs to the end of `dib`, so an icon's mask is still in reach
    // behind its colours.
    const Bytes rows = givenRows ? *givenRows : dib.subspan(layout->tableAt + layout->colours * 4);
    std::vector<std::uint32_t> colours(std::size_t(format.width) * format.height);
    if (!media::DecodeDibFrame(format, rows, colours)) return std::nullopt;
    Pixels out = OpaquePixels(format.width, format.height, colours);
    if (icon) ApplyIconAlpha(format, rows, out);
    return out;
}

std::optional<Pixels> DecodeBmp(Bytes file) {
    // 54 bytes are the 14-byte file header and the smallest info header accepted, 40 bytes.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t rowsAt = U32(file, 10);
    if (rowsAt >= file.size()) return std::nullopt;
    // The row offset counts from the start of the file but the bitmap starts at byte 14, so the
    // rows are passed as their own span.
    return DecodeDib(file.subspan(14), false, file.subspan(rowsAt));
}

namespace {

std::optional<Pixels> FromJpeg(Bytes bytes) {
    // The decoder reports damage by throwing; here that becomes an empty result like the other
    // decoders'.
    try {
        const media::Picture picture = media::DecodeJpeg(bytes);
        return OpaquePixels(picture.width, picture.height, picture.pixels);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IsPng(Bytes bytes) { return bytes.size() > 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N'; }

// The address of the first byte is the key, so the bytes must stay in place: other bytes at the
// same address later would be taken for the picture already published.
double KeyOf(const std::uint8_t* bytes) { return double(reinterpret_cast<std::uintptr_t>(bytes)); }

// Hands decoded pixels (or, for PNG, the bytes) to the page once.
double Publish(Bytes bytes, bool png, const std::function<std::optional<Pixels>()>& decode) {
    const double key = KeyOf(bytes.data());
    // Failures are kept as false, so a damaged picture is not decoded again at the next paint.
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
    // Reading stops at the first directory entry that does not fit in the file; the images found
    // until then are kept.
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= file.size(); ++i) {
        const std::size_t entry = 6 + 16 * i;
        // A side is stored in one byte, where 0 stands for 256.
        const int width = file[entry] ? file[entry] : 256, height = file[entry + 1] ? file[entry + 1] : 256;
        const std::uint32_t size = U32(file, entry + 8), offset = U32(file, entry + 12);
        // Comparing with what is left after the offset avoids a sum that could overflow. Entries
        // that are not square are passed over.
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
    // The target is in device pixels: 32 units at a ratio of 1.5 ask for a 48-pixel image.
    const double wanted = (units > 0 ? units : kIconUnits) * pixelRatio;
    const IconImage* best = &images.front();
    // On a tie the larger image wins: for a target of 40, 48 is taken over 32.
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
    // Icons leave before a scale is chosen, because PageIcon compares the images of all drawings
    // by size.
    if (picture.format == forms::Picture::Format::Ico) return PageIcon(drawings, pixelRatio, units);
    std::vector<double> scales;
    for (const assets::Drawing& drawing : drawings) scales.push_back(drawing.scale);
    const double scale = media::NearestScale(scales, pixelRatio);
    // The first drawing stands in if no scale compares equal; among equal scales the last one is
    // taken.
    const assets::Drawing* chosen = &drawings.front();
    for (const assets::Drawing& drawing : drawings)
        if (drawing.scale == scale) chosen = &drawing;
    const Bytes bytes{chosen->blob.data, chosen->blob.size};
    switch (picture.format) {
        case forms::Picture::Format::Jpeg: return Publish(bytes, false, [bytes] { return FromJpeg(bytes); });
        case forms::Picture::Format::Bmp: return Publish(bytes, false, [bytes] { return DecodeBmp(bytes); });
        // PNG has no decoder here, so bytes without the PNG signature meet the empty lambda and
        // are recorded as a failure.
        case forms::Picture::Format::Png: return Publish(bytes, IsPng(bytes), [] { return std::nullopt; });
        default: return 0;
    }
}

}  // namespace velmora::web
