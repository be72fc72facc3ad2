// The drawing surface of a paint box and of every widget the model paints.
// Places and sizes are in layout units (pixels at 96 DPI); each back end maps
// them to its device pixels.
#pragma once

#include <string>
#include <vector>

#include "forms/types.h"

namespace velmora::forms {

// How drawText lays a text out in its rectangle: a horizontal alignment and
// any of the flags. Lines start at the rectangle's top.
namespace text {
using Format = unsigned;
inline constexpr Format Left = 0;
inline constexpr Format Center = 1;
inline constexpr Format Right = 2;
inline constexpr Format AlignMask = 3;
inline constexpr Format WordWrap = 4;    // lines break between words to fit the width
inline constexpr Format SingleLine = 8;  // line breaks in the text are not followed
inline constexpr Format NoPrefix = 16;   // '&' is shown, not taken as the access key's mark
}  // namespace text

struct Pen {
    Color color = clBlack;
    int width = 1;
    // Square ends and mitred joins, not rounded ones.
    bool squareEnds = false;
};

// Lines of moveTo/lineTo use a black pen one pixel wide and leave out their
// last pixel; textOut draws with `font` on an opaque background of
// `brushColor`; drawText draws with `font` on what is there. The state is
// read at every call, so a handler may change the font colour between two
// texts.
class Canvas {
public:
    virtual ~Canvas() = default;

    Font font;
    Color brushColor = clWhite;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    virtual void textOut(int x, int y, const std::string& text) = 0;
    // The dotted rectangle that marks the keyboard's place, inside `rect`.
    virtual void drawFocusRect(const Rect& rect) = 0;

    // A filled rectangle. Its edges fall where the layout's scaling puts
    // them, except that a band one unit thin is as thick as a line of lineTo
    // wherever it lies.
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // Connected strokes through `points`, not closed.
    virtual void polyline(const std::vector<Point>& points, const Pen& pen) = 0;
    // One ring of a three-dimensional edge: a line one device pixel thick
    // along the inside of `rect`, `ring` device pixels in from its edges, the
    // top and left in `topLeft`, the bottom and right (corners included) in
    // `bottomRight`. Edges stay as thin as the system's own at every scale.
    virtual void edgeRing(const Rect& rect, int ring, Color topLeft, Color bottomRight) = 0;
    // `text` laid out in `rect` as `format` says, in the font's colour.
    virtual void drawText(const Rect& rect, const std::string& text, text::Format format) = 0;
    // The size `text` takes in the font; with text::WordWrap lines break to
    // fit `wrapWidth`.
    virtual Size textExtent(const std::string& text, text::Format format, int wrapWidth = 0) = 0;
    // The height of one line of the font.
    virtual int lineHeight() = 0;
    // `picture` stretched to fill `rect`, from its drawing nearest the scale
    // it is drawn at; like everything else, clipped to the widget being
    // painted. A picture that cannot be decoded draws nothing.
    virtual void drawPicture(const Rect& rect, const Picture& picture) = 0;
};

}  // namespace velmora::forms
