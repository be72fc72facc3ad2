// The application's hint window: a partly transparent, layered pop-up in
// the shape of a rectangle with cut corners, framed, with the hint of the
// widget under the mouse, timed by the model's settings.
#pragma once

#include <windows.h>

#include <string>

#include "backends/win32/gdi.h"
#include "backends/win32/window.h"
#include "forms/application.h"

namespace velmora::win32 {

class HintWindow : public Window {
public:
    HintWindow();
    void apply(const forms::HintSettings& settings);
    // Sizes the window to the text at the scale of the window it hints at
    // and shows it, its top-left corner at `at` (screen pixels), without
    // taking the focus.
    void showText(const std::wstring& text, POINT at, const Scale& scale);
    void hide();
    bool showing() const;
    const std::wstring& text() const { return text_; }

    // Timer callbacks of the controller, delivered through this window.
    void (*onTimer)(void* context, UINT_PTR id) = nullptr;
    void* timerContext = nullptr;

protected:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void paint(HDC dc);
    HRGN makeShape(int width, int height) const;

    forms::HintSettings settings_;
    std::wstring text_;
    Scale scale_;
};

// Decides when the hint shows and goes: after HintPause of rest over a
// widget with a hint (HintShortPause when a hint is up and the mouse moves
// on to the next hinted widget), taken down after HintHidePause, by a click
// or a key, or when the mouse leaves; it comes back only over another widget.
class HintController {
public:
    HintController();
    void apply(const forms::HintSettings& settings);

    // The mouse is over `widget` (null: over nothing with a hint) at a
    // screen position, in a window of `dpi` dots per inch.
    void mouseOver(const forms::Widget* widget, POINT screen, int dpi);
    void mouseLeft();
    void cancel();

    HintWindow& window() { return window_; }

private:
    static void Tick(void* context, UINT_PTR id);
    void showPending();

    forms::HintSettings settings_;
    HintWindow window_;
    const forms::Widget* target_ = nullptr;
    POINT position_{0, 0};
    Scale scale_;
    DWORD hiddenByLeaveAt_ = 0;
};

}  // namespace velmora::win32
