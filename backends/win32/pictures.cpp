#include "backends/win32/pictures.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <span>
#include <vector>

#include "media/jpeg.h"

namespace velmora::win32 {

namespace {

std::uint16_t Read16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Read32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<std::uint32_t>(p[3]) << 24;
}

// The bytes of a BMP file, drawn straight from its header and pixel rows.
class BmpPicture : public DecodedPicture {
public:
    // The header and palette are copied so that GDI reads them aligned.
    BmpPicture(const unsigned char* header, std::size_t headerSize, const void* bits)
        : header_((headerSize + 3) / 4), bits_(bits) {
        std::memcpy(header_.data(), header, headerSize);
        info_ = reinterpret_cast<const BITMAPINFO*>(header_.data());
    }
    SIZE size() const override { return {info_->bmiHeader.biWidth, std::abs(info_->bmiHeader.biHeight)}; }
    void draw(HDC dc, const RECT& target) const override {
        const SIZE own = size();
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, 0, 0,
                      own.cx, own.cy, bits_, info_, DIB_RGB_COLORS, SRCCOPY);
    }

private:
    std::vector<std::uint32_t> header_;
    const BITMAPINFO* info_;
    const void* bits_;
};

// Decoded pixels, 0xFFRRGGBB and top row first: the memory layout of a
// top-down 32-bit DIB. Stretching picks the nearest source pixel, the same
// way on every front end.
class PixelPicture : public DecodedPicture {
public:
    explicit PixelPicture(media::Picture picture) : picture_(std::move(picture)) {}
    SIZE size() const override { return {picture_.width, picture_.height}; }
    void draw(HDC dc, const RECT& target) const override {
        const media::Picture* shown = &picture_;
        const int width = target.right - target.left, height = target.bottom - target.top;
        if (width != picture_.width || height != picture_.height) {
            if (stretched_.width != width || stretched_.height != height)
                stretched_ = media::StretchPicture(picture_, width, height);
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
    media::Picture picture_;
    mutable media::Picture stretched_;
};

// The standard icon's size in layout units.
constexpr int kIconSize = 32;

// An icon is made from the file's image nearest the size it is drawn at, so
// it stays sharp at any DPI. The bytes are the program's own and live as
// long as it does.
class IconPicture : public DecodedPicture {
public:
    IconPicture(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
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
        HICON icon = IconFromIcoFile(data_, size_, pixels);
        icons_.emplace(pixels, icon);
        return icon;
    }

    const unsigned char* data_;
    std::size_t size_;
    mutable std::map<int, HICON> icons_;
};

std::unique_ptr<DecodedPicture> DecodeBmp(const unsigned char* data, std::size_t size) {
    constexpr std::size_t kFileHeader = 14;
    if (size < kFileHeader + sizeof(BITMAPINFOHEADER) || data[0] != 'B' || data[1] != 'M') return nullptr;
    const std::uint32_t bitsOffset = Read32(data + 10);
    if (bitsOffset >= size || bitsOffset < kFileHeader + sizeof(BITMAPINFOHEADER)) return nullptr;
    // The header and the palette lie between the file header and the rows.
    return std::make_unique<BmpPicture>(data + kFileHeader, bitsOffset - kFileHeader, data + bitsOffset);
}

std::unique_ptr<DecodedPicture> DecodeJpeg(const unsigned char* data, std::size_t size) {
    try {
        return std::make_unique<PixelPicture>(media::DecodeJpeg(std::span<const std::uint8_t>(data, size)));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<DecodedPicture> DecodeIco(const unsigned char* data, std::size_t size) {
    HICON probe = IconFromIcoFile(data, size, kIconSize);
    if (!probe) return nullptr;
    DestroyIcon(probe);
    return std::make_unique<IconPicture>(data, size);
}

}  // namespace

HICON IconFromIcoFile(const unsigned char* data, std::size_t size, int wantedSize) {
    constexpr std::size_t kDirectory = 6, kEntry = 16;
    if (!data || size < kDirectory || Read16(data) != 0 || Read16(data + 2) != 1) return nullptr;
    const std::size_t count = Read16(data + 4);
    if (size < kDirectory + count * kEntry) return nullptr;
    // The entry whose size is nearest the wanted one; more colours win a tie.
    const unsigned char* best = nullptr;
    int bestDistance = 0, bestBits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = data + kDirectory + i * kEntry;
        const int width = entry[0] == 0 ? 256 : entry[0];
        const int bits = Read16(entry + 6);
        const std::uint32_t bytes = Read32(entry + 8), offset = Read32(entry + 12);
        if (offset >= size || bytes > size - offset) continue;
        const int distance = std::abs(width - wantedSize);
        if (!best || distance < bestDistance || (distance == bestDistance && bits > bestBits)) {
            best = entry;
            bestDistance = distance;
            bestBits = bits;
        }
    }
    if (!best) return nullptr;
    const int width = best[0] == 0 ? 256 : best[0], height = best[1] == 0 ? 256 : best[1];
    return CreateIconFromResourceEx(const_cast<unsigned char*>(data + Read32(best + 12)), Read32(best + 8), TRUE,
                                    0x00030000, width, height, LR_DEFAULTCOLOR);
}

std::unique_ptr<DecodedPicture> DecodePicture(const forms::Picture& picture) {
    if (picture.empty() || !picture.data) return nullptr;
    switch (picture.format) {
        case forms::Picture::Format::Bmp: return DecodeBmp(picture.data, picture.size);
        case forms::Picture::Format::Jpeg: return DecodeJpeg(picture.data, picture.size);
        case forms::Picture::Format::Ico: return DecodeIco(picture.data, picture.size);
        default: return nullptr;
    }
}

}  // namespace velmora::win32
