#include "backends/win32/hint_window.h"

#include <algorithm>
#include <vector>

#include "backends/win32/gdi.h"
#include "backends/win32/wide.h"
#include "forms/widget.h"

namespace velmora::win32 {

namespace {

constexpr int kCorner = 3;  // pixels cut off each corner diagonally
constexpr int kPaddingX = 4;
constexpr int kPaddingY = 2;
constexpr int kBelowCursor = 20;  // the hint stands clear of the mouse pointer
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;

UINT_PTR TimerId(forms::HintTimer timer) { return timer == forms::HintTimer::Show ? kShowTimer : kHideTimer; }

}  // namespace

HintWindow::HintWindow() {
    create(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT, L"",
           WS_POPUP, 0, 0, 10, 10, nullptr);
    apply(settings_);
}

void HintWindow::apply(const forms::HintSettings& settings) {
    settings_ = settings;
    const int opacity = 100 - std::clamp(settings.transparency, 0, 100);
    SetLayeredWindowAttributes(hwnd(), 0, static_cast<BYTE>(MulDiv(255, opacity, 100)), LWA_ALPHA);
}

HRGN HintWindow::makeShape(int width, int height) const {
    const int c = scale_.toDevice(kCorner);
    POINT outline[] = {{c, 0},          {width - c, 0},     {width, c}, {width, height - c},
                       {width - c, height}, {c, height}, {0, height - c}, {0, c}};
    return CreatePolygonRgn(outline, 8, WINDING);
}

void HintWindow::showText(const std::wstring& text, POINT at, const Scale& scale) {
    text_ = text;
    scale_ = scale;
    HDC dc = GetDC(hwnd());
    RECT measured{0, 0, 0, 0};
    {
        Selected font(dc, ScaledFont(settings_.font, scale_, text_));
        DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &measured, DT_CALCRECT | DT_NOPREFIX);
    }
    ReleaseDC(hwnd(), dc);
    const int width = measured.right + 2 * scale_.toDevice(kPaddingX + settings_.frameWidth);
    const int height = measured.bottom + 2 * scale_.toDevice(kPaddingY + settings_.frameHeight);
    // Kept on the screen where the mouse is.
    const int right = GetSystemMetrics(SM_CXSCREEN), bottom = GetSystemMetrics(SM_CYSCREEN);
    at.x = std::max(0L, std::min<LONG>(at.x, right - width));
    at.y = std::max(0L, std::min<LONG>(at.y, bottom - height));
    SetWindowRgn(hwnd(), makeShape(width, height), FALSE);
    SetWindowPos(hwnd(), HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void HintWindow::hide() {
    if (showing()) ShowWindow(hwnd(), SW_HIDE);
}

bool HintWindow::showing() const { return IsWindowVisible(hwnd()) != FALSE; }

void HintWindow::paint(HDC dc) {
    RECT client;
    GetClientRect(hwnd(), &client);
    FillRect(dc, &client, BrushFor(ToColorRef(settings_.color)));
    HRGN frame = makeShape(client.right, client.bottom);
    FrameRgn(dc, frame, BrushFor(ToColorRef(settings_.frameColor)), scale_.toDevice(settings_.frameWidth),
             scale_.toDevice(settings_.frameHeight));
    DeleteObject(frame);
    Selected font(dc, ScaledFont(settings_.font, scale_, text_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(settings_.font.color));
    RECT text = client;
    InflateRect(&text, -scale_.toDevice(kPaddingX + settings_.frameWidth),
                -scale_.toDevice(kPaddingY + settings_.frameHeight));
    UINT align = settings_.align == forms::Align::Center ? DT_CENTER
                 : settings_.align == forms::Align::Right ? DT_RIGHT
                                                          : DT_LEFT;
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text, align | DT_NOPREFIX);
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
    position_ = screen;
    scale_ = Scale(dpi);
    timing_.mouseOver(widget);
}

void HintController::Tick(void* context, UINT_PTR id) {
    auto* self = static_cast<HintController*>(context);
    self->timing_.timerFired(id == kShowTimer ? forms::HintTimer::Show : forms::HintTimer::Hide);
}

void HintController::showHint(const forms::Widget&, const std::string& text) {
    window_.showText(Widen(text), {position_.x, position_.y + scale_.toDevice(kBelowCursor)}, scale_);
}

void HintController::startHintTimer(forms::HintTimer timer, int milliseconds) {
    SetTimer(window_.hwnd(), TimerId(timer), static_cast<UINT>(milliseconds), nullptr);
}

void HintController::stopHintTimer(forms::HintTimer timer) { KillTimer(window_.hwnd(), TimerId(timer)); }

}  // namespace velmora::win32
