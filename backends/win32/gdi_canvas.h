// The paint box's canvas over a Windows device context: coordinates come in
// layout units relative to the paint box and are drawn in device pixels.
#pragma once

#include <windows.h>

#include "backends/win32/gdi.h"
#include "forms/canvas.h"

namespace velmora::win32 {

class GdiCanvas : public forms::Canvas {
public:
    // `origin` is the paint box's top-left corner on the DC (device pixels).
    GdiCanvas(HDC dc, const Scale& scale, POINT origin) : dc_(dc), scale_(scale), origin_(origin) {}
    void moveTo(int x, int y) override { pen_ = {x, y}; }
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawFocusRect(const forms::Rect& rect) override;

private:
    HDC dc_;
    Scale scale_;
    POINT origin_;
    POINT pen_{0, 0};
};

// Drawing outside a paint event: every call takes the window's DC, draws
// clipped to the paint box, and gives the DC back. The pen position is kept
// here between calls.
class DirectCanvas : public forms::Canvas {
public:
    // `window` is the paint box's container; `box` the box in its client area,
    // in layout units, at the container's scale.
    DirectCanvas(HWND window, RECT box, const Scale& scale) : window_(window), box_(box), scale_(scale) {}
    void setPlace(HWND window, RECT box, const Scale& scale) {
        window_ = window;
        box_ = box;
        scale_ = scale;
    }
    void moveTo(int x, int y) override { pen_ = {x, y}; }
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawFocusRect(const forms::Rect& rect) override;

private:
    template <class Draw>
    void withCanvas(Draw&& draw);

    HWND window_;
    RECT box_;
    Scale scale_;
    POINT pen_{0, 0};
};

}  // namespace velmora::win32
