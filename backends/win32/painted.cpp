#include "backends/win32/painted.h"

#include <memory>
#include <string>

#include "backends/win32/gdi.h"
#include "backends/win32/gdi_canvas.h"
#include "backends/win32/wide.h"
#include "forms/widget_painting.h"

namespace velmora::win32 {

namespace {

RECT BoundsOf(const forms::Widget& widget) {
    const forms::Rect& b = widget.bounds();
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

// Saves the DC's state and restores it when the painting of one widget ends,
// so a clip or a transform never leaks into the next widget.
class SavedDc {
public:
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    // Restores the very level saved above, which also drops any state saved later and left open.
    ~SavedDc() { RestoreDC(dc_, saved_); }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// A canvas whose (0, 0) is the top-left corner of `widget` on its holder's DC.
GdiCanvas CanvasFor(HDC dc, const Scale& scale, const forms::Widget& widget) {
    const RECT device = scale.toDevice(BoundsOf(widget));
    return GdiCanvas(dc, scale, {device.left, device.top}, {widget.left(), widget.top()});
}

// Paints one widget clipped to its rectangle.
template <class Paint>
void PaintClipped(HDC dc, const Scale& scale, const forms::Widget& widget, Paint&& paint) {
    SavedDc saved(dc);
    const RECT rect = scale.toDevice(BoundsOf(widget));
    // Narrows the clip already on the DC and does not replace it, so a limit set by the holder
    // still applies.
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    GdiCanvas canvas = CanvasFor(dc, scale, widget);
    paint(canvas);
}

// A canvas over a holder's own client area (a panel or a group box).
GdiCanvas CanvasInside(HDC dc, const Scale& scale, const forms::Widget& holder) {
    return GdiCanvas(dc, scale, {0, 0}, {holder.left(), holder.top()});
}

void PaintPaintBox(HDC dc, const Scale& scale, forms::PaintBox& box) {
    SavedDc saved(dc);
    RECT rect = scale.toDevice(BoundsOf(box));
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    // No place is passed, so coordinates are scaled from the box's own corner and not as places in
    // the window, unlike in CanvasFor.
    GdiCanvas canvas(dc, scale, {rect.left, rect.top});
    box.paint(canvas);
}

}  // namespace

void PreparePainted(PaintedResources& resources, forms::Widget& widget, HWND holder, const Scale& scale) {
    if (widget.kind() == forms::WidgetKind::Image) RefreshPicture(resources, static_cast<const forms::Image&>(widget));
    else if (widget.kind() == forms::WidgetKind::PaintBox)
        resources.direct = std::make_unique<DirectCanvas>(holder, RECT{}, scale);
}

void RefreshPicture(PaintedResources& resources, const forms::Image& image) {
    // Called for its effect on the cache: an unchanged picture is kept, another one replaces it. A
    // JPEG's bytes are still not decoded until it is first measured or drawn.
    resources.picture.decoded(image.picture());
}

void PaintWidget(HDC dc, const Scale& scale, forms::Widget& widget, PaintedResources& resources, bool focused) {
    switch (widget.kind()) {
        case forms::WidgetKind::Label:
            PaintClipped(dc, scale, widget,
                         [&](GdiCanvas& c) { forms::PaintLabel(c, static_cast<forms::Label&>(widget), focused); });
            break;
        case forms::WidgetKind::Image:
            PaintClipped(dc, scale, widget, [&](GdiCanvas& c) {
                c.usePictureCache(resources.picture);
                forms::PaintImage(c, static_cast<forms::Image&>(widget));
            });
            break;
        case forms::WidgetKind::Bevel: {
            GdiCanvas canvas = CanvasFor(dc, scale, widget);
            forms::PaintBevel(canvas, static_cast<forms::Bevel&>(widget));
            break;
        }
        case forms::WidgetKind::PaintBox: PaintPaintBox(dc, scale, static_cast<forms::PaintBox&>(widget)); break;
        // Windows of their own, or nothing to see.
        case forms::WidgetKind::Button:
        case forms::WidgetKind::Edit:
        case forms::WidgetKind::Panel:
        case forms::WidgetKind::GroupBox:
        case forms::WidgetKind::Animate:
        case forms::WidgetKind::Timer: break;
    }
}

void PaintPanelFrame(HDC dc, const Scale& scale, const forms::Panel& panel) {
    GdiCanvas canvas = CanvasInside(dc, scale, panel);
    forms::PaintPanel(canvas, panel);
}

void PaintGroupFrame(HDC dc, const Scale& scale, const forms::GroupBox& group) {
    GdiCanvas canvas = CanvasInside(dc, scale, group);
    forms::PaintGroupBox(canvas, group);
}

void PaintGlyphButton(HDC dc, const Scale& scale, const forms::Button& button, SIZE size, const ButtonLook& look) {
    RECT rect{0, 0, size.cx, size.cy};
    if (look.isDefault) {
        FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The black frame is one pixel wide and the push button moves inside it: a size of 75 by
        // 25 leaves the rectangle from (1, 1) to (74, 24).
        InflateRect(&rect, -1, -1);
    }
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (look.pushed ? DFCS_PUSHED : 0));
    {
        // This scope ends before the focus mark, so no DC state left by the face reaches
        // DrawFocusRect.
        SavedDc saved(dc);
        GdiCanvas canvas = CanvasInside(dc, scale, button);
        forms::PaintGlyphButtonFace(canvas, button, {button.width(), button.height()}, look.pushed);
    }
    if (look.focused) {
        const int inset = scale.toDevice(4);
        RECT focus{inset, inset, size.cx - inset, size.cy - inset};
        // DrawFocusRect inverts pixels, and a second call at the same place would erase the mark,
        // so it needs the freshly painted face beneath it.
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace velmora::win32
