// Widgets that are no windows of their own (labels, pictures, bevels, paint
// boxes) are painted by the window that holds them, in creation order, and
// the frames of panels and group boxes. Everything here draws in layout
// units on a DC whose origin is the holding window's client area.
#pragma once

#include <windows.h>

#include "backends/win32/pictures.h"
#include "forms/widget.h"

namespace velmora::win32 {

// Where a painted widget shows, in its holder's layout units; a picture that
// sizes itself takes its picture's size.
RECT PaintedRect(const forms::Widget& widget, const DecodedPicture* picture);

void PaintLabel(HDC dc, const forms::Label& label);
void PaintImage(HDC dc, const forms::Image& image, const DecodedPicture* picture);
void PaintBevel(HDC dc, const forms::Bevel& bevel);
// Runs the paint box's own paint handler with its origin at its top-left.
void PaintPaintBox(HDC dc, forms::PaintBox& box);

// The raised one-pixel edge of a panel and the etched frame and caption of a
// group box, over a client area of `size` (layout units).
void PaintPanelFrame(HDC dc, const forms::Panel& panel, SIZE size);
void PaintGroupFrame(HDC dc, const forms::GroupBox& group, SIZE size);

// A push button that carries the standard OK glyph, drawn by us.
struct ButtonLook {
    bool pushed = false;
    bool focused = false;
    bool isDefault = false;
};
void PaintGlyphButton(HDC dc, const forms::Button& button, const ButtonLook& look);

// The access key of a caption ("&Next>>" gives 'N'), upper case; 0 for none.
wchar_t AccessKey(const std::string& caption);

}  // namespace velmora::win32
