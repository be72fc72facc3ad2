// The canvas of the model's drawing on a page canvas's 2D context. Texts are
// measured by the browser in the fonts the site ships; places are layout
// units, which the page maps to device pixels.
#pragma once

#include "backends/web/dom.h"
#include "forms/canvas.h"

namespace velmora::web {

class WebCanvas : public forms::Canvas {
public:
    // Draws on `surface` (dom.h); dom::kNoSurface draws nothing but still measures.
    explicit WebCanvas(int surface = dom::kNoSurface) : surface_(surface) {}
    void setSurface(int surface) { surface_ = surface; }
    int surface() const { return surface_; }

    void moveTo(int x, int y) override;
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
    int surface_;
    forms::Point pen_;
};

}  // namespace velmora::web
