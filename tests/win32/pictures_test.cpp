// The program's pictures drawn at the scales of today's screens: the drawing
// made for the scale, pixel for pixel, and at 96 DPI the standard file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "assets/embedded.h"
#include "backends/win32/pictures.h"

namespace velmora::win32test {
namespace {

// The pixels GDI leaves in a 32-bit bitmap of `side` x `side` after `draw`.
template <class Draw>
std::vector<std::uint32_t> Pixels(int side, Draw&& draw) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    draw(dc);
    GdiFlush();
    std::vector<std::uint32_t> pixels(std::size_t(side) * side);
    std::memcpy(pixels.data(), bits, pixels.size() * 4);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// A BMP file copied one to one: its header (copied, so GDI reads it
// aligned) and its rows.
std::vector<std::uint32_t> FileAsItIs(const assets::Blob& file, int side) {
    DWORD rows = 0;
    std::memcpy(&rows, file.data + 10, sizeof rows);
    std::vector<std::uint32_t> header((rows - 14 + 3) / 4);
    std::memcpy(header.data(), file.data + 14, rows - 14);
    return Pixels(side, [&](HDC dc) {
        SetDIBitsToDevice(dc, 0, 0, side, side, 0, 0, 0, side, file.data + rows,
                          reinterpret_cast<const BITMAPINFO*>(header.data()), DIB_RGB_COLORS);
    });
}

TEST(Pictures, TheStartPictureIsDrawnFromTheDrawingForTheScale) {
    const assets::Blob board = assets::boardPicture();
    const std::vector<assets::Drawing> drawings = assets::drawingsOf(board);
    ASSERT_EQ(drawings.size(), 3u);
    const auto picture = win32::DecodePicture({forms::Picture::Format::Bmp, board.data, board.size});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size().cx, 180);
    for (const assets::Drawing& drawing : drawings) {  // 96, 144 and 192 DPI
        const int side = int(180 * drawing.scale);
        const auto drawn = Pixels(side, [&](HDC dc) { picture->draw(dc, {0, 0, side, side}); });
        EXPECT_EQ(drawn, FileAsItIs(drawing.blob, side)) << "scale " << drawing.scale;
    }
}

}  // namespace
}  // namespace velmora::win32test
