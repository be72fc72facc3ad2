// The application's hint window: a partly transparent, layered pop-up in
// the shape of a rectangle with cut corners, framed, with the hint of the
// widget under the mouse, shown and taken down as the model's timing says.
#pragma once

#include <windows.h>

#include <string>

#include "backends/win32/gdi.h"
#include "backends/win32/window.h"
#include "forms/application.h"
#include "forms/canvas.h"
#include "forms/hint_timing.h"

namespace velmora::win32 {

class HintWindow : public Window {
public:
    // The window itself, made the first time a hint or its timer needs it:
    // a start that shows no hint makes none.
    HWND made();
    void apply(const forms::HintSettings& settings);
    // Sizes and shapes the window for the text at the scale of the window it
    // hints at and shows it, without taking the focus, where the model places
    // a hint for the mouse at `mouse` (screen pixels) on the mouse's monitor.
    void showText(const std::wstring& text, POINT mouse, const Scale& scale);
    void hide();
    bool showing() const;
    const std::wstring& text() const { return text_; }

    // Timer callbacks of the controller, delivered through this window; a
    // timer runs out once.
    void (*onTimer)(void* context, UINT_PTR id) = nullptr;
    void* timerContext = nullptr;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void applyOpacity();
    void paint(HDC dc);
    HRGN makeShape(forms::Size size) const;

    forms::HintSettings settings_;
    std::wstring text_;
    Scale scale_;
    forms::Size size_;  // layout units
};

// The Windows side of the hint: the model's HintTiming decides when the hint
// shows and goes; this supplies the window, two one-shot timers on it, the
// system's tick count as the clock, and where the mouse was last seen, at
// which scale, for placing the window.
class HintController : private forms::HintDisplay {
public:
    HintController();
    void apply(const forms::HintSettings& settings);

    // The mouse is over `widget` (null: over nothing with a hint) at a
    // screen position, in a window of `dpi` dots per inch.
    void mouseOver(const forms::Widget* widget, POINT screen, int dpi);
    // The mouse left one of a form's windows, where it was last over
    // `lastOver`; the system may tell of that after the next window has
    // heard of the move.
    void windowLeft(const forms::Widget* lastOver) { timing_.windowLeft(lastOver); }
    void cancel() { timing_.cancel(); }
    // The form's window is going: a hint for one of its widgets goes with it.
    void formGone(const forms::Form& form) { timing_.formGone(form); }

    HintWindow& window() { return window_; }

private:
    static void Tick(void* context, UINT_PTR id);

    // --- forms::HintDisplay ---
    void showHint(const forms::Widget& widget, const std::string& text) override;
    void hideHint() override { window_.hide(); }
    bool hintShowing() const override { return window_.showing(); }
    void startHintTimer(forms::HintTimer timer, int milliseconds) override;
    void stopHintTimer(forms::HintTimer timer) override;
    long long nowMilliseconds() const override { return GetTickCount64(); }

    HintWindow window_;
    forms::HintTiming timing_;
    POINT position_{0, 0};
    Scale scale_;
};

}  // namespace velmora::win32
