#include "backends/win32/painted.h"

#include <memory>
#include <string>

#include "backends/win32/gdi.h"
#include "backends/win32/gdi_canvas.h"
#include "backends/win32/wide.h"

namespace velmora::win32 {

namespace {

RECT BoundsOf(const forms::Widget& widget) {
    const forms::Rect& b = widget.bounds();
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

UINT AlignmentFormat(forms::Align align) {
    switch (align) {
        case forms::Align::Center: return DT_CENTER;
        case forms::Align::Right: return DT_RIGHT;
        default: return DT_LEFT;
    }
}

// Saves the DC's state and restores it when the painting of one widget ends,
// so a clip or a transform never leaks into the next widget.
class SavedDc {
public:
    explicit SavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDc() { RestoreDC(dc_, saved_); }
    SavedDc(const SavedDc&) = delete;
    SavedDc& operator=(const SavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

void FillBand(HDC dc, RECT band, COLORREF color) { FillRect(dc, &band, BrushFor(color)); }

// A tick in an 18 x 18 cell (layout units) whose top-left corner is at
// `origin` (device pixels), as thick strokes with square ends.
void DrawOkGlyph(HDC dc, const Scale& scale, POINT origin, bool enabled) {
    LOGBRUSH brush{BS_SOLID, enabled ? RGB(0, 128, 0) : GetSysColor(COLOR_GRAYTEXT), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                            static_cast<DWORD>(scale.toDevice(3)), &brush, 0, nullptr);
    {
        Selected selected(dc, pen);
        POINT tick[] = {{3, 9}, {7, 13}, {15, 4}};
        for (POINT& point : tick) point = {origin.x + scale.toDevice(point.x), origin.y + scale.toDevice(point.y)};
        Polyline(dc, tick, 3);
    }
    DeleteObject(pen);
}

void PaintLabel(HDC dc, const Scale& scale, const forms::Label& label) {
    SavedDc saved(dc);
    RECT rect = scale.toDevice(BoundsOf(label));
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    FillRect(dc, &rect, BrushFor(ToColorRef(label.color())));
    const forms::Font& font = label.font();
    const std::wstring text = Widen(label.caption());
    SelectObject(dc, ScaledFont(font, scale, text));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.enabled() ? ToColorRef(font.color) : GetSysColor(COLOR_GRAYTEXT));
    // Without a word break a line wider than the label runs past it and is
    // cut off by the clip, at both ends when it is centred.
    UINT format = DT_EXPANDTABS | DT_NOCLIP | AlignmentFormat(label.alignment());
    if (label.wordWrap()) format |= DT_WORDBREAK;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void PaintImage(HDC dc, const Scale& scale, const forms::Image& image, const DecodedPicture* picture) {
    if (!picture) return;
    SavedDc saved(dc);
    const RECT shown = scale.toDevice(PaintedRect(image, picture));
    IntersectClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
    // Unstretched, the picture keeps its own size, scaled like the layout.
    const SIZE own = picture->size();
    picture->draw(dc, image.stretch() ? shown
                                    : RECT{shown.left, shown.top, shown.left + scale.toDevice(own.cx),
                                           shown.top + scale.toDevice(own.cy)});
}

void PaintBevel(HDC dc, const Scale& scale, const forms::Bevel& bevel) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    RECT rect = scale.toDevice(BoundsOf(bevel));
    const int line = scale.line();
    FillBand(dc, {rect.left, rect.top, rect.right, rect.top + line}, shadow);
    FillBand(dc, {rect.left, rect.top + line, rect.right, rect.top + 2 * line}, light);
}

void PaintPaintBox(HDC dc, const Scale& scale, forms::PaintBox& box) {
    SavedDc saved(dc);
    RECT rect = scale.toDevice(BoundsOf(box));
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    GdiCanvas canvas(dc, scale, {rect.left, rect.top});
    box.paint(canvas);
}

}  // namespace

void PreparePainted(PaintedResources& resources, forms::Widget& widget, HWND holder, const Scale& scale) {
    if (widget.kind() == forms::WidgetKind::Image)
        RefreshPicture(resources, static_cast<const forms::Image&>(widget));
    else if (widget.kind() == forms::WidgetKind::PaintBox)
        resources.direct = std::make_unique<DirectCanvas>(holder, RECT{}, scale);
}

void RefreshPicture(PaintedResources& resources, const forms::Image& image) {
    const forms::Picture& picture = image.picture();
    const forms::Picture& decoded = resources.decoded;
    const bool same = resources.picture && picture.data == decoded.data && picture.size == decoded.size &&
                      picture.format == decoded.format;
    if (same) return;
    resources.decoded = picture;
    resources.picture = DecodePicture(picture);
}

RECT PaintedRect(const forms::Widget& widget, const DecodedPicture* picture) {
    RECT rect = BoundsOf(widget);
    if (auto* image = dynamic_cast<const forms::Image*>(&widget); image && image->autoSize() && picture) {
        const SIZE size = picture->size();
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
    }
    return rect;
}

void PaintWidget(HDC dc, const Scale& scale, forms::Widget& widget, const DecodedPicture* picture) {
    switch (widget.kind()) {
        case forms::WidgetKind::Label: PaintLabel(dc, scale, static_cast<forms::Label&>(widget)); break;
        case forms::WidgetKind::Image: PaintImage(dc, scale, static_cast<forms::Image&>(widget), picture); break;
        case forms::WidgetKind::Bevel: PaintBevel(dc, scale, static_cast<forms::Bevel&>(widget)); break;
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

void PaintPanelFrame(HDC dc, SIZE size) {
    RECT rect{0, 0, size.cx, size.cy};
    DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
}

void PaintGroupFrame(HDC dc, const Scale& scale, const forms::GroupBox& group, SIZE size) {
    SavedDc saved(dc);
    const std::wstring caption = Widen(group.caption());
    SelectObject(dc, ScaledFont(group.font(), scale, caption));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame{0, metrics.tmHeight / 2, size.cx, size.cy};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (caption.empty()) return;
    const int indent = scale.toDevice(8);
    RECT text{indent, 0, size.cx - indent, metrics.tmHeight};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    // The caption stands in a gap of the frame line.
    RECT gap{text.left - scale.line(), text.top, text.right + scale.line(), text.bottom};
    FillRect(dc, &gap, BrushFor(ToColorRef(group.color())));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(group.font().color));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
}

void PaintGlyphButton(HDC dc, const Scale& scale, const forms::Button& button, SIZE size, const ButtonLook& look) {
    RECT rect{0, 0, size.cx, size.cy};
    if (look.isDefault) {
        FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&rect, -1, -1);
    }
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (look.pushed ? DFCS_PUSHED : 0));

    const int glyph = scale.toDevice(18), spacing = scale.toDevice(4);
    const std::wstring caption = Widen(button.caption());
    SelectObject(dc, ScaledFont(button.font(), scale, caption));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
    const int textWidth = measured.right - measured.left, textHeight = measured.bottom - measured.top;
    const int push = look.pushed ? 1 : 0;
    const int left = (size.cx - glyph - spacing - textWidth) / 2 + push;
    const int middle = size.cy / 2 + push;
    DrawOkGlyph(dc, scale, {left, middle - glyph / 2}, button.enabled());
    RECT text{left + glyph + spacing, middle - textHeight / 2, left + glyph + spacing + textWidth,
              middle - textHeight / 2 + textHeight};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, button.enabled() ? ToColorRef(button.font().color) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
    if (look.focused) {
        const int inset = scale.toDevice(4);
        RECT focus{inset, inset, size.cx - inset, size.cy - inset};
        DrawFocusRect(dc, &focus);
    }
}

}  // namespace velmora::win32
