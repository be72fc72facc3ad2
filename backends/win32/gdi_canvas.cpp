#include "backends/win32/gdi_canvas.h"

#include <algorithm>

#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

// A black line one layout unit wide. Across or down the board it is a band
// as thick as the scale makes one unit, covering the pixels a one-pixel pen
// covers at 96 DPI (the end point left out); slanted, a pen of that width.
void DrawLine(HDC dc, POINT from, POINT to, int thickness) {
    if (from.x == to.x || from.y == to.y) {
        RECT band{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
        if (from.y == to.y) band.bottom = band.top + thickness;
        if (from.x == to.x) band.right = band.left + thickness;
        FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, thickness, RGB(0, 0, 0));
    {
        Selected selected(dc, pen);
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
    }
    DeleteObject(pen);
}

void PaintText(HDC dc, const forms::Canvas& canvas, const Scale& scale, POINT at, const std::string& text) {
    const std::wstring wide = Widen(text);
    Selected font(dc, ScaledFont(canvas.font, scale, wide));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ToColorRef(canvas.brushColor));
    SetTextColor(dc, ToColorRef(canvas.font.color));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
}

POINT At(POINT origin, const Scale& scale, int x, int y) {
    return {origin.x + scale.toDevice(x), origin.y + scale.toDevice(y)};
}

}  // namespace

void GdiCanvas::lineTo(int x, int y) {
    DrawLine(dc_, At(origin_, scale_, pen_.x, pen_.y), At(origin_, scale_, x, y), scale_.line());
    pen_ = {x, y};
}

void GdiCanvas::textOut(int x, int y, const std::string& text) {
    PaintText(dc_, *this, scale_, At(origin_, scale_, x, y), text);
}

void GdiCanvas::drawFocusRect(const forms::Rect& rect) {
    const POINT topLeft = At(origin_, scale_, rect.left, rect.top);
    const POINT bottomRight = At(origin_, scale_, rect.left + rect.width, rect.top + rect.height);
    const RECT device{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    SetBkColor(dc_, RGB(255, 255, 255));
    SetTextColor(dc_, RGB(0, 0, 0));
    DrawFocusRect(dc_, &device);
}

template <class Draw>
void DirectCanvas::withCanvas(Draw&& draw) {
    if (!window_ || !IsWindowVisible(window_)) return;
    HDC dc = GetDC(window_);
    const RECT device = scale_.toDevice(box_);
    IntersectClipRect(dc, device.left, device.top, device.right, device.bottom);
    GdiCanvas canvas(dc, scale_, {device.left, device.top});
    canvas.font = font;
    canvas.brushColor = brushColor;
    canvas.moveTo(pen_.x, pen_.y);
    draw(canvas);
    ReleaseDC(window_, dc);
}

void DirectCanvas::lineTo(int x, int y) {
    withCanvas([&](GdiCanvas& canvas) { canvas.lineTo(x, y); });
    pen_ = {x, y};
}

void DirectCanvas::textOut(int x, int y, const std::string& text) {
    withCanvas([&](GdiCanvas& canvas) { canvas.textOut(x, y, text); });
}

void DirectCanvas::drawFocusRect(const forms::Rect& rect) {
    withCanvas([&](GdiCanvas& canvas) { canvas.drawFocusRect(rect); });
}

}  // namespace velmora::win32
