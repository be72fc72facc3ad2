/*
 * Reads a picture's width and height from its header bytes, choosing a reader by the stored
 * format. The BMP, ICO and PNG readers check the length before touching fixed offsets, while JPEG
 * is handed to the media code. Sizes read from the data go through Positive(), which turns
 * impossible ones into an empty result.
 */
#include "forms/picture_size.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <span>

#include "media/jpeg.h"

namespace velmora::forms {

namespace {

using Bytes = std::span<const unsigned char>;

// The highest byte is taken in first, so the bytes 0x10 0x01 give 0x0110, or 272. The caller must
// have checked that at + count bytes exist.
std::uint32_t LittleEndian(Bytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

std::uint32_t BigEndian(Bytes bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

// Taking long long lets a PNG width of 0xFFFFFFFF arrive as 4294967295 and be refused before the
// narrowing to int.
std::optional<Size> Positive(long long width, long long height) {
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return std::nullopt;
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

// BITMAPFILEHEADER, then a BITMAPCOREHEADER (16-bit sizes) or a later header
// (32-bit sizes; a negative height is a top-down bitmap).
std::optional<Size> BmpSize(Bytes bytes) {
    // 26 bytes reach the end of the 32-bit height at offset 22, the furthest field read for either
    // header.
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint32_t header = LittleEndian(bytes, 14, 4);
    if (header == 12) return Positive(LittleEndian(bytes, 18, 2), LittleEndian(bytes, 20, 2));
    const auto height = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
    // llabs works in a wider type, so the lowest 32-bit height, -2147483648, has a valid absolute
    // value, which Positive() then refuses; -48 becomes 48.
    return Positive(static_cast<std::int32_t>(LittleEndian(bytes, 18, 4)), std::llabs(height));
}

// ICONDIR, then one 16-byte entry per image; a width or height of 0 means 256.
std::optional<Size> IcoSize(Bytes bytes) {
    constexpr int kStandard = 32;
    if (bytes.size() < 6 || LittleEndian(bytes, 0, 2) != 0 || LittleEndian(bytes, 2, 2) != 1) return std::nullopt;
    const std::size_t count = LittleEndian(bytes, 4, 2);
    if (count == 0 || bytes.size() < 6 + 16 * count) return std::nullopt;
    const auto side = [&](std::size_t at) { return bytes[at] == 0 ? 256 : int(bytes[at]); };
    // Entries start at offset 6 and take 16 bytes, with the width first. Square images of 48 and
    // 32 give 32 x 32; of 48 and 16, the first one's 48 x 48.
    for (std::size_t i = 0; i < count; ++i)
        if (side(6 + 16 * i) == kStandard) return Size{kStandard, kStandard};
    return Positive(side(6), side(7));
}

// The signature, then the IHDR chunk with the width and height.
std::optional<Size> PngSize(Bytes bytes) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return std::nullopt;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
    return Positive(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

// libjpeg reads the header: a JPEG's markers come in many forms.
std::optional<Size> JpegSize(Bytes bytes) {
    const auto size = media::ReadJpegSize(bytes);
    if (!size) return std::nullopt;
    return Positive(size->width, size->height);
}

}  // namespace

std::optional<Size> PictureSize(const Picture& picture) {
    if (!picture.data) return std::nullopt;
    const Bytes bytes(picture.data, picture.size);
    switch (picture.format) {
        case Picture::Format::None: return std::nullopt;
        case Picture::Format::Bmp: return BmpSize(bytes);
        case Picture::Format::Ico: return IcoSize(bytes);
        case Picture::Format::Png: return PngSize(bytes);
        case Picture::Format::Jpeg: return JpegSize(bytes);
    }
    return std::nullopt;
}

}  // namespace velmora::forms
