#include "backends/win32/gdi_canvas.h"

#include "backends/win32/gdi.h"
#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

void DrawLine(HDC dc, POINT from, POINT to) {
    Selected pen(dc, GetStockObject(BLACK_PEN));
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}

void PaintText(HDC dc, const forms::Canvas& canvas, int x, int y, const std::string& text) {
    const std::wstring wide = Widen(text);
    Selected font(dc, LayoutFont(canvas.font, wide));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ToColorRef(canvas.brushColor));
    SetTextColor(dc, ToColorRef(canvas.font.color));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

}  // namespace

void GdiCanvas::moveTo(int x, int y) { MoveToEx(dc_, x, y, nullptr); }

void GdiCanvas::lineTo(int x, int y) {
    POINT from;
    GetCurrentPositionEx(dc_, &from);
    DrawLine(dc_, from, {x, y});
    MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::textOut(int x, int y, const std::string& text) { PaintText(dc_, *this, x, y, text); }

template <class Draw>
void DirectCanvas::withDc(Draw&& draw) {
    if (!window_ || !IsWindowVisible(window_)) return;
    HDC dc = GetDC(window_);
    const RECT device{ToDevice(box_.left), ToDevice(box_.top), ToDevice(box_.right), ToDevice(box_.bottom)};
    IntersectClipRect(dc, device.left, device.top, device.right, device.bottom);
    SetLayoutTransform(dc, {device.left, device.top});
    draw(dc);
    ReleaseDC(window_, dc);
}

void DirectCanvas::moveTo(int x, int y) { pen_ = {x, y}; }

void DirectCanvas::lineTo(int x, int y) {
    const POINT from = pen_;
    withDc([&](HDC dc) { DrawLine(dc, from, {x, y}); });
    pen_ = {x, y};
}

void DirectCanvas::textOut(int x, int y, const std::string& text) {
    withDc([&](HDC dc) { PaintText(dc, *this, x, y, text); });
}

}  // namespace velmora::win32
