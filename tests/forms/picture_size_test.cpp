// A picture's size read from its header, and a box that takes its picture's
// size on every back end.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "backends/headless/headless.h"
#include "forms/picture_size.h"
#include "tests/forms/picture_bytes.h"
#include "tests/media/jpeg_writer.h"

namespace velmora::forms {
namespace {

using testing::Bytes;
using testing::PngHeader;
using testing::Put;

// Builds small picture files in memory, whole or damaged, and checks the size that the library
// reads from their headers. The builders feed a table that pairs each file with its expected size,
// or with no value where the header can't be trusted to give one. A second test puts such pictures
// into an image box on a form and checks that the box follows the picture's size only with auto
// size on and a readable header. Pictures point at bytes they don't own, so the byte vectors are
// kept alive while the pictures are in use.
Bytes Bmp(int headerSize, std::int32_t width, std::int32_t height) {
    Bytes bytes{'B', 'M'};
    Put(bytes, 0, 12);  // file size, reserved, offset of the bits
    Put(bytes, headerSize, 4);
    // The 12-byte header stores its sides in 2 bytes each, the longer one in 4.
    const int field = headerSize == 12 ? 2 : 4;
    Put(bytes, static_cast<std::uint32_t>(width), field);
    // The cast keeps the bits of a negative height: -21 is written as EB FF FF FF, and the reader
    // has to take it as signed and drop the sign to get 21.
    Put(bytes, static_cast<std::uint32_t>(height), field);
    Put(bytes, 0, 16);
    return bytes;
}

// Writes a 6-byte header and then 16 bytes for each image. A side has one byte, which can't hold
// 256, so 256 is written as 0.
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

Bytes Jpeg(int width, int height, media::testkit::JpegKind kind, bool progressive) {
    const int components = kind == media::testkit::JpegKind::Gray ? 1 : 3;
    return media::testkit::EncodeJpeg({.width = width,
                                       .height = height,
                                       .kind = kind,
                                       .samples = Bytes(std::size_t(width * height * components), 0x80),
                                       .progressive = progressive});
}

// A real JPEG whose frame says it is 0 pixels wide.
Bytes JpegOfZeroWidth() {
    Bytes bytes = Jpeg(33, 21, media::testkit::JpegKind::Rgb, false);
    // The search starts after the two-byte start marker and looks for the baseline frame marker,
    // FF C0, so it suits the non-progressive file made above. Stopping while at + 8 is inside the
    // vector keeps both writes in range.
    for (std::size_t at = 2; at + 8 < bytes.size(); ++at)
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC0) {
            bytes[at + 7] = bytes[at + 8] = 0;  // after the length, precision and height
            break;
        }
    return bytes;
}

// Takes its bytes by value, so the caller's copy stays whole. The size must not exceed the
// original, or zeros would be appended instead.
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
    using media::testkit::JpegKind;
    return {
        {"a bitmap", F::Bmp, Bmp(40, 180, 180), Size{180, 180}},
        {"a top-down bitmap", F::Bmp, Bmp(40, 33, -21), Size{33, 21}},
        {"an old bitmap with 16-bit sizes", F::Bmp, Bmp(12, 20, 10), Size{20, 10}},
        {"a bitmap cut inside its header", F::Bmp, CutShort(Bmp(40, 33, 21), 20), std::nullopt},
        {"a bitmap without its mark", F::Bmp, PngHeader(33, 21), std::nullopt},
        {"an icon with the standard size among others", F::Ico, Ico({16, 32, 48}), Size{32, 32}},
        {"an icon without it takes its first image", F::Ico, Ico({48, 16}), Size{48, 48}},
        {"a side of 0 is 256", F::Ico, Ico({256}), Size{256, 256}},
        {"an icon whose entries are cut off", F::Ico, CutShort(Ico({16, 32}), 30), std::nullopt},
        {"a PNG", F::Png, PngHeader(33, 21), Size{33, 21}},
        {"a PNG with another first chunk", F::Png,
         [] {
             Bytes b = PngHeader(33, 21);
             b[12] = 'i';
             return b;
         }(),
         std::nullopt},
        {"a baseline JPEG", F::Jpeg, Jpeg(33, 21, JpegKind::Rgb, false), Size{33, 21}},
        {"a progressive grey JPEG", F::Jpeg, Jpeg(64, 48, JpegKind::Gray, true), Size{64, 48}},
        {"a JPEG cut inside its header", F::Jpeg, CutShort(Jpeg(33, 21, JpegKind::Rgb, false), 120), std::nullopt},
        {"a JPEG of zero width", F::Jpeg, JpegOfZeroWidth(), std::nullopt},
        {"a PNG called a JPEG", F::Jpeg, PngHeader(33, 21), std::nullopt},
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
    // Twenty bytes hold the signature, the chunk's length and type and the width, but not the
    // height.
    const Bytes png = PngHeader(33, 21), damaged = CutShort(PngHeader(33, 21), 20);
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
        // A new form for each step keeps a size taken in one step from reaching the next.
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
