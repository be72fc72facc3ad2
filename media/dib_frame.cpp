/*
 * Turns stored bitmap data into opaque 32-bit pixels, either from plain rows or from RLE8 records.
 * Both decoders write into a buffer the caller has already sized to width times height, and
 * neither resizes it. They share the row flip that puts the top row first whichever way the image
 * is stored. The plain path checks the data length once and then overwrites every pixel, while the
 * RLE8 path checks as it goes and leaves unpainted pixels as they were.
 */
#include "media/dib_frame.h"

#include <algorithm>
#include <cstddef>

namespace velmora::media {

namespace {

std::uint32_t Rgb(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

// Repeats the top bits in the low ones so the full range is reached: 31 gives 248 | 7 = 255, where
// a shift alone would stop at 248.
std::uint32_t Expand5(std::uint32_t value) { return value << 3 | value >> 2; }

std::uint32_t PixelAt(const FrameFormat& format, const std::uint8_t* at, int x) {
    switch (format.bitCount) {
        // Pixels narrower than a byte fill it from its high bits down.
        case 1: return format.palette[at[x / 8] >> (7 - x % 8) & 1];
        case 4: return format.palette[at[x / 2] >> (x % 2 == 0 ? 4 : 0) & 15];
        case 8: return format.palette[at[x]];
        case 16: {
            const std::uint32_t v = at[2 * x] | at[2 * x + 1] << 8;
            return Rgb(Expand5(v >> 10 & 31), Expand5(v >> 5 & 31), Expand5(v & 31));
        }
        case 24: return Rgb(at[3 * x + 2], at[3 * x + 1], at[3 * x]);
        // 32-bit pixels are stored blue, green, red; the fourth byte is ignored and alpha is set
        // opaque.
        default: return Rgb(at[4 * x + 2], at[4 * x + 1], at[4 * x]);
    }
}

// Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, so 16
// bytes.
std::size_t RowStride(const FrameFormat& format) {
    return (static_cast<std::size_t>(format.width) * format.bitCount + 31) / 32 * 4;
}

// Row index in the output for the n-th row of the stored image.
std::size_t OutputRow(const FrameFormat& format, std::size_t storedRow) {
    return format.topDown ? storedRow : static_cast<std::size_t>(format.height) - 1 - storedRow;
}

// Walks RLE8 records; x and y count from the bottom-left corner as stored.
class Rle8Painter {
public:
    Rle8Painter(const FrameFormat& format, std::vector<std::uint32_t>& pixels) : format_(format), pixels_(pixels) {}

    // Tests only the row, since x may run past the right edge until a record ends the line or
    // moves up.
    bool Inside() const { return y_ < format_.height; }

    void Run(int count, std::uint8_t index) {
        for (int i = 0; i < count; ++i) Put(index);
    }
    void EndOfLine() {
        x_ = 0;
        ++y_;
    }
    void Move(int dx, int dy) {
        x_ += dx;
        y_ += dy;
    }

private:
    // Clips instead of wrapping: x advances even when nothing is painted, so an overlong run never
    // spills into the next row.
    void Put(std::uint8_t index) {
        if (x_ < format_.width && y_ < format_.height) {
            const std::size_t row = OutputRow(format_, static_cast<std::size_t>(y_));
            pixels_[row * format_.width + static_cast<std::size_t>(x_)] = format_.palette[index];
        }
        ++x_;
    }

    const FrameFormat& format_;
    std::vector<std::uint32_t>& pixels_;
    // Wide enough that no sequence of records can overflow them.
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

}  // namespace

// Needs a height of at least 1, or the subtraction wraps. For 5 x 2 pixels at 24 bits: 16 + 15 =
// 31 bytes.
std::size_t DibFrameBytes(const FrameFormat& format) {
    const std::size_t lastRow = (static_cast<std::size_t>(format.width) * format.bitCount + 7) / 8;
    return RowStride(format) * (static_cast<std::size_t>(format.height) - 1) + lastRow;
}

bool DecodeDibFrame(const FrameFormat& format, std::span<const std::uint8_t> data, std::vector<std::uint32_t>& pixels) {
    const std::size_t stride = RowStride(format);
    const auto height = static_cast<std::size_t>(format.height);
    if (data.size() < DibFrameBytes(format)) return false;
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* at = data.data() + row * stride;
        std::uint32_t* out = pixels.data() + OutputRow(format, row) * format.width;
        for (int x = 0; x < format.width; ++x) out[x] = PixelAt(format, at, x);
    }
    return true;
}

void DecodeRle8Frame(const FrameFormat& format, std::span<const std::uint8_t> data,
                     std::vector<std::uint32_t>& pixels) {
    Rle8Painter painter(format, pixels);
    std::size_t at = 0;
    while (painter.Inside() && data.size() - at >= 2) {
        const std::uint8_t count = data[at];
        const std::uint8_t code = data[at + 1];
        at += 2;
        if (count > 0) {
            painter.Run(count, code);
        } else if (code == 0) {
            painter.EndOfLine();
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            if (data.size() - at < 2) return;
            painter.Move(data[at], data[at + 1]);
            at += 2;
        } else {
            // Absolute run: `code` literal indices, padded to a 16-bit boundary.
            const std::size_t available = std::min<std::size_t>(code, data.size() - at);
            for (std::size_t i = 0; i < available; ++i) painter.Run(1, data[at + i]);
            if (available < code) return;
            at += code + (code & 1);
            // An odd run ending the data without its pad byte leaves `at` one past the end;
            // returning here keeps the loop's unsigned subtraction from wrapping.
            if (at > data.size()) return;
        }
    }
}

}  // namespace velmora::media
