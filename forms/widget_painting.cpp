/*
 * Draws widgets and hints from their current state, back to front: background, then frame, then
 * text, because later drawing covers earlier. Nothing is remembered between calls, but the canvas
 * keeps the last font and colour set, so a routine sets the font before it measures or writes.
 * DrawCaption writes the text of panels, group boxes and unfocused labels. The hint routines share
 * one size: HintBoxSize computes it, HintBoxRows cuts the outline from it, and PaintHintBox takes
 * the same margins off again to find the text's place.
 */
#include "forms/widget_painting.h"

#include <algorithm>
#include <optional>

namespace velmora::forms {

namespace {

constexpr int kGroupCaptionIndent = 8;
constexpr int kGlyphSpacing = 4;  // between the glyph and a button's caption
constexpr int kHintCorner = 3;    // units cut off each corner diagonally
// HintBoxSize adds this padding and PaintHintBox removes it, so both must use the same values or
// the text no longer fits its rectangle.
constexpr int kHintPaddingX = 4;
constexpr int kHintPaddingY = 2;
constexpr int kHintBelowCursor = 20;  // the hint stands clear of the mouse pointer

text::Format AlignmentOf(Align align) {
    switch (align) {
        case Align::Left: return text::Left;
        case Align::Center: return text::Center;
        case Align::Right: return text::Right;
    }
    // Reached only by a value that matches no case; such text goes to the left.
    return text::Left;
}

Rect Translated(Rect rect, int dx, int dy) { return {rect.left + dx, rect.top + dy, rect.width, rect.height}; }

// A widget's caption: in its font's colour, or embossed when it is disabled
// (the light copy one unit lower right, the shadow on top).
void DrawCaption(Canvas& canvas, const Widget& widget, const Rect& rect, text::Format format) {
    // Assigning the whole font also replaces any colour left by earlier drawing.
    canvas.font = widget.font();
    if (widget.enabled()) {
        canvas.drawText(rect, widget.caption(), format);
        return;
    }
    // Only the colour changes between the two copies, so their letters have the same shape and
    // differ just by the offset.
    canvas.font.color = clBtnHighlight;
    canvas.drawText(Translated(rect, 1, 1), widget.caption(), format);
    canvas.font.color = clBtnShadow;
    canvas.drawText(rect, widget.caption(), format);
}

Rect WholeOf(const Widget& widget) { return {0, 0, widget.width(), widget.height()}; }

// Round the text as `format` lays it out in the widget, one unit clear of it
// at the sides, and kept inside the widget.
Rect BoxAroundText(Canvas& canvas, const Widget& widget, text::Format format) {
    // The font has to be in place before the text is measured.
    canvas.font = widget.font();
    const Size extent = canvas.textExtent(widget.caption(), format, widget.width());
    int textLeft = 0;
    // In a widget 100 wide, centred text 40 wide starts at 30 and its box runs from 29 to 71.
    // Aligned right it starts at 60, and the box from 59 is held to the edge at 100. Centred text
    // 120 wide would start at -10, so the box becomes the full width.
    if ((format & text::AlignMask) == text::Center) textLeft = (widget.width() - extent.width) / 2;
    if ((format & text::AlignMask) == text::Right) textLeft = widget.width() - extent.width;
    const int left = std::max(0, textLeft - 1), right = std::min(widget.width(), textLeft + extent.width + 1);
    return {left, 0, right - left, std::min(widget.height(), extent.height)};
}

}  // namespace

void PaintLabel(Canvas& canvas, const Label& label, bool focused) {
    canvas.fillRect(WholeOf(label), label.color());
    // The same format serves for measuring and drawing, so the highlight box matches the lines as
    // they are wrapped.
    const text::Format format = AlignmentOf(label.alignment()) | (label.wordWrap() ? text::WordWrap : 0);
    if (!focused) {
        DrawCaption(canvas, label, WholeOf(label), format);
        return;
    }
    canvas.fillRect(BoxAroundText(canvas, label, format), clHighlight);
    canvas.font = label.font();
    // Must follow the font assignment, which would overwrite the colour.
    canvas.font.color = clHighlightText;
    // Drawn in the whole widget rather than in the box, because BoxAroundText measured the
    // alignment and wrapping against the widget's width.
    canvas.drawText(WholeOf(label), label.caption(), format);
}

void PaintBevel(Canvas& canvas, const Bevel& bevel) {
    canvas.fillRect({0, 0, bevel.width(), 1}, clBtnShadow);
    canvas.fillRect({0, 1, bevel.width(), 1}, clBtnHighlight);
}

void PaintPanel(Canvas& canvas, const Panel& panel) {
    canvas.fillRect(WholeOf(panel), panel.color());
    // The light colour comes first for a raised edge; PaintGroupBox passes the two the other way
    // round for its outer ring.
    canvas.edgeRing(WholeOf(panel), 0, clBtnHighlight, clBtnShadow);
    if (panel.caption().empty()) return;
    canvas.font = panel.font();
    // With a height of 41 and a line of 13 the caption starts at 14. A line higher than the panel
    // gives a negative top, so the text stays centred and loses both ends.
    const int lineTop = (panel.height() - canvas.lineHeight()) / 2;
    DrawCaption(canvas, panel, {0, lineTop, panel.width(), panel.height() - lineTop}, text::Center | text::SingleLine);
}

void PaintGroupBox(Canvas& canvas, const GroupBox& group) {
    canvas.fillRect(WholeOf(group), group.color());
    canvas.font = group.font();
    const int lineHeight = canvas.lineHeight();
    // With a line of 13 and a group 100 high, the frame starts at 6 and is 94 high, so it still
    // ends at the group's lower edge.
    const Rect frame{0, lineHeight / 2, group.width(), group.height() - lineHeight / 2};
    canvas.edgeRing(frame, 0, clBtnShadow, clBtnHighlight);
    canvas.edgeRing(frame, 1, clBtnHighlight, clBtnShadow);
    // Without a caption the top line of the frame stays unbroken.
    if (group.caption().empty()) return;
    const Size extent = canvas.textExtent(group.caption(), text::SingleLine);
    const Rect caption{kGroupCaptionIndent, 0, extent.width, extent.height};
    // Paints over both rings, so it has to come after them and before the caption. A caption 50
    // wide at 8 clears 52 units from 7 on, one spare at each side.
    canvas.fillRect({caption.left - 1, 0, caption.width + 2, caption.height}, group.color());
    DrawCaption(canvas, group, caption, text::Left | text::SingleLine);
}

void PaintOkGlyph(Canvas& canvas, Point origin, bool enabled) {
    const Pen pen{enabled ? Color{0x008000} : clGrayText, 3, true};
    // The points span 3 to 15 across and 4 to 13 down, which leaves room inside the cell for the
    // thickness of the stroke.
    canvas.polyline({{origin.x + 3, origin.y + 9}, {origin.x + 7, origin.y + 13}, {origin.x + 15, origin.y + 4}}, pen);
}

void PaintImage(Canvas& canvas, const Image& image) {
    const Picture& picture = image.picture();
    // An empty picture paints nothing, not even a background. The same goes for an unstretched one
    // whose own size is absent.
    if (picture.empty()) return;
    if (image.stretch()) {
        canvas.drawPicture({0, 0, image.width(), image.height()}, picture);
        return;
    }
    // The canvas clips to the box, so a picture larger than it is cut off.
    if (const std::optional<Size>& own = image.pictureSize())
        canvas.drawPicture({0, 0, own->width, own->height}, picture);
}

void PaintGlyphButtonFace(Canvas& canvas, const Button& button, Size size, bool pushed) {
    canvas.font = button.font();
    // A disabled button's caption is plain grey, not embossed as DrawCaption would make it.
    if (!button.enabled()) canvas.font.color = clGrayText;
    const Size caption = canvas.textExtent(button.caption(), text::SingleLine);
    const int push = pushed ? 1 : 0;
    // On a face of 100 by 30 with a caption of 40 by 13, left is (100 - 18 - 4 - 40) / 2 = 19 and
    // middle is 15. The glyph then starts at 19, 6 and the caption at 41, 9; a push moves both by
    // one.
    const int left = (size.width - kOkGlyphSize - kGlyphSpacing - caption.width) / 2 + push;
    const int middle = size.height / 2 + push;
    PaintOkGlyph(canvas, {left, middle - kOkGlyphSize / 2}, button.enabled());
    canvas.drawText({left + kOkGlyphSize + kGlyphSpacing, middle - caption.height / 2, caption.width, caption.height},
                    button.caption(), text::Left | text::SingleLine);
}

Size HintBoxSize(Canvas& canvas, const HintSettings& settings, const std::string& text) {
    canvas.font = settings.font;
    // Measured with NoPrefix because PaintHintBox draws with it; otherwise the two could disagree
    // on the width.
    const Size extent = canvas.textExtent(text, text::NoPrefix);
    return {extent.width + 2 * (kHintPaddingX + settings.frameWidth),
            extent.height + 2 * (kHintPaddingY + settings.frameHeight)};
}

std::vector<Rect> HintBoxRows(Size size) {
    std::vector<Rect> rows;
    for (int y = 0; y < size.height; ++y) {
        // In a box 19 high the insets are 3, 2, 1 for the first rows, 0 for rows 3 to 15, then 1,
        // 2, 3. The zero keeps the middle rows from growing wider than the box.
        const int inset = std::max({0, kHintCorner - y, kHintCorner - (size.height - 1 - y)});
        rows.push_back({inset, y, size.width - 2 * inset, 1});
    }
    return rows;
}

void PaintHintBox(Canvas& canvas, const HintSettings& settings, const std::string& text, Size size) {
    canvas.fillRect({0, 0, size.width, size.height}, settings.color);
    // The frame follows the outline row by row, so the cut corners get their
    // diagonal edge too.
    const int fw = settings.frameWidth, fh = settings.frameHeight;
    for (const Rect& row : HintBoxRows(size)) {
        // With a frame of 1 in a box 70 by 19, rows 0 and 18 are filled whole. Row 1, inset by 2,
        // gets single units at 2 and 67.
        if (row.top < fh || row.top >= size.height - fh) {
            canvas.fillRect(row, settings.frameColor);
        } else {
            canvas.fillRect({row.left, row.top, fw, 1}, settings.frameColor);
            canvas.fillRect({row.left + row.width - fw, row.top, fw, 1}, settings.frameColor);
        }
    }
    const int padX = kHintPaddingX + fw, padY = kHintPaddingY + fh;
    canvas.font = settings.font;
    canvas.drawText({padX, padY, size.width - 2 * padX, size.height - 2 * padY}, text,
                    AlignmentOf(settings.align) | text::NoPrefix);
}

Point PlaceHint(Point mouse, Size size, const Rect& screen) {
    const int right = screen.left + screen.width, bottom = screen.top + screen.height;
    // The upper limit is applied first, so a hint larger than the screen keeps its top-left corner
    // visible. On a screen of 800 by 600 at 0, 0, a hint of 70 by 19 for a mouse at 780, 590 goes
    // to 730, 581.
    return {std::max(screen.left, std::min(mouse.x, right - size.width)),
            std::max(screen.top, std::min(mouse.y + kHintBelowCursor, bottom - size.height))};
}

}  // namespace velmora::forms
