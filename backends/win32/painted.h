// Widgets that are no windows of their own (labels, pictures, bevels, paint
// boxes) are painted by the window that holds them, in creation order, and
// the frames of panels and group boxes. Places are given in layout units,
// relative to the holding window's client area; everything is drawn in its
// device pixels at the holding window's scale.
#pragma once

#include <windows.h>

#include <memory>

#include "backends/win32/gdi.h"
#include "backends/win32/gdi_canvas.h"
#include "backends/win32/pictures.h"
#include "forms/widget.h"

namespace velmora::win32 {

// What a painted widget keeps on this system beside its model: where it was
// painted last, a picture's decoded image and a paint box's canvas for
// drawing outside a paint event.
struct PaintedResources {
    RECT shownAt{0, 0, 0, 0};  // layout units, in its holder
    PictureCache picture;
    std::unique_ptr<DirectCanvas> direct;
};

// Makes what a new painted widget keeps; `holder` is the window it shows in.
void PreparePainted(PaintedResources& resources, forms::Widget& widget, HWND holder, const Scale& scale);

// Decodes the image's picture again when the model holds another one.
void RefreshPicture(PaintedResources& resources, const forms::Image& image);

// Paints a label, picture, bevel or paint box (a paint box runs its own
// paint handler with its origin at its top-left) where its bounds put it in
// its holder; a picture is drawn through `resources`, a link that `focused`
// says has the keyboard focus with the mark of it.
void PaintWidget(HDC dc, const Scale& scale, forms::Widget& widget, PaintedResources& resources, bool focused);

// A panel's or a group box's own look (forms/widget_painting.h) in its
// client area.
void PaintPanelFrame(HDC dc, const Scale& scale, const forms::Panel& panel);
void PaintGroupFrame(HDC dc, const Scale& scale, const forms::GroupBox& group);

// A push button that carries the standard OK glyph, in its client area of
// `size` device pixels: the system's frame and focus mark around the face
// that forms/ paints.
struct ButtonLook {
    bool pushed = false;
    bool focused = false;
    bool isDefault = false;
};
void PaintGlyphButton(HDC dc, const Scale& scale, const forms::Button& button, SIZE size, const ButtonLook& look);

}  // namespace velmora::win32
