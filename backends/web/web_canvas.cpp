/*
 * Passes the drawing calls on to the page's 2D context, converting fonts and colours on the way.
 * Text takes the canvas's font and brushColor as they stand at the moment of the call, so they
 * must be set before it. The pen position is the only drawing state these methods change, and
 * moveTo and lineTo share it.
 */
#include "backends/web/web_canvas.h"

#include "backends/web/conversions.h"
#include "backends/web/dom.h"
#include "backends/web/pictures.h"

namespace velmora::web {

void WebCanvas::moveTo(int x, int y) { pen_ = {x, y}; }

// The line is black whatever colours are set. moveTo(0, 0), lineTo(5, 0), lineTo(5, 5) gives two
// joined strokes, since each ends where the next begins.
void WebCanvas::lineTo(int x, int y) {
    dom::Line(surface_, pen_, {x, y}, 0x000000);
    pen_ = {x, y};
}

void WebCanvas::textOut(int x, int y, const std::string& text) {
    if (text.empty()) return;
    dom::TextOut(surface_, CssFont(font), ToRgb(font.color), font.underline, ToRgb(brushColor), x, y, text);
}

void WebCanvas::drawFocusRect(const forms::Rect& rect) { dom::FocusRect(surface_, rect); }

void WebCanvas::fillRect(const forms::Rect& rect, forms::Color color) { dom::FillRect(surface_, rect, ToRgb(color)); }

void WebCanvas::polyline(const std::vector<forms::Point>& points, const forms::Pen& pen) {
    dom::Polyline(surface_, points, ToRgb(pen.color), pen.width, pen.squareEnds);
}

void WebCanvas::edgeRing(const forms::Rect& rect, int ring, forms::Color topLeft, forms::Color bottomRight) {
    dom::EdgeRing(surface_, rect, ring, ToRgb(topLeft), ToRgb(bottomRight));
}

void WebCanvas::drawText(const forms::Rect& rect, const std::string& text, forms::text::Format format) {
    if (text.empty()) return;
    dom::DrawText(surface_, CssFont(font), ToRgb(font.color), font.underline, rect, text, format);
}

forms::Size WebCanvas::textExtent(const std::string& text, forms::text::Format format, int wrapWidth) {
    return dom::TextExtent(CssFont(font), text, format, wrapWidth);
}

int WebCanvas::lineHeight() { return dom::LineHeight(CssFont(font)); }

void WebCanvas::drawPicture(const forms::Rect& rect, const forms::Picture& picture) {
    if (rect.width <= 0 || rect.height <= 0) return;
    // A key of 0 means there is nothing to draw.
    if (const double key = PagePicture(picture, dom::DevicePixelRatio(), rect.width))
        dom::DrawPicture(surface_, key, rect);
}

}  // namespace velmora::web
