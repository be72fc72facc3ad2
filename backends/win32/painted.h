// Widgets that are no windows of their own (labels, pictures, bevels, paint
// boxes) are painted by the window that holds them, in creation order, and
// the frames of panels and group boxes. Places are given in layout units,
// relative to the holding window's client area; everything is drawn in its
// device pixels at the holding window's scale.
#pragma once

#include <windows.h>

#include "backends/win32/gdi.h"
#include "backends/win32/pictures.h"
#include "forms/widget.h"

namespace velmora::win32 {

// Where a painted widget shows, in its holder's layout units; a picture that
// sizes itself takes its picture's size.
RECT PaintedRect(const forms::Widget& widget, const DecodedPicture* picture);

// Paints a label, picture, bevel or paint box (a paint box runs its own
// paint handler with its origin at its top-left).
void PaintWidget(HDC dc, const Scale& scale, forms::Widget& widget, const DecodedPicture* picture);

// The one-pixel raised edge of a panel (light above and left, shadow below
// and right) and the etched frame and caption of a group box, along the
// edges of a client area of `size` device pixels.
void PaintPanelFrame(HDC dc, SIZE size);
void PaintGroupFrame(HDC dc, const Scale& scale, const forms::GroupBox& group, SIZE size);

// A push button that carries the standard OK glyph, drawn by us into its
// client area of `size` device pixels.
struct ButtonLook {
    bool pushed = false;
    bool focused = false;
    bool isDefault = false;
};
void PaintGlyphButton(HDC dc, const Scale& scale, const forms::Button& button, SIZE size, const ButtonLook& look);

}  // namespace velmora::win32
