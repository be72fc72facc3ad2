#include "backends/win32/hint_window.h"

#include <algorithm>
#include <vector>

#include "backends/win32/gdi.h"
#include "backends/win32/gdi_canvas.h"
#include "backends/win32/wide.h"
#include "forms/widget.h"
#include "forms/widget_painting.h"

namespace velmora::win32 {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;

UINT_PTR TimerId(forms::HintTimer timer) { return timer == forms::HintTimer::Show ? kShowTimer : kHideTimer; }

// The rectangle of the screen the mouse is on, in layout units at `scale`.
forms::Rect ScreenOf(POINT mouse, const Scale& scale) {
    MONITORINFO info{sizeof info, {}, {}, 0};
    GetMonitorInfoW(MonitorFromPoint(mouse, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& area = info.rcMonitor;
    const int left = scale.toLayout(area.left), top = scale.toLayout(area.top);
    return {left, top, scale.toLayout(area.right) - left, scale.toLayout(area.bottom) - top};
}

}  // namespace

HWND HintWindow::made() {
    if (!hwnd()) {
        create(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT, L"", WS_POPUP,
               0, 0, 10, 10, nullptr);
        applyOpacity();
    }
    return hwnd();
}

void HintWindow::apply(const forms::HintSettings& settings) {
    settings_ = settings;
    if (hwnd()) applyOpacity();
}

void HintWindow::applyOpacity() {
    const int opacity = 100 - std::clamp(settings_.transparency, 0, 100);
    SetLayeredWindowAttributes(hwnd(), 0, static_cast<BYTE>(MulDiv(255, opacity, 100)), LWA_ALPHA);
}

// The model's rows, each scaled as the canvas scales a band one unit high,
// so the frame painted along them is the window's edge.
HRGN HintWindow::makeShape(forms::Size size) const {
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    for (const forms::Rect& row : forms::HintBoxRows(size)) {
        const int top = scale_.toDevice(row.top);
        HRGN band =
            CreateRectRgn(scale_.toDevice(row.left), top, scale_.toDevice(row.left + row.width), top + scale_.line());
        CombineRgn(shape, shape, band, RGN_OR);
        DeleteObject(band);
    }
    return shape;
}

void HintWindow::showText(const std::wstring& text, POINT mouse, const Scale& scale) {
    text_ = text;
    scale_ = scale;
    HDC dc = GetDC(made());
    GdiCanvas measuring(dc, scale_, {0, 0});
    size_ = forms::HintBoxSize(measuring, settings_, Narrow(text_));
    ReleaseDC(hwnd(), dc);
    const forms::Point place =
        forms::PlaceHint({scale_.toLayout(mouse.x), scale_.toLayout(mouse.y)}, size_, ScreenOf(mouse, scale_));
    SetWindowRgn(hwnd(), makeShape(size_), FALSE);
    SetWindowPos(hwnd(), HWND_TOPMOST, scale_.toDevice(place.x), scale_.toDevice(place.y), scale_.toDevice(size_.width),
                 scale_.toDevice(size_.height), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void HintWindow::hide() {
    if (showing()) ShowWindow(hwnd(), SW_HIDE);
}

bool HintWindow::showing() const { return hwnd() && IsWindowVisible(hwnd()); }

void HintWindow::paint(HDC dc) {
    GdiCanvas canvas(dc, scale_, {0, 0});
    forms::PaintHintBox(canvas, settings_, Narrow(text_), size_);
}

LRESULT HintWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd(), &ps);
            paint(dc);
            EndPaint(hwnd(), &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_TIMER:
            // A timer from SetTimer repeats, so it is ended here to make it fire once. This comes
            // before the callback, which may start the same timer again.
            KillTimer(hwnd(), wParam);
            if (onTimer) onTimer(timerContext, wParam);
            return 0;
        default: return Window::handle(message, wParam, lParam);
    }
}

HintController::HintController() : timing_(*this) {
    window_.onTimer = &HintController::Tick;
    window_.timerContext = this;
}

void HintController::apply(const forms::HintSettings& settings) {
    timing_.apply(settings);
    window_.apply(settings);
}

void HintController::mouseOver(const forms::Widget* widget, POINT screen, int dpi) {
    // Stored before the model hears of the move, so that a hint it asks for, at once or when a
    // timer fires, uses the latest position and scale.
    position_ = screen;
    scale_ = Scale(dpi);
    timing_.mouseOver(widget);
}

void HintController::Tick(void* context, UINT_PTR id) {
    auto* self = static_cast<HintController*>(context);
    self->timing_.timerFired(id == kShowTimer ? forms::HintTimer::Show : forms::HintTimer::Hide);
}

void HintController::showHint(const forms::Widget&, const std::string& text) {
    window_.showText(Widen(text), position_, scale_);
}

void HintController::startHintTimer(forms::HintTimer timer, int milliseconds) {
    SetTimer(window_.made(), TimerId(timer), static_cast<UINT>(milliseconds), nullptr);
}

void HintController::stopHintTimer(forms::HintTimer timer) {
    if (window_.hwnd()) KillTimer(window_.hwnd(), TimerId(timer));
}

}  // namespace velmora::win32
