// A picture's size read from its header, and a box that takes its picture's
// size on every back end.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "backends/headless/headless.h"
#include "forms/picture_size.h"

namespace velmora::forms {
namespace {

using Bytes = std::vector<unsigned char>;

// `value` in `count` bytes; bytes beyond its four are zero.
void Put(Bytes& bytes, std::uint32_t value, int count, bool bigEndian = false) {
    for (int i = 0; i < count; ++i) {
        const int shift = 8 * (bigEndian ? count - 1 - i : i);
        bytes.push_back(shift < 32 ? static_cast<unsigned char>(value >> shift) : 0);
    }
}

Bytes Bmp(int headerSize, std::int32_t width, std::int32_t height) {
    Bytes bytes{'B', 'M'};
    Put(bytes, 0, 12);  // file size, reserved, offset of the bits
    Put(bytes, headerSize, 4);
    const int field = headerSize == 12 ? 2 : 4;
    Put(bytes, static_cast<std::uint32_t>(width), field);
    Put(bytes, static_cast<std::uint32_t>(height), field);
    Put(bytes, 0, 16);
    return bytes;
}

Bytes Ico(std::initializer_list<int> sides) {
    Bytes bytes;
    Put(bytes, 0, 2);
    Put(bytes, 1, 2);
    Put(bytes, static_cast<std::uint32_t>(sides.size()), 2);
    for (int side : sides) {
        bytes.push_back(static_cast<unsigned char>(side == 256 ? 0 : side));
        bytes.push_back(static_cast<unsigned char>(side == 256 ? 0 : side));
        Put(bytes, 0, 14);
    }
    return bytes;
}

Bytes Png(std::uint32_t width, std::uint32_t height) {
    Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Put(bytes, 13, 4, true);
    for (char c : {'I', 'H', 'D', 'R'}) bytes.push_back(static_cast<unsigned char>(c));
    Put(bytes, width, 4, true);
    Put(bytes, height, 4, true);
    Put(bytes, 0, 9);
    return bytes;
}

// Start of image, an APP0 and a quantisation table, then the frame marker.
Bytes Jpeg(unsigned char frame, int width, int height) {
    Bytes bytes{0xFF, 0xD8, 0xFF, 0xE0};
    Put(bytes, 16, 2, true);
    Put(bytes, 0, 14);
    bytes.insert(bytes.end(), {0xFF, 0xDB});
    Put(bytes, 67, 2, true);
    Put(bytes, 0, 65);
    bytes.insert(bytes.end(), {0xFF, frame});
    Put(bytes, 17, 2, true);
    bytes.push_back(8);
    Put(bytes, height, 2, true);
    Put(bytes, width, 2, true);
    Put(bytes, 0, 10);
    return bytes;
}

Bytes CutShort(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

struct Case {
    const char* what;
    Picture::Format format;
    Bytes bytes;
    std::optional<Size> size;
};

std::vector<Case> Cases() {
    using F = Picture::Format;
    Bytes scanFirst = Jpeg(0xC0, 33, 21);
    scanFirst[scanFirst.size() - 18] = 0xDA;  // the frame marker made a start of scan
    return {
        {"a bitmap", F::Bmp, Bmp(40, 180, 180), Size{180, 180}},
        {"a top-down bitmap", F::Bmp, Bmp(40, 33, -21), Size{33, 21}},
        {"an old bitmap with 16-bit sizes", F::Bmp, Bmp(12, 20, 10), Size{20, 10}},
        {"a bitmap cut inside its header", F::Bmp, CutShort(Bmp(40, 33, 21), 20), std::nullopt},
        {"a bitmap without its mark", F::Bmp, Png(33, 21), std::nullopt},
        {"an icon with the standard size among others", F::Ico, Ico({16, 32, 48}), Size{32, 32}},
        {"an icon without it takes its first image", F::Ico, Ico({48, 16}), Size{48, 48}},
        {"a side of 0 is 256", F::Ico, Ico({256}), Size{256, 256}},
        {"an icon whose entries are cut off", F::Ico, CutShort(Ico({16, 32}), 30), std::nullopt},
        {"a PNG", F::Png, Png(33, 21), Size{33, 21}},
        {"a PNG with another first chunk", F::Png, [] { Bytes b = Png(33, 21); b[12] = 'i'; return b; }(),
         std::nullopt},
        {"a baseline JPEG", F::Jpeg, Jpeg(0xC0, 33, 21), Size{33, 21}},
        {"a progressive JPEG", F::Jpeg, Jpeg(0xC2, 640, 480), Size{640, 480}},
        {"a JPEG whose data begins before any frame", F::Jpeg, scanFirst, std::nullopt},
        {"a JPEG cut inside its frame", F::Jpeg, CutShort(Jpeg(0xC0, 33, 21), 95), std::nullopt},
        {"a JPEG of zero width", F::Jpeg, Jpeg(0xC0, 0, 21), std::nullopt},
        {"no picture", F::None, Bmp(40, 33, 21), std::nullopt},
    };
}

TEST(PictureSize, ComesFromTheHeaderOfEachFormat) {
    for (const Case& c : Cases()) {
        const Picture picture{c.format, c.bytes.data(), c.bytes.size()};
        EXPECT_EQ(PictureSize(picture), c.size) << c.what;
    }
}

class ImageForm : public Form {
public:
    explicit ImageForm(Application& app) : Form(app, "ImageForm") {}
    Image& image = add<Image>("Image1");
};

TEST(PictureSize, ABoxThatSizesItselfTakesItOnEveryBackEnd) {
    headless::HeadlessPlatform platform;
    Application app{platform};
    const Bytes png = Png(33, 21), damaged = CutShort(Png(33, 21), 20);
    const Picture picture{Picture::Format::Png, png.data(), png.size()};
    const Picture broken{Picture::Format::Png, damaged.data(), damaged.size()};
    struct Step {
        const char* what;
        bool autoSize;
        bool autoSizeFirst;
        Picture picture;
        Rect bounds;
    } steps[] = {
        {"auto size, then the picture", true, true, picture, {120, 192, 33, 21}},
        {"the picture, then auto size", true, false, picture, {120, 192, 33, 21}},
        {"no auto size: the box keeps its size", false, true, picture, {120, 192, 180, 180}},
        {"a damaged picture: the box keeps its size", true, true, broken, {120, 192, 180, 180}},
    };
    for (const Step& step : steps) {
        ImageForm form(app);
        form.image.setBounds(120, 192, 180, 180);
        if (step.autoSizeFirst) form.image.setAutoSize(step.autoSize);
        form.image.setPicture(step.picture);
        if (!step.autoSizeFirst) form.image.setAutoSize(step.autoSize);
        EXPECT_EQ(form.image.bounds(), step.bounds) << step.what;
    }
}

}  // namespace
}  // namespace velmora::forms
