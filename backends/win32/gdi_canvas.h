// The paint box's canvas over a Windows device context that already draws
// in the paint box's layout units.
#pragma once

#include <windows.h>

#include "forms/canvas.h"

namespace velmora::win32 {

class GdiCanvas : public forms::Canvas {
public:
    explicit GdiCanvas(HDC dc) : dc_(dc) {}
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;

private:
    HDC dc_;
};

// Drawing outside a paint event: every call takes the window's DC, draws
// clipped to the paint box, and gives the DC back. The pen position is kept
// here between calls.
class DirectCanvas : public forms::Canvas {
public:
    // `window` is the paint box's container; `box` the box in its client area,
    // in layout units.
    DirectCanvas(HWND window, RECT box) : window_(window), box_(box) {}
    void setPlace(HWND window, RECT box) {
        window_ = window;
        box_ = box;
    }
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;

private:
    template <class Draw>
    void withDc(Draw&& draw);

    HWND window_;
    RECT box_;
    POINT pen_{0, 0};
};

}  // namespace velmora::win32
