// The canvas of a paint box or a painted widget over a Windows device
// context: coordinates come in layout units relative to the box or widget
// and are drawn in device pixels.
#pragma once

#include <windows.h>

#include "backends/win32/gdi.h"
#include "backends/win32/pictures.h"
#include "forms/canvas.h"

namespace velmora::win32 {

class GdiCanvas : public forms::Canvas {
public:
    // `origin` is the drawing's top-left corner on the DC (device pixels).
    // `place` is where that corner lies in its window's layout (units): a
    // coordinate is scaled as a place in the window, so that the edges of a
    // widget fall where the window's own scaling puts them.
    GdiCanvas(HDC dc, const Scale& scale, POINT origin, POINT place = {0, 0})
        : dc_(dc), scale_(scale), origin_(origin), place_(place) {}
    // Pictures are decoded through `cache` (a widget's own); without one,
    // at every drawing.
    void usePictureCache(PictureCache& cache) { pictures_ = &cache; }
    void moveTo(int x, int y) override { pen_ = {x, y}; }
    void lineTo(int x, int y) override;
    void textOut(int x, int y, const std::string& text) override;
    void drawFocusRect(const forms::Rect& rect) override;
    void fillRect(const forms::Rect& rect, forms::Color color) override;
    void polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) override;
    void edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) override;
    void drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) override;
    forms::Size textExtent(const std::string& text, forms::text::Format format, int wrapWidth) override;
    int lineHeight() override;
    void drawPicture(const forms::Rect& rect, const forms::Picture& picture) override;

private:
    POINT at(int x, int y) const;
    RECT device(const forms::Rect& rect) const;
    int toLayoutCeiling(int pixels) const;

    HDC dc_;
    Scale scale_;
    POINT origin_;
    POINT place_;
    POINT pen_{0, 0};
    PictureCache* pictures_ = nullptr;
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
    void fillRect(const forms::Rect& rect, forms::Color color) override;
    void polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) override;
    void edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) override;
    void drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) override;
    forms::Size textExtent(const std::string& text, forms::text::Format format, int wrapWidth) override;
    int lineHeight() override;
    void drawPicture(const forms::Rect& rect, const forms::Picture& picture) override;

private:
    template <class Draw>
    void withCanvas(Draw&& draw);
    // Measures on the window's DC, shown or not.
    template <class Measure>
    auto measured(Measure&& measure);

    HWND window_;
    RECT box_;
    Scale scale_;
    POINT pen_{0, 0};
    PictureCache pictures_;
};

}  // namespace velmora::win32
