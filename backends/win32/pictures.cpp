#include "backends/win32/pictures.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "assets/embedded.h"
#include "media/drawing_scale.h"
#include "media/jpeg.h"

namespace velmora::win32 {

namespace {

std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}

// The drawings of a picture (assets::drawingsOf) and the one of them to draw
// into `target` pixels, the nearest in scale to the picture's `own` size.
template <class Drawing>
const Drawing& NearestDrawing(const std::vector<Drawing>& drawings, SIZE own, const RECT& target) {
    std::vector<double> scales;
    for (const Drawing& drawing : drawings) scales.push_back(drawing.scale);
    const double wanted = own.cx > 0 ? double(target.right - target.left) / own.cx : 1.0;
    const double scale = media::NearestScale(scales, wanted);
    for (const Drawing& drawing : drawings)
        if (drawing.scale == scale) return drawing;
    return drawings.front();
}

// A BMP file drawn straight from its header and pixel rows.
struct BmpDrawing {
    double scale;
    std::vector<std::uint32_t> header;  // copied, so that GDI reads it aligned
    const void* bits;
    const BITMAPINFO* info() const { return reinterpret_cast<const BITMAPINFO*>(header.data()); }
    SIZE pixels() const { return {info()->bmiHeader.biWidth, std::abs(info()->bmiHeader.biHeight)}; }
};

// The bitmap and its larger drawings; the one nearest the scale it is drawn
// at is stretched to fill the target, so at 96 DPI the picture is its own
// bitmap, pixel for pixel, and at 144 or 192 DPI a drawing made for them.
class BmpPicture : public DecodedPicture {
public:
    explicit BmpPicture(std::vector<BmpDrawing> drawings) : drawings_(std::move(drawings)) {}
    SIZE size() const override { return drawings_.front().pixels(); }
    void draw(HDC dc, const RECT& target) const override {
        const BmpDrawing& drawing = NearestDrawing(drawings_, size(), target);
        const SIZE pixels = drawing.pixels();
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                      pixels.cx, pixels.cy, drawing.bits, drawing.info(), DIB_RGB_COLORS, SRCCOPY);
    }

private:
    std::vector<BmpDrawing> drawings_;
};

// Decoded pixels, 0xFFRRGGBB and top row first: the memory layout of a
// top-down 32-bit DIB. The bytes are decoded when the picture is first
// drawn or measured, so a picture hidden at start (the gallery) costs
// nothing until it is shown. Stretching picks the nearest source pixel, the
// same way on every front end; damaged bytes draw nothing.
class JpegPicture : public DecodedPicture {
public:
    JpegPicture(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    SIZE size() const override {
        const media::Picture& picture = decoded();
        return {picture.width, picture.height};
    }
    void draw(HDC dc, const RECT& target) const override {
        const media::Picture& picture = decoded();
        const media::Picture* shown = &picture;
        const int width = target.right - target.left, height = target.bottom - target.top;
        if (width != picture.width || height != picture.height) {
            if (stretched_.width != width || stretched_.height != height)
                stretched_ = media::StretchPicture(picture, width, height);
            shown = &stretched_;
        }
        if (shown->pixels.empty()) return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = shown->width;
        info.bmiHeader.biHeight = -shown->height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, target.left, target.top, shown->width, shown->height, 0, 0, shown->width, shown->height,
                      shown->pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    }

private:
    const media::Picture& decoded() const {
        if (!decoded_) {
            decoded_ = true;
            try {
                picture_ = media::DecodeJpeg(std::span<const std::uint8_t>(data_, size_));
            } catch (const std::exception&) {
                picture_ = {};
            }
        }
        return picture_;
    }

    const unsigned char* data_;
    std::size_t size_;
    mutable bool decoded_ = false;
    mutable media::Picture picture_;
    mutable media::Picture stretched_;
};

// The standard icon's size in layout units.
constexpr int kIconSize = 32;

// The entry of an ICO file nearest a wanted size; more colours win a tie.
struct IconEntry {
    const unsigned char* file = nullptr;
    const unsigned char* entry = nullptr;
    int distance = 0;
    int bits = 0;
    bool betterThan(const IconEntry& other) const {
        return !other.entry || distance < other.distance || (distance == other.distance && bits > other.bits);
    }
};

IconEntry NearestIconEntry(const unsigned char* data, std::size_t size, int wantedSize) {
    constexpr std::size_t kDirectory = 6, kEntry = 16;
    IconEntry best;
    if (!data || size < kDirectory || Read16(data) != 0 || Read16(data + 2) != 1) return best;
    const std::size_t count = Read16(data + 4);
    if (size < kDirectory + count * kEntry) return best;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + kDirectory + i * kEntry;
        const int width = entry[0] == 0 ? 256 : entry[0];
        const std::uint32_t bytes = Read32(entry + 8), offset = Read32(entry + 12);
        if (offset >= size || bytes > size - offset) continue;
        const IconEntry candidate{data, entry, std::abs(width - wantedSize), Read16(entry + 6)};
        if (candidate.betterThan(best)) best = candidate;
    }
    return best;
}

HICON IconFromEntry(const IconEntry& found) {
    if (!found.entry) return nullptr;
    const unsigned char* entry = found.entry;
    const int width = entry[0] == 0 ? 256 : entry[0], height = entry[1] == 0 ? 256 : entry[1];
    return CreateIconFromResourceEx(const_cast<unsigned char*>(found.file + Read32(entry + 12)), Read32(entry + 8),
                                    TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
}

// An icon is made from the image nearest the size it is drawn at, among the
// images of all its drawings, so it stays sharp at any DPI. The bytes are
// the program's own and live as long as it does.
class IconPicture : public DecodedPicture {
public:
    explicit IconPicture(std::vector<assets::Drawing> drawings) : drawings_(std::move(drawings)) {}
    ~IconPicture() override {
        for (auto& [pixels, icon] : icons_) DestroyIcon(icon);
    }
    SIZE size() const override { return {kIconSize, kIconSize}; }
    void draw(HDC dc, const RECT& target) const override {
        const int width = target.right - target.left, height = target.bottom - target.top;
        if (HICON icon = iconFor(width))
            DrawIconEx(dc, target.left, target.top, icon, width, height, 0, nullptr, DI_NORMAL);
    }

private:
    HICON iconFor(int pixels) const {
        auto found = icons_.find(pixels);
        if (found != icons_.end()) return found->second;
        IconEntry best;
        for (const assets::Drawing& drawing : drawings_) {
            const IconEntry entry = NearestIconEntry(drawing.blob.data, drawing.blob.size, pixels);
            if (entry.entry && entry.betterThan(best)) best = entry;
        }
        HICON icon = IconFromEntry(best);
        icons_.emplace(pixels, icon);
        return icon;
    }

    std::vector<assets::Drawing> drawings_;
    mutable std::map<int, HICON> icons_;
};

std::optional<BmpDrawing> ReadBmp(const assets::Drawing& drawing) {
    constexpr std::size_t kFileHeader = 14;
    const unsigned char* data = drawing.blob.data;
    const std::size_t size = drawing.blob.size;
    if (size < kFileHeader + sizeof(BITMAPINFOHEADER) || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const std::uint32_t bitsOffset = Read32(data + 10);
    if (bitsOffset >= size || bitsOffset < kFileHeader + sizeof(BITMAPINFOHEADER)) return std::nullopt;
    // The header and the palette lie between the file header and the rows.
    const std::size_t headerSize = bitsOffset - kFileHeader;
    BmpDrawing read{drawing.scale, std::vector<std::uint32_t>((headerSize + 3) / 4), data + bitsOffset};
    std::memcpy(read.header.data(), data + kFileHeader, headerSize);
    return read;
}

std::unique_ptr<DecodedPicture> DecodeBmp(const std::vector<assets::Drawing>& drawings) {
    std::vector<BmpDrawing> read;
    for (const assets::Drawing& drawing : drawings)
        if (auto bmp = ReadBmp(drawing)) read.push_back(std::move(*bmp));
    if (read.empty() || read.front().scale != 1) return nullptr;  // the picture itself is unreadable
    return std::make_unique<BmpPicture>(std::move(read));
}

std::unique_ptr<DecodedPicture> DecodeIco(const std::vector<assets::Drawing>& drawings) {
    HICON probe = IconFromIcoFile(drawings.front().blob.data, drawings.front().blob.size, kIconSize);
    if (!probe) return nullptr;
    DestroyIcon(probe);
    return std::make_unique<IconPicture>(drawings);
}

}  // namespace

const DecodedPicture* PictureCache::decoded(const forms::Picture& picture) {
    const bool same =
        done_ && picture.data == picture_.data && picture.size == picture_.size && picture.format == picture_.format;
    if (!same) {
        picture_ = picture;
        decoded_ = DecodePicture(picture);
        done_ = true;
    }
    return decoded_.get();
}

HICON IconFromIcoFile(const unsigned char* data, std::size_t size, int wantedSize) {
    return IconFromEntry(NearestIconEntry(data, size, wantedSize));
}

std::unique_ptr<DecodedPicture> DecodePicture(const forms::Picture& picture) {
    if (picture.empty() || !picture.data) return nullptr;
    switch (picture.format) {
        case forms::Picture::Format::Bmp: return DecodeBmp(assets::drawingsOf({picture.data, picture.size}));
        case forms::Picture::Format::Jpeg: return std::make_unique<JpegPicture>(picture.data, picture.size);
        case forms::Picture::Format::Ico: return DecodeIco(assets::drawingsOf({picture.data, picture.size}));
        default: return nullptr;
    }
}

}  // namespace velmora::win32
