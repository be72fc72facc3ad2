#include "backends/win32/painted.h"

#include <cwctype>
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

void HorizontalLine(HDC dc, int left, int right, int y, COLORREF color) {
    RECT line{left, y, right, y + 1};
    FillRect(dc, &line, BrushFor(color));
}

void DrawOkGlyph(HDC dc, int left, int top, bool enabled) {
    // A tick in an 18 x 18 cell, as thick strokes with square ends.
    LOGBRUSH brush{BS_SOLID, enabled ? RGB(0, 128, 0) : GetSysColor(COLOR_GRAYTEXT), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER, 3, &brush, 0, nullptr);
    {
        Selected selected(dc, pen);
        POINT tick[] = {{left + 3, top + 9}, {left + 7, top + 13}, {left + 15, top + 4}};
        Polyline(dc, tick, 3);
    }
    DeleteObject(pen);
}

}  // namespace

RECT PaintedRect(const forms::Widget& widget, const DecodedPicture* picture) {
    RECT rect = BoundsOf(widget);
    if (auto* image = dynamic_cast<const forms::Image*>(&widget); image && image->autoSize && picture) {
        const SIZE size = picture->size();
        rect.right = rect.left + size.cx;
        rect.bottom = rect.top + size.cy;
    }
    return rect;
}

void PaintLabel(HDC dc, const forms::Label& label) {
    SavedDc saved(dc);
    RECT rect = BoundsOf(label);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    if (!label.transparent) FillRect(dc, &rect, BrushFor(ToColorRef(label.color())));
    const forms::Font& font = label.font();
    const std::wstring text = Widen(label.caption());
    SelectObject(dc, LayoutFont(font, text));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, label.enabled() ? ToColorRef(font.color) : GetSysColor(COLOR_GRAYTEXT));
    // Without a word break a line wider than the label runs past it and is
    // cut off by the clip, at both ends when it is centred.
    UINT format = DT_EXPANDTABS | DT_NOCLIP | AlignmentFormat(label.alignment());
    if (label.wordWrap) format |= DT_WORDBREAK;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void PaintImage(HDC dc, const forms::Image& image, const DecodedPicture* picture) {
    if (!picture) return;
    SavedDc saved(dc);
    RECT rect = PaintedRect(image, picture);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    picture->draw(dc, rect, image.stretch);
}

void PaintBevel(HDC dc, const forms::Bevel& bevel) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
    RECT rect = BoundsOf(bevel);
    if (bevel.shape == forms::Bevel::Shape::TopLine) {
        HorizontalLine(dc, rect.left, rect.right, rect.top, bevel.lowered ? shadow : light);
        HorizontalLine(dc, rect.left, rect.right, rect.top + 1, bevel.lowered ? light : shadow);
    } else {
        DrawEdge(dc, &rect, bevel.lowered ? EDGE_ETCHED : EDGE_BUMP, BF_RECT);
    }
}

void PaintPaintBox(HDC dc, forms::PaintBox& box) {
    SavedDc saved(dc);
    RECT rect = BoundsOf(box);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    XFORM shift{1, 0, 0, 1, static_cast<float>(rect.left), static_cast<float>(rect.top)};
    ModifyWorldTransform(dc, &shift, MWT_LEFTMULTIPLY);
    GdiCanvas canvas(dc);
    box.paint(canvas);
}

void PaintPanelFrame(HDC dc, const forms::Panel& panel, SIZE size) {
    RECT rect{0, 0, size.cx, size.cy};
    DrawEdge(dc, &rect, panel.raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
}

void PaintGroupFrame(HDC dc, const forms::GroupBox& group, SIZE size) {
    SavedDc saved(dc);
    const std::wstring caption = Widen(group.caption());
    SelectObject(dc, LayoutFont(group.font(), caption));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame{0, metrics.tmHeight / 2, size.cx, size.cy};
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (caption.empty()) return;
    RECT text{8, 0, size.cx - 8, metrics.tmHeight};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE | DT_CALCRECT);
    // The caption stands in a gap of the frame line.
    RECT gap{text.left - 1, text.top, text.right + 1, text.bottom};
    FillRect(dc, &gap, BrushFor(ToColorRef(group.color())));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(group.font().color));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
}

void PaintGlyphButton(HDC dc, const forms::Button& button, const ButtonLook& look) {
    RECT rect{0, 0, button.width(), button.height()};
    if (look.isDefault) {
        FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&rect, -1, -1);
    }
    DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (look.pushed ? DFCS_PUSHED : 0));

    constexpr int kGlyph = 18, kSpacing = 4;
    const std::wstring caption = Widen(button.caption());
    SelectObject(dc, LayoutFont(button.font(), caption));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
    const int textWidth = measured.right - measured.left, textHeight = measured.bottom - measured.top;
    const int push = look.pushed ? 1 : 0;
    const int left = (button.width() - kGlyph - kSpacing - textWidth) / 2 + push;
    const int middle = button.height() / 2 + push;
    DrawOkGlyph(dc, left, middle - kGlyph / 2, button.enabled());
    RECT text{left + kGlyph + kSpacing, middle - textHeight / 2, left + kGlyph + kSpacing + textWidth,
              middle - textHeight / 2 + textHeight};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, button.enabled() ? ToColorRef(button.font().color) : GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text, DT_SINGLELINE);
    if (look.focused) {
        RECT focus{4, 4, button.width() - 4, button.height() - 4};
        DrawFocusRect(dc, &focus);
    }
}

wchar_t AccessKey(const std::string& caption) {
    std::wstring text = Widen(caption);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(text[i + 1]));
    }
    return 0;
}

}  // namespace velmora::win32
