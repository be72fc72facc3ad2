// The drawing surface of a paint box.
#pragma once

#include <string>

#include "forms/types.h"

namespace velmora::forms {

// Lines use a black pen one pixel wide; text is drawn with `font` on an opaque
// background of `brushColor`. The state is read at every call, so a handler
// may change the font colour between two texts.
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
};

}  // namespace velmora::forms
