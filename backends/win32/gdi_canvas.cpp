/*
 * Draws text, lines, fills, edges and pictures through GDI from coordinates in layout units.
 * GdiCanvas does the work on a device context it is given, mapping points with at() and rectangles
 * with device() before each GDI call. DirectCanvas draws straight to a window outside a paint:
 * each call borrows the window's context, builds a short-lived GdiCanvas from its own font, brush
 * colour and pen position, and forwards to it. Measuring calls take a separate path that needs no
 * visible window, and their results come back in layout units.
 */
#include "backends/win32/gdi_canvas.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

// A black line one layout unit wide. Across or down the board it is a band
// as thick as the scale makes one unit, covering the pixels a one-pixel pen
// covers at 96 DPI (the end point left out); slanted, a pen of that width.
void DrawLine(HDC dc, POINT from, POINT to, int thickness) {
    if (from.x == to.x || from.y == to.y) {
        // Taking the minimum and maximum gives the same band for either drawing direction. From
        // (10,5) to (20,5) at thickness 2 it covers x 10 to 19 and y 5 to 6, because FillRect
        // leaves out the right and bottom edges.
        RECT band{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
        if (from.y == to.y) band.bottom = band.top + thickness;
        if (from.x == to.x) band.right = band.left + thickness;
        FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, thickness, RGB(0, 0, 0));
    {
        // The inner block puts the old pen back before DeleteObject, which would fail while the
        // pen is still selected.
        Selected selected(dc, pen);
        MoveToEx(dc, from.x, from.y, nullptr);
        LineTo(dc, to.x, to.y);
    }
    DeleteObject(pen);
}

void PaintText(HDC dc, const forms::Canvas& canvas, const Scale& scale, POINT at, const std::string& text) {
    const std::wstring wide = Widen(text);
    Selected font(dc, ScaledFont(canvas.font, scale, wide));
    // Opaque mode fills the cells behind the characters with brushColor, so new text covers old
    // text of the same extent. drawText, by contrast, leaves the background showing.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ToColorRef(canvas.brushColor));
    SetTextColor(dc, ToColorRef(canvas.font.color));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    TextOutW(dc, at.x, at.y, wide.c_str(), static_cast<int>(wide.size()));
}

UINT TextFormat(forms::text::Format format) {
    // DT_NOCLIP lets text run past its rectangle; only the clip region of the device context
    // limits it.
    UINT flags = DT_EXPANDTABS | DT_NOCLIP;
    switch (format & forms::text::AlignMask) {
        case forms::text::Center: flags |= DT_CENTER; break;
        case forms::text::Right: flags |= DT_RIGHT; break;
        default: flags |= DT_LEFT; break;
    }
    if (format & forms::text::WordWrap) flags |= DT_WORDBREAK;
    if (format & forms::text::SingleLine) flags |= DT_SINGLELINE;
    if (format & forms::text::NoPrefix) flags |= DT_NOPREFIX;
    return flags;
}

void FillBand(HDC dc, RECT band, forms::Color color) { FillRect(dc, &band, BrushFor(ToColorRef(color))); }

}  // namespace

POINT GdiCanvas::at(int x, int y) const {
    // The point is scaled as a position in the holder and the scaled place is then taken off, so
    // rounding agrees with the widget's own edges. At 120 DPI with place 2 and x 2, the offset is
    // 5 - 3 = 2 pixels, while scaling x alone would give 3.
    return {origin_.x + scale_.toDevice(place_.x + x) - scale_.toDevice(place_.x),
            origin_.y + scale_.toDevice(place_.y + y) - scale_.toDevice(place_.y)};
}

RECT GdiCanvas::device(const forms::Rect& rect) const {
    const POINT topLeft = at(rect.left, rect.top);
    const POINT bottomRight = at(rect.left + rect.width, rect.top + rect.height);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// A text measured in pixels takes whole units, so nothing measured is cut.
int GdiCanvas::toLayoutCeiling(int pixels) const { return (pixels * 96 + scale_.dpi() - 1) / scale_.dpi(); }

void GdiCanvas::lineTo(int x, int y) {
    DrawLine(dc_, at(pen_.x, pen_.y), at(x, y), scale_.line());
    // The pen position stays in layout units, so rounding does not add up along a chain of lines.
    pen_ = {x, y};
}

void GdiCanvas::textOut(int x, int y, const std::string& text) { PaintText(dc_, *this, scale_, at(x, y), text); }

void GdiCanvas::drawFocusRect(const forms::Rect& rect) {
    const RECT area = device(rect);
    // DrawFocusRect combines its pattern with the pixels by XOR, so a second call on the same
    // rectangle removes it. The pattern depends on the text and background colours, which earlier
    // text calls may have changed; both calls need the same ones.
    SetBkColor(dc_, RGB(255, 255, 255));
    SetTextColor(dc_, RGB(0, 0, 0));
    DrawFocusRect(dc_, &area);
}

void GdiCanvas::fillRect(const forms::Rect& rect, forms::Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    RECT area = device(rect);
    // Scaled edges alone would make thin lines uneven: at 120 DPI, a one-unit column at 1 spans
    // pixels 1 to 3, but one at 4 spans 5 to 6. The fixed thickness makes them equal and keeps
    // them from vanishing.
    if (rect.width == 1) area.right = area.left + scale_.line();
    if (rect.height == 1) area.bottom = area.top + scale_.line();
    FillBand(dc_, area, color);
}

void GdiCanvas::polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) {
    LOGBRUSH brush{BS_SOLID, ToColorRef(pen.color), 0};
    const DWORD ends = pen.squareEnds ? PS_ENDCAP_SQUARE | PS_JOIN_MITER : PS_ENDCAP_ROUND | PS_JOIN_ROUND;
    // A geometric pen is needed for a width above one pixel to honour the chosen ends and joins.
    HPEN handle = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends, static_cast<DWORD>(scale_.toDevice(pen.width)), &brush,
                               0, nullptr);
    std::vector<POINT> device;
    for (const forms::Point& point : points) device.push_back(at(point.x, point.y));
    {
        Selected selected(dc_, handle);
        Polyline(dc_, device.data(), static_cast<int>(device.size()));
    }
    DeleteObject(handle);
}

// The order of the system's own edges: the bottom and right lines are drawn
// last and own the corners they share with the others.
void GdiCanvas::edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) {
    RECT area = device(rect);
    // ring counts device pixels inward and each line is one pixel thick at any DPI, so rings 0 and
    // 1 lie side by side. An area from 0 to 20 with ring 1 shrinks to 1 to 19. A ring that no
    // longer fits draws nothing.
    InflateRect(&area, -ring, -ring);
    if (area.right <= area.left || area.bottom <= area.top) return;
    FillBand(dc_, {area.left, area.top, area.right, area.top + 1}, topLeft);
    FillBand(dc_, {area.left, area.top, area.left + 1, area.bottom}, topLeft);
    FillBand(dc_, {area.left, area.bottom - 1, area.right, area.bottom}, bottomRight);
    FillBand(dc_, {area.right - 1, area.top, area.right, area.bottom}, bottomRight);
}

void GdiCanvas::drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) {
    const std::wstring wide = Widen(text);
    Selected selected(dc_, ScaledFont(font, scale_, wide));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, ToColorRef(font.color));
    RECT area = device(rect);
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area, TextFormat(format));
}

forms::Size GdiCanvas::textExtent(const std::string& text, forms::text::Format format, int wrapWidth) {
    const std::wstring wide = Widen(text);
    Selected selected(dc_, ScaledFont(font, scale_, wide));
    // With word wrap the given width is kept as the limit and DrawTextW extends the height;
    // without it the width starts at 0 and is widened to fit. The flags come from TextFormat as in
    // drawText, so measured and drawn text break alike.
    RECT area{0, 0, (format & forms::text::WordWrap) ? scale_.toDevice(wrapWidth) : 0, 0};
    DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &area, TextFormat(format) | DT_CALCRECT);
    // Rounding up matters here: at 120 DPI, 11 pixels are 8.8 units and are reported as 9.
    return {toLayoutCeiling(area.right - area.left), toLayoutCeiling(area.bottom - area.top)};
}

int GdiCanvas::lineHeight() {
    Selected selected(dc_, ScaledFont(font, scale_, L""));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    return toLayoutCeiling(metrics.tmHeight);
}

void GdiCanvas::drawPicture(const forms::Rect& rect, const forms::Picture& picture) {
    std::unique_ptr<DecodedPicture> once;
    // Without a cache the picture is decoded for this call alone, and once owns it until the
    // drawing is done. A null result draws nothing.
    const DecodedPicture* decoded = pictures_ ? pictures_->decoded(picture) : (once = DecodePicture(picture)).get();
    if (decoded) decoded->draw(dc_, device(rect));
}

template <class Draw>
void DirectCanvas::withCanvas(Draw&& draw) {
    // Nothing is stored for a hidden or missing window: the drawing call is simply dropped.
    if (!window_ || !IsWindowVisible(window_)) return;
    HDC dc = GetDC(window_);
    const RECT device = scale_.toDevice(box_);
    // The context covers the whole client area of the window, so the clip keeps drawing, text
    // without clipping included, inside the box.
    IntersectClipRect(dc, device.left, device.top, device.right, device.bottom);
    GdiCanvas canvas(dc, scale_, {device.left, device.top});
    canvas.usePictureCache(pictures_);
    canvas.font = font;
    canvas.brushColor = brushColor;
    // The canvas is new on each call, so the pen position has to be handed over for lineTo to
    // start in the right place.
    canvas.moveTo(pen_.x, pen_.y);
    draw(canvas);
    ReleaseDC(window_, dc);
}

void DirectCanvas::lineTo(int x, int y) {
    withCanvas([&](GdiCanvas& canvas) { canvas.lineTo(x, y); });
    // The position is recorded here as well, because the temporary canvas takes its own with it.
    // It advances even when the window is hidden and nothing was drawn.
    pen_ = {x, y};
}

void DirectCanvas::textOut(int x, int y, const std::string& text) {
    withCanvas([&](GdiCanvas& canvas) { canvas.textOut(x, y, text); });
}

void DirectCanvas::drawFocusRect(const forms::Rect& rect) {
    withCanvas([&](GdiCanvas& canvas) { canvas.drawFocusRect(rect); });
}

void DirectCanvas::fillRect(const forms::Rect& rect, forms::Color color) {
    withCanvas([&](GdiCanvas& canvas) { canvas.fillRect(rect, color); });
}

void DirectCanvas::polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) {
    withCanvas([&](GdiCanvas& canvas) { canvas.polyline(points, pen); });
}

void DirectCanvas::edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) {
    withCanvas([&](GdiCanvas& canvas) { canvas.edgeRing(rect, ring, topLeft, bottomRight); });
}

void DirectCanvas::drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) {
    withCanvas([&](GdiCanvas& canvas) { canvas.drawText(rect, text, format); });
}

template <class Measure>
auto DirectCanvas::measured(Measure&& measure) {
    // Unlike withCanvas, this does not test the window: GetDC with null gives the screen's
    // context, so text can be measured before there is a window. Only the font is handed over,
    // since nothing is drawn.
    HDC dc = GetDC(window_);
    GdiCanvas canvas(dc, scale_, {0, 0});
    canvas.font = font;
    auto result = measure(canvas);
    ReleaseDC(window_, dc);
    return result;
}

forms::Size DirectCanvas::textExtent(const std::string& text, forms::text::Format format, int wrapWidth) {
    return measured([&](GdiCanvas& canvas) { return canvas.textExtent(text, format, wrapWidth); });
}

void DirectCanvas::drawPicture(const forms::Rect& rect, const forms::Picture& picture) {
    withCanvas([&](GdiCanvas& canvas) { canvas.drawPicture(rect, picture); });
}

int DirectCanvas::lineHeight() {
    return measured([&](GdiCanvas& canvas) { return canvas.lineHeight(); });
}

}  // namespace velmora::win32
